#pragma once
// Shared set-up of the container and component tests: a shown skinned
// window over a plain grey picture (so "the window shows through" is one
// known colour), with controls made on it before or after the skin.
#include <gtest/gtest.h>

#include <vector>

#include "tests/skin/skin_test_support.h"

namespace translucency_test {

constexpr COLORREF kPicture = RGB(0x80, 0x80, 0x80);

// What a window shows on the screen at (x, y) of its client area.
inline COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(window, dc);
    return c;
}

inline COLORREF DcPixel(HDC dc, int x, int y) { return GetPixel(dc, x, y) & 0xFFFFFF; }

// Pixels within `area` of a DC darker than `limit` (sum of the channels).
inline int DarkPixels(HDC dc, const RECT& area, int limit = 200) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (skin_test::Brightness(DcPixel(dc, x, y)) < limit) ++count;
    return count;
}

class TranslucentWindow : public testing::Test {
protected:
    void SetUp() override {
        skin_test::StartSkin();
        ::Skin->SetBackground("", {}, kPicture, std::nullopt, std::nullopt);
        skin_test::Seen().clear();
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 40, 40);
    }
    void TearDown() override {
        SkinControls = 1;
        ControlsTranslucent = 0;
        skin_test::DestroyTestWindow(window_);
        skin_test::Pump();
    }
    HWND Child(HWND parent, const char* cls, DWORD style, int x, int y, int w, int h, const char* text = "") {
        HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(child, nullptr) << cls;
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return child;
    }
    // Attaches the skin and composes the window picture the children show.
    std::int32_t Attach() {
        skin_test::SkinOptions options;
        options.showTitle = 0;
        position_ = skin_test::AttachSkin(window_, options);
        EXPECT_GT(position_, 0);
        ::Skin->PaintWindow(position_, std::nullopt);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        skin_test::Pump();
        return position_;
    }
    SkinnedWindow& Window() { return skin_test::Record(position_); }
    // Repaints a control now, as the system would after it was uncovered.
    static void Repaint(HWND control) {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        skin_test::Pump();
    }

    HWND window_ = nullptr;
    std::int32_t position_ = 0;
};

}  // namespace translucency_test
