#!/usr/bin/env bash
# The tool started from a folder that also holds look-alike gdiplus.dll,
# comctl32.dll and dnsapi.dll (as a Downloads folder might) must still take
# those libraries from the system: none of the planted ones is ever loaded,
# and blocking a site works as usual. The gallery, the engine's other
# program, opens its window from such a folder just the same.
#
# Wine prefers its built-in libraries and so would hide the fault; preferring
# native ones for these names makes Wine search the program's folder first,
# as Windows does.
set -euo pipefail
: "${ROOT:?}" "${BUILD:?}"
source "$ROOT/tests/e2e/desktop.sh"

dir=$BUILD/test-tmp/planted_libraries
rm -rf "$dir" && mkdir -p "$dir"
cp "$BUILD/bin/VideoAdBlock.exe" "$dir/"
names="gdiplus comctl32 dnsapi"
for name in $names; do cp "$BUILD/planted_libraries/$name.dll" "$dir/"; done

# Under these settings an ordinary program beside the planted libraries does
# load them, and they leave their marker: the check below can see a load.
export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}
overrides="mscoree,mshtml=;${names// /,}=n,b"
cp "$BUILD/planted_libraries/load_library.exe" "$dir/"
WINEDLLOVERRIDES="$overrides" "$ROOT/cmake/wine-run" "$dir/load_library.exe" dnsapi.dll >/dev/null 2>&1 || true
# The marker takes the name the library was loaded under, in its case.
markers() { find "$dir" -maxdepth 1 -iname "$1.dll.loaded"; }
[ -n "$(markers dnsapi)" ] || { echo "FAIL: a planted library leaves no marker when loaded"; exit 1; }
rm -f "$dir"/*.loaded

status=0
EXE="$dir/VideoAdBlock.exe" WINEDLLOVERRIDES="$overrides" bash "$(dirname "$0")/block_hosts.sh" || status=$?

# The gallery reports its controls' layout once its window is up.
cp "$BUILD/bin/SkinGallery.exe" "$dir/"
layout=$dir/layout.txt
WINEDLLOVERRIDES="$overrides" "$ROOT/cmake/wine-run" "$dir/SkinGallery.exe" --layout "Z:${layout//\//\\}" \
  >/dev/null 2>&1 </dev/null &
gallery=$!
for _ in $(seq 1 300); do [ -s "$layout" ] && break; sleep 0.2; done
kill "$gallery" 2>/dev/null || true; wait "$gallery" 2>/dev/null || true
[ -s "$layout" ] || { echo "FAIL: the gallery did not open its window"; status=1; }

for name in $names; do
  if [ -n "$(markers "$name")" ]; then echo "FAIL: the planted $name.dll was loaded"; status=1; fi
done
[ $status = 0 ] && echo "PASS"
exit $status
