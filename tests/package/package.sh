#!/usr/bin/env bash
# The engine as a package, used the way another program uses it:
#  1. installed into a prefix under build/ with `cmake --install`: the static
#     libraries, win32skin.dll with its import library and .def file, the
#     headers, the toolchain file; the DLL exports exactly the C interface;
#  2. the programs of examples/ (C on the static engine and on the DLL, the
#     same C as C++, C loading the DLL by hand, C++ on the skin object)
#     configured and built as a project of their own, with the same
#     toolchain and nothing of this tree but that prefix;
#  3. each run under Wine until the probe sees its window skinned (the
#     dialogs' controls too), then closed; each must exit with 0;
#  4. a program's own project (tests/package/consumer): its own Windows
#     settings and min()/max() untouched, the C header as strict C89 and
#     C++98, an exception the program leaves uncaught, and the sizes of a
#     plain and a skinned window;
#  5. the examples built again with this tree added as a subproject, and a
#     build of the engine alone configured as README.md says.
# Also: the package's version file, the C header's version and the
# programs' version resources carry the project's version.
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
for f in include/win32skin/skin/skin.h include/win32skin/gdiplus/graphics.h include/win32skin/win32skin.h \
         lib/win32skin/libskin.a lib/win32skin/libgdiplus_layer.a lib/win32skin/delayed_imports/libgdiplus.a \
         lib/win32skin/delayed_imports/gdiplus_delayload.a lib/cmake/Win32Skin/Win32SkinConfig.cmake \
         lib/cmake/Win32Skin/Win32SkinConfigVersion.cmake lib/cmake/Win32Skin/mingw-i686.cmake \
         bin/win32skin.dll lib/win32skin/libwin32skin.dll.a lib/win32skin/win32skin.def \
         lib/win32skin/delayed_imports/libwin32skin_system_binding.a; do
  [ -f "$work/prefix/$f" ] || fail "the install lacks $f"
done
# The opt-in start-up object is there, as a target of its own.
find "$work/prefix/lib/win32skin/startup" -name 'system_libraries.cpp.obj' | grep -q . \
  || fail "the install lacks the start-up object of Win32Skin::system32_only"
grep -q "Win32Skin::system32_only" "$work/prefix/lib/cmake/Win32Skin/Win32SkinTargets.cmake" \
  || fail "the package does not offer Win32Skin::system32_only"
# The package puts no definitions and no compile options on a program.
if grep -E "INTERFACE_COMPILE_(DEFINITIONS|OPTIONS)" "$work/prefix/lib/cmake/Win32Skin/"*.cmake; then
  fail "the package's targets hand definitions or compile options on"
fi
# The C interface is the same in the header, the .def file and the DLL's
# exports (plain names, no decoration, nothing else).
prefix=$work/prefix
declared=$(sed -n 's/.*WIN32SKIN_CALL \(win32skin_[a-z_]*\)(.*/\1/p' "$prefix/include/win32skin/win32skin.h" | sort)
listed=$(sed -n 's/^ *\(win32skin_[a-z_]*\)@[0-9]*$/\1/p' "$prefix/lib/win32skin/win32skin.def" | sort)
exported=$(i686-w64-mingw32-objdump -p "$prefix/bin/win32skin.dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
[ "$(echo "$declared" | wc -l)" -ge 20 ] || fail "win32skin.h declares too few functions: $declared"
[ "$declared" = "$listed" ] || fail "win32skin.def differs from win32skin.h: $(diff <(echo "$declared") <(echo "$listed"))"
[ "$declared" = "$exported" ] || fail "win32skin.dll exports differ from win32skin.h: $(diff <(echo "$declared") <(echo "$exported"))"
# The DLL imports, the ordinary way, only libraries Windows always takes
# from System32; it binds gdiplus, comctl32 and msimg32 late from there, and
# leaves the process's own library search alone.
known="advapi32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32"
dll_imports=$(i686-w64-mingw32-objdump -p "$prefix/bin/win32skin.dll")
for dll in $(echo "$dll_imports" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
  base=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
  [[ " $known " == *" $base "* ]] || fail "win32skin.dll imports $dll the ordinary way"
done
[[ $'\n'"$(i686-w64-mingw32-strings "$prefix/bin/win32skin.dll")"$'\n' == *$'\n'gdiplus.dll$'\n'* ]] ||
  fail "win32skin.dll does not bind gdiplus.dll"
[[ "$dll_imports" != *SetDefaultDllDirectories* ]] || fail "win32skin.dll changes the process's library search"
# The DLL's own C++ runtime ends the process without a message on
# std::terminate (skin/c_api/dll_terminate_handler.cpp), so the runtime's
# printing handler, and the demangler it needs, stay out of the DLL.
[[ "$(i686-w64-mingw32-strings "$prefix/bin/win32skin.dll")" != *"terminate called after throwing"* ]] ||
  fail "win32skin.dll carries the C++ runtime's printing terminate handler"
# The C header's version is the project's.
header_version=$(sed -n 's/^#define WIN32SKIN_VERSION \([0-9]*\)$/\1/p' "$prefix/include/win32skin/win32skin.h")
IFS=. read -r major minor patch <<<"$version"
[ "$header_version" = "$((major * 10000 + minor * 100 + patch))" ] ||
  fail "win32skin.h says version $header_version, the project is $version"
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

# What the package's targets carry reached the programs: they import, the
# ordinary way, only libraries Windows always takes from System32 (gdiplus,
# comctl32 and msimg32 are delay-loaded and bound from System32 by the
# engine itself), and nothing restricts their library loading: on the
# engine alone that is the program's own choice. Those on the DLL import
# win32skin.dll as well; the one that loads it by hand imports nothing of it.
check_imports() {  # <exe> <extra library allowed> <static engine: yes|no>
  local exe=$1 extra=$2 static=$3 listing dll base
  listing=$(i686-w64-mingw32-objdump -p "$exe")
  for dll in $(echo "$listing" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    base=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
    [[ " $known $extra " == *" $base "* ]] || fail "$(basename "$exe") imports $dll the ordinary way"
  done
  [[ "$listing" != *SetDefaultDllDirectories* ]] || fail "$(basename "$exe") restricts the process's library search unasked"
  if [ "$static" = yes ]; then
    [[ $'\n'"$(i686-w64-mingw32-strings "$exe")"$'\n' == *$'\n'gdiplus.dll$'\n'* ]] ||
      fail "$(basename "$exe") does not bind the engine's libraries itself"
  fi
  if [ -n "$extra" ]; then
    [[ "$listing" == *"DLL Name: $extra.dll"* ]] || fail "$(basename "$exe") does not import $extra.dll"
  fi
}
for exe in c_dialog c_main_window skin_dialog skin_main_window; do
  check_imports "$work/installed/$exe.exe" "" yes
done
for exe in c_dialog_dll c_main_window_dll c_main_window_cpp; do
  check_imports "$work/installed/$exe.exe" win32skin no
done
check_imports "$work/installed/c_load_library.exe" "" no

# 3. Run each and see its window skinned.
# Every Windows program here writes to a file, never to this script's
# output: whatever Wine starts on its behalf (its desktop process, a
# program the engine starts) inherits that output and would keep CTest
# waiting on it after the script is done.
run_example() {  # <exe> <title> [probe options]
  local exe=$1 title=$2 shot name
  shift 2
  name=$(basename "$exe" .exe)
  shot=$work/$name.png
  "$ROOT/cmake/wine-run" "$exe" </dev/null >"$work/$name.log" 2>&1 &
  local pid=$!
  local rc=0
  "$ROOT/cmake/wine-run" "$PROBE" "$title" 60 --keep "$@" </dev/null >"$work/probe.log" 2>&1 || rc=$?
  cat "$work/probe.log"
  if [ "$rc" = 0 ]; then
    sleep 1
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
  fi
  # Closes the window whatever the verdict.
  "$ROOT/cmake/wine-run" "$PROBE" "$title" 5 </dev/null >/dev/null 2>&1 || true
  local exit_code=0
  wait "$pid" || exit_code=$?
  [ "$rc" = 0 ] || fail "$(basename "$exe"): window \"$title\" not skinned (probe exit $rc)"
  [ "$exit_code" = 0 ] || fail "$(basename "$exe") exited with $exit_code"
}
run_example "$work/installed/c_dialog.exe" "Skinned C dialog" --children
run_example "$work/installed/c_dialog_dll.exe" "Skinned C dialog" --children
run_example "$work/installed/c_main_window.exe" "Skinned C main window"
run_example "$work/installed/c_main_window_dll.exe" "Skinned C main window"
run_example "$work/installed/c_main_window_cpp.exe" "Skinned C main window"
run_example "$work/installed/c_load_library.exe" "Skinned through LoadLibrary"
run_example "$work/installed/skin_dialog.exe" "Skinned dialog" --children
run_example "$work/installed/skin_main_window.exe" "Skinned main window"

# 4. A program's own project.
rm -rf "$work/consumer"
cmake -S "$ROOT/tests/package/consumer" -B "$work/consumer" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Win32Skin/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "${launcher[@]}" \
  >"$work/consumer.log" || { cat "$work/consumer.log"; fail "configure the program's own project"; }
cmake --build "$work/consumer" -j"$(nproc)" >>"$work/consumer.log" 2>&1 \
  || { cat "$work/consumer.log"; fail "build the program's own project against the package"; }
for exe in own_settings own_settings_dll; do
  "$ROOT/cmake/wine-run" "$work/consumer/$exe.exe" </dev/null >"$work/$exe.out" 2>"$work/$exe.err" ||
    fail "$exe.exe failed: $(cat "$work/$exe.out" "$work/$exe.err")"
  said=$(tr -d '\r' <"$work/$exe.out")
  [ "$said" = "3 7 $header_version" ] || fail "$exe.exe said \"$said\""
done
# An exception the program leaves uncaught after using the C interface
# still ends it with the runtime's own message: the engine takes nothing of
# the runtime's over.
rc=0
"$ROOT/cmake/wine-run" "$work/consumer/uncaught.exe" </dev/null >"$work/uncaught.out" 2>"$work/uncaught.err" || rc=$?
said=$(tr -d '\r' <"$work/uncaught.err")
[ "$rc" != 0 ] || fail "uncaught.exe ended with 0 after an uncaught exception"
[[ "$said" == *"terminate called after throwing an instance of '"*"runtime_error'"$'\n'"  what():  left uncaught"* ]] ||
  fail "uncaught.exe said \"$said\" on its standard error"
size() { stat -c %s "$1"; }
plain=$(size "$work/consumer/hello_plain.exe")
static=$(size "$work/consumer/hello_skinned.exe")
with_dll=$(size "$work/consumer/hello_skinned_dll.exe")
dll=$(size "$prefix/bin/win32skin.dll")
echo "== sizes (Release, stripped, unused sections dropped), bytes:"
echo "   hello window, plain:              $plain"
echo "   hello window, static engine:      $static (+$((static - plain)))"
echo "   hello window, on win32skin.dll:   $with_dll, and the DLL $dll (+$((with_dll + dll - plain)))"
for exe in c_dialog c_dialog_dll c_main_window c_main_window_dll skin_dialog skin_main_window c_load_library; do
  printf '   examples/%-22s %s\n' "$exe:" "$(size "$work/installed/$exe.exe")"
done
# What the static engine adds to a C program, with the parts of the C and
# C++ runtimes it brings. Most of it is the engine itself and the C++
# runtime's exception and string support, which every C++ program carries;
# the limit catches a change that pulls something heavy into every program
# that links the engine (formatted printing, iostreams or locales, pictures
# kept as straight pixels, the engine compiled for speed throughout).
added_limit=$((640 * 1024))
[ $((static - plain)) -lt "$added_limit" ] ||
  fail "the static engine adds $((static - plain)) bytes to a hello-world window, more than $added_limit"
# What the linker kept of each archive (code and data, from its map).
hex='function hex(s,  i, n) {
       s = tolower(substr(s, 3))
       for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
       return n + 0
     }'
kept_of() {  # <map> <archive name pattern>
  awk -v pattern="$2" "$hex"'
    /^Linker script and memory map/ { on = 1; next }
    !on { next }
    /^ [.][^ ]+$/ { wrapped = 1; next }
    (/^ [.][^ ]+ +0x/ || (wrapped && /^ +0x/)) && $(NF - 1) ~ /^0x/ && $NF ~ pattern { total += hex($(NF - 1)) }
    { wrapped = 0 }
    END { print total + 0 }' "$1"
}
map=$work/consumer/hello_skinned.map
echo "   of the static engine's share: the GDI+ layer $(kept_of "$map" '/libgdiplus_layer[.]a[(]'), its import" \
  "stubs $(kept_of "$map" '/gdiplus_delayload[.]a[(]')"
# The pointer of a delayed import aims into its stub's code until the first
# call, so a stub the program pulls in must keep its code; the linker drops
# it when the program reaches the function only through that pointer (a
# dllimport declaration) and the library's stubs are not all kept
# (cmake/make_delay_import.cmake).
dropped=$(sed -n '/^Discarded input sections/,/^Memory Configuration/p' "$map" |
  awk "$hex"'$1 == ".text" && $3 ~ /^0x/ && hex($3) > 0 && $4 ~ /_delayload[.]a[(]/ { print $4 }')
[ -z "$dropped" ] || fail "hello_skinned.exe lost the code of delayed imports it uses: $dropped"

# 5. Through add_subdirectory of this tree. The build folder is kept between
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
run_example "$work/subproject/c_main_window_dll.exe" "Skinned C main window"

# The engine alone, configured as README.md's install snippet does: only
# the engine's targets are offered.
cmake -S "$ROOT" -B "$work/engine-only" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DWIN32SKIN_ENGINE_ONLY=ON >"$work/engine-only.log" || { cat "$work/engine-only.log"; fail "configure the engine alone"; }
targets="$(cmake --build "$work/engine-only" --target help)"$'\n'
for target in VideoAdBlock appcore SkinGallery skin_bench gtest skin_probe c_interface_tests; do
  [[ "$targets" != *"... $target"$'\n'* ]] || fail "the engine-only build offers $target"
done
for target in skin gdiplus_layer win32skin_dll install; do
  [[ "$targets" == *"... $target"$'\n'* ]] || fail "the engine-only build lacks $target"
done
echo "PASS"
