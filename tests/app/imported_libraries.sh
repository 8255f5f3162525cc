#!/usr/bin/env bash
# The shipped programs import, the ordinary way, only libraries that Windows
# always takes from System32 (its known system libraries). Anything else
# would be looked for in the program's own folder first, before main runs.
set -euo pipefail
: "${BUILD:?}"

known="advapi32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi user32 ws2_32"

programs=("$BUILD/bin/VideoAdBlock.exe")
# The gallery is checked whenever it is part of the build.
[ -e "$BUILD/bin/SkinGallery.exe" ] && programs+=("$BUILD/bin/SkinGallery.exe")

status=0
for program in "${programs[@]}"; do
  [ -e "$program" ] || { echo "FAIL: $program was not built"; status=1; continue; }
  imports=$(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$imports" ] || { echo "FAIL: no import table read from $program"; status=1; continue; }
  for dll in $imports; do
    base=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
    case " $known " in
      *" $base "*) ;;
      *) echo "FAIL: $(basename "$program") imports $dll, which is not always taken from System32"; status=1 ;;
    esac
  done
done
[ $status = 0 ] && echo "PASS"
exit $status
