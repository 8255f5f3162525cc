// Caption buttons in order: a press paints the button pressed before the
// release sends its command; the hover fade runs on the window's own timer,
// eight ticks in and eight out, and the timer is gone after the last; a
// press that starts a drag or resize loop still paints the right window's
// button when the registry was renumbered inside the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/skin/skin_test_support.h"
#include "tests/support/message_sequence.h"

using namespace skin_test;
using namespace message_sequence;

namespace {

constexpr int kNormal = 0, kChanged = 1;

WNDPROC loopPrevious = nullptr;  // the recording window's own procedure
HWND closedInLoop = nullptr;

// Stands in for the system's drag and resize loops: while the loop runs,
// messages are dispatched, and another skinned window may go away.
LRESULT CALLBACK LoopClosingAnotherWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool loop = (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) ||
                      (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SIZE);
    if (loop && IsWindow(closedInLoop)) DestroyWindow(closedInLoop);
    return CallWindowProcA(loopPrevious, window, message, wParam, lParam);
}

class CaptionSequence : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, 0x606060, std::nullopt, std::nullopt);
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    HWND Skinned(DWORD style, int resizable, int width, int height, WNDPROC subclass = nullptr) {
        HWND w = CreateRecordingWindow(style, width, height);
        windows_.push_back(w);
        if (subclass)
            loopPrevious = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
        SkinOptions options;
        options.resizable = resizable;
        options.showTitle = 0;
        ::Skin->PaintWindow(AttachSkin(w, options), std::nullopt);
        return w;
    }
    // The window's picture at (x, y), wherever its record is now.
    static std::optional<COLORREF> PictureAt(HWND window, int x, int y) {
        const std::int32_t position = FindSkinnedWindow(window);
        if (position == 0) return std::nullopt;
        return BufferPixel(position, x, y);
    }
    // kNormal while the window's picture at (x, y) is `normal`, else kChanged.
    static std::function<std::optional<int>()> ChangeProbe(HWND window, int x, int y, COLORREF normal) {
        return [=]() -> std::optional<int> {
            const auto pixel = PictureAt(window, x, y);
            if (!pixel) return std::nullopt;
            return Near(*pixel, normal, 6) ? kNormal : kChanged;
        };
    }

    std::vector<HWND> windows_;
};

}  // namespace

TEST_F(CaptionSequence, PressPaintsThePressedButtonAndTheReleaseSendsItsCommand) {
    struct Case {
        int x;
        WPARAM command;
    };
    // The main window's shape: minimise and close, 294 x 186.
    const Case cases[] = {{240, SC_MINIMIZE}, {270, SC_CLOSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command == SC_CLOSE ? "close" : "minimise");
        HWND window = Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 294, 186);
        Log log;
        log.Watch(window, "window");
        log.Only({{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_NCLBUTTONDOWN}, {WM_SYSCOMMAND}, {WM_CLOSE},
                  {WM_NCDESTROY}});
        log.SetProbe(ChangeProbe(window, c.x, 3, *PictureAt(window, c.x, 3)));

        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(c.x, 10));
        SendMessageA(window, WM_LBUTTONUP, 0, Point(c.x, 10));
        std::vector<Message> expected = {
            {WM_LBUTTONDOWN, kSent},
            Look(kChanged),  // pressed, and no drag
            {WM_LBUTTONUP, kSent},
            {WM_SYSCOMMAND, kSent | kWParam, c.command},
        };
        if (c.command == SC_CLOSE) expected.insert(expected.end(), {{WM_CLOSE, kSent}, {WM_NCDESTROY, kSent}});
        EXPECT_SEQUENCE(log, expected);
    }
}

TEST_F(CaptionSequence, HoverFadeTicksEightTimesEachWayThenTheTimerIsKilled) {
    HWND window = Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 294, 186);
    const int closeX = 262, y = 6;  // in the close button's glow, clear of its glyph
    const COLORREF normal = *PictureAt(window, closeX, y);
    Log log;
    log.Watch(window, "window");
    log.Only({{WM_MOUSEHOVER}, {WM_MOUSEMOVE}, {WM_MOUSELEAVE}, {WM_TIMER}});
    // The glow is red: its red channel is the look.
    log.SetProbe([&]() -> std::optional<int> {
        const auto pixel = PictureAt(window, closeX, y);
        return pixel ? std::optional<int>(GetRValue(*pixel)) : std::nullopt;
    });
    const Message tick{WM_TIMER, kPosted | kWParam, reinterpret_cast<WPARAM>(window)};

    // Pointer in (hover first, so no leave tracking starts on a window the
    // real pointer is not over): eight ticks fade in, later ticks leave the
    // picture alone while the pointer stays.
    SendMessageA(window, WM_MOUSEHOVER, 0, Point(closeX, 10));
    SendMessageA(window, WM_MOUSEMOVE, 0, Point(closeX, 10));
    ASSERT_TRUE(log.PumpUntil(WM_TIMER, 10, 5000)) << "the fade timer ticks";
    std::vector<Message> fadeIn = {{WM_MOUSEHOVER, kSent}, {WM_MOUSEMOVE, kSent}};
    for (int step = 1; step <= 8; ++step) fadeIn.insert(fadeIn.end(), {tick, Look()});
    Message idle = tick;
    idle.flags |= kRepeat;
    fadeIn.push_back(idle);
    EXPECT_SEQUENCE(log, fadeIn);
    std::vector<int> looks = log.Looks();
    ASSERT_FALSE(looks.empty());
    EXPECT_GT(looks.front(), GetRValue(normal));
    EXPECT_EQ(std::adjacent_find(looks.begin(), looks.end(), std::greater_equal<int>()), looks.end()) << "rising red";

    // Pointer out: eight ticks fade out, back to the normal picture, then
    // no tick comes any more.
    log.Clear();
    SendMessageA(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(log.PumpUntil(WM_TIMER, 8, 5000));
    log.Pump(200);  // ten more intervals
    std::vector<Message> fadeOut = {{WM_MOUSELEAVE, kSent}};
    for (int step = 1; step <= 8; ++step) fadeOut.insert(fadeOut.end(), {tick, Look()});
    EXPECT_SEQUENCE(log, fadeOut);
    looks = log.Looks();
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(std::adjacent_find(looks.begin(), looks.end(), std::less_equal<int>()), looks.end()) << "falling red";
    EXPECT_NEAR(looks.back(), GetRValue(normal), 3) << "the normal picture again";
}

TEST_F(CaptionSequence, APressThatStartsADragOrResizeLoopStillPressesItsOwnButton) {
    // 300 x 200, close button only: it spans 261 < x < 301 and 1 < y < 19. At
    // y = 2 a press is on the button but not one the caption keeps for its
    // buttons, so it drags or resizes first; the button is pressed after the
    // loop returns.
    struct Case {
        int resizable, x;
        UINT loop;
        WPARAM loopWParam;
    };
    const Case cases[] = {
        {0, 270, WM_NCLBUTTONDOWN, HTCAPTION},
        {1, 270, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP},
        {1, 292, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOPRIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resizable " << c.resizable << ", x " << c.x);
        // Skinned before the pressed window, so closing it renumbers that one.
        HWND other = Skinned(WS_POPUP | WS_SYSMENU, 0, 120, 120);
        HWND window = Skinned(WS_POPUP | WS_SYSMENU, c.resizable, 300, 200, LoopClosingAnotherWindow);
        closedInLoop = other;
        const std::int32_t before = FindSkinnedWindow(window);
        Log log;
        log.Watch(window, "window");
        log.Watch(other, "other");
        log.Only({{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_NCLBUTTONDOWN}, {WM_SYSCOMMAND}, {WM_NCDESTROY}});
        log.SetProbe(ChangeProbe(window, c.x, 4, *PictureAt(window, c.x, 4)));

        // The system's loop takes the button's release itself, so the
        // press is all there is.
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(c.x, 2));
        EXPECT_EQ(FindSkinnedWindow(window), before - 1) << "the loop renumbered the window";
        EXPECT_SEQUENCE(log, (std::vector<Message>{
                                 {WM_LBUTTONDOWN, kSent, 0, 0, window},
                                 {c.loop, kSent | kWParam, c.loopWParam, 0, window},
                                 {WM_NCDESTROY, kSent, 0, 0, other},  // inside the loop
                                 Look(kChanged),                      // its own button pressed after it
                             }));
    }
}
