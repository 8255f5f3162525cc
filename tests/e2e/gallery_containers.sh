#!/usr/bin/env bash
# Translucent containers and components as a person sees them on the
# gallery: inside every group box, around the check boxes and radio buttons it
# holds, and around every label, the window's background continues across the
# edges; a click on the second tab shows that page's controls in the skin's
# look (the trackbar's theme-coloured value line, the progress bar's
# theme-coloured bar).
source "$(dirname "$0")/gallery_common.sh" e2e_gallery_containers

# Compares spots inside components with the background just outside them.
# Spots are "COMPONENT X Y OUTSIDE_X OUTSIDE_Y VEIL", the outside point a few
# pixels away (the picture changes little over that distance, but it has
# clouds and JPEG noise), VEIL the alpha of the white veil the component lays
# over the background (0 for none). Prints one line per component:
#   "COMPONENT mean_r mean_g mean_b worst"
# with the mean difference of inside and expected per channel and the
# largest difference of one spot in one channel. The means show a tint or a solid
# fill even where it is close to the sky's colour; the worst shows a local
# blot.
spot_differences() {
  local shot=$1 fmt= spot c x y ox oy veil
  shift
  for spot in "$@"; do
    read -r c x y ox oy veil <<<"$spot"
    fmt+="$c $veil %[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]"
    fmt+=" %[fx:int(255*p{$ox,$oy}.r)] %[fx:int(255*p{$ox,$oy}.g)] %[fx:int(255*p{$ox,$oy}.b)]\n"
  done
  convert "$out/$shot.png" -format "$fmt" info: | awk '
    function abs(v) { return v < 0 ? -v : v }
    !($1 in n) { order[++components] = $1 }
    { n[$1]++
      for (c = 0; c < 3; c++) {
        outside = $(6 + c); d = $(3 + c) - (outside + (255 - outside) * $2 / 255)
        sum[$1, c] += d; if (abs(d) > worst[$1]) worst[$1] = abs(d) } }
    END { for (i = 1; i <= components; i++) { k = order[i]
            printf "%s %.1f %.1f %.1f %d\n", k, sum[k, 0] / n[k], sum[k, 1] / n[k], sum[k, 2] / n[k], worst[k] } }'
}
# The components whose spots do not show the background, one per line.
mismatches() {
  spot_differences "$1" "${spots[@]}" | awk -v mean="$2" -v worst="$3" '
    function abs(v) { return v < 0 ? -v : v }
    abs($2) > mean || abs($3) > mean || abs($4) > mean || $5 > worst'
}

start_gallery
read -r tl _ <<<"$(rect 400)"

# --- the spots. A group box: the gaps between its frame and its buttons
# against just outside the frame; each button's empty end (right of its text)
# against the gap beside that button, inside the box. A label: its empty end
# on every few rows against just right of the label, and its text-free bottom
# row against the row just below the label. Labels are transparent: like
# group boxes and buttons they show the background bare, with no lighter box
# around their text.
spots=()
for group in 100:101:102 110:111:112 120:121:122 130:131:132; do
  IFS=: read -r g c1 c2 <<<"$group"
  read -r gl _ gr _ <<<"$(rect "$g")"
  read -r _ ct c1r cb _ <<<"$(rect "$c1")"
  read -r c2l _ c2r _ _ <<<"$(rect "$c2")"
  [ $((c2l - c1r)) -ge 8 ] && [ $((gr - c2r)) -ge 8 ] && [ $((tl - gr)) -ge 8 ] || fail "no gaps around the buttons of group box $g"
  for ((y = ct + 2; y <= cb - 2; y += 3)); do
    spots+=("$g $((gl + 5)) $y $((gl - 5)) $y 0" "$g $((gr - 5)) $y $((gr + 5)) $y 0")
    spots+=("$c1 $((c1r - 8)) $y $(((c1r + c2l) / 2)) $y 0" "$c2 $((c2r - 8)) $y $(((c2r + gr) / 2 - 1)) $y 0")
  done
done
for label in 200 201 203; do
  read -r ll lt lr lb _ <<<"$(rect "$label")"
  [ $((tl - lr)) -ge 8 ] || fail "no gap right of label $label"
  for ((y = lt + 1; y <= lb - 2; y += 2)); do spots+=("$label $((lr - 4)) $y $((lr + 5)) $y 0"); done
  for ((x = ll + 2; x < lr; x += 6)); do spots+=("$label $x $((lb - 2)) $x $((lb + 2)) 0"); done
done
echo "${#spots[@]} spots inside group boxes, their buttons and labels"

# The window background is not flat beside the group boxes (the sky darkens
# upwards), so a blank or unpainted window cannot pass for one that shows it:
# the brightness range down the column just left of them.
read -r _ top _ _ _ <<<"$(rect 100)"
read -r gl _ _ bottom _ <<<"$(rect 130)"
spread() {
  convert "$out/$1.png" -crop 1x$((bottom - top))+$((gl - 5))+"$top" +repage -colorspace Gray \
    -format '%[fx:int(255*(maxima-minima))]' info:
}

# The first paint of a window full of controls takes Wine a while: retake the
# screenshot until the spots agree, or give up with the last measure.
background_shows() {
  shot start
  [ "$(spread start)" -ge 40 ] && [ -z "$(mismatches start 4 24)" ]
}
eventually 15 background_shows
echo "brightness range of the background beside the group boxes: $(spread start)"
[ "$(spread start)" -ge 40 ] || fail "the window background beside the group boxes is flat: nothing is painted"
echo "inside - expected per component (mean r g b, worst):"
spot_differences start "${spots[@]}" | sed 's/^/  /'
bad=$(mismatches start 4 24)
[ -z "$bad" ] || fail "the window background does not continue inside: $(echo $bad)"

# --- the second tab: its trackbar and progress bar come up skinned.
show_page 1
# The value line: theme-coloured, a thin horizontal run inside the trackbar;
# the progress bar's bar: theme-coloured at least 20 pixels along.
page_skinned() {
  shot page2
  read -r tn tx0 ty0 tx1 ty1 <<<"$(theme_box_of page2 430)"
  read -r pn px0 _ px1 _ <<<"$(theme_box_of page2 433)"
  [ "$tn" -ge 20 ] && [ $((tx1 - tx0)) -ge 40 ] && [ $((ty1 - ty0)) -le 4 ] && [ "$pn" -ge 20 ] && [ $((px1 - px0)) -ge 20 ]
}
eventually 10 page_skinned
echo "theme colour on the second page: trackbar $tn pixels ($tx0,$ty0)-($tx1,$ty1), progress bar $pn pixels ($px0..$px1)"
page_skinned || fail "the second page's trackbar and progress bar are not in the skin's look"

stop_gallery
echo "PASS"
