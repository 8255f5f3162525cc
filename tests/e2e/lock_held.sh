#!/usr/bin/env bash
# Another process holds the tool's hosts mutex: the window keeps answering
# while the tool waits, the message blames another program, nothing is
# written, and a close while the tool waits ends it at once, with its exit
# routine run once.
source "$(dirname "$0")/common.sh"
keep_hosts_and_record

start_tool
"$ROOT/cmake/wine-run" "$BUILD/e2e_tools/hold_lock.exe" | tr -d '\r' | tee "$TOOL_LOG.lock"
status=${PIPESTATUS[0]}
rm -f "$TOOL_LOG.lock"
[ "$status" = 0 ] || fail "the window hung, the message was wrong or the close was not honoured"
wait_tool_exit 10 || fail "the tool did not end after its window was closed"
count=$(grep -c "exit routine finished" "$TOOL_LOG" || true)
[ "$count" = 1 ] || fail "exit routine ran $count times"
echo "PASS"
