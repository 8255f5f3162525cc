// The tool's window at the prefix's DPI: its size, its controls' places and
// its font are the design's 96-DPI values times the scale, and a DPI change
// lays it out again.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "skin/core/dpi.h"
#include "tests/dpi/dpi_support.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

class AppDpi : public testing::Test {
protected:
    void SetUp() override { StartSkin(); }
    void TearDown() override {
        // main_ stays null if a test fails before CreateMainWindow returns, so the window is
        // destroyed only when one was made; Pump then handles the messages its destruction queued
        // before the next test starts.
        if (main_) DestroyTestWindow(main_);
        Pump();
    }
    RECT ChildRect(int id) {
        RECT r{};
        HWND child = GetDlgItem(main_, id);
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates; mapping both corners (the RECT read as two
        // POINTs) into main_'s client area gives the control's place in the window, which is what
        // the design's x and y measure.
        MapWindowPoints(HWND_DESKTOP, main_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The design's place of a control (96-DPI pixels) at `dpi`, within a
    // pixel: x, y, width, height.
    void ExpectPlace(int id, int x, int y, int w, int h, int dpi) {
        const RECT r = ChildRect(id);
        // At 144 DPI, f is 1.5, so kBlockButton's 216, 43, 64, 101 must come out near 324, 64.5,
        // 96, 151.5.
        const double f = dpi / 96.0;
        EXPECT_NEAR(r.left, x * f, 1.0) << id;
        EXPECT_NEAR(r.top, y * f, 1.0) << id;
        EXPECT_NEAR(r.right - r.left, w * f, 1.0) << id;
        EXPECT_NEAR(r.bottom - r.top, h * f, 1.0) << id;
    }
    int FontHeight(int id) {
        // WM_GETFONT hands back the control's font; its LOGFONT height is negative for a character
        // height, which is why callers negate it.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(main_, id), WM_GETFONT, 0, 0));
        LOGFONTW lf{};
        GetObjectW(font, sizeof lf, &lf);
        return lf.lfHeight;
    }
    HWND main_ = nullptr;
};

TEST_F(AppDpi, TheWindowItsControlsAndItsFontAreTheDesignTimesTheScale) {
    main_ = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main_, nullptr);
    const int dpi = ExpectedDpi();
    // Guards against passing at the wrong DPI when the prefix's setting did not take.
    ASSERT_EQ(WindowDpi(main_), dpi) << "the prefix is not at the DPI this run is for";
    RECT r{};
    GetWindowRect(main_, &r);
    EXPECT_NEAR(r.right - r.left, Expected(294), 1.0);
    EXPECT_NEAR(r.bottom - r.top, Expected(186), 1.0);
    ExpectPlace(kRadioAll, 24, 49, 80, 24, dpi);
    ExpectPlace(kRadioTudou, 121, 114, 80, 24, dpi);
    ExpectPlace(kBlockButton, 216, 43, 64, 101, dpi);
    ExpectPlace(kCreditLabel, 40, 152, 224, 24, dpi);
    EXPECT_NEAR(-FontHeight(kRadioAll), Expected(12), 1.0);
    const SkinnedWindow& w = Record(FindSkinnedWindow(main_));
    EXPECT_NEAR(w.captionHeight, Expected(25), 1.0);
}

TEST_F(AppDpi, ADpiChangeLaysTheControlsOutAtTheNewScale) {
    main_ = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main_, nullptr);
    // Always a different scale: 96 goes to 144, 144 to 192, and 192 back down to 96.
    const int to = ExpectedDpi() == 192 ? 96 : ExpectedDpi() + 48;
    RECT suggested{80, 60, 80 + Scale(294, to), 60 + Scale(186, to)};
    SendMessageW(main_, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT r{};
    GetWindowRect(main_, &r);
    // After the change, sizes must equal Scale's rounding exactly, not just come within a pixel.
    EXPECT_EQ(r.right - r.left, Scale(294, to));
    EXPECT_EQ(r.bottom - r.top, Scale(186, to));
    ExpectPlace(kRadioSina, 24, 117, 80, 24, to);
    ExpectPlace(kBlockButton, 216, 43, 64, 101, to);
    EXPECT_EQ(-FontHeight(kBlockButton), Scale(12, to));
    EXPECT_EQ(Record(FindSkinnedWindow(main_)).captionHeight, Scale(25, to));
}

}  // namespace
