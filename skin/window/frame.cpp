// The system frame of a skinned window: whole-window client area, the work
// area when maximised, the real show state, and the focus across activation.
#include "skin/window/frame.h"

namespace {

// The client area's origin in window coordinates; nonzero, or a client area
// smaller than the window, means the system frame takes part of the window.
struct FrameExtent {
    POINT origin{};
    bool any = false;
};

FrameExtent MeasureFrame(HWND window) {
    RECT bounds{}, client{};
    GetWindowRect(window, &bounds);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    FrameExtent extent;
    extent.origin = POINT{origin.x - bounds.left, origin.y - bounds.top};
    extent.any = extent.origin.x != 0 || extent.origin.y != 0 || client.right != bounds.right - bounds.left ||
                 client.bottom != bounds.bottom - bounds.top;
    return extent;
}

bool CanTakeFocus(HWND top, HWND control) {
    return control && IsWindow(control) && IsChild(top, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

}  // namespace

void AdoptWholeWindow(SkinnedWindow& w) {
    HWND window = w.hwnd;
    w.zoomedSeen = IsZoomed(window) ? 1 : 0;
    const FrameExtent frame = MeasureFrame(window);
    // A window skinned once on show gets the skin's picture at once.
    const UINT redraw = RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN;
    if (!frame.any) {  // a frameless popup: no frame to take over
        if (IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, redraw);
        return;
    }
    // The frame change sends WM_NCCALCSIZE, which the skinned procedure now
    // answers with the whole window.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (frame.origin.x != 0 || frame.origin.y != 0) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(child, &r);
            MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
            SetWindowPos(child, nullptr, r.left + frame.origin.x, r.top + frame.origin.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
    RedrawWindow(window, nullptr, nullptr, redraw);
}

std::optional<LRESULT> AnswerFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        // Leaving the proposed rectangle as it is makes the client area the
        // whole window, maximised or not: the maximised rectangle is the work
        // area itself (MaximisedPlacement), so nothing hangs over the edge.
        return 0;
    case WM_NCPAINT:
        return 0;
    default:
        (void)window, (void)wParam, (void)lParam;
        return std::nullopt;
    }
}

void MaximisedPlacement(HWND window, MINMAXINFO& info) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    info.ptMaxPosition = POINT{work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    info.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
}

bool FollowShowState(SkinnedWindow& w) {
    w.minimized = IsIconic(w.hwnd) ? 1 : 0;
    const std::int32_t zoomed = IsZoomed(w.hwnd) ? 1 : 0;
    if (zoomed == w.zoomedSeen) return false;
    w.zoomedSeen = zoomed;
    const bool changed = w.maximized != zoomed;
    w.maximized = zoomed;
    return changed;
}

void RememberFocus(SkinnedWindow& w) {
    HWND focus = GetFocus();
    if (focus && IsChild(w.hwnd, focus)) w.focusedChild = focus;
}

void RestoreFocus(const SkinnedWindow& w) {
    if (IsIconic(w.hwnd) || !CanTakeFocus(w.hwnd, w.focusedChild)) return;
    if (GetFocus() != w.focusedChild) SetFocus(w.focusedChild);
}
