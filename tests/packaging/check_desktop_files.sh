#!/usr/bin/env bash
# The desktop entries and the AppStream data pass the freedesktop validators without a
# warning, and the screenshots the AppStream data shows are pictures in docs/.
# usage: check_desktop_files.sh DOCS_DIR METAINFO DESKTOP_ENTRY...
set -uo pipefail
docs=$1
metainfo=$2
shift 2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for entry in "$@"; do
    # Errors fail the validator; warnings are only printed, and count here too.
    if ! said=$(desktop-file-validate "$entry" 2>&1) || grep -qE 'error:|warning:' <<<"$said"; then
        fail "desktop-file-validate $(basename "$entry"): $said"
    fi
done

if ! said=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    fail "appstreamcli validate $(basename "$metainfo"): $said"
fi

shots=$(grep -oE '<image>[^<]+</image>' "$metainfo" | sed -E 's|.*/([^/<]+)</image>|\1|')
[[ -n $shots ]] || fail "$(basename "$metainfo") shows no screenshots"
for shot in $shots; do
    [[ -f $docs/$shot ]] || fail "screenshot $shot is not in docs/"
done

((failures == 0)) || exit 1
echo "desktop entries and AppStream data are valid"
