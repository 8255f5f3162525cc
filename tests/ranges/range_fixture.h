#pragma once
// Shared set-up of the trackbar, progress bar and up-down tests: the skinned
// test window over a plain blue background with a red theme colour, and ways
// to read what reached the screen.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "skin/core/window_props.h"
#include "skin/controls/progress_bars.h"
#include "skin/controls/trackbars.h"
#include "skin/controls/updowns.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/fixtures.h"

namespace range_test {

constexpr COLORREF kBackground = RGB(40, 60, 160);
constexpr COLORREF kTheme = RGB(230, 20, 20);
constexpr COLORREF kMarker = RGB(255, 0, 255);

using skin_test::WindowPixel;
using skin_test::WindowSize;

// How far a pixel has moved toward the red theme colour (the background is
// blue).
inline int Redness(COLORREF c) { return GetRValue(c) - GetBValue(c); }
inline bool IsThemed(COLORREF c) { return Redness(c) > 60; }
inline bool IsWhitish(COLORREF c) { return GetRValue(c) > 170 && GetGValue(c) > 170 && GetBValue(c) > 170; }
inline bool IsBackground(COLORREF c) { return skin_test::Near(c, kBackground, 3); }

// Covers the control's whole window with the marker colour, so a test sees
// whether something paints it again.
inline void FillMarker(HWND control) { skin_test::FillWindowArea(control, kMarker); }

class RangeWindow : public skin_test::SkinnedTestWindow {
protected:
    RangeWindow() : SkinnedTestWindow({kBackground, kTheme, WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN, 420, 320, 60, 60}) {}
    void SetUp() override {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&classes);
        // Real pointer moves must not reach the controls under test.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        SkinnedTestWindow::SetUp();
    }

    HWND Add(const char* cls, DWORD style, int x, int y, int w, int h) {
        HWND child = test_support::CreateChild(window_, cls, WS_CHILD | WS_VISIBLE | style, x, y, w, h);
        EXPECT_NE(child, nullptr);
        return child;
    }
    // For a test that gave the window focus: leave it inactive before it
    // goes, so that closing it does not count as switching to another
    // application (which would trim the working set).
    void CloseWhileInactive() {
        HWND other = test_support::CreateTestWindow();
        ShowWindow(other, SW_SHOW);
        SetForegroundWindow(other);
        DestroyWindow(window_);
        DestroyWindow(other);
        skin_test::Pump();
    }
    static std::int32_t Position(HWND control) { return static_cast<std::int32_t>(GetIntProp(control, kPropListPosition)); }
    // The control's record in `list` of the window under test.
    template <class Record>
    Record& RecordOf(OneBasedList<Record> SkinnedWindow::*list, HWND control) {
        return (Window().*list)[Position(control)];
    }
};

}  // namespace range_test
