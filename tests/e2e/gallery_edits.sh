#!/usr/bin/env bash
# The gallery's edit boxes and combo boxes as a person uses them: typing into
# the single-line edit shows the word with a theme-coloured frame; selecting
# all and deleting leaves the veil clean; scrolling the multi-line edit by
# wheel and by its scroll bar redraws its text cleanly; the keyboard chooses
# another item of the drop-down list, whose text the skin redraws; hovering a
# combo box tints its drop button; Chinese typed into the single-line edit and
# the drop-down combo box arrives whole. Controls are found through the gallery's
# layout report (--layout FILE), ids from gallery/gallery_ids.h.
source "$(dirname "$0")/gallery_common.sh" e2e_gallery_edits

# Share of dark pixels (text) in a rectangle: SHOT W H X Y
dark_share() {
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -colorspace Gray -negate -threshold 50% -format '%[fx:mean]' info:
}
# A theme-coloured (cyan) pixel: green well above red.
cyan() { local r g b; read -r r g b <<<"$(pixel "$1" "$2" "$3")"; [ $((g - r)) -ge 80 ]; }
green_minus_red() { local r g b; read -r r g b <<<"$(pixel "$1" "$2" "$3")"; echo $((g - r)); }

start_gallery
sleep 2
read -r wl wt wr wb _ <<<"$(rect 1)"
read -r el et er eb _ <<<"$(rect 410)"
read -r ml mt mr mb _ <<<"$(rect 411)"
read -r dl dt dr db _ <<<"$(rect 413)"
read -r ll lt lr lb _ <<<"$(rect 414)"
echo "single-line edit ($el,$et)-($er,$eb), multi-line ($ml,$mt)-($mr,$mb)"
parked() { rest; }
parked

# --- click into the single-line edit and type a word.
shot before
inner_w=$((er - el - 12)); inner_h=$((eb - et - 8))
xdotool mousemove $(((el + er) / 2)) $(((et + eb) / 2)) click 1
sleep 0.3
xdotool key End
xdotool type "WWW"
parked
sleep 1
shot typed
typed=$(difference before typed $((er - el)) $((eb - et)) "$el" "$et")
echo "change in the single-line edit after typing: $typed"
above "$typed" 0.01 || fail "the typed word does not show"
cyan typed "$el" $(((et + eb) / 2)) || fail "the focused edit's frame is not theme-coloured: $(pixel typed "$el" $(((et + eb) / 2)))"
cyan before "$el" $(((et + eb) / 2)) && fail "the frame was theme-coloured before the edit had focus"

# --- select all and delete: nothing of the old text stays on the veil (the
# caret, at the left, is left out of the count).
xdotool key Home shift+End
sleep 0.5
shot selected
xdotool key Delete
sleep 1
shot cleared
before_text=$(dark_share before "$inner_w" "$inner_h" $((el + 8)) $((et + 4)))
left=$(dark_share cleared "$inner_w" "$inner_h" $((el + 8)) $((et + 4)))
echo "dark share where the text was: before $before_text, after deleting $left"
above "$before_text" 0.02 || fail "the fixture edit showed no text to start with"
[ "$(pixel selected $((el + 12)) $(((et + eb) / 2)))" != "$(pixel typed $((el + 12)) $(((et + eb) / 2)))" ] ||
  fail "Home, Shift+End did not select the text"
above 0.001 "$left" || fail "traces of the deleted text stay on the veil ($left)"

# --- the multi-line edit: wheel down and back up, and the scroll bar's thumb
# dragged down and back to the top, each leave exactly the starting picture.
mw=$((mr - ml - 24)); mh=$((mb - mt - 24))
shot multi_start
xdotool mousemove $(((ml + mr) / 2)) $(((mt + mb) / 2))
sleep 0.3
xdotool click --repeat 3 --delay 100 5
sleep 1
shot wheeled
moved=$(difference multi_start wheeled "$mw" "$mh" $((ml + 2)) $((mt + 2)))
xdotool click --repeat 3 --delay 100 4
sleep 1
shot wheeled_back
back=$(difference multi_start wheeled_back "$mw" "$mh" $((ml + 2)) $((mt + 2)))
echo "multi-line edit by wheel: scrolled $moved, back at the top $back"
above "$moved" 0.01 || fail "the wheel did not scroll the multi-line edit"
above 0.002 "$back" || fail "scrolling by wheel left stale text ($back)"

# The thumb sits just below the up arrow of the vertical bar at the right
# edge. While it is held, the edit shows what it shows once released there.
tx=$((mr - 10)); ty=$((mt + 26))
xdotool mousemove "$tx" "$ty"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove "$tx" $((ty + step * 15)); sleep 0.1; done
sleep 1
shot dragging
xdotool mouseup 1
sleep 1
shot released
moved=$(difference multi_start released "$mw" "$mh" $((ml + 2)) $((mt + 2)))
held=$(difference dragging released "$mw" "$mh" $((ml + 2)) $((mt + 2)))
xdotool mousedown 1
for step in 5 4 3 2 1 0; do xdotool mousemove "$tx" $((ty + step * 15 - 20)); sleep 0.1; done
xdotool mouseup 1
parked
sleep 1
shot dragged_back
back=$(difference multi_start dragged_back "$mw" "$mh" $((ml + 2)) $((mt + 2)))
echo "multi-line edit by the scroll bar: scrolled $moved, while held $held, back at the top $back"
above "$moved" 0.01 || fail "dragging the thumb did not scroll the multi-line edit"
above 0.002 "$held" || fail "dragging the thumb left stale text ($held)"
above 0.002 "$back" || fail "scrolling by the scroll bar left stale text ($back)"

# --- the drop-down list: focus it by a click (which opens it), close it,
# then open it with the keyboard and choose the next item.
xdotool mousemove $((ll + 20)) $(((lt + lb) / 2)) click 1
sleep 0.5
xdotool key Escape
parked
sleep 0.5
shot list_before
xdotool key alt+Down
sleep 0.5
xdotool key Down Return
sleep 1
shot list_after
changed=$(difference list_before list_after $((lr - ll - 22)) $((lb - lt - 4)) $((ll + 2)) $((lt + 2)))
echo "change of the drop-down list's text: $changed"
above "$changed" 0.01 || fail "choosing another item did not change the skin-drawn text"

# --- hovering the drop-down combo tints its drop button.
bx=$((dr - 11)); by=$((db - 5))
before_tint=$(green_minus_red list_after "$bx" "$by")
xdotool mousemove $((dl + 20)) $((dt + 3))
sleep 0.2
xdotool mousemove $((dr - 8)) $((dt + 4))
sleep 0.8
shot hover
after_tint=$(green_minus_red hover "$bx" "$by")
echo "drop button green-minus-red: $before_tint before, $after_tint hovered"
[ $((after_tint - before_tint)) -ge 20 ] || fail "hovering the combo box did not tint its drop button"

# --- Chinese typed as a person types it (Unicode key events, as an input
# method sends them) arrives whole in the single-line edit and in the
# drop-down combo box's edit, as the layout report (UTF-8) shows.
typed="中文€"
for target in "410 $el $et $er $eb" "413 $dl $dt $dr $db"; do
  read -r id tl tt tr tb <<<"$target"
  # xdotool types a character the keyboard map lacks by remapping a spare
  # key for a moment; on a loaded machine Wine can read the key after the
  # map is back and drop it. A key that never arrived is typed again, up to
  # three times; what arrives must be exactly the text.
  for attempt in 1 2 3; do
    xdotool mousemove $((tl + 20)) $(((tt + tb) / 2)) click 1
    sleep 0.3
    xdotool key End shift+Home BackSpace
    xdotool type --delay 150 "$typed"
    wait_value "$id" 10 "^$typed\$" && break
    echo "attempt $attempt: control $id holds \"$(value "$id")\""
  done
  [ "$(value "$id")" = "$typed" ] || fail "typing $typed into control $id left \"$(value "$id")\""
  echo "control $id holds $(value "$id")"
done
parked
sleep 0.5
shot typed_chinese  # for a person to look at: both controls show the characters

stop_gallery
echo "PASS"
