#!/usr/bin/env bash
# What the include check cannot see: a name declared low and defined high.
# Each object of a floor of the engine is read for the names it needs from
# outside itself, and none of them may be defined by a floor above it
# (skin/core < skin/controls, skin/window < skin/engine), nor may the
# families and the window's parts need each other. Virtual calls through
# the skin object's interface (skin/core/skin_engine.h) need no name and are
# the one way down-floor code reaches an operation.
#
# Usage: calls.sh   (ROOT and BUILD from the environment, as ctest sets them)
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
BUILD=${BUILD:-$ROOT/build}
OBJECTS=$BUILD/skin/CMakeFiles/skin.dir
NM=${NM:-i686-w64-mingw32-nm}
[[ -d $OBJECTS ]] || { echo "FAIL: no objects of the engine under $OBJECTS (build first)" >&2; exit 1; }

# Every external name each floor defines, one "floor<TAB>name" per line.
defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
for floor in core controls window engine; do
  for source in "$ROOT"/skin/$floor/*.cpp; do
    object=$OBJECTS/$floor/$(basename "$source").obj
    [[ -f $object ]] || { echo "FAIL: $object is missing (build first)" >&2; exit 1; }
    "$NM" --defined-only -g "$object" | awk -v f="$floor" 'NF >= 3 { print f "\t" $3 }'
  done
done | sort -u >"$defined"

fail=0
# check FLOOR ABOVE...: no object of FLOOR needs a name one of ABOVE defines.
check() {
  local floor=$1 source object name above
  shift
  for source in "$ROOT"/skin/$floor/*.cpp; do
    object=$OBJECTS/$floor/$(basename "$source").obj
    while read -r name; do
      for above in "$@"; do
        if grep -qxF "$above"$'\t'"$name" "$defined"; then
          echo "FAIL: skin/$floor/$(basename "$source") needs $("${NM%nm}c++filt" "$name" 2>/dev/null || echo "$name") from skin/$above/" >&2
          fail=1
        fi
      done
    done < <("$NM" -u "$object" | awk '{ print $2 }')
  done
}
check core controls window engine
check controls window engine
check window controls engine

[[ $fail == 0 ]] && echo "no floor of the engine needs a name from a floor above it or beside it"
exit $fail
