#pragma once
// Shared set-up of the trackbar, progress bar and up-down tests: a shown
// test window over a plain blue background with a red theme colour, skinned
// after its controls are made, and ways to read what reached the screen.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "skin/core/window_props.h"
#include "skin/controls/progress_bars.h"
#include "skin/controls/trackbars.h"
#include "skin/controls/updowns.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/fixtures.h"

namespace range_test {

constexpr COLORREF kBackground = RGB(40, 60, 160);
constexpr COLORREF kTheme = RGB(230, 20, 20);
constexpr COLORREF kMarker = RGB(255, 0, 255);

// What the control shows at (x, y) of its whole window rectangle.
inline COLORREF WindowPixel(HWND control, int x, int y) {
    HDC dc = GetWindowDC(control);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(control, dc);
    return c;
}

// How far a pixel has moved toward the red theme colour (the background is
// blue).
inline int Redness(COLORREF c) { return GetRValue(c) - GetBValue(c); }
inline bool IsThemed(COLORREF c) { return Redness(c) > 60; }
inline bool IsWhitish(COLORREF c) { return GetRValue(c) > 170 && GetGValue(c) > 170 && GetBValue(c) > 170; }
inline bool IsBackground(COLORREF c) { return skin_test::Near(c, kBackground, 3); }

// Covers the control's whole window with the marker colour, so a test sees
// whether something paints it again.
inline void FillMarker(HWND control) {
    HDC dc = GetWindowDC(control);
    RECT r{};
    GetWindowRect(control, &r);
    RECT all{0, 0, r.right - r.left, r.bottom - r.top};
    HBRUSH brush = CreateSolidBrush(kMarker);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(control, dc);
}

inline SIZE WindowSize(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

class RangeWindow : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&classes);
        skin_test::StartSkin();
        ::Skin->SetBackground("", {}, kBackground, kTheme, std::nullopt);
        skin_test::Seen().clear();
        // Real pointer moves must not reach the controls under test.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN, 420, 320, true, 60, 60);
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        skin_test::Pump();
        ::Skin->SetBackground("", {}, std::nullopt, std::nullopt, std::nullopt);
    }

    HWND Add(const char* cls, DWORD style, int x, int y, int w, int h) {
        HWND child = test_support::CreateChild(window_, cls, WS_CHILD | WS_VISIBLE | style, x, y, w, h);
        EXPECT_NE(child, nullptr);
        return child;
    }
    // Attaches the skin (which takes the controls), composes the window
    // picture they paint over and lets every pending paint happen.
    void AttachSkin() {
        skin_test::SkinOptions options;
        options.showTitle = 0;
        position_ = skin_test::AttachSkin(window_, options);
        ASSERT_GT(position_, 0);
        ::Skin->PaintWindow(position_, std::nullopt);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        skin_test::Pump();
    }
    // For a test that gave the window focus: leave it inactive before it
    // goes, so that closing it does not count as switching to another
    // application (which would start the memory-trim tool).
    void CloseWhileInactive() {
        HWND other = test_support::CreateTestWindow();
        ShowWindow(other, SW_SHOW);
        SetForegroundWindow(other);
        DestroyWindow(window_);
        DestroyWindow(other);
        skin_test::Pump();
    }
    SkinnedWindow& Window() { return skin_test::Record(position_); }
    static std::int32_t Position(HWND control) { return static_cast<std::int32_t>(GetIntProp(control, kPropListPosition)); }
    // The control's record in `list` of the window under test.
    template <class Record>
    Record& RecordOf(OneBasedList<Record> SkinnedWindow::*list, HWND control) {
        return (Window().*list)[Position(control)];
    }

    HWND window_ = nullptr;
    std::int32_t position_ = 0;
};

}  // namespace range_test
