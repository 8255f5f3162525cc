#!/usr/bin/env bash
# The engine as a package, used the way another program uses it:
#  1. installed into a prefix under build/ with `cmake --install`;
#  2. the two programs of examples/ configured and built as a project of their
#     own, with the same toolchain and nothing of this tree but that prefix;
#  3. each run under Wine until the probe sees its window skinned (the
#     dialog's controls too), then closed; each must exit with 0;
#  4. the same examples built again with this tree added as a subproject.
# Also: the package's version file and the programs' version resources carry
# the project's version.
set -euo pipefail
: "${ROOT:?}" "${BUILD:?}" "${PROBE:?}"
work=$BUILD/package-test
toolchain=$ROOT/cmake/mingw-i686.cmake
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $BUILD/CMakeCache.txt"
echo "== project version $version"

# 1. Install. A fresh prefix, so nothing left from an earlier run is found.
rm -rf "$work/prefix" "$work/installed"
mkdir -p "$work"
cmake --install "$BUILD" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
for f in include/win32skin/skin/skin.h include/win32skin/gdiplus/graphics.h lib/win32skin/libskin.a \
         lib/win32skin/libgdiplus_layer.a lib/win32skin/delayed_imports/libgdiplus.a \
         lib/win32skin/delayed_imports/gdiplus_delayload.a lib/win32skin/delayed_imports/libwin32skin_system_binding.a \
         lib/cmake/Win32Skin/Win32SkinConfig.cmake \
         lib/cmake/Win32Skin/Win32SkinConfigVersion.cmake; do
  [ -f "$work/prefix/$f" ] || fail "the install lacks $f"
done
# The opt-in start-up object is there, as a target of its own.
find "$work/prefix/lib/win32skin/startup" -name 'system_libraries.cpp.obj' | grep -q . \
  || fail "the install lacks the start-up object of Win32Skin::system32_only"
grep -q "Win32Skin::system32_only" "$work/prefix/lib/cmake/Win32Skin/Win32SkinTargets.cmake" \
  || fail "the package does not offer Win32Skin::system32_only"
# Nothing of the build tree may be named by the installed package.
if grep -rl --binary-files=without-match -F "$BUILD" "$work/prefix" >/dev/null; then
  grep -rl --binary-files=without-match -F "$BUILD" "$work/prefix" >&2
  fail "the installed package refers to the build tree"
fi

# The version file accepts the project's version and refuses the next major.
check_version() {  # <requested> <expected PACKAGE_VERSION_COMPATIBLE>
  local got
  got=$(cmake -DFILE="$work/prefix/lib/cmake/Win32Skin/Win32SkinConfigVersion.cmake" -DREQUESTED="$1" \
    -P "$ROOT/tests/package/version_check.cmake" 2>&1)
  [[ "$got" == *"version=$version compatible=$2"* ]] || fail "version file, asking for $1: $got"
}
check_version "$version" TRUE
check_version "$(( ${version%%.*} + 1 )).0" FALSE

# The programs' version resources.
for exe in VideoAdBlock SkinGallery; do
  i686-w64-mingw32-strings -el "$BUILD/bin/$exe.exe" | grep -x "$version.0" >/dev/null || fail "$exe.exe does not carry version $version.0"
done

# 2. The examples against the installed package only, from a copy outside
#    this tree so that no header of the tree can be found beside them.
rm -rf "$work/examples"
cp -r "$ROOT/examples" "$work/examples"
cmake -S "$work/examples" -B "$work/installed" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "${launcher[@]}" >"$work/installed.log" \
  || { cat "$work/installed.log"; fail "configure against the installed package"; }
cmake --build "$work/installed" -j"$(nproc)" >>"$work/installed.log" 2>&1 \
  || { cat "$work/installed.log"; fail "build against the installed package"; }

# What the package's target carries reached the programs: they import, the
# ordinary way, only libraries Windows always takes from System32 (gdiplus,
# comctl32 and msimg32 are delay-loaded and bound from System32 by the
# engine), and nothing restricts their library loading: on Win32Skin::skin
# alone that is the program's own choice.
known="advapi32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32"
for exe in "$work"/installed/*.exe; do
  for dll in $(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    base=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
    [[ " $known " == *" $base "* ]] || fail "$(basename "$exe") imports $dll the ordinary way"
  done
  symbols=$(i686-w64-mingw32-nm "$exe")
  [[ "$symbols" == *Win32SkinBindSystemLibrary* ]] || fail "$(basename "$exe") does not bind the engine's libraries itself"
  [[ "$symbols" != *RestrictLibrarySearch* ]] || fail "$(basename "$exe") got the opt-in start-up object unasked"
done

# 3. Run each and see its window skinned.
run_example() {  # <exe> <title> [probe options]
  local exe=$1 title=$2 shot
  shift 2
  shot=$work/$(basename "$exe" .exe).png
  "$ROOT/cmake/wine-run" "$exe" </dev/null &
  local pid=$!
  local rc=0
  "$ROOT/cmake/wine-run" "$PROBE" "$title" 60 --keep "$@" </dev/null || rc=$?
  if [ "$rc" = 0 ]; then
    sleep 1
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
  fi
  # Closes the window whatever the verdict.
  "$ROOT/cmake/wine-run" "$PROBE" "$title" 5 </dev/null >/dev/null || true
  local exit_code=0
  wait "$pid" || exit_code=$?
  [ "$rc" = 0 ] || fail "$(basename "$exe"): window \"$title\" not skinned (probe exit $rc)"
  [ "$exit_code" = 0 ] || fail "$(basename "$exe") exited with $exit_code"
}
run_example "$work/installed/skin_dialog.exe" "Skinned dialog" --children
run_example "$work/installed/skin_main_window.exe" "Skinned main window"

# 4. Through add_subdirectory of this tree. The build folder is kept between
#    runs, so only what changed is rebuilt.
cmake -S "$ROOT/examples" -B "$work/subproject" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DWIN32SKIN_SOURCE_DIR="$ROOT" "${launcher[@]}" >"$work/subproject.log" \
  || { cat "$work/subproject.log"; fail "configure with the tree as a subproject"; }
# None of this tree's own programs or tests is part of a subproject build.
targets="$(cmake --build "$work/subproject" --target help)"$'\n'
for target in VideoAdBlock appcore scramble_caption SkinGallery skin_bench gtest skin_probe; do
  [[ "$targets" != *"... $target"$'\n'* ]] || fail "the subproject build offers $target"
done
[[ "$targets" == *"... skin"$'\n'* ]] || fail "the subproject build lacks the engine"
cmake --build "$work/subproject" -j"$(nproc)" >>"$work/subproject.log" 2>&1 \
  || { cat "$work/subproject.log"; fail "build with the tree as a subproject"; }
run_example "$work/subproject/skin_dialog.exe" "Skinned dialog" --children
run_example "$work/subproject/skin_main_window.exe" "Skinned main window"
echo "PASS"
