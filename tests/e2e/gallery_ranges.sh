#!/usr/bin/env bash
# Trackbars, progress bars and up-down controls on the gallery's second page,
# as a person uses them: the vertical ones are seen skinned; dragging the
# horizontal trackbar's thumb and then pressing End moves its theme-coloured
# value line and fills the progress bar it drives; the up-down half under the
# pointer lights up, and a click on the up arrow adds one to the buddy's
# number. Values are read back from the layout report, looks from
# screenshots: the skin draws the value lines, the bars and the lit outline in
# its theme colour, which the system look never shows.
source "$(dirname "$0")/gallery_common.sh" e2e_gallery_ranges

start_gallery
show_page 1

# --- the vertical controls are skinned: the trackbar's value line runs down
# its channel; the progress bar's bar stands at its bottom, as high as its
# position says; the up-down's two halves are tinted (the system draws them
# grey).
read -r vl vt vr vb _ <<<"$(rect 434)"
progress_v=$(value 434)
up_down_tint() {  # mean blue minus mean red, 0..255, over report id $2 in SHOT $1
  local l t r b
  read -r l t r b _ <<<"$(rect "$2")"
  convert "$out/$1.png" -crop $((r - l))x$((b - t))+"$l"+"$t" +repage -format '%[fx:int(255*(mean.b-mean.r))]' info:
}
vertical_skinned() {
  shot vertical
  read -r tn tx0 ty0 tx1 ty1 <<<"$(theme_box_of vertical 431)"
  read -r pn _ py0 _ py1 <<<"$(theme_box_of vertical 434)"
  tint=$(up_down_tint vertical 435)
  [ "$tn" -ge 20 ] && [ $((ty1 - ty0)) -ge 40 ] && [ $((tx1 - tx0)) -le 4 ] &&
    [ "$pn" -ge 20 ] && [ "$py1" -ge $((vb - 6)) ] &&
    [ $(( (py1 - py0 + 1) - progress_v * (vb - vt) / 100 )) -le 8 ] &&
    [ $(( progress_v * (vb - vt) / 100 - (py1 - py0 + 1) )) -le 8 ] &&
    [ "$tint" -ge 15 ]
}
eventually 10 vertical_skinned
echo "vertical trackbar line ($tx0,$ty0)-($tx1,$ty1); vertical bar at $progress_v% rows $py0..$py1 of $vt..$vb; up-down tint $tint"
vertical_skinned || fail "the vertical trackbar, progress bar or up-down control is not in the skin's look"

# --- drag the horizontal trackbar's thumb 70 pixels to the right. The value
# line runs along the channel from its start to the thumb, so its end is
# where the thumb is and its length per unit gives the scale.
read -r hl ht hr hb _ <<<"$(rect 430)"
read -r gl gt gr gb _ <<<"$(rect 433)"
start_value=$(value 430)
read -r ln lx0 ly0 lx1 ly1 <<<"$(theme_box_of vertical 430)"
read -r pn px0 _ px1 _ <<<"$(theme_box_of vertical 433)"
[ "$ln" -ge 20 ] && [ "$start_value" -gt 0 ] || fail "no value line on the horizontal trackbar at $start_value"
[ "$pn" -ge 20 ] || fail "no bar in the progress bar at $(value 433)"
scale=$(awk -v a="$lx0" -v b="$lx1" -v v="$start_value" 'BEGIN { print (b - a) / v }')
echo "trackbar at $start_value: value line ($lx0,$ly0)-($lx1,$ly1), $scale pixels a unit; bar $px0..$px1"
# The line's end on its own rows: the hot thumb's ball must not count.
line_end() { theme_box "$1" $((hr - hl)) $((ly1 - ly0 + 1)) "$hl" "$ly0" | awk '{ print $4 }'; }
bar_length() { theme_box_of "$1" 433 | awk '{ print $1 ? $4 - $2 + 1 : 0 }'; }
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

xdotool mousemove $((lx1 + 1)) "$ly0" sleep 0.3 mousedown 1
for step in 1 2 3 4 5 6 7; do xdotool mousemove $((lx1 + 1 + step * 10)) "$ly0" sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 0.2
rest
expected=$(awk -v v="$start_value" -v s="$scale" 'BEGIN { printf "%d", v + 70 / s + 0.5 }')
followed_pointer() { dragged=$(value 430); [[ "$dragged" =~ ^[0-9]+$ ]] && near "$dragged" "$expected" 5; }
eventually 10 followed_pointer || fail "the thumb did not follow the pointer: at $dragged, expected about $expected"
wait_value 433 5 "^$dragged$" || fail "the progress bar did not follow the trackbar: $(value 433) for $dragged"
line_followed() {
  shot dragged
  drag_end=$(line_end dragged)
  drag_bar=$(bar_length dragged)
  near "$drag_end" "$(awk -v e="$lx1" -v d=$((dragged - start_value)) -v s="$scale" 'BEGIN { printf "%d", e + d * s }')" 4 &&
    near "$drag_bar" $(( (px1 - px0 + 1) * dragged / start_value )) 5
}
eventually 10 line_followed
echo "dragged to $dragged (expected about $expected): value line ends at $drag_end, bar $drag_bar pixels long"
line_followed || fail "after the drag the value line ends at $drag_end and the bar is $drag_bar pixels long"

# --- End: the focused trackbar goes to its maximum, the line to the end of
# the channel and the bar fills the progress bar.
xdotool key End
end_run=$(awk -v v="$start_value" -v s="$scale" 'BEGIN { printf "%d", (100 - v) * s }')
wait_value 430 10 '^100$' || fail "End did not move the trackbar to its maximum: $(value 430)"
wait_value 433 5 '^100$' || fail "the progress bar did not follow the trackbar to 100: $(value 433)"
filled() {
  shot end
  end_line=$(line_end end)
  end_bar=$(bar_length end)
  [ "$end_line" -ge $((lx1 + end_run - 4)) ] && [ "$end_line" -lt "$hr" ] &&
    [ "$end_bar" -ge $((gr - gl - 8)) ] && [ $((px0 + end_bar)) -ge $((gr - 4)) ]
}
eventually 10 filled
echo "after End: value line ends at $end_line (trackbar right $hr), bar $end_bar pixels long ($gl..$gr)"
filled || fail "after End the value line ends at $end_line and the bar is $end_bar pixels long"

# --- the up-down beside the first buddy: the half under the pointer lights
# up in the theme colour, the other stays unlit; a click on the up arrow adds
# one to the buddy's number.
read -r ul ut ur ub _ <<<"$(rect 435)"
half=$(((ub - ut) / 2))
lit() { theme_box "$1" $((ur - ul)) "$half" "$ul" "$2" | awk '{ print $1 }'; }
shot unlit
[ "$(lit unlit "$ut")" = 0 ] && [ "$(lit unlit $((ut + half)))" = 0 ] || fail "an up-down half is lit without the pointer"
for case in "up $ut $((ut + half))" "down $((ut + half)) $ut"; do
  read -r name hot cold <<<"$case"
  xdotool mousemove $(((ul + ur) / 2)) $((hot + half / 2))
  half_lit() { shot "hover-$name" && [ "$(lit "hover-$name" "$hot")" -ge 5 ] && [ "$(lit "hover-$name" "$cold")" = 0 ]; }
  eventually 5 half_lit || fail "the pointer on the $name half did not light it alone: $(lit "hover-$name" "$hot") lit pixels there, $(lit "hover-$name" "$cold") on the other"
  echo "the pointer on the $name half lights it: $(lit "hover-$name" "$hot") theme pixels"
done

buddy=$(value 436)
[[ "$buddy" =~ ^[0-9]+$ ]] || fail "the buddy does not show a number: '$buddy'"
xdotool mousemove $(((ul + ur) / 2)) $((ut + half / 2)) sleep 0.3 click 1
wait_value 436 5 "^$((buddy + 1))$" || fail "the up arrow took the buddy from $buddy to $(value 436)"
sleep 1
[ "$(value 436)" = $((buddy + 1)) ] && [ "$(value 435)" = $((buddy + 1)) ] ||
  fail "one click on the up arrow did not add exactly one: buddy $(value 436), up-down $(value 435)"
echo "the up arrow took the buddy from $buddy to $(value 436)"

stop_gallery
echo "PASS"
