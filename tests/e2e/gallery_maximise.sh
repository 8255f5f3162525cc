#!/usr/bin/env bash
# Maximise and restore the gallery as a person does, under a window manager
# (Wine resizes a maximised window only when one runs): by the caption
# button, and by the window menu (Alt+Space, Restore). Afterwards the window
# is where and as large as it was and fully painted, and the maximise button
# shows the maximise glyph again (the skin's state followed the window).
source "$(dirname "$0")/gallery_common.sh" gallery_maximise

# A window manager, unless one already runs; its configuration has no key
# bindings, so Alt+Space reaches the program as on Windows.
wm_pid=
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  cat >"$out/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard><mouse></mouse></openbox_config>
XML
  openbox --sm-disable --config-file "$out/rc.xml" >"$out/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 40); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.25
  done
fi
cleanup() { stop_gallery; [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null; }
trap cleanup EXIT

start_gallery
trap cleanup EXIT
read -r l0 t0 r0 b0 _ <<<"$(rect 1)"
normal="$l0 $t0 $r0 $b0 1"
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

# The maximise button is the fifth of six caption buttons, 52 pixels left of
# the window's right edge, in the caption's first 20 rows.
xdotool mousemove $((sw - 10)) $((sh - 10))
sleep 1.5
shot before

click_maximise() {
  local l t r b
  read -r l t r b _ <<<"$(rect 1)"
  xdotool mousemove $((r - 52)) $((t + 10)) sleep 0.3 click 1
}
# The window is back at its place and size, painted as before: the status
# bar and the caption's right end look as they did before maximising.
check_restored() {
  wait_rect 1 10 "^$normal\$" || fail "$1: the window is at $(rect 1), not $normal"
  xdotool mousemove $((sw - 10)) $((sh - 10))  # no hover highlight in the picture
  sleep 1.5
  shot "$2"
  local d
  d=$(difference before "$2" $((r0 - l0)) 30 "$l0" "$t0")
  above 0.02 "$d" || fail "$1: the caption differs from before maximising ($d)"
  d=$(difference before "$2" $((r0 - l0)) 24 "$l0" $((b0 - 24)))
  above 0.02 "$d" || fail "$1: the status bar differs from before maximising ($d)"
  # The maximise button shows its maximise glyph again: the skin's state
  # followed the window's, whatever restored it.
  d=$(difference before "$2" 26 18 $((r0 - 66)) $((t0 + 1)))
  above 0.01 "$d" || fail "$1: the maximise button still shows another glyph ($d)"
  # Every corner of the window is the skin's picture, not the desktop.
  for p in "$((l0 + 20)) $((b0 - 5))" "$((r0 - 20)) $((b0 - 5))" "$((r0 - 5)) $((t0 + 40))"; do
    read -r x y <<<"$p"
    [ "$(pixel "$2" "$x" "$y")" != "0 0 0" ] || fail "$1: ($x, $y) is black"
  done
}

click_maximise
wait_rect 1 10 "^0 0 $sw $sh 1\$" || fail "maximise: the window is at $(rect 1), not the screen"
sleep 1
click_maximise
check_restored "restore button" after_button

click_maximise
wait_rect 1 10 "^0 0 $sw $sh 1\$" || fail "second maximise: the window is at $(rect 1)"
sleep 1
xdotool key alt+space
sleep 1
xdotool key r
check_restored "Alt+Space, Restore" after_menu
echo "PASS"
