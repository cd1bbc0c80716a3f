# Shared settings for every target built from our own sources.
# The sanitizer build keeps the warnings but not -Werror: its instrumentation makes GCC's flow
# warnings (array-bounds, maybe-uninitialized) fire on correct code; the normal build holds the line.
# The fuzz build (clang) warns by clang's own rules, so it does not stop at them either.
function(lh_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NOT LINKHOARD_SANITIZE AND NOT LINKHOARD_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Sources of one or more folders, picked up automatically so that adding a file
# needs no edit here. Files below a "ui/" sub-folder belong to lh_ui, not lh_core.
function(lh_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
