/*
 * Helpers that skinned windows use to repaint and clip around their child windows and to reach the
 * drawing surface of a framed window. Invalidation walks the record's control lists and a window's
 * direct children; clipping walks the direct children and leaves out each visible one that is not
 * WS_EX_TRANSPARENT.
 */
#include "skin/core/window_helpers.h"

namespace {

// Only controls whose parent is this window itself; `erase` goes on to InvalidateRect.
template <class List>
void InvalidateOwnControls(HWND window, List& list, BOOL erase) {
    for (const auto& record : list)
        if (record.hwnd && GetParent(record.hwnd) == window) InvalidateRect(record.hwnd, nullptr, erase);
}

}  // namespace

// After the picture changed, the window's own skinned controls repaint over
// the new background (those inside containers follow their container).
void InvalidateSkinnedControls(SkinnedWindow& w) {
    // List controls also have their visible children invalidated, not only themselves.
    for (const auto& list : w.ListControls) {
        if (!list.hwnd || GetParent(list.hwnd) != w.hwnd) continue;
        InvalidateRect(list.hwnd, nullptr, TRUE);
        InvalidateVisibleChildren(list.hwnd);
    }
    InvalidateOwnControls(w.hwnd, w.ComboBoxes, TRUE);
    InvalidateOwnControls(w.hwnd, w.Edits, TRUE);
    InvalidateOwnControls(w.hwnd, w.Buttons, FALSE);
    InvalidateOwnControls(w.hwnd, w.Trackbars, FALSE);
    InvalidateOwnControls(w.hwnd, w.ProgressBars, FALSE);
    InvalidateOwnControls(w.hwnd, w.UpDowns, FALSE);
}



// A child's rectangle in its parent's client coordinates; empty for a window in the skin registry,
// so excluding it clips nothing.
RECT ChildRectInParent(HWND child) {
    if (FindSkinnedWindow(child)) return RECT{};
    RECT r{};
    GetWindowRect(child, &r);
    POINT origin{0, 0};
    ClientToScreen(GetParent(child), &origin);
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
}

HDC ExcludeChildrenDc(HWND window, HDC dc, bool dcGiven) {
    // No window: GetDC and the child search would both take the desktop,
    // clipping the screen around every top-level window.
    if (!window) return dcGiven ? dc : nullptr;
    // A DC taken here with GetDC goes back to the caller for release; a given DC is clipped in
    // place.
    if (!dcGiven) dc = GetDC(window);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child) || (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
        const RECT r = ChildRectInParent(child);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    return dc;
}

void InvalidateVisibleChildren(HWND window) {
    if (!window) return;  // the search would walk the desktop's top-level windows
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
}

WindowDc SkinSurfaceDc(const SkinnedWindow& w) {
    // Unframed: a client DC with children clipped out. Framed: a whole-window DC with the inner
    // frame rectangle excluded, leaving the frame bands.
    if (!w.framed) return ChildrenExcludedDc(w.hwnd);
    WindowDc dc(w.hwnd, WindowDc::Whole);
    if (dc) {
        const RECT inner = InnerFrameRect(w);
        ExcludeClipRect(dc.get(), inner.left, inner.top, inner.right, inner.bottom);
    }
    return dc;
}

void ShowFrameBands(const SkinnedWindow& w) {
    // Shows the whole picture rectangle from the origin; nothing for an unframed window or one
    // without a buffer.
    if (!w.framed || !w.windowBuffer) return;
    const RECT all = PictureRectOf(w);
    ShowBufferRect(w, 0, 0, all.right, all.bottom);
}
