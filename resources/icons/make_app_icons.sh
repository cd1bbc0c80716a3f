#!/usr/bin/env bash
# Renders the program icon (hicolor/scalable/apps/linkhoard.svg, the one to edit) as the PNG
# sizes the desktop's icon theme and the program's own windows use. Needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/linkhoard.svg -o "${size}x${size}/apps/linkhoard.png"
done
