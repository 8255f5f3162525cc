# Helpers for the gallery's end-to-end tests: start the real SkinGallery.exe
# on the test display, find its controls through the layout report
# (--layout FILE: "id class left top right bottom visible [value]", screen
# coordinates, ids from gallery/gallery_ids.h) and read screenshots.
#
# Source it with the test's name as the argument. Words in GALLERY_ARGS are
# passed on to the gallery: GALLERY_ARGS=--plain-controls runs a test against
# unskinned controls, where every check of the skin's look must fail.
set -uo pipefail
: "${ROOT:?}" "${BUILD:?}"

exe="$BUILD/bin/SkinGallery.exe"
out="$BUILD/test-tmp/${1:?test name}"
rm -rf "$out" && mkdir -p "$out"
layout="$out/layout.txt"
pid=
fail() { echo "FAIL: $*"; exit 1; }

source "$ROOT/tests/e2e/desktop.sh"
[ -f "$exe" ] || fail "missing $exe"

# Starts the gallery and waits until it has reported its window as shown.
start_gallery() {
  xdotool mousemove 1000 700  # away from where the window will be
  # Wine maps the root of the Linux file system to drive Z:.
  # shellcheck disable=SC2086  # GALLERY_ARGS holds words
  "$ROOT/cmake/wine-run" "$exe" --layout "Z:${layout//\//\\}" ${GALLERY_ARGS:-} >"$out/gallery.log" 2>&1 </dev/null &
  pid=$!
  trap stop_gallery EXIT
  wait_rect 1 90 ' 1$' || fail "the gallery window did not appear (no layout report)"
}
stop_gallery() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# rect ID -> "left top right bottom visible" from the current report.
rect() { awk -v id="$1" '$1 == id { print $3, $4, $5, $6, $7; exit }' "$layout" 2>/dev/null; }
# value ID -> what the control shows (the rest of its line), from the report.
value() {
  awk -v id="$1" '$1 == id { for (i = 8; i <= NF; i++) printf "%s%s", (i > 8 ? " " : ""), $i; exit }' "$layout" 2>/dev/null
}
# Waits up to $2 seconds until the report line of id $1 matches the
# extended regular expression $3 (applied to "left top right bottom visible").
wait_rect() {
  for _ in $(seq 1 $(( $2 * 5 ))); do
    [[ "$(rect "$1")" =~ $3 ]] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to $2 seconds until the value of id $1 matches the regex $3.
wait_value() {
  for _ in $(seq 1 $(( $2 * 5 ))); do
    [[ "$(value "$1")" =~ $3 ]] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to $2 seconds for a shown window whose title matches $1 (a box the
# gallery opens); prints its id.
wait_window() {
  local id
  for _ in $(seq 1 $(($2 * 4))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
# Retries a check (a command) for up to $1 seconds; Wine repaints a page of
# many controls at its own pace.
eventually() {
  local seconds=$1; shift
  for _ in $(seq 1 $((seconds * 2))); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
# The pointer rests on plain window background below the buttons of the left
# column: off every control, so none is hot and no tooltip shows.
rest() {
  local wl s1t
  read -r wl _ <<<"$(rect 1)"
  read -r _ s1t _ <<<"$(rect 3)"
  xdotool mousemove $((wl + 150)) $((s1t - 20))
}
# Shows page $1 (0, 1 or 2) by a click on its tab, as a person does, waits
# until the page's first control is shown and lets the pointer rest.
show_page() {
  local first=(410 430 450) l t r b
  read -r l t r b _ <<<"$(rect $((401 + $1)))"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) sleep 0.3 click 1
  wait_rect "${first[$1]}" 10 ' 1$' || fail "clicking tab $(($1 + 1)) did not show its page"
  rest
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

shot() { import -window root "$out/$1.png"; }
pixel() {  # pixel SHOT X Y -> "r g b"
  convert "$out/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}
# Fraction of near-white pixels in a rectangle: SHOT W H X Y
white_share() {
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -colorspace Gray -threshold 88% -format '%[fx:mean]' info:
}
# Mean absolute difference (0..1) of two screenshots inside a rectangle: A B W H X Y
difference() {
  convert "$out/$1.png" "$out/$2.png" -crop "$3x$4+$5+$6" +repage -compose Difference -composite \
    -colorspace Gray -format '%[fx:mean]' info:
}
# The skin's theme colour, 0xDDCA22 as a COLORREF, is RGB(0x22, 0xCA, 0xDD).
# Pixels of a rectangle within 40 of it in every channel, as
# "count left top right bottom" (screen coordinates of their bounding box;
# "0 0 0 0 0" when there are none): SHOT W H X Y
theme_box() {
  convert "$out/$1.png" -crop "$2x$3+$4+$5" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' -v ox="$4" -v oy="$5" '
      function near(v, c) { return v - c <= 40 && c - v <= 40 }
      NR > 1 && near($3, 34) && near($4, 202) && near($5, 221) {
        x = $1 + ox; y = $2 + oy
        if (!n || x < x0) x0 = x; if (!n || x > x1) x1 = x
        if (!n || y < y0) y0 = y; if (!n || y > y1) y1 = y
        n++
      }
      END { print n + 0, x0 + 0, y0 + 0, x1 + 0, y1 + 0 }'
}
# theme_box of the whole rectangle of report id $2: SHOT ID
theme_box_of() {
  local l t r b
  read -r l t r b _ <<<"$(rect "$2")"
  theme_box "$1" $((r - l)) $((b - t)) "$l" "$t"
}
