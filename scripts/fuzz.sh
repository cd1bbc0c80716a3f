#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (or $LINKHOARD_FUZZ_BUILD_DIR) and runs each in turn for the given time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS: per target, default 60. TARGETs: names of fuzz/<name>_fuzz.cpp (netscape, chromium,
# firefox_places, session, hotlist, drop, find_history, plain_http, database_text); default all.
# Each target's corpus grows in build-fuzz/corpus/<name>, seeded from fuzz/corpus/<name>; an input
# that crashes, hangs or fails a check is kept in build-fuzz/artifacts/<name>/. The runs are niced.
# Extra libFuzzer options: $LINKHOARD_FUZZ_OPTIONS (for example "-jobs=2 -workers=2").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${LINKHOARD_FUZZ_BUILD_DIR:-$top/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(netscape chromium firefox_places session hotlist drop find_history plain_http database_text)
fi

"$here/install-deps.sh"
# clang and its fuzzer runtime are needed only here.
if ! command -v clang++-14 >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DLINKHOARD_FUZZ=ON -DLINKHOARD_BUILD_TESTS=OFF -DLINKHOARD_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Leak checks are off: Qt keeps some allocations to the end on purpose.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
summary=()
status=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  cp -n "$top/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  log="$build/fuzz-$name.log"
  echo "== fuzz_$name for ${seconds}s (log: $log)"
  # shellcheck disable=SC2086
  if nice "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" ${LINKHOARD_FUZZ_OPTIONS:-} \
       "$corpus" >"$log" 2>&1; then
    result="ok"
  else
    result="FOUND SOMETHING (see $artifacts/)"
    status=1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
  summary+=("fuzz_$name: ${runs:-?} runs in ${seconds}s, corpus $(ls "$corpus" | wc -l) inputs: $result")
done
printf '%s\n' "${summary[@]}"
exit $status
