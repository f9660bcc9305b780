#!/usr/bin/env bash
# Regenerates the committed kloverin.png and kloverin.ico from kloverin.svg.
# Not part of the build: needs librsvg2-bin and icoutils.
set -euo pipefail
cd "$(dirname "$0")"

rsvg-convert --width 32 --height 32 --format png --output kloverin.png kloverin.svg
icotool --create --output kloverin.ico kloverin.png
