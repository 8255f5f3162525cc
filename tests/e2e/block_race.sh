#!/usr/bin/env bash
# Two copies of the tool run at once and both blocks are posted within a
# millisecond of each other, round after round: every round must end with the
# person's lines untouched and both lists in the file, and both copies must
# say they succeeded. Copies that read and rewrite hosts at the same time lose
# one list, or the whole file, in some of these rounds.
source "$(dirname "$0")/common.sh"
keep_hosts_and_record
rounds=${RACE_ROUNDS:-30}

start_tool
start_second() {
  WINEDEBUG=-all "$ROOT/cmake/wine-run" "$EXE" >/dev/null 2>&1 &
  SECOND_PID=$!
  for _ in $(seq 1 360); do
    [ "$(xdotool search --onlyvisible --name "视频广告拦截器" 2>/dev/null | wc -l)" -ge 2 ] && { sleep 1; return 0; }
    sleep 0.25
  done
  fail "the second copy's window did not appear"
}
SECOND_PID=
stop_second() { [ -z "$SECOND_PID" ] || { kill "$SECOND_PID" 2>/dev/null || true; wait "$SECOND_PID" 2>/dev/null || true; }; }
trap 'stop_second; restore_hosts_and_record; rm -f "$TOOL_LOG.race"' EXIT
start_second

"$ROOT/cmake/wine-run" "$BUILD/e2e_tools/race_block.exe" "$rounds" | tr -d '\r' | tee "$TOOL_LOG.race"
grep -q "^0 of $rounds rounds went wrong" "$TOOL_LOG.race" || fail "blocks from two copies at once lost a list or a line"
echo "PASS"
