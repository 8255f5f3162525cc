# The end-to-end tests run on a desktop: a display with a window manager
# (./test starts openbox with tests/e2e/openbox-rc.xml). Without one Wine
# behaves as no desktop does: it waits up to 2 s for a window manager to
# withdraw a hidden tooltip, leaves a minimised window drawn and lets the
# first click on a window only activate it, so a test would see faults that
# no person meets, and miss those a person does.
require_window_manager() {
  [ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY (run under ./test)"; exit 1; }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { echo "FAIL: no window manager on $DISPLAY (run under ./test, which starts one)"; exit 1; }
}
require_window_manager
