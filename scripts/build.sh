#!/usr/bin/env bash
# Configures and builds everything into build/ (or $LINKHOARD_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${LINKHOARD_BUILD_DIR:-$top/build}"

"$here/install-deps.sh"
# Let ccache share results between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# ccache keys its results by the locale too: compile in the one debhelper uses, so that the
# Debian package (scripts/package.sh) is served from this build's cache.
export LC_ALL=C.UTF-8
# LINKHOARD_CMAKE_ARGS: further cache settings, for example the sanitizer build of scripts/test-sanitized.sh.
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LINKHOARD_BUILD_TYPE:-Release}" ${LINKHOARD_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
