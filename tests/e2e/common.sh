# Helpers for the end-to-end tests: start the real tool under Wine on the
# test display and drive it with xdotool, as a person would.
set -euo pipefail
: "${ROOT:?}" "${BUILD:?}"
source "$ROOT/tests/e2e/desktop.sh"
export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}
EXE=${EXE:-$BUILD/bin/VideoAdBlock.exe}
HOSTS=$WINEPREFIX/drive_c/windows/system32/drivers/etc/hosts
TOOL_PID=
TOOL_LOG=$(mktemp "$BUILD/e2e-log.XXXXXX")

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $2 seconds for a window whose title matches $1; prints its id.
wait_window() {
  local id
  for _ in $(seq 1 $(( ${2:-60} * 4 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

start_tool() {
  # +debugstr makes the tool's OutputDebugString lines visible in the log.
  WINEDEBUG=-all,+debugstr "$ROOT/cmake/wine-run" "$EXE" >"$TOOL_LOG" 2>&1 &
  TOOL_PID=$!
  TOOL_WINDOW=$(wait_window "视频广告拦截器" 90) || fail "the main window did not appear"
  sleep 1
}

# Waits for the tool to end by itself; fails after $1 seconds.
wait_tool_exit() {
  for _ in $(seq 1 $(( ${1:-20} * 4 ))); do
    kill -0 "$TOOL_PID" 2>/dev/null || { wait "$TOOL_PID" || true; return 0; }
    sleep 0.25
  done
  return 1
}

stop_tool() {
  if [ -n "$TOOL_PID" ] && kill -0 "$TOOL_PID" 2>/dev/null; then
    kill "$TOOL_PID" 2>/dev/null || true
    wait "$TOOL_PID" 2>/dev/null || true
  fi
  rm -f "$TOOL_LOG"
}

# Clicks at client coordinates of the main window, placed at (50, 50).
click_client() {
  xdotool mousemove $((50 + $1)) $((50 + $2)) sleep 0.2 click 1
  sleep 0.5
}

# Where a press gives a message box the keyboard: inside its client area,
# left of its icon and below its caption (the skin draws the caption, which
# a press would start moving), away from every button.
BOX_X=8
BOX_Y=48

# Waits for the message box titled $1 and answers it with Enter, which
# chooses its default button; waits until that box has closed.
answer_box() {
  local box
  box=$(wait_window "$1" 30) || fail "no message box \"$1\""
  xdotool mousemove --window "$box" $BOX_X $BOX_Y click 1 sleep 0.2 key Return
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$box" || { sleep 0.5; return 0; }
    sleep 0.25
  done
  fail "the message box \"$1\" did not close"
}

# Keeps the prefix's hosts and hosts.bak as they are now and puts them back
# when the script ends; the test starts without a hosts.bak.
keep_hosts() {
  ORIGINAL=$(mktemp "$BUILD/hosts-orig.XXXXXX")
  cp "$HOSTS" "$ORIGINAL"
  SAVED_BACKUP=
  if [ -e "$HOSTS.bak" ]; then SAVED_BACKUP=$(mktemp "$BUILD/hosts-bak.XXXXXX"); mv "$HOSTS.bak" "$SAVED_BACKUP"; fi
  trap restore_hosts EXIT
}
restore_hosts() {
  stop_tool
  cp "$ORIGINAL" "$HOSTS"; rm -f "$ORIGINAL" "$HOSTS.bak"
  [ -z "$SAVED_BACKUP" ] || mv "$SAVED_BACKUP" "$HOSTS.bak"
}

# keep_hosts, and the tool's record of its blocks and its own backup
# (hosts.videoadblock, hosts.videoadblock.bak) too: the test starts as the
# tool's first use and leaves the prefix as it found it.
keep_hosts_and_record() {
  keep_hosts
  SAVED_RECORD=$(mktemp -d "$BUILD/hosts-record.XXXXXX")
  local f
  for f in "$HOSTS.videoadblock" "$HOSTS.videoadblock.bak"; do
    if [ -e "$f" ]; then mv "$f" "$SAVED_RECORD/"; fi
  done
  trap restore_hosts_and_record EXIT
}
restore_hosts_and_record() {
  restore_hosts
  rm -rf "$HOSTS.videoadblock" "$HOSTS.videoadblock.bak"
  local f
  for f in "$SAVED_RECORD"/*; do if [ -e "$f" ]; then mv "$f" "$(dirname "$HOSTS")/"; fi; done
  rmdir "$SAVED_RECORD"
}
