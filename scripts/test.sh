#!/usr/bin/env bash
# Builds everything and runs every test with CTest; exits non-zero on any failure.
# Extra arguments go to ctest (for example: -L unit, -R Store).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${LINKHOARD_BUILD_DIR:-$(dirname "$here")/build}"
"$here/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
