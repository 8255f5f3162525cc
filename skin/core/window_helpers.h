#pragma once
// Window-level helpers shared by the window painters, the operations and
// the control families: registry position from a window, child geometry,
// clipping children out of a DC and invalidating them. The window's text
// comes from skin/core/window_boundary.h.
#include <windows.h>

#include <cstdint>
#include <string>

#include "skin/core/gdi_handles.h"
#include "skin/core/records.h"
#include "skin/core/registry.h"
#include "skin/core/window_boundary.h"
#include "skin/core/window_props.h"

// The registry position a window's kPropListPosition property names, or 0 when that
// is not a position of the registry.
inline std::int32_t PositionFromProp(HWND window) {
    const auto windowPosition = static_cast<std::int32_t>(GetIntProp(window, kPropListPosition));
    return SkinRegistry.Contains(windowPosition) ? windowPosition : 0;
}

inline RECT ClientRectOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// The rectangle the window's picture covers, in the coordinates the picture
// is drawn in: the client area of a frameless popup (which is the whole
// window), the whole window of a framed one; empty while a framed window is
// minimised.
inline RECT PictureRectOf(const SkinnedWindow& w) {
    if (!w.framed) return ClientRectOf(w.hwnd);
    RECT r{};
    if (IsIconic(w.hwnd) || !GetWindowRect(w.hwnd, &r)) return RECT{};
    return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

// The part of a framed window's picture inside the skin's bands: client
// area, menu bar, scroll bars and client edge, none of them the skin's.
inline RECT InnerFrameRect(const SkinnedWindow& w) {
    RECT r = PictureRectOf(w);
    r.left += w.frameBands.left;
    r.top += w.frameBands.top;
    r.right -= w.frameBands.right;
    r.bottom -= w.frameBands.bottom;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Where the skin shows its own parts of the picture on the screen, in the
// picture's coordinates: a popup's client DC with its opaque children
// clipped out; a framed window's window DC clipped to the skin's bands.
WindowDc SkinSurfaceDc(const SkinnedWindow& w);

// Copies a rectangle of the window picture to the screen.
inline void ShowBufferRect(const SkinnedWindow& w, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) {
    WindowDc dc = SkinSurfaceDc(w);
    BitBlt(dc.get(), x, y, width, height, w.windowBuffer, x, y, SRCCOPY);
}

// RedrawWindow's flags for everything that stands on the window's picture:
// the client area erased, and a framed window's bands (a frameless popup
// has no non-client area; asking for it makes a window manager redecorate).
inline UINT PictureRedrawFlags(const SkinnedWindow& w) {
    return RDW_INVALIDATE | RDW_ERASE | (w.framed ? RDW_FRAME : 0);
}

// A framed window's whole skin bands, copied from the picture to the screen.
void ShowFrameBands(const SkinnedWindow& w);

// After the window's picture changed, its own skinned controls repaint over
// the new background (those inside containers follow their container).
void InvalidateSkinnedControls(SkinnedWindow& w);

// A child's window rectangle in its parent's client coordinates; empty for
// a skinned window (it is never clipped out of its parent's picture).
RECT ChildRectInParent(HWND child);
// `dc` (or the window's own DC when none is given) with every visible child
// that is not WS_EX_TRANSPARENT clipped out. The caller releases the DC.
HDC ExcludeChildrenDc(HWND window, HDC dc, bool dcGiven);
void InvalidateVisibleChildren(HWND window);
// The window's client DC with its visible opaque children clipped out,
// released when it goes; no DC without a window.
inline WindowDc ChildrenExcludedDc(HWND window) {
    if (!window) return WindowDc();
    WindowDc dc(window);
    if (dc) ExcludeChildrenDc(window, dc.get(), true);
    return dc;
}
