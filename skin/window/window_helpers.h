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

// Copies a rectangle of the window picture to the screen.
inline void ShowBufferRect(const SkinnedWindow& w, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) {
    WindowDc dc(w.hwnd);
    BitBlt(dc.get(), x, y, width, height, w.windowBuffer, x, y, SRCCOPY);
}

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
