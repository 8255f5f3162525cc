#!/usr/bin/env bash
# The dependency runs one way: app -> skin -> gdiplus. A file of the engine
# that reaches into the tool, or a file of the GDI+ layer that reaches into
# the engine, would tie the library to one program. Every include is
# resolved both from the project root and from the including file's folder,
# so a relative path cannot slip past.
#
# Inside the engine the floors run one way too: skin/core (records,
# registry, property copy, DPI, GDI handles, painting routines, snapshots,
# kept pictures) knows no window part and no control family; the families
# (skin/controls) and the window's parts (skin/window) stand on the core and
# not on each other; skin/engine (attaching a window, its subclassed
# procedure, the skin object) stands on all three; the C interface
# (skin/c_api) and skin/skin.h on top.
#
# Usage: includes.sh [ROOT]      exit status 0 when every include keeps to it
set -euo pipefail
ROOT=$(cd "${1:-${ROOT:-$(dirname "$0")/../..}}" && pwd)
fail=0

# check LAYER FOLDER...: no file under LAYER includes a header from FOLDER.
check() {
    local layer=$1 file line included target banned
    shift
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/' <<<"$line")
            for target in "$ROOT/$included" "$(dirname "$file")/$included"; do
                target=$(realpath -m "$target")
                for banned in "$@"; do
                    if [[ $target == "$ROOT/$banned/"* ]]; then
                        echo "FAIL: ${file#"$ROOT"/} includes \"$included\" from $banned/" >&2
                        fail=1
                    fi
                done
            done
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
    done < <(find "$ROOT/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}

# resources/ holds the tool's own resource script and identifiers.
check skin app resources
check gdiplus app resources skin
check skin/core skin/window skin/controls skin/engine skin/c_api
check skin/controls skin/window skin/engine skin/c_api
check skin/window skin/controls skin/engine skin/c_api
check skin/engine skin/c_api

[[ $fail == 0 ]] && echo "includes keep to app -> skin -> gdiplus and to the engine's floors"
exit $fail
