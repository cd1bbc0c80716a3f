#!/usr/bin/env bash
# Builds the Debian package linkhoard_<version>-1_<arch>.deb into build/package/ (or
# $LINKHOARD_PACKAGE_DIR) from the files git knows (committed or not, ignored ones left out),
# then checks it with lintian and appstreamcli. The version comes from the top CMakeLists.txt.
# Prints the path of the package as its last line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
out="${LINKHOARD_PACKAGE_DIR:-$top/build/package}"

"$here/install-deps.sh"

cmake_value() {
    sed -nE "$1" "$top/CMakeLists.txt" | head -n 1
}
version=$(cmake_value 's/^project\([^)]* VERSION ([0-9.]+).*/\1/p')
release_date=$(cmake_value 's/^set\(LINKHOARD_RELEASE_DATE "([0-9-]+)"\)/\1/p')
if [ -z "$version" ] || [ -z "$release_date" ]; then
    echo "package.sh: no version or release date in CMakeLists.txt" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$out/linkhoard_${version}-1_${arch}.deb"

# A copy of the tree to build in: dpkg-buildpackage writes next to the source folder, and
# leaves its build folders inside it.
stage="$out/linkhoard-$version"
rm -rf "$stage" "$out"/linkhoard_* "$out"/linkhoard-dbgsym_*
mkdir -p "$stage"
git -C "$top" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$top/$file" ] && printf '%s\0' "$file"
    done |
    tar -C "$top" --null -T - -cf - | tar -C "$stage" -xf -

maintainer=$(sed -n 's/^Maintainer: //p' "$stage/debian/control")
cat >"$stage/debian/changelog" <<CHANGELOG
linkhoard (${version}-1) unstable; urgency=medium

  * Release ${version}.

 -- ${maintainer}  $(LC_ALL=C date -u -R -d "$release_date 12:00")
CHANGELOG

# debhelper gives the build a home of its own: name the shared compiler cache explicitly.
# Paths below the tree are hashed relative to it, so the cache of build/ serves this build.
CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
export CCACHE_DIR
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1

cd "$stage"
dpkg-checkbuilddeps
dpkg-buildpackage --build=binary --no-sign --no-pre-clean -j"$(nproc)"

# The desktop entries, icons and AppStream data as installed, checked together.
appstreamcli validate-tree --no-net "$stage/debian/linkhoard"
# Warnings we cannot fix carry an override with its reason in debian/linkhoard.lintian-overrides.
lintian --fail-on error,warning --display-info "$deb"
echo "$deb"
