#!/usr/bin/env bash
# Renders the program icon (hicolor/scalable/apps/linkhoard.svg, the one to edit) as the PNG
# sizes the desktop's icon theme and the program's own windows use, with rsvg-convert
# (installed here when missing: only this script needs it, the PNGs are kept in the tree).
set -euo pipefail
if ! command -v rsvg-convert >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends librsvg2-bin
fi
cd "$(dirname "${BASH_SOURCE[0]}")/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/linkhoard.svg -o "${size}x${size}/apps/linkhoard.png"
done
