#!/usr/bin/env bash
# Draws every image the gallery embeds and writes them into gallery/images/.
# Each picture is described here; nothing is copied from elsewhere. Reruns
# are byte-identical on the same ImageMagick version (metadata stripped, one
# thread, no random input).
#
# Usage: gallery/gen_assets.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/gallery/images"
mkdir -p "$OUT"
command -v convert >/dev/null || { echo "ImageMagick 'convert' is required" >&2; exit 1; }
export MAGICK_THREAD_LIMIT=1
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
PNG_OPTS=(-strip -define png:exclude-chunks=date,time +set date:create +set date:modify)

# Custom caption-button glyph in the style of the built-in ones: a white
# five-pointed star with a soft dark shadow, 26 x 18, drawn at 8x and
# box-averaged down.
caption_star() {
    local S=8 w=26 h=18 cx=13 cy=9.3 outer=6.4 inner=2.6 pts="" k
    for k in 0 1 2 3 4 5 6 7 8 9; do
        pts+="$(awk -v k=$k -v cx=$cx -v cy=$cy -v ro=$outer -v ri=$inner -v s=$S 'BEGIN{
            r = (k % 2) ? ri : ro; a = -3.14159265358979/2 + k*3.14159265358979/5;
            printf "%.3f,%.3f ", (cx + r*cos(a))*s, (cy + r*sin(a))*s }')"
    done
    convert -size $((w * S))x$((h * S)) xc:black -fill white -stroke none \
        -draw "polygon $pts" -scale ${w}x$h! "$TMP/star.mask.png"
    convert -size ${w}x$h xc:white "$TMP/star.mask.png" \
        -alpha off -compose CopyOpacity -composite "$TMP/star.fg.png"
    convert "$TMP/star.mask.png" -evaluate multiply 0.45 -virtual-pixel black -blur 0x0.75 \
        -page +1+1 -background black -flatten "$TMP/star.shmask.png"
    convert -size ${w}x$h xc:black "$TMP/star.shmask.png" \
        -alpha off -compose CopyOpacity -composite "$TMP/star.sh.png"
    convert -size ${w}x$h xc:none "$TMP/star.sh.png" -compose Over -composite \
        "$TMP/star.fg.png" -compose Over -composite "${PNG_OPTS[@]}" "PNG32:$OUT/caption_star.png"
}

# Status-bar icon: a saturated green disc with a light rim, 16 x 16. Its
# centre colour is what the window tests look for at the bottom edge.
status_icon() {
    convert -size 64x64 xc:none -fill '#1E9E3A' -stroke '#E8FFE8' -strokewidth 6 \
        -draw "circle 32,32 32,4" -fill '#20C040' -stroke none -draw "circle 32,32 32,14" \
        -filter Box -resize 16x16 "${PNG_OPTS[@]}" "PNG32:$OUT/status_icon.png"
}

# Image-button picture: a blue rounded tile carrying a white upward arrow.
image_button_picture() {
    convert -size 128x128 xc:none \
        -fill '#2A6FD0' -draw "roundrectangle 8,8 119,119 24,24" \
        -fill '#5C9AF0' -draw "roundrectangle 8,8 119,60 24,24" \
        -fill white -draw "polygon 64,24 100,64 76,64 76,104 52,104 52,64 28,64" \
        -filter Box -resize 32x32 "${PNG_OPTS[@]}" "PNG32:$OUT/image_button.png"
}

# Toggle pictures: a pill switch, knob left and grey (off) or right on green
# (on); the hot forms are lighter, the disabled one is washed out.
switch_picture() { # NAME TRACK KNOB_X KNOB
    convert -size 176x96 xc:none \
        -fill "$2" -draw "roundrectangle 4,4 171,91 44,44" \
        -fill "$4" -stroke '#00000040' -strokewidth 3 -draw "circle $3,48 $3,12" \
        -filter Box -resize 44x24 "${PNG_OPTS[@]}" "PNG32:$OUT/$1.png"
}

# The picture-box picture: a small landscape as a 24-bit BMP, the format a
# static picture control loads.
landscape() {
    convert -size 64x48 gradient:'#6FB7F0-#DDF0FF' \
        -fill '#FFD23C' -draw "circle 48,12 48,5" \
        -fill '#3F9A4A' -draw "ellipse 16,52 34,18 0,360" \
        -fill '#2E7D3A' -draw "ellipse 52,54 30,14 0,360" \
        -strip -type TrueColor "BMP3:$OUT/landscape.bmp"
}

# Window icon: four coloured tiles, one per family of controls.
gallery_icon() {
    local n
    for n in 16 32; do
        convert -size 64x64 xc:none \
            -fill '#2A6FD0' -draw "roundrectangle 2,2 30,30 6,6" \
            -fill '#20A040' -draw "roundrectangle 34,2 62,30 6,6" \
            -fill '#E0A020' -draw "roundrectangle 2,34 30,62 6,6" \
            -fill '#D04040' -draw "roundrectangle 34,34 62,62 6,6" \
            -filter Box -resize ${n}x$n "${PNG_OPTS[@]}" "PNG32:$TMP/icon$n.png"
    done
    convert "$TMP/icon16.png" "$TMP/icon32.png" -strip "ICO:$OUT/gallery.ico"
}

caption_star
status_icon
image_button_picture
switch_picture switch_off '#9AA3AD' 48 '#FFFFFF'
switch_picture switch_off_hot '#B4BCC5' 48 '#FFFFFF'
switch_picture switch_on '#23A84A' 128 '#FFFFFF'
switch_picture switch_on_hot '#3CC864' 128 '#FFFFFF'
switch_picture switch_disabled '#D6D9DC' 48 '#EEEEEE'
landscape
gallery_icon
