#!/usr/bin/env bash
# The gallery starts and shows every page without loading the image codecs'
# library: the engine decodes its own glyphs, the gallery's PNG pictures and
# its JPEG background itself. Under Wine that library cannot be mapped at
# its own base (another system library sits there), and relocating it makes
# about a megabyte of its code private to the process, a fifth of all the
# skin costs beyond the unskinned gallery. The check reads the process's
# mappings from Linux, so it holds Wine to what it guards; on Windows the
# library would cost nothing like it.
source "$(dirname "$0")/gallery_common.sh" gallery_memory

start_gallery
for page in 1 2 0; do show_page "$page"; done
sleep 1
# Wine runs the program in the process it was started as (or a child).
maps=$out/maps.txt
for p in $pid $(pgrep -P "$pid"); do cat "/proc/$p/maps" 2>/dev/null; done >"$maps"
[ -s "$maps" ] || fail "the gallery's mappings cannot be read"
# The skin did draw with GDI+ (so these are the skinned gallery's mappings).
grep -qi 'gdiplus\.dll' "$maps" || fail "GDI+ is not loaded: not the skinned gallery's process"
if grep -qi 'windowscodecs\.dll' "$maps"; then
  fail "the image codecs' library was loaded"
fi
echo "every page shown with GDI+ loaded and no image codecs' library"
