#!/usr/bin/env bash
# docs/api.md cannot drift from code that compiles: every code block whose
# fence names a file (```cpp examples/skin_dialog.cpp) must be a run of whole
# lines of that file, byte for byte, and each program of examples/ (C and
# C++) must be quoted at least once.
set -euo pipefail
: "${ROOT:?}"
doc=$ROOT/docs/api.md
status=0
declare -A quoted=()
in_block=0 file="" block="" blocks=0
while IFS= read -r line || [ -n "$line" ]; do
  if [ "$in_block" = 0 ]; then
    if [[ "$line" =~ ^\`\`\`[a-z]+\ +([^ ]+)$ ]]; then
      in_block=1 file=${BASH_REMATCH[1]} block=""
    elif [[ "$line" == '```'* && "$line" != '```' ]]; then
      in_block=2  # a block that quotes no file
    fi
    continue
  fi
  if [ "$line" = '```' ]; then
    if [ "$in_block" = 1 ]; then
      blocks=$((blocks + 1))
      if [ ! -f "$ROOT/$file" ]; then
        echo "docs/api.md quotes $file, which does not exist" >&2
        status=1
      else
        # Whole lines: the file, framed by newlines, holds the block framed
        # the same way.
        content=$'\n'"$(cat "$ROOT/$file")"$'\n'
        if [[ "$content" != *$'\n'"$block"$'\n'* ]]; then
          echo "docs/api.md: a block quoting $file differs from it:" >&2
          printf '%s\n' "$block" >&2
          status=1
        fi
        quoted[$file]=1
      fi
    fi
    in_block=0
    continue
  fi
  [ "$in_block" = 1 ] && block+=${block:+$'\n'}$line
done <"$doc"
[ "$in_block" = 0 ] || { echo "docs/api.md: a code block is not closed" >&2; status=1; }
for program in "$ROOT"/examples/*.c "$ROOT"/examples/*.cpp; do
  name=examples/$(basename "$program")
  [ -n "${quoted[$name]:-}" ] || { echo "docs/api.md quotes nothing of $name" >&2; status=1; }
done
[ "$status" = 0 ] && echo "docs/api.md: $blocks quoted blocks match examples/"
exit "$status"
