#!/usr/bin/env bash
# Takes the README's picture of the gallery: starts it on a private Xvfb
# display, shows the page asked for (by default the third, whose lists,
# tree and headers sit beside the window's own controls), waits until it has
# painted, and writes the window with a margin of desktop around it to
# docs/gallery.png.
#
# Usage: tools/gallery_screenshot.sh [PAGE]   (1-3; after a build: ./run or ./test)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../cmake/env.sh"
ensure_prefix
exe=$BUILD/bin/SkinGallery.exe
[ -f "$exe" ] || { echo "build the project first: $exe is missing" >&2; exit 1; }
page=${1:-3}
[[ "$page" =~ ^[1-3]$ ]] || { echo "usage: $0 [PAGE], PAGE 1 to 3" >&2; exit 2; }
work=$(mktemp -d "$BUILD/gallery-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  layout=$2/layout.txt
  "$1" "$3" --layout "Z:${layout//\//\\}" >/dev/null 2>&1 &
  for _ in $(seq 1 450); do [ -s "$layout" ] && break; sleep 0.2; done
  [ -s "$layout" ] || { echo "the gallery did not start" >&2; wineserver -k; exit 1; }
  # A click on the tab of the page (the first click may only activate the
  # window), then wait for the page to be reported shown.
  read -r _ _ l t r b _ < <(grep "^$((400 + $5)) " "$layout")
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1 sleep 0.5 click 1
  first=$(( $5 == 1 ? 410 : $5 == 2 ? 430 : 450 ))
  for _ in $(seq 1 50); do [ -n "$(awk -v id="$first" "\$1 == id && \$7 == 1" "$layout")" ] && break; sleep 0.2; done
  xdotool mousemove 1020 760
  sleep 4
  import -window root "$2/screen.png"
  read -r _ _ l t r b _ < <(grep "^1 " "$layout")
  convert "$2/screen.png" -crop $((r - l + 40))x$((b - t + 40))+$((l - 20))+$((t - 20)) +repage \
    -strip "$4"
  wineserver -k >/dev/null 2>&1 || true
  wait' shoot "$ROOT/cmake/wine-run" "$work" "$exe" "$ROOT/docs/gallery.png" "$page"
echo "wrote docs/gallery.png"
