#pragma once
// The one skinned test window the control and container tests share: a
// shown window over a plain picture colour (and a theme colour), whose
// controls are made before the skin is attached, and the ways to read what
// reached the screen. Each family's fixture names its colours and size and
// adds its own helpers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "tests/skin/skin_test_support.h"

namespace skin_test {

// What the control shows at (x, y) of its whole window rectangle (frame
// included).
inline COLORREF WindowPixel(HWND control, int x, int y) {
    HDC dc = GetWindowDC(control);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(control, dc);
    return c;
}

// What the control shows at (x, y) of its client area.
inline COLORREF ScreenPixel(HWND control, int x, int y) {
    HDC dc = GetDC(control);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(control, dc);
    return c;
}

inline SIZE WindowSize(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Covers the control's whole window with `colour`, so a test sees whether
// something paints it again.
inline void FillWindowArea(HWND control, COLORREF colour) {
    HDC dc = GetWindowDC(control);
    const SIZE size = WindowSize(control);
    const RECT all{0, 0, size.cx, size.cy};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(control, dc);
}

// The window a fixture asks for: its picture colour, theme colour, style,
// size and place.
struct TestWindowShape {
    COLORREF picture = RGB(0x80, 0x80, 0x80);
    std::optional<COLORREF> theme;
    DWORD style = WS_POPUP | WS_SYSMENU;
    int width = 360, height = 260, x = 60, y = 60;
};

class SkinnedTestWindow : public testing::Test {
protected:
    explicit SkinnedTestWindow(const TestWindowShape& shape) : shape_(shape) {}

    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, shape_.picture, shape_.theme, std::nullopt);
        Seen().clear();
        window_ = CreateRecordingWindow(shape_.style, shape_.width, shape_.height, true, shape_.x, shape_.y);
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyTestWindow(window_);
        Pump();
        StartSkin();
        ::Skin->SetBackground("", {}, std::nullopt, std::nullopt, std::nullopt);
        SkinControls = 1;
        ControlsTranslucent = 0;
    }

    // A child in the window's font, as dialog controls take it, so text is
    // drawn in the same face whether the skin is on or not.
    HWND AddChild(HWND parent, const char* cls, DWORD style, DWORD exStyle, int x, int y, int w, int h,
                  const char* text = "") {
        HWND child = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(child, nullptr) << cls;
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return child;
    }
    // Attaches the skin (which takes the controls), composes the window
    // picture they paint over and lets every pending paint happen.
    std::int32_t AttachSkin() {
        SkinOptions options;
        options.showTitle = 0;
        position_ = skin_test::AttachSkin(window_, options);
        EXPECT_GT(position_, 0);
        ::Skin->PaintWindow(position_, std::nullopt);
        RedrawWindow(window_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        return position_;
    }
    SkinnedWindow& Window() { return Record(position_); }

    HWND window_ = nullptr;
    std::int32_t position_ = 0;

private:
    TestWindowShape shape_;
};

}  // namespace skin_test
