#!/usr/bin/env bash
# Regenerates the committed PNG icons and kloverin.ico from kloverin.svg: one
# PNG for each size the desktop's hicolor theme has a folder for (installed
# there, and all of them in the window icon), and a Windows icon with the
# sizes Explorer asks for.
# Not part of the build: needs librsvg2-bin and icoutils.
set -euo pipefail
cd "$(dirname "$0")"

sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    mkdir -p "icons/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "icons/${size}x${size}/kloverin.png" kloverin.svg
done
# The largest size goes in as PNG, as Windows expects it.
icotool --create --output kloverin.ico \
    icons/16x16/kloverin.png icons/24x24/kloverin.png icons/32x32/kloverin.png \
    icons/48x48/kloverin.png --raw=icons/256x256/kloverin.png
