#!/usr/bin/env bash
# Builds linkhoard and starts it. Arguments are passed on to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${LINKHOARD_BUILD_DIR:-$(dirname "$here")/build}"
"$here/build.sh" --target linkhoard
exec "$build/src/linkhoard" "$@"
