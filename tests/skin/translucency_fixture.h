#pragma once
// Shared set-up of the container and component tests: the skinned test
// window over a plain grey picture (so "the window shows through" is one
// known colour), with controls made on it before or after the skin.
#include <gtest/gtest.h>

#include <vector>

#include "tests/skin/skinned_test_window.h"

namespace translucency_test {

constexpr COLORREF kPicture = RGB(0x80, 0x80, 0x80);

using skin_test::ScreenPixel;

inline COLORREF DcPixel(HDC dc, int x, int y) { return GetPixel(dc, x, y) & 0xFFFFFF; }

// Pixels within `area` of a DC darker than `limit` (sum of the channels).
inline int DarkPixels(HDC dc, const RECT& area, int limit = 200) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (skin_test::Brightness(DcPixel(dc, x, y)) < limit) ++count;
    return count;
}

class TranslucentWindow : public skin_test::SkinnedTestWindow {
protected:
    TranslucentWindow() : SkinnedTestWindow({kPicture, std::nullopt, WS_POPUP | WS_SYSMENU, 360, 260, 40, 40}) {}

    HWND Child(HWND parent, const char* cls, DWORD style, int x, int y, int w, int h, const char* text = "") {
        return AddChild(parent, cls, style, 0, x, y, w, h, text);
    }
    std::int32_t Attach() { return AttachSkin(); }
    // Repaints a control now, as the system would after it was uncovered.
    static void Repaint(HWND control) {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        skin_test::Pump();
    }
};

}  // namespace translucency_test
