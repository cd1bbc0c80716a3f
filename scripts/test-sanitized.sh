#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $LINKHOARD_SANITIZE_BUILD_DIR) and runs it with leak checks on. Tests that start the web
# engine (label "webengine") are left out: its renderer is not instrumented and keeps memory
# alive on purpose. Extra arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"

export LINKHOARD_BUILD_DIR="${LINKHOARD_SANITIZE_BUILD_DIR:-$top/build-asan}"
export LINKHOARD_CMAKE_ARGS="-DLINKHOARD_SANITIZE=ON -DLINKHOARD_BUILD_BENCH=OFF"
# The same options hold while the build lists each program's tests.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$here/test.sh" -LE webengine "$@"
