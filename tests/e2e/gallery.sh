#!/usr/bin/env bash
# The gallery as a person uses it: it opens a skinned window with its status
# bar, the custom caption button does its action, a click on another tab shows
# that page's controls (and the keys switch pages too), and dragging the
# bottom-right corner grows the window with the status bar following.
source "$(dirname "$0")/gallery_common.sh" e2e_gallery

# The status-bar icon is a saturated green disc centred 10 pixels into the
# first item: is the pixel at its centre green?
icon_at() {  # icon_at SHOT ITEM_LEFT ITEM_TOP
  local r g b
  read -r r g b <<<"$(pixel "$1" $(( $2 + 10 )) $(( $3 + 12 )))"
  [ "$g" -ge 150 ] && [ $((g - r)) -ge 80 ] && [ $((g - b)) -ge 60 ]
}

start_gallery
sleep 1.5  # composition and the controls' first paint
read -r wl wt wr wb _ <<<"$(rect 1)"
echo "window ($wl,$wt)-($wr,$wb)"
[ $((wr - wl)) = 800 ] && [ $((wb - wt)) = 580 ] || fail "the window is not 800 x 580"

# --- it opens: a skinned window with rounded corners, title and status bar.
shot start
desktop=$(pixel start 1010 750)
[ "$(pixel start "$wl" "$wt")" = "$desktop" ] || fail "the top-left corner is not cut off"
[ "$(pixel start $((wr - 1)) $((wb - 1)))" = "$desktop" ] || fail "the bottom-right corner is not cut off"
title=$(white_share start 90 14 $((wl + 29)) $((wt + 8)))
echo "white share of the title: $title"
above "$title" 0.1 || fail "no white caption title"
read -r s1l s1t _ <<<"$(rect 3)"
icon_at start "$s1l" "$s1t" || fail "no status-bar icon at ($s1l,$s1t): $(pixel start $((s1l + 10)) $((s1t + 12)))"
read -r tl tt tr tb _ <<<"$(rect 400)"
[ "$tl" -gt "$wl" ] && [ "$tr" -lt "$wr" ] && [ "$tb" -lt "$s1t" ] || fail "the tab control is not inside the window above the status bar"

# --- the custom caption button (leftmost in the strip) turns the title gold,
# and a second press turns it white again.
read -r cl ct _ <<<"$(rect 2)"
xdotool mousemove $((cl + 15)) $((ct + 10))
sleep 0.3
xdotool click 1
sleep 1
xdotool mousemove $((wl + 150)) $((s1t - 20))  # pointer off the caption, so no tooltip covers it
sleep 0.8
shot gold
gold=$(white_share gold 90 14 $((wl + 29)) $((wt + 8)))
message=$(difference start gold 300 18 $((s1l + 470)) $((s1t + 3)))
echo "white share of the title after the custom button: $gold; status message change $message"
above "$(awk -v t="$title" 'BEGIN { print t * 0.4 }')" "$gold" || fail "the custom caption button did not change the title colour"
above "$message" 0.01 || fail "the custom caption button left the status message as it was"
xdotool mousemove $((cl + 15)) $((ct + 10))
sleep 0.3
xdotool click 1
sleep 1
xdotool mousemove $((wl + 150)) $((s1t - 20))
sleep 0.8
shot white
again=$(white_share white 90 14 $((wl + 29)) $((wt + 8)))
echo "white share of the title after the second press: $again"
above "$again" "$(awk -v t="$title" 'BEGIN { print t * 0.7 }')" || fail "a second press did not turn the title white again"

# --- the help caption button (beside the custom one) opens the help in a
# box of its own: it is longer than the status bar's one line, where it
# would wrap and be cut off. The status bar keeps its message.
xdotool mousemove $((cl + 15 + 27)) $((ct + 10)) sleep 0.3 click 1
wait_window "帮助" 10 >/dev/null || fail "the help caption button opened no help box"
xdotool mousemove $((wl + 150)) $((s1t - 20))
sleep 0.5
shot help
kept=$(difference white help 300 18 $((s1l + 470)) $((s1t + 3)))
echo "status message change with the help open: $kept"
above 0.002 "$kept" || fail "the help changed the status bar's message"
xdotool key Return  # the box has the keyboard
eventually 5 eval '! xdotool search --onlyvisible --name "帮助" >/dev/null 2>&1' || fail "Enter did not close the help box"

# --- the picture button's tooltip: below the pointer, as the system places
# tooltips, and clear of the button, so the caption under its picture stays
# readable. The tip is the one small window shown.
read -r pl pt pr pb _ <<<"$(rect 303)"
xdotool mousemove $(((pl + pr) / 2)) $((pt + 10)) sleep 0.1 mousemove $(((pl + pr) / 2)) $((pt + 15))
tip_shown() {
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$HEIGHT" -lt 40 ] && [ "$WIDTH" -gt 20 ] && { tip_top=$Y; return 0; }
  done
  return 1
}
eventually 5 tip_shown || fail "no tooltip over the picture button"
echo "picture button ($pl,$pt)-($pr,$pb), pointer at y $((pt + 15)), tooltip top $tip_top"
[ "$tip_top" -gt $((pt + 15)) ] && [ "$tip_top" -ge "$pb" ] || fail "the tooltip (top $tip_top) covers the picture button ($pt..$pb)"
xdotool mousemove $((wl + 150)) $((s1t - 20))

# --- Tab walks the controls in order into the tab page: from the push
# button to the default button, (not the disabled one), the image button, the
# toggle button and on into the first page's edit, where typing shows. The
# tab control holds its pages' controls, so Tab enters it rather than
# stopping on it, as on any window whose panels hold controls.
read -r bl bt br bb _ <<<"$(rect 300)"
read -r el et er eb _ <<<"$(rect 410)"
xdotool mousemove $(((bl + br) / 2)) $(((bt + bb) / 2))
sleep 0.3
xdotool click 1
sleep 0.5
for _ in 1 2 3 4; do xdotool key Tab; sleep 0.2; done
xdotool key End
xdotool type "WWWWWWWWWW"
xdotool mousemove $((wl + 150)) $((s1t - 20))
sleep 1
shot typed
typed=$(difference white typed $((er - el)) $((eb - et)) "$el" "$et")
echo "change in the single-line edit after Tab x 4 and typing: $typed"
above "$typed" 0.01 || fail "four Tabs from the push button did not reach the first page's edit"

# --- the multi-line edit takes every key but Tab: Tab and Shift+Tab move
# the focus on from it, to the next tab stop (round to the first check box)
# and to the previous one (the drop-down list), as in a dialog. The report's
# line 6 names the control with the focus.
read -r ml mt mr mb _ <<<"$(rect 411)"
for case in "Tab 101" "shift+Tab 414"; do
  read -r key expected <<<"$case"
  xdotool mousemove $(((ml + mr) / 2)) $(((mt + mb) / 2)) sleep 0.2 click 1
  wait_value 6 5 '^411$' || fail "a click into the multi-line edit did not give it the focus: $(value 6)"
  xdotool key "$key"
  wait_value 6 5 "^$expected$" || fail "$key in the multi-line edit left the focus on $(value 6), expected $expected"
done
echo "Tab and Shift+Tab leave the multi-line edit"
xdotool mousemove $((wl + 150)) $((s1t - 20))

# --- a click on the second tab shows the second page's controls.
wait_rect 410 5 ' 1$' || fail "the first page's edit is not shown at start"
wait_rect 430 5 ' 0$' || fail "the second page's trackbar is shown at start"
read -r il it ir ib _ <<<"$(rect 402)"
xdotool mousemove $(((il + ir) / 2)) $(((it + ib) / 2))
sleep 0.3
xdotool click 1
wait_rect 430 10 ' 1$' || fail "clicking the second tab did not show its trackbar"
wait_rect 433 5 ' 1$' || fail "clicking the second tab did not show its progress bar"
wait_rect 410 5 ' 0$' || fail "clicking the second tab left the first page's edit shown"
read -r pl pt pr pb _ <<<"$(rect 430)"
trackbar_drawn() {
  shot page2
  changed=$(difference white page2 $((pr - pl)) $((pb - pt)) "$pl" "$pt")
  above "$changed" 0.03
}
eventually 10 trackbar_drawn || fail "the second page's trackbar is not drawn on the screen (change $changed)"
echo "change where the second page's trackbar now is: $changed"

# The keyboard switches pages as well: the arrow key on the focused tab
# control, and Ctrl+Tab from anywhere in the window.
xdotool key Right
wait_rect 450 10 ' 1$' || fail "the right arrow on the tab control did not show the third page"
xdotool key ctrl+Tab
wait_rect 410 10 ' 1$' || fail "Ctrl+Tab did not switch from the last page to the first"
# A click on a tab still selects it after the keys moved the selection.
xdotool mousemove $(((il + ir) / 2)) $(((it + ib) / 2)) sleep 0.3 click 1
wait_rect 430 10 ' 1$' || fail "after the keys switched pages, a click on the second tab did not show its page"

# --- dragging the bottom-right corner grows the window; the status bar
# follows the bottom edge and the tab control fills the new room.
old_status_top=$s1t
xdotool mousemove $((wr - 5)) $((wb - 5))
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((wr - 5 + step * 9)) $((wb - 5 + step * 7))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
wait_rect 1 10 " $((wr + 90)) $((wb + 70)) 1$" || fail "the window did not grow to the pointer: $(rect 1)"
read -r s1l s1t _ <<<"$(rect 3)"
echo "status bar top moved from $old_status_top to $s1t"
[ "$s1t" = $((old_status_top + 70)) ] || fail "the status bar did not follow the bottom edge"
icon_moved() { shot grown && icon_at grown "$s1l" "$s1t"; }
eventually 10 icon_moved || fail "no status-bar icon at the new bottom: $(pixel grown $((s1l + 10)) $((s1t + 12)))"
icon_at grown "$s1l" "$old_status_top" && fail "the status-bar icon is still drawn at the old bottom"
read -r _ _ ntr ntb _ <<<"$(rect 400)"
[ "$ntr" = $((tr + 90)) ] && [ "$ntb" = $((tb + 70)) ] || fail "the tab control did not take the new room: $(rect 400)"
[ "$(pixel grown $((wr + 89)) $((wb + 69)))" = "$desktop" ] || fail "the grown window's bottom-right corner is not cut off"

stop_gallery
echo "PASS"
