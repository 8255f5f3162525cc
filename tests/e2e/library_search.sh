#!/usr/bin/env bash
# How a program on the engine loads libraries is the program's choice.
#  - Linked with Win32Skin::skin alone, it loads a library from its own
#    folder by name and has a delay-load hook of its own, and the engine
#    still takes gdiplus, comctl32 and msimg32 from System32 although
#    look-alikes lie beside the program.
#  - Linked with Win32Skin::system32_only as well, it cannot load a library
#    from its folder: neither its own nor a planted one.
#  - Either way, handing the engine no picture, it never loads the image
#    codecs' library (windowscodecs.dll): the engine's own glyphs come as
#    pixels. Under Wine that library costs a megabyte of private, relocated
#    code pages.
#
# Wine prefers its built-in libraries and so would hide a planted one;
# preferring native ones for these names makes Wine search the program's
# folder first, as Windows does.
set -euo pipefail
: "${ROOT:?}" "${BUILD:?}"
export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}
source "$ROOT/tests/e2e/desktop.sh"

planted="gdiplus comctl32 msimg32"
overrides="mscoree,mshtml=;${planted// /,}=n,b"
status=0
fail() { echo "FAIL: $*"; status=1; }
# The marker a planted library leaves takes the name it was loaded under.
markers() { find "$1" -maxdepth 1 -iname "$2.dll.loaded"; }

run_host() {  # <program> <folder>: prints the program's report
  local dir=$2
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$BUILD/library_search/$1.exe" "$dir/"
  for name in $planted; do cp "$BUILD/planted_libraries/$name.dll" "$dir/"; done
  cp "$BUILD/library_search/plugin.dll" "$dir/"
  WINEDLLOVERRIDES="$overrides" "$ROOT/cmake/wine-run" "$dir/$1.exe" plugin.dll </dev/null 2>/dev/null | tr -d '\r'
}

# Under these settings an ordinary program beside the planted libraries does
# load them, and they leave their marker: the checks below can see a load.
dir=$BUILD/test-tmp/library_search/plain
rm -rf "$dir" && mkdir -p "$dir"
cp "$BUILD/planted_libraries/load_library.exe" "$BUILD/planted_libraries/gdiplus.dll" "$dir/"
WINEDLLOVERRIDES="$overrides" "$ROOT/cmake/wine-run" "$dir/load_library.exe" gdiplus.dll >/dev/null 2>&1 </dev/null || true
[ -n "$(markers "$dir" gdiplus)" ] || fail "a planted library leaves no marker when loaded"

dir=$BUILD/test-tmp/library_search/engine_only
report=$(run_host library_host_engine "$dir") || fail "the program on the engine alone ended with an error"
echo "engine alone: $(echo $report)"
[[ "$report" == *"skinned 1"* ]] || fail "the engine alone did not skin the window"
[[ "$report" == *"codecs 0"* ]] || fail "the engine loaded the image codecs to draw its own glyphs"
[[ "$report" == *"loaded 1"* ]] || fail "the program on the engine alone could not load the library in its folder"
[ -n "$(markers "$dir" plugin)" ] || fail "the library in the program's folder was not the one loaded"
hook=$(echo "$report" | sed -n 's/^hook //p')
[ "${hook:-0}" -gt 0 ] || fail "the program's own delay-load hook heard nothing (hook ${hook:-none})"
for name in $planted; do
  [ -z "$(markers "$dir" "$name")" ] || fail "the engine alone took the planted $name.dll"
done

dir=$BUILD/test-tmp/library_search/system32_only
report=$(run_host library_host_system32 "$dir") || fail "the program with system32_only ended with an error"
echo "with system32_only: $(echo $report)"
[[ "$report" == *"skinned 1"* ]] || fail "with system32_only the window was not skinned"
[[ "$report" == *"codecs 0"* ]] || fail "with system32_only the engine loaded the image codecs for its own glyphs"
[[ "$report" == *"loaded 0"* ]] || fail "with system32_only the program loaded a library from its folder"
for name in plugin $planted; do
  [ -z "$(markers "$dir" "$name")" ] || fail "with system32_only the planted $name.dll was loaded"
done
[ $status = 0 ] && echo "PASS"
exit $status
