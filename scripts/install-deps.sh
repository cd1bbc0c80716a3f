#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-webengine-dev qt6-5compat-dev libgl-dev
  qt6-gtk-platformtheme qt6-image-formats-plugins qt6-translations-l10n
  libssl-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev liblz4-dev
  libqt6sql6-sqlite
  xvfb xauth xdg-utils
  # tools the tests run: 7z, certutil, pdftotext
  p7zip-full libnss3-tools poppler-utils
  # Looking at the windows by eye: a window manager, key presses, screenshots.
  openbox xdotool wmctrl imagemagick
  # The Debian package, its checks and the test that installs it into a fresh root.
  debhelper lintian desktop-file-utils appstream man-db bash-completion debootstrap wget
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
