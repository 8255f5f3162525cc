// Soak of the tool's main window: many repaints mixing composition, caption
// fades, hover, press and check changes end holding what they held before.
// Short by default; SKIN_SOAK=full runs the full count (README, "Tests").
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/soak.h"

using namespace skin_test;
using namespace test_support;

namespace {

TEST(MainWindowSoak, RepaintsHoldNothingMore) {
    StartSkin();
    HWND main = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main, nullptr);
    const std::int32_t position = FindSkinnedWindow(main);
    ASSERT_GE(position, 1);
    HWND radio = GetDlgItem(main, kRadioSina);
    HWND block = GetDlgItem(main, kBlockButton);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(block, nullptr);
    const RECT strip = ::Skin->GetCaptionButtonStrip(main);
    // The fade timer is named by the window handle.
    const WPARAM fadeTimer = reinterpret_cast<WPARAM>(main);
    const LPARAM overButton = Point(strip.left + 4, strip.top + 4);
    const LPARAM offCaption = Point(20, kCaptionHeight + 40);

    auto round = [&](int i) {
        switch (i % 6) {
        case 0:  // a full composition and its paint
            ::Skin->PaintWindow(position, std::nullopt);
            break;
        case 1:  // hover onto a caption button, then fade ticks
            SendMessageA(main, WM_MOUSEMOVE, 0, overButton);
            for (int t = 0; t < 3; ++t) SendMessageA(main, WM_TIMER, fadeTimer, 0);
            break;
        case 2:  // off the button: the fade out runs
            SendMessageA(main, WM_MOUSEMOVE, 0, offCaption);
            for (int t = 0; t < 3; ++t) SendMessageA(main, WM_TIMER, fadeTimer, 0);
            break;
        case 3:  // hover and press the block button
            SendMessageA(block, WM_MOUSEMOVE, 0, Point(5, 5));
            SendMessageA(block, BM_SETSTATE, (i / 6) % 2 ? FALSE : TRUE, 0);
            break;
        case 4:  // a check change
            SendMessageA(radio, BM_SETCHECK, (i / 6) % 2 ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        default:
            SendMessageA(block, WM_MOUSELEAVE, 0, 0);
            break;
        }
        InvalidateRect(main, nullptr, TRUE);
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    for (int i = 0; i < 60; ++i) round(i);  // warm-up: fonts, glyphs, GDI+'s caches
    Pump();
    const Holdings before = Measure();
    const int rounds = SoakRounds(500, 20000);
    for (int i = 0; i < rounds; ++i) {
        round(i);
        if (i % 64 == 0) Pump();
    }
    SendMessageA(block, BM_SETSTATE, FALSE, 0);
    Pump();
    const Holdings after = Measure();
    const std::string figures = Describe(before, after);
    testing::Test::RecordProperty("main window repaints", figures);
    std::printf("main window, %d repaints: %s\n", rounds, figures.c_str());
    EXPECT_LE(after.gdiObjects - before.gdiObjects, kGdiBound) << figures;
    EXPECT_LE(after.heapBytes - before.heapBytes, kHeapBound) << figures;
    EXPECT_LE(after.privateBytes - before.privateBytes, kPrivateBound) << figures;
    DestroyTestWindow(main);
    Pump();
}

}  // namespace
