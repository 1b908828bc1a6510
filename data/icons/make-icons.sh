#!/usr/bin/env bash
# Renders orthoplot.svg into the icon files committed beside it, with ImageMagick's convert:
#   orthoplot-SIZE.png             the icon at 16, 24, 32, 48, 64, 128, 192, 256 and 512 pixels
#                                  (the desktop's hicolor sizes, and 192 for a web app manifest)
#   orthoplot.ico                  16 to 256 pixels in one file, for the Windows build
#   orthoplot-maskable-SIZE.png    192 and 512 pixels for a web app manifest's "maskable" purpose:
#                                  the mesh alone on a full-bleed white square, inside the central
#                                  circle (40% of the size in radius) that every mask leaves visible
# Run it again after changing the SVG, look at the pictures, and commit them with it.
set -euo pipefail
cd "$(dirname "$0")"

svg=orthoplot.svg
sizes=(16 24 32 48 64 128 192 256 512)
ico_sizes=(16 24 32 48 64 128 256)
# Each size is drawn at four times its resolution and averaged down, four by four pixels, which
# keeps the thin lines of the small sizes where the SVG puts them. The SVG is 64 units wide, and
# convert reads it at 96 dots per inch as 64 pixels: a size S takes 96 * 4 * S / 64 dots per inch.
supersample=4

# render SVG SIZE OUT: the SVG as an 8-bit RGBA PNG of SIZE x SIZE pixels, with no date or other
# text in it, so that rendering again gives the same bytes.
render() {
  convert -background none -density $((96 * supersample * $2 / 64)) "$1" \
    -filter box -resize "$2x$2" \
    -depth 8 -define png:color-type=6 -strip "PNG32:$3"
}

for size in "${sizes[@]}"; do
  render "$svg" "$size" "orthoplot-$size.png"
done

ico_inputs=()
for size in "${ico_sizes[@]}"; do
  ico_inputs+=("orthoplot-$size.png")
done
convert "${ico_inputs[@]}" orthoplot.ico

# The maskable pictures: the tile's line (the <rect id="tile"> element, on one line of the SVG)
# left out, the mesh drawn at three quarters of the size and the rest filled with white. The
# corners of the mesh's 54 x 35 unit bounding box lie 32 units from the centre, 33.3 with half a
# line's width, so they stay 0.75 * 33.3 / 64 = 39% of the size from it, inside the 40% circle.
mesh=$(mktemp --suffix=.svg)
trap 'rm -f "$mesh"' EXIT
sed '/id="tile"/d' "$svg" >"$mesh"
for size in 192 512; do
  inner=$((size * 3 / 4))
  render "$mesh" "$inner" "orthoplot-maskable-$size.png"
  convert "orthoplot-maskable-$size.png" -background white -gravity center -extent "${size}x${size}" \
    -alpha remove -alpha off -depth 8 -strip "PNG24:orthoplot-maskable-$size.png"
done

# Every file has the size it is named after.
for size in "${sizes[@]}"; do
  [[ $(identify -format '%wx%h' "orthoplot-$size.png") == "${size}x${size}" ]]
done
for size in 192 512; do
  [[ $(identify -format '%wx%h' "orthoplot-maskable-$size.png") == "${size}x${size}" ]]
done
[[ $(identify -format '%w ' orthoplot.ico) == "${ico_sizes[*]} " ]]
echo "rendered ${sizes[*]}, orthoplot.ico (${ico_sizes[*]}) and the maskable 192 and 512"
