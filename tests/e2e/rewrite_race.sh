#!/usr/bin/env bash
# The tool blocks and undoes while another program rewrites hosts every
# 20 ms, for 100 rounds: no line that program wrote may be missing from the
# file at the end of a round, and the tool may say it succeeded only where
# nothing was lost. A tool that compares the file just before its swap, but
# swaps with a call that can land on a change made meanwhile, loses a line in
# a few rounds.
source "$(dirname "$0")/common.sh"
keep_hosts_and_record
rounds=${RACE_ROUNDS:-100}
trap 'restore_hosts_and_record; rm -f "$TOOL_LOG.race" "$(dirname "$HOSTS")/hosts.other-program"' EXIT

start_tool
"$ROOT/cmake/wine-run" "$BUILD/e2e_tools/rewrite_race.exe" "$rounds" | tr -d '\r' | tee "$TOOL_LOG.race"
grep -q "success over a lost line 0$" "$TOOL_LOG.race" || fail "the tool said it succeeded over a lost change"
grep -q "^0 of $rounds rounds lost a line" "$TOOL_LOG.race" || fail "a line another program wrote was overwritten"
echo "PASS"
