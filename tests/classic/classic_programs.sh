#!/usr/bin/env bash
# The classic programs, each run unskinned and skinned under the same
# xdotool script on the test desktop: what the program reports about itself
# (client rectangle, window positions, messages received, control states,
# texts) and what a person sees (the pixels the program paints itself, the
# menu bar, menus opening and closing, the caption's title, a corner drag)
# must agree. Every check is a row of one table: program, check, unskinned
# value, skinned value, PASS or FAIL; any FAIL fails the test.
#
# CLASSIC_SELF_CHECK=1 runs the unskinned build in the skinned column too:
# every row must then pass, which shows the script and the checks are sound.
# CLASSIC_PROGRAMS="notepad ..." runs only the programs named.
set -uo pipefail
: "${ROOT:?}" "${BUILD:?}"
source "$ROOT/tests/e2e/desktop.sh"

bin=$BUILD/bin
out=$BUILD/test-tmp/classic_programs
rm -rf "$out" && mkdir -p "$out"
self_check=${CLASSIC_SELF_CHECK:-0}
# The skin's caption strip at 96 DPI (SkinWindow's default captionHeight).
skin_caption=25

# The programs: source name, executable, title the window first shows.
programs=(
  "paint_menu ClassicPaintMenu ^Classic paint$"
  "notepad ClassicNotepad ^Untitled - Classic Notepad$"
  "fixed_dialog ClassicFixedDialog ^Classic fixed$"
  "about_dialog ClassicAboutDialog ^Classic about$"
  "button_log ClassicButtonLog ^Classic buttons$"
)

# ---- Running a program ------------------------------------------------------

pid=
stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
trap stop_program EXIT

# start_program EXE TITLE: starts it with its report going to $report and
# waits until its window is shown and answers.
start_program() {
  rm -f "$report"
  xdotool mousemove 1010 750  # away from where the windows will be
  CLASSIC_REPORT="Z:${report//\//\\}" "$ROOT/cmake/wine-run" "$bin/$1" >"$run.log" 2>&1 </dev/null &
  pid=$!
  title=$2
  for _ in $(seq 1 240); do
    wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    sleep 0.25
  done
  [ -n "$wid" ] || { echo "$run: the window \"$title\" did not appear"; return 1; }
  sleep 1.5  # the first paint
  ask start
}

# ask TAG: the program appends a report section named TAG.
ask() {
  local status
  for _ in 1 2 3 4 5; do
    "$ROOT/cmake/wine-run" "$bin/ClassicAsk.exe" "$1" >/dev/null 2>&1 </dev/null
    status=$?
    [ "$status" = 0 ] && return 0
    sleep 0.5
  done
  echo "$run: no report \"$1\" (status $status)"
  return 1
}

# val TAG KEY: the value of KEY in the last section named TAG.
val() {
  awk -v tag="[$1]" -v key="$2=" '
    $0 == tag { on = 1; next }
    /^\[/ { on = 0 }
    on && index($0, key) == 1 { value = substr($0, length(key) + 1) }
    END { print value }' "$report" 2>/dev/null
}

# count TAG KEY: a message count of the last section TAG; 0 when none came.
count() { local n; n=$(val "$1" "count.$2"); echo "${n:-0}"; }

# keys TAG PREFIX: "key=value" lines of the last section TAG whose key starts
# with PREFIX, the prefix cut, sorted and joined by spaces.
keys() {
  awk -v tag="[$1]" -v prefix="$2" '
    $0 == tag { on = 1; n = 0; delete lines; next }
    /^\[/ { on = 0 }
    on && index($0, prefix) == 1 { lines[++n] = substr($0, length(prefix) + 1) }
    END { for (i = 1; i <= n; i++) print lines[i] }' "$report" 2>/dev/null | sort | paste -sd' '
}

# ask_until TAG KEY REGEX SECONDS: asks again until KEY matches REGEX.
ask_until() {
  for _ in $(seq 1 $(($4 * 2))); do
    ask "$1" && [[ "$(val "$1" "$2")" =~ $3 ]] && return 0
    sleep 0.5
  done
  return 1
}

# wait_exit SECONDS: "ended" once the program has ended by itself (and left
# its exit report), else "running".
wait_exit() {
  for _ in $(seq 1 $(($1 * 4))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null
      pid=
      grep -qx '\[exit\]' "$report" && echo ended || echo "ended without its exit report"
      return
    fi
    sleep 0.25
  done
  echo running
}

click_at() { xdotool mousemove "$1" "$2" sleep 0.25 click 1 sleep 0.4; }
# click_ctl TAG WINDOW ID: clicks the middle of a control.
click_ctl() {
  local l t r b
  read -r l t r b <<<"$(val "$1" "$2.ctl.$3.rect")"
  [ -n "${b:-}" ] || return 0
  click_at $(((l + r) / 2)) $(((t + b) / 2))
}
press() { xdotool key --delay 120 "$@"; sleep 0.8; }

# ---- Looking at the screen --------------------------------------------------

shot() { import -window root "$run-$1.png"; }
# pixel SHOT X Y -> "r g b"
pixel() {
  convert "$run-$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r+0.5)] %[fx:int(255*p{'"$2,$3"'}.g+0.5)] %[fx:int(255*p{'"$2,$3"'}.b+0.5)]' info:
}
# ink SHOT X Y W H -> "columns share lines": ink is a pixel whose grey level
# differs by more than 60 from the most common level of its row (rows, so a
# vertical gradient is background); columns counts columns holding ink,
# share is the part of the pixels that are ink, lines the runs of rows with
# ink (apart by at least two rows without).
ink() {
  local w=$4 h=$5
  [ "$w" -gt 0 ] && [ "$h" -gt 0 ] || { echo "0 0 0"; return; }
  convert "$run-$1.png" -crop "${w}x${h}+$2+$3" +repage -colorspace Gray -depth 8 gray:- |
    od -An -v -tu1 -w"$w" |
    awk -v total=$((w * h)) '
      { delete count; best = 0
        for (i = 1; i <= NF; i++) if (++count[$i] > best) { best = count[$i]; mode = $i }
        inked = 0
        for (i = 1; i <= NF; i++) { d = $i - mode; if (d < 0) d = -d; if (d > 60) { column[i] = 1; n++; inked = 1 } }
        if (inked) { if (NR - last > 2 || !last) lines++; last = NR } }
      END { c = 0; for (i in column) c++; printf "%d %.3f %d\n", c, n / total, lines }'
}
# glyph_difference SHOT ID1 ID2 TAG WINDOW: mean difference (0..1) between
# the 16 x 16 squares at the left of two controls, where a check box or
# radio button draws its box.
glyph_difference() {
  local l1 t1 r1 b1 l2 t2 r2 b2
  read -r l1 t1 r1 b1 <<<"$(val "$4" "$5.ctl.$2.rect")"
  read -r l2 t2 r2 b2 <<<"$(val "$4" "$5.ctl.$3.rect")"
  [ -n "${b1:-}" ] && [ -n "${b2:-}" ] || { echo 1; return; }
  convert "$run-$1.png" -crop "16x16+$l1+$(((t1 + b1) / 2 - 8))" +repage "$run-glyph-a.png"
  convert "$run-$1.png" -crop "16x16+$l2+$(((t2 + b2) / 2 - 8))" +repage "$run-glyph-b.png"
  compare -metric MAE "$run-glyph-a.png" "$run-glyph-b.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

# ---- Observations -----------------------------------------------------------

# obs CHECK RULE VALUE: one observation of this run; rows pair the runs'
# observations of the same check.
obs() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$run.obs"; }

# What every program's main window (or window W) shows at TAG.
observe_client() {
  local tag=$1 w=${2:-main} l t r b ox oy cw ch
  read -r l t r b <<<"$(val "$tag" "$w.rect")"
  read -r ox oy <<<"$(val "$tag" "$w.origin")"
  read -r cw ch <<<"$(val "$tag" "$w.client")"
  # The skin frames the client area the program laid out: exactly the same.
  obs "$w: GetClientRect" same "$cw $ch"
  obs "$w: client area below the caption (client top - window top)" same "$((oy - t))"
}

# What a person sees of the main window's caption and menu bar at TAG.
observe_caption_and_menu() {
  local l t r b
  obs "caption shows the title: ink columns" "min 25" "$(caption_ink "$1" "$1")"
  read -r l t r b <<<"$(val "$1" main.menubar)"
  if [ -n "${b:-}" ] && [ $((b - t)) -gt 4 ]; then
    obs "menu bar drawn: ink share of its row's left part (GetMenuBarInfo)" "min 0.04" "$(ink "$1" $((l + 2)) $((t + 2)) 120 $((b - t - 4)) | cut -d' ' -f2)"
  else
    obs "menu bar drawn: ink share of its row's left part (GetMenuBarInfo)" "min 0.04" "no menu bar rectangle"
  fi
}

# The width of the caption's title at TAG in SHOT, as columns of ink: the
# strip above the menu bar (or the client area), or, where the client area
# starts at the window's top, the skin's caption inside it. The caption
# buttons at the right and the icon at the left are left out.
caption_ink() {
  local l t r b ox oy mt bottom
  read -r l t r b <<<"$(val "$1" main.rect)"
  read -r ox oy <<<"$(val "$1" main.origin)"
  read -r _ mt _ _ <<<"$(val "$1" main.menubar)"
  bottom=$oy
  [ -n "${mt:-}" ] && [ "$mt" -gt $((t + 10)) ] && [ "$mt" -lt "$oy" ] && bottom=$mt
  [ $((bottom - t)) -lt 15 ] && bottom=$((t + skin_caption))
  ink "$2" $((l + 26)) $((bottom - 21)) $((r - l - 26 - 100)) 18 | cut -d' ' -f1
}

# corner_drag TITLE DX DY: drags the bottom-right corner of the frame a
# person sees (the window manager's, or the skin's own) by DX, DY.
corner_drag() {
  local id X Y WIDTH HEIGHT extents left right top bottom x y
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$id" ] || return 0
  # xwininfo, not xdotool: xdotool counts a reparented window's offset in
  # its frame twice.
  read -r X Y WIDTH HEIGHT <<<"$(xwininfo -id "$id" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x + 0, y + 0, w + 0, h + 0 }')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  x=$((X + WIDTH + right - 2)) y=$((Y + HEIGHT + bottom - 2))
  xdotool mousemove "$x" "$y" sleep 0.4 mousedown 1 sleep 0.2
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((x + step * $2 / 10)) $((y + step * $3 / 10)) sleep 0.05
  done
  xdotool sleep 0.3 mouseup 1 sleep 1
  xdotool mousemove 1010 750
}
size_change() {  # TAG-before TAG-after WINDOW -> "dw dh"
  local l t r b L T R B
  read -r l t r b <<<"$(val "$1" "$3.rect")"
  read -r L T R B <<<"$(val "$2" "$3.rect")"
  echo "$(((R - L) - (r - l))) $(((B - T) - (b - t)))"
}
rect_change() {  # TAG-before TAG-after WINDOW -> "dl dt dr db"
  local l t r b L T R B
  read -r l t r b <<<"$(val "$1" "$3.rect")"
  read -r L T R B <<<"$(val "$2" "$3.rect")"
  echo "$((L - l)) $((T - t)) $((R - r)) $((B - b))"
}
# Position of a control in its window's client area: "x y w h".
client_place() {  # TAG WINDOW ID
  local l t r b ox oy
  read -r l t r b <<<"$(val "$1" "$2.ctl.$3.rect")"
  read -r ox oy <<<"$(val "$1" "$2.origin")"
  echo "$((l - ox)) $((t - oy)) $((r - l)) $((b - t))"
}
centre_pixel() {  # SHOT TAG WINDOW ID [DX]
  local l t r b
  read -r l t r b <<<"$(val "$2" "$3.ctl.$4.rect")"
  [ -n "${b:-}" ] || { echo none; return; }
  pixel "$1" $((${5:+1 ? l + $5 : }(l + r) / 2)) $(((t + b) / 2))
}
# Menu opened by a person: the popup menu windows shown, and the ink in the
# first one (its item texts).
menu_state() {
  local l t r b
  read -r l t r b <<<"$(val "$1" popup0.rect)"
  if [ -n "${b:-}" ]; then
    echo "$(val "$1" popups) popup(s), text $(ink "$2" $((l + 4)) $((t + 2)) $((r - l - 8)) $((b - t - 4)) | cut -d' ' -f2)"
  else
    echo "$(val "$1" popups) popup(s)"
  fi
}

popup_place() {  # TAG -> "dx dy" of the first popup menu from the main window
  local l t L T
  read -r L T _ _ <<<"$(val "$1" popup0.rect)"
  read -r l t _ _ <<<"$(val "$1" main.rect)"
  [ -n "${T:-}" ] && echo "$((L - l)) $((T - t))" || echo "no popup"
}

# ---- The scripts, one per program -------------------------------------------

drive_paint_menu() {
  local l t r b ox oy cw ch
  shot start
  observe_client start
  read -r ox oy <<<"$(val start main.origin)"
  read -r cw ch <<<"$(val start main.client)"
  obs "WM_PAINT red block at client (20,20)-(140,80)" "colour 200 30 30" "$(pixel start $((ox + 80)) $((oy + 50)))"
  obs "WM_PAINT blue block at the client's bottom-right" "colour 30 60 200" "$(pixel start $((ox + cw - 35)) $((oy + ch - 25)))"
  obs "WM_PAINT received" "presence" "$(count start main.WM_PAINT)"
  obs "WM_ERASEBKGND received" "presence" "$(count start main.WM_ERASEBKGND)"
  obs "WM_PAINT text at client (20,100): ink share" "min 0.04" "$(ink start $((ox + 20)) $((oy + 100)) 140 16 | cut -d' ' -f2)"
  observe_caption_and_menu start
  read -r l t r b <<<"$(val start main.menuitem.1)"
  obs "menu bar: Edit's place from the client origin (GetMenuItemRect)" near:3 "$((l - ox)) $((t - oy)) $((r - l)) $((b - t))"

  # Edit menu by mouse, closed with Escape.
  [ -n "${b:-}" ] && click_at $(((l + r) / 2)) $(((t + b) / 2))
  sleep 0.6
  ask mouse-open
  shot mouse-open
  obs "Edit menu opened by a click" "menu-open" "$(menu_state mouse-open mouse-open)"
  obs "Edit menu's place (popup left, top - window left, top)" near:4 "$(popup_place mouse-open)"
  press Escape Escape
  ask mouse-closed
  obs "Edit menu closed by Escape" "same" "$(val mouse-closed popups) popup(s)"

  # The same by Alt+E.
  click_at $((ox + 300)) $((oy + 150))
  press alt+e
  ask key-open
  shot key-open
  obs "Edit menu opened by Alt+E" "menu-open" "$(menu_state key-open key-open)"
  obs "Edit menu's place after Alt+E" near:4 "$(popup_place key-open)"
  press Escape Escape
  ask key-closed
  obs "Edit menu closed by Escape (after Alt+E)" "same" "$(val key-closed popups) popup(s)"
  obs "WM_INITMENUPOPUP received" "same" "$(count key-closed main.WM_INITMENUPOPUP)"

  # File > New by Alt+F, N, then by its accelerator.
  press alt+f
  press n
  ask menu-command
  obs "File > New by Alt+F, N: WM_COMMAND" "same" "$(count menu-command main.WM_COMMAND.101.0)"
  press ctrl+n
  ask accelerator
  obs "File > New by Ctrl+N: WM_COMMAND from the accelerator" "same" "$(count accelerator main.WM_COMMAND.101.1)"

  # SetWindowTextW at run time (Ctrl+R).
  press ctrl+r
  sleep 0.6
  ask renamed
  shot renamed
  obs "SetWindowTextW at run time: GetWindowTextW" "expect=Classic paint — Überschrift mit Umlauten, 中文标题 and a long tail" "$(val renamed main.title)"
  obs "SetWindowTextW at run time: caption text width (ink columns)" "min 100" "$(caption_ink renamed renamed)"

  # A corner drag resizes the window as it would unskinned.
  corner_drag "^Classic paint" -100 -80
  ask dragged
  obs "corner drag by (-100,-80): size change" near:2 "$(size_change renamed dragged main)"
  read -r cw ch <<<"$(val dragged main.client)"
  obs "corner drag by (-100,-80): GetClientRect after" same "$cw $ch"

  # File > Exit by the keyboard.
  press alt+f
  press x
  obs "File > Exit by Alt+F, X ends the program" "same" "$(wait_exit 10)"
}

drive_notepad() {
  local l t r b ox oy cw ch
  shot start
  observe_caption_and_menu start
  read -r ox oy <<<"$(val start main.origin)"
  click_at $((ox + 200)) $((oy + 120))
  xdotool type --delay 60 "Hello classic notepad"
  sleep 0.8
  ask typed
  shot typed
  observe_client typed
  read -r ox oy <<<"$(val typed main.origin)"
  read -r cw ch <<<"$(val typed main.client)"
  read -r l t r b <<<"$(val typed main.ctl.210.rect)"
  obs "edit laid out from WM_SIZE: edit rect - client rect" "expect=0 0 0 0" "$((l - ox)) $((t - oy)) $((r - l - cw)) $((b - t - ch))"
  obs "edit text (GetWindowTextW)" "expect=Hello classic notepad" "$(val typed main.ctl.210.text)"
  obs "typed text on screen: ink share of the edit's first line" "min 0.04" "$(ink typed $((l + 3)) $((t + 1)) 130 16 | cut -d' ' -f2)"

  # Find (Ctrl+F), Find Next from the start of the text, Escape.
  press ctrl+Home ctrl+f
  ask_until find dialog0.title '^Find$' 10
  obs "Ctrl+F opens FindText: title, owner" "same" "$(val find dialog0.title), $(val find dialog0.owner)"
  obs "FindText position relative to the owner" near:2 "$(val find dialog0.rel)"
  xdotool type --delay 60 "classic"
  press Return
  ask found
  obs "Find Next selects the match (EM_GETSEL)" "expect=6 13" "$(val found main.ctl.210.sel)"
  press Escape
  ask find-closed
  obs "Escape closes FindText" "same" "$(val find-closed dialogs) dialog(s)"

  # Font (Ctrl+T), ChooseFont, Escape.
  press ctrl+t
  ask_until font dialog0.title '^Font$' 10
  obs "Ctrl+T opens ChooseFont: title, owner" "same" "$(val font dialog0.title), $(val font dialog0.owner)"
  obs "ChooseFont position relative to the owner" near:2 "$(val font dialog0.rel)"
  press Escape
  ask font-closed
  obs "Escape closes ChooseFont" "same" "$(val font-closed dialogs) dialog(s)"

  # Open (Ctrl+O), GetOpenFileName, Escape.
  press ctrl+o
  ask_until open dialog0.title '^Open$' 20
  obs "Ctrl+O opens GetOpenFileName: title, owner" "same" "$(val open dialog0.title), $(val open dialog0.owner)"
  obs "GetOpenFileName position relative to the owner" near:2 "$(val open dialog0.rel)"
  press Escape
  ask open-closed
  obs "Escape closes GetOpenFileName" "same" "$(val open-closed dialogs) dialog(s)"

  # Closing with changed text asks first; No ends the program.
  press alt+F4
  ask_until close-box dialog0.title 'Notepad' 10
  obs "Alt+F4 with changed text: MessageBox title, owner" "same" "$(val close-box dialog0.title), $(val close-box dialog0.owner)"
  press n
  obs "No ends the program" "same" "$(wait_exit 10)"
}

drive_fixed_dialog() {
  local l t r b
  shot start
  observe_client start
  read -r l t r b <<<"$(val start main.rect)"
  obs "window width (narrower than 200 px)" near:8 "$((r - l))"
  obs "button 5 in the client area (x y w h)" near:1 "$(client_place start main 305)"
  click_ctl start main 305
  click_ctl start main 309
  press 3
  ask clicked
  obs "WM_COMMAND by two clicks and the mnemonic 3" "same" "$(keys clicked count.main.WM_COMMAND.)"
  obs "SetWindowTextW from the program: GetWindowTextW" "expect=Classic fixed 3" "$(val clicked main.title)"
  corner_drag "^Classic fixed" -100 -80
  ask dragged
  obs "corner drag by (-100,-80) of a fixed-size window: rect change" "expect=0 0 0 0" "$(rect_change clicked dragged main)"
  press Return
  obs "Enter (OK, the default button) ends the program" "same" "$(wait_exit 10)"
}

drive_about_dialog() {
  local l t r b
  shot start
  observe_client start
  observe_caption_and_menu start
  click_at $(($(val start main.origin | cut -d' ' -f1) + 60)) $(($(val start main.origin | cut -d' ' -f2) + 300))
  press F1
  ask_until about about.title '^About Classic$' 10
  xdotool mousemove 1010 750
  sleep 0.5
  shot about
  obs "F1 opens the modal About box" "same" "$(val about about.title), owner $(val about about.owner)"
  obs "About box position relative to its owner" near:2 "$(val about about.rel)"
  observe_client about about
  obs "SS_OWNERDRAW static drawn by the program: colour" "colour 30 160 60" "$(centre_pixel about about about 430)"
  obs "BS_OWNERDRAW button drawn by the program: colour" "colour 230 120 20" "$(centre_pixel about about about 432 10)"
  read -r l t r b <<<"$(val about about.ctl.420.rect)"
  obs "group box inside (right of the radios)" "notblack" "$(pixel about $((r - 10)) $(((t + b) / 2)))"
  read -r l t r b <<<"$(val about about.ctl.426.rect)"
  obs "check box label: lines of text shown" "expect=1" "$(ink about $((l + 18)) "$t" $((r - l - 18)) $((b - t)) | cut -d' ' -f3)"
  obs "check box label: width in its own font + box <= control width" "same" \
    "$(awk -v w=$((r - l)) -v tw="$(val about about.ctl.426.textw)" 'BEGIN { print (tw + 17 <= w ? "fits" : "too wide") " (" tw " of " w ")" }')"
  obs "About: controls receiving WM_DRAWITEM" "same" "$(keys about count.about.WM_DRAWITEM. | tr ' ' '\n' | cut -d. -f1 | sort -u | paste -sd' ')"

  click_ctl about about 425
  click_ctl about about 428
  click_ctl about about 428
  click_ctl about about 429
  click_ctl about about 421
  click_ctl about about 432
  xdotool mousemove 1010 750
  sleep 0.5
  ask about-clicked
  shot about-clicked
  obs "BS_OWNERDRAW button after a click: colour" "colour 230 120 20" "$(centre_pixel about-clicked about-clicked about 432 10)"
  local states=""
  for id in 421 422 423 424 425 426 427 428 429; do states+="$id:$(val about-clicked about.ctl.$id.check) "; done
  obs "check states after clicks (BM_GETCHECK)" "same" "${states% }"
  obs "About: WM_COMMAND" "same" "$(keys about-clicked count.about.WM_COMMAND.)"
  press Escape
  ask about-closed
  obs "Escape closes the About box" "same" "$(val about-closed dialogs) dialog(s), about '$(val about-closed about.title)'"

  press F2
  ask_until scroll scroll.title '^Classic scroll$' 10
  shot scroll
  obs "F2 opens the modeless scroll window" "same" "$(val scroll scroll.title), owner $(val scroll scroll.owner)"
  obs "scroll window position relative to its owner" near:2 "$(val scroll scroll.rel)"
  observe_client scroll scroll
  local button
  read -r l t r b <<<"$(val scroll scroll.vbar)"
  button=$(val scroll scroll.vbar.button)
  if [ -n "${b:-}" ] && [ $((b - t)) -gt 0 ]; then
    click_at $(((l + r) / 2)) $((b - button / 2))
    click_at $(((l + r) / 2)) $((b - button / 2))
  fi
  read -r l t r b <<<"$(val scroll scroll.hbar)"
  button=$(val scroll scroll.hbar.button)
  [ -n "${b:-}" ] && [ $((r - l)) -gt 0 ] && click_at $((r - button / 2)) $(((t + b) / 2))
  read -r l t r b <<<"$(val scroll scroll.ctl.431.rect)"
  [ -n "${b:-}" ] && click_at $((r - (b - t) / 2)) $(((t + b) / 2))
  sleep 0.5
  ask scrolled
  obs "window scroll bars clicked: vertical, horizontal position" "expect=2 1" "$(val scrolled scroll.vpos) $(val scrolled scroll.hpos)"
  obs "scroll-bar control clicked: position" "expect=1" "$(val scrolled scroll.ctl.431.pos)"
  obs "scroll window: WM_VSCROLL, WM_HSCROLL" "same" "$(count scrolled scroll.WM_VSCROLL) $(count scrolled scroll.WM_HSCROLL)"
  press Escape
  ask scroll-closed
  obs "Escape closes the scroll window" "same" "$(val scroll-closed dialogs) dialog(s), scroll '$(val scroll-closed scroll.title)'"
  press alt+F4
  obs "Alt+F4 ends the program" "same" "$(wait_exit 10)"
}

drive_button_log() {
  local l t r b
  shot start
  observe_client start
  obs "caption shows the title: ink columns" "min 25" "$(caption_ink start start)"
  obs "BS_OWNERDRAW drawn by the program: colour" "colour 40 90 200" "$(centre_pixel start start main 510 12)"
  read -r l t r b <<<"$(val start main.ctl.509.rect)"
  obs "BS_GROUPBOX inside" "notblack" "$(pixel start $(((l + r) / 2)) $(((t + b) / 2)))"
  obs "WM_PAINT received" "presence" "$(count start main.WM_PAINT)"
  obs "WM_ERASEBKGND received" "presence" "$(count start main.WM_ERASEBKGND)"
  obs "WM_CTLCOLORBTN received" "presence" "$(count start main.WM_CTLCOLORBTN)"
  obs "WM_CTLCOLORSTATIC received" "presence" "$(count start main.WM_CTLCOLORSTATIC)"
  local unchecked=()
  for pair in "503 504" "507 504" "508 504" "505 506"; do
    unchecked+=("$(glyph_difference start ${pair% *} ${pair#* } start main)")
  done

  for id in 501 502 503 504 505 506 507 508 510; do click_ctl start main $id; done
  xdotool mousemove 1010 750
  sleep 1
  ask clicked
  shot clicked
  local states=""
  for id in 503 504 505 506 507 508; do states+="$id:$(val clicked main.ctl.$id.check) "; done
  obs "check states after one click each (BM_GETCHECK)" "expect=503:1 504:1 505:1 506:1 507:1 508:1" "${states% }"
  obs "WM_COMMAND" "same" "$(keys clicked count.main.WM_COMMAND.)"
  obs "controls receiving WM_DRAWITEM" "same" "$(keys clicked count.main.WM_DRAWITEM. | tr ' ' '\n' | cut -d. -f1 | sort -u | paste -sd' ')"
  obs "WM_DRAWITEM for BS_OWNERDRAW: select, focus" "same" "$(count clicked main.WM_DRAWITEM.510.select) $(count clicked main.WM_DRAWITEM.510.focus)"
  obs "WM_MEASUREITEM" "same" "$(count clicked main.WM_MEASUREITEM)"
  obs "BS_OWNERDRAW drawn by the program after a click: colour" "colour 40 90 200" "$(centre_pixel clicked clicked main 510 12)"
  read -r l t r b <<<"$(val clicked main.ctl.510.rect)"
  xdotool mousemove $((r - 12)) $((b - 8)) sleep 0.3 mousemove $((r - 10)) $((b - 8)) sleep 0.8
  shot hover
  xdotool mousemove 1010 750
  obs "BS_OWNERDRAW under the pointer: colour" "colour 40 90 200" "$(centre_pixel hover clicked main 510 12)"
  local i=0 names=("BS_CHECKBOX box looks like BS_AUTOCHECKBOX's" "BS_3STATE box looks like BS_AUTOCHECKBOX's"
    "BS_AUTO3STATE box looks like BS_AUTOCHECKBOX's" "BS_RADIOBUTTON looks like BS_AUTORADIOBUTTON's")
  for pair in "503 504" "507 504" "508 504" "505 506"; do
    obs "${names[$i]} (difference unchecked, checked)" "max 0.06" "${unchecked[$i]} $(glyph_difference clicked ${pair% *} ${pair#* } clicked main)"
    i=$((i + 1))
  done
  press alt+F4
  obs "Alt+F4 ends the program" "same" "$(wait_exit 10)"
}

# ---- Rows -------------------------------------------------------------------

ge() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }
is_number() { [[ "$1" =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; }

# verdict RULE PLAIN SKINNED: exit 0 when the pair passes; prints a note.
verdict() {
  local rule=$1 p=$2 s=$3
  case $rule in
    same) [ -n "$p" ] && [ "$p" = "$s" ] ;;
    expect=*) [ "$p" = "${rule#expect=}" ] && [ "$s" = "${rule#expect=}" ] ;;
    near:*)
      local tolerance=${rule#near:} a b
      read -r -a a <<<"$p"; read -r -a b <<<"$s"
      [ ${#a[@]} -gt 0 ] && [ ${#a[@]} = ${#b[@]} ] || return 1
      for i in "${!a[@]}"; do
        is_number "${a[$i]}" && is_number "${b[$i]}" || return 1
        local d=$((a[i] - b[i])); [ ${d#-} -le "$tolerance" ] || return 1
      done ;;
    "min "*) is_number "$p" && is_number "$s" && ge "$p" "${rule#min }" && ge "$s" "${rule#min }" ;;
    "max "*)
      local v
      for v in $p $s; do is_number "$v" && ge "${rule#max }" "$v" || return 1; done ;;
    "colour "*)
      local want got v
      read -r -a want <<<"${rule#colour }"
      for v in "$p" "$s"; do
        read -r -a got <<<"$v"
        [ ${#got[@]} = 3 ] || return 1
        for i in 0 1 2; do local d=$((got[i] - want[i])); [ ${d#-} -le 40 ] || return 1; done
      done ;;
    notblack)
      local v r g b
      for v in "$p" "$s"; do read -r r g b <<<"$v"; is_number "${b:-x}" && [ $((r + g + b)) -ge 180 ] || return 1; done ;;
    presence) is_number "${p:-x}" || p=0; is_number "${s:-x}" || s=0; [ $((p > 0)) = $((s > 0)) ] ;;
    menu-open) [[ "$p" =~ ^1\ popup ]] && [[ "$s" =~ ^1\ popup ]] &&
      ge "${p##* }" 0.02 && ge "${s##* }" 0.02 ;;
    *) echo "unknown rule $rule" >&2; return 1 ;;
  esac
}

# What a rule asks, for the table.
explain() {
  case $1 in
    same) echo "equal" ;;
    expect=*) echo "both '${1#expect=}'" ;;
    near:*) echo "equal within ${1#near:} px" ;;
    "min "*) echo "both >= ${1#min }" ;;
    "max "*) echo "every value <= ${1#max }" ;;
    "colour "*) echo "both within 40 of (${1#colour })" ;;
    notblack) echo "not black (r+g+b >= 180)" ;;
    presence) echo "received in both or in neither" ;;
    menu-open) echo "one popup menu with text in both" ;;
  esac
}

table=$out/table.txt
failures=0
row() {  # PROGRAM CHECK RULE PLAIN SKINNED
  local result=PASS
  verdict "$3" "$4" "$5" || result=FAIL
  if [ "$result" = FAIL ]; then
    failures=$((failures + 1))
    # A plain run that breaks its own rule is a fault of the script or the
    # program, not of the skin.
    verdict "$3" "$4" "$4" || result="FAIL (the unskinned run too)"
  fi
  printf '%s | %s | %s | %s | %s | %s\n' "$1" "$2" "${4:-(none)}" "${5:-(none)}" "$result" "$(explain "$3")" >>"$table"
}

# ---- Main -------------------------------------------------------------------

selected=${CLASSIC_PROGRAMS:-}
echo "program | check | unskinned | skinned | result | rule" >"$table"
for entry in "${programs[@]}"; do
  read -r name exe title <<<"$entry"
  [ -z "$selected" ] || [[ " $selected " == *" $name "* ]] || continue
  for variant in plain skinned; do
    run=$out/$name-$variant
    report=$run.report
    : >"$run.obs"
    program=$exe
    [ "$variant" = skinned ] && [ "$self_check" != 1 ] && program=${exe}Skinned
    [ -f "$bin/$program.exe" ] || { echo "missing $bin/$program.exe"; exit 1; }
    if start_program "$program.exe" "$title"; then
      "drive_$name"
    else
      obs "the program starts and shows its window" same "no"
    fi
    stop_program
  done
  # Pair the two runs' observations by check, in the unskinned run's order.
  while IFS=$'\t' read -r check rule value; do
    other=$(awk -F'\t' -v c="$check" '$1 == c { print $3; exit }' "$out/$name-skinned.obs")
    row "$name" "$check" "$rule" "$value" "$other"
  done <"$out/$name-plain.obs"
  awk -F'\t' 'NR == FNR { seen[$1] = 1; next } !($1 in seen) { print $1 "\t" $2 "\t" $3 }' \
    "$out/$name-plain.obs" "$out/$name-skinned.obs" | while IFS=$'\t' read -r check rule value; do
    echo "$name | $check | (none) | $value | FAIL | seen only skinned" >>"$table"
  done
done

# The table with its columns aligned.
awk -F' [|] ' '{ for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } n[NR] = NF }
  END { for (r = 1; r <= NR; r++) { line = ""
          for (i = 1; i <= n[r]; i++) line = line (i > 1 ? " | " : "") sprintf(i < n[r] ? "%-" width[i] "s" : "%s", cell[r, i])
          print line } }' "$table"
echo
echo "screenshots and reports: $out"
if grep -q '| FAIL' "$table"; then
  echo "FAIL: $(grep -c '| FAIL' "$table") of $(($(wc -l <"$table") - 1)) rows differ between the unskinned and the skinned runs"
  exit 1
fi
echo "PASS: $(($(wc -l <"$table") - 1)) rows agree"
