# Shared set-up for ./run and ./test: packages, build, Wine prefix.
# Sourced, not executed.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
export WINEPREFIX=$BUILD/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

PACKAGES="cmake g++-mingw-w64-i686 mingw-w64-tools googletest wine wine32:i386 wine64 xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei openbox"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

ensure_packages() {
  local missing=()
  for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build_project() {
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$BUILD" -j"$(nproc)"
}

# A fresh prefix with "宋体"/"SimSun" mapped to an installed CJK face, so the
# skin's first-choice font exists (the program falls back on its own too).
ensure_prefix() {
  ensure_plain_prefix
  local stamp=$WINEPREFIX/.videoadblock-ready
  [ -f "$stamp" ] && return 0
  echo "Creating Wine prefix in $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  local reg=$BUILD/fonts.reg
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Micro Hei"\r\n"SimSun"="WenQuanYi Micro Hei"\r\n' \
    | iconv -f UTF-8 -t UTF-16 > "$reg"
  wine regedit "$reg" >/dev/null 2>&1
  wineserver -w
  touch "$stamp"
}

# A second prefix without that mapping, where none of the skin's listed
# fallback faces exists: the font tests run there too.
ensure_plain_prefix() {
  local prefix=$WINEPREFIX-plain
  [ -f "$prefix/.videoadblock-ready" ] && return 0
  echo "Creating Wine prefix in $prefix"
  mkdir -p "$prefix"
  WINEPREFIX=$prefix wineboot -i </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w
  touch "$prefix/.videoadblock-ready"
}

# Prefixes at 150 % and 200 % (LogPixels 144 and 192), with the same font
# mapping as the main one: the DPI tests run the same windows there. Wine
# reads LogPixels when its server starts, so the server is stopped after.
DPI_PREFIXES="144 192"
ensure_dpi_prefixes() {
  local dpi
  for dpi in $DPI_PREFIXES; do ensure_dpi_prefix "$dpi"; done
}
ensure_dpi_prefix() {
  local dpi=$1 prefix=$WINEPREFIX-dpi$1
  [ -f "$prefix/.videoadblock-ready" ] && return 0
  echo "Creating Wine prefix at $dpi DPI in $prefix"
  mkdir -p "$prefix"
  WINEPREFIX=$prefix wineboot -i </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w
  local reg=$BUILD/dpi$dpi.reg hex
  hex=$(printf '%08x' "$dpi")
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Micro Hei"\r\n"SimSun"="WenQuanYi Micro Hei"\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%s\r\n\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\r\n"LogPixels"=dword:%s\r\n' "$hex" "$hex" \
    | iconv -f UTF-8 -t UTF-16 > "$reg"
  WINEPREFIX=$prefix wine regedit "$reg" >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w
  touch "$prefix/.videoadblock-ready"
}
