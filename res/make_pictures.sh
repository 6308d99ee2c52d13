#!/usr/bin/env bash
# Renders the program's pictures from their sources in this folder:
#   about.svg      -> about.jpg   (baseline JFIF 1.01, 324 x 199, 4:2:0, 72 dpi)
#   draw_reset.py  -> reset.bmp   (16 colours, 36 x 18)
#   icons/tarvela.svg -> icons/tarvela.png (48 x 48)
# Needs ImageMagick (Debian imagemagick) and python3.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert about.svg "$tmp/about.png"
convert "$tmp/about.png" -strip -type TrueColor -interlace none -sampling-factor 2x2,1x1,1x1 \
  -units PixelsPerInch -density 72 -define jpeg:optimize-coding=false -quality 75 about.jpg
python3 draw_reset.py reset.bmp
convert -background none icons/tarvela.svg -resize 48x48 icons/tarvela.png
