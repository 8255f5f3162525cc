// Trackbars on a skinned window, judged by the pixels of the composed result
// and by the messages the skin sends the control.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ranges/range_fixture.h"

using namespace range_test;
using skin_test::Point;

namespace {

// Where the skin draws, measured from the control's own geometry.
struct Geometry {
    // Set from the TBS_VERT style bit, and decides how At maps coordinates.
    bool vertical = false;
    int along0 = 0;     // channel start along the bar
    int across0 = 0;    // channel start across it
    // The groove is 4 pixels thick and centred across the channel; see Measure.
    int groove = 0;     // the groove's first pixel across the bar
    int thumbLead = 0;  // the thumb's leading edge along the bar

    // Maps (along, across) to window (x, y), so one test body checks both orientations.
    COLORREF At(HWND control, int along, int across) const {
        return vertical ? WindowPixel(control, across, along) : WindowPixel(control, along, across);
    }
};

// Reads the channel and thumb rectangles from the control itself, so the expected pixels follow
// the common-controls layout rather than fixed numbers.
Geometry Measure(HWND trackbar) {
    Geometry g;
    g.vertical = (GetWindowLongA(trackbar, GWL_STYLE) & TBS_VERT) != 0;
    RECT c{}, t{};
    SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&c));
    SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
    // Windows hands a vertical channel back as if the bar were horizontal;
    // Wine returns it as drawn. Its long side runs along the bar either way.
    const bool asDrawn = g.vertical && (c.bottom - c.top) > (c.right - c.left);
    // For example, a vertical channel reported as left 8, top 10, right 12, bottom 190 is taller
    // than it is wide, so it is taken as drawn: along0 = 10 and across0 = 8.
    g.along0 = asDrawn ? c.top : c.left;
    g.across0 = asDrawn ? c.left : c.top;
    const int across1 = asDrawn ? c.right : c.bottom;
    // Centres a 4-pixel groove in the channel: across 10..20 gives 10 + (10 - 4) / 2 = 13.
    g.groove = g.across0 + (across1 - g.across0 - 4) / 2;
    // The thumb rectangle is taken as drawn: top for a vertical bar, left for a horizontal one.
    g.thumbLead = g.vertical ? t.top : t.left;
    return g;
}

// The last pixel of the theme-coloured run that starts at the channel's
// start on the value line; -1 when there is none.
int ValueLineEnd(HWND trackbar, const Geometry& g, int across) {
    // Stops at the first pixel that is not theme-coloured, so a gap ends the run. Returns -1 when
    // even the pixel at along0 is not themed.
    const SIZE size = WindowSize(trackbar);
    const int length = g.vertical ? size.cy : size.cx;
    int end = -1;
    for (int a = g.along0; a < length && IsThemed(g.At(trackbar, a, across)); ++a) end = a;
    return end;
}

// A function-local static, because the hook callback has no context argument of its own to carry
// the list.
std::vector<std::pair<HWND, UINT>>& Sent() {
    static std::vector<std::pair<HWND, UINT>> sent;
    return sent;
}
// A WH_CALLWNDPROC hook sees each message sent to a window of the hooked thread before it is
// handled. Only HC_ACTION calls are recorded, and every call is passed on down the chain.
LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION) Sent().emplace_back(m->hwnd, m->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The parent saw WM_HSCROLL with this notification code.
bool SawScroll(HWND parent, UINT code) {
    // Only WM_HSCROLL is looked for, which fits the horizontal trackbar these callers use.
    for (const skin_test::SeenMessage& m : skin_test::Seen())
        if (m.window == parent && m.message == WM_HSCROLL && LOWORD(m.wParam) == code) return true;
    return false;
}

class TrackbarWindow : public RangeWindow {
protected:
    // Every trackbar is 200 x 30, or 30 x 200 when vertical, with range 0..100, and the expected
    // numbers below assume this; End, for example, gives 100.
    HWND AddTrackbar(DWORD style, int x = 20, int y = 20) {
        const bool vertical = style & TBS_VERT;
        HWND trackbar = Add(TRACKBAR_CLASSA, style, x, y, vertical ? 30 : 200, vertical ? 200 : 30);
        SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
        return trackbar;
    }
    // Calls the painter directly on the control's record, without going through the message loop.
    void Paint(HWND trackbar) { PaintTrackbar(RecordOf(&SkinnedWindow::Trackbars, trackbar)); }
};

}  // namespace

// The expected tickPlacement is 1 for a plain horizontal bar, 0 for TBS_LEFT, 2 for TBS_BOTH and 3
// for TBS_NOTICKS, even when TOP and BOTH are also set.
TEST_F(TrackbarWindow, SetUpFillsTheRecordFromTheStyle) {
    struct Case {
        DWORD style;
        std::int32_t vertical, tickPlacement, selectionRange;
    };
    const Case cases[] = {
        {TBS_HORZ, 0, 1, 0},
        {TBS_VERT | TBS_LEFT, 1, 0, 0},
        {TBS_BOTH | TBS_ENABLESELRANGE, 0, 2, 1},
        {TBS_NOTICKS | TBS_TOP | TBS_BOTH, 0, 3, 0},
    };
    std::vector<HWND> trackbars;
    // Spaced 40 pixels apart so the 30-pixel-high bars do not overlap.
    for (int i = 0; i < 4; ++i) trackbars.push_back(AddTrackbar(cases[i].style, 20, 20 + 40 * i));
    // Attaching after creation makes the records reflect the styles set at that moment.
    AttachSkin();
    for (int i = 0; i < 4; ++i) {
        const TrackbarRecord& r = Window().Trackbars[Position(trackbars[i])];
        EXPECT_EQ(r.hwnd, trackbars[i]);
        EXPECT_EQ(r.vertical, cases[i].vertical) << i;
        EXPECT_EQ(r.tickPlacement, cases[i].tickPlacement) << i;
        EXPECT_EQ(r.selectionRange, cases[i].selectionRange) << i;
        EXPECT_EQ(r.hot, 0);
        // Each control also carries the window-position property, and it must equal the fixture's
        // position_.
        EXPECT_EQ(GetIntProp(trackbars[i], kPropWindowPosition), position_);
    }
}

TEST_F(TrackbarWindow, FrameSettingSwitchesTheGlassyFrameOnly) {
    HWND trackbar = AddTrackbar(TBS_NOTICKS);
    AttachSkin();
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
    for (std::int32_t frame : {0, 1}) {
        // A global the painter reads on every paint, so it must be set before each Paint.
        TrackbarFrame = frame;
        Paint(trackbar);
        const Geometry g = Measure(trackbar);
        // A row near the top, clear of groove, lines and thumb.
        int plain = 0;
        // Row 2 lies above the groove, lines and thumb of a 30-high bar; all 200 pixels stay
        // background without the frame, and none do with it.
        for (int x = 0; x < 200; ++x) plain += IsBackground(WindowPixel(trackbar, x, 2));
        if (frame == 0)
            EXPECT_EQ(plain, 200) << "nothing but the window background away from the groove";
        else
            EXPECT_EQ(plain, 0) << "the frame's white glaze covers the top row";
        // Two pixels deeper across the bar, at groove + 3 (inside the groove) against groove + 5
        // (past it), the groove must be more than 10 darker.
        EXPECT_LT(skin_test::Brightness(g.At(trackbar, 150, g.groove + 3)),
                  skin_test::Brightness(g.At(trackbar, 150, g.groove + 5)) - 10)
            << "the groove darkens what is behind it";
        // At position 50, the value line runs from the channel's start to the thumb, so 20 pixels
        // in lies on it.
        EXPECT_TRUE(IsThemed(g.At(trackbar, g.along0 + 20, g.across0 + 1))) << "value line";
        // The dot is white just inside the groove, two pixels past the thumb's leading edge.
        EXPECT_TRUE(IsWhitish(g.At(trackbar, g.thumbLead + 2, g.groove + 1))) << "the dot";
    }
}

TEST_F(TrackbarWindow, AtTheMaximumTheLineIsLongerAndTheDotFurtherAlong) {
    HWND horizontal = AddTrackbar(TBS_NOTICKS);
    HWND vertical = AddTrackbar(TBS_NOTICKS | TBS_VERT, 300, 20);
    // With the frame off, only the line and the dot differ from the background.
    TrackbarFrame = 0;
    AttachSkin();
    struct Case {
        HWND trackbar;
        int pos;
        int extraLine, dotShift;
    };
    const Case cases[] = {
        {horizontal, 50, 0, 0}, {horizontal, 100, 10, 8}, {vertical, 50, 0, 0}, {vertical, 100, 10, 8}};
    for (const Case& c : cases) {
        SendMessageA(c.trackbar, TBM_SETPOS, TRUE, c.pos);
        Paint(c.trackbar);
        const Geometry g = Measure(c.trackbar);
        const std::string where = std::string(g.vertical ? "vertical" : "horizontal") + " at " + std::to_string(c.pos);
        // At 50 the line ends one pixel before the thumb; at 100 it ends 9 pixels past it.
        EXPECT_EQ(ValueLineEnd(c.trackbar, g, g.across0 + 1), g.thumbLead - 1 + c.extraLine) << where;
        // The dot's middle, and where it would be in the other case.
        const int other = c.dotShift == 0 ? 8 : 0;
        EXPECT_TRUE(IsWhitish(g.At(c.trackbar, g.thumbLead + c.dotShift + 2, g.groove + 1))) << where;
        EXPECT_FALSE(IsWhitish(g.At(c.trackbar, g.thumbLead + other + 2, g.groove + 1))) << where;
    }
}

TEST_F(TrackbarWindow, HoverGrowsTheDotIntoTheBallAndLeavingShrinksIt) {
    HWND horizontal = AddTrackbar(TBS_NOTICKS);
    HWND vertical = AddTrackbar(TBS_NOTICKS | TBS_VERT, 300, 20);
    TrackbarFrame = 0;
    AttachSkin();
    for (HWND trackbar : {horizontal, vertical}) {
        SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
        Paint(trackbar);
        const Geometry g = Measure(trackbar);
        // Inside the ball, outside the dot: above the groove.
        auto ballShown = [&] { return IsWhitish(g.At(trackbar, g.thumbLead + 5, g.groove - 2)); };
        // groove - 2 lies above the groove, where only the larger ball reaches, not the dot.
        EXPECT_FALSE(ballShown());

        // Sent directly, not as real input; the fixture moved the cursor away so real input does
        // not interfere.
        SendMessageA(trackbar, WM_MOUSEMOVE, 0, Point(3, 3));
        EXPECT_TRUE(ballShown()) << "at once, without a message loop";
        EXPECT_EQ(Window().Trackbars[Position(trackbar)].hot, 1);
        EXPECT_EQ(Window().hotFamily, 2);

        SendMessageA(trackbar, WM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(ballShown());
        EXPECT_TRUE(IsWhitish(g.At(trackbar, g.thumbLead + 2, g.groove + 1))) << "the dot is back";
        // Leaving clears the window's hot control, and the record's hot flag goes with it.
        EXPECT_EQ(Window().hotIndex, 0);
    }
}

TEST_F(TrackbarWindow, TheBallSitsTowardTheTicks) {
    struct Case {
        DWORD style;
        int shift;  // relative to a trackbar without ticks
    };
    // The shift is in pixels of the ball's top, compared with the TBS_NOTICKS bar: 2 for TOP, 1
    // for BOTH and 0 for BOTTOM.
    const Case cases[] = {{TBS_NOTICKS, 0}, {TBS_TOP, 2}, {TBS_BOTH, 1}, {TBS_BOTTOM, 0}};
    std::vector<HWND> trackbars;
    for (int i = 0; i < 4; ++i) trackbars.push_back(AddTrackbar(cases[i].style, 20, 10 + 45 * i));
    TrackbarFrame = 0;
    AttachSkin();
    std::vector<int> topOverGroove;
    for (HWND trackbar : trackbars) {
        SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
        SendMessageA(trackbar, WM_MOUSEMOVE, 0, Point(3, 3));
        const Geometry g = Measure(trackbar);
        int top = 0;
        while (top < 30 && IsBackground(WindowPixel(trackbar, g.thumbLead + 5, top))) ++top;
        // Measured relative to each bar's own groove, so channels placed differently per style do
        // not matter. The scan down the column stops at the first non-background pixel (the ball's
        // top, since the frame is off), or at 30.
        topOverGroove.push_back(top - g.groove);
        SendMessageA(trackbar, WM_MOUSELEAVE, 0, 0);
    }
    // Without ticks, the ball's top lies 3 to 5 pixels above the groove.
    EXPECT_GE(topOverGroove[0], -5);
    EXPECT_LE(topOverGroove[0], -3);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(topOverGroove[i], topOverGroove[0] + cases[i].shift) << i;
}

TEST_F(TrackbarWindow, SelectionIsAskedForOnlyWhenTheStyleEnablesIt) {
    HWND plain = AddTrackbar(TBS_NOTICKS);
    HWND ranged = AddTrackbar(TBS_NOTICKS | TBS_ENABLESELRANGE, 20, 80);
    AttachSkin();
    // Every message sent to the two trackbars while they paint in each way.
    Sent().clear();
    // A thread hook on the current thread needs no module handle, and it catches the painter's own
    // SendMessage calls.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (HWND trackbar : {plain, ranged}) {
        Paint(trackbar);
        SendMessageA(trackbar, WM_MOUSEMOVE, 0, Point(3, 3));
        SendMessageA(trackbar, WM_MOUSELEAVE, 0, 0);
        // Redraws synchronously, so the skin's normal paint path is recorded as well as the direct
        // Paint and the hover messages.
        RedrawWindow(trackbar, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
    // Unhooked before the search so nothing more is appended while Sent is being read.
    UnhookWindowsHookEx(hook);
    auto asked = [](HWND trackbar, UINT message) {
        return std::find(Sent().begin(), Sent().end(), std::make_pair(trackbar, message)) != Sent().end();
    };
    struct Case {
        HWND trackbar;
        bool selection;
    };
    for (const Case& c : {Case{plain, false}, Case{ranged, true}}) {
        // Seeing TBM_GETPOS for both trackbars shows the hook works, so the missing selection
        // queries on the plain one mean something.
        EXPECT_TRUE(asked(c.trackbar, TBM_GETPOS)) << "the hook sees the painter's questions";
        EXPECT_EQ(asked(c.trackbar, TBM_GETSELSTART), c.selection);
        EXPECT_EQ(asked(c.trackbar, TBM_GETSELEND), c.selection);
    }
}

// A person sees where the selection starts and ends, also where the value
// line runs over it: a white band in the groove beside the value line, and
// dark marks standing out of the groove at both ends.
TEST_F(TrackbarWindow, SelectionShowsItsStartAndEndBesideTheValueLine) {
    HWND trackbar = AddTrackbar(TBS_NOTICKS | TBS_ENABLESELRANGE);
    TrackbarFrame = 0;
    AttachSkin();
    // A range of 0..200 replaces the fixture's 0..100, so the selection 100..150 covers the second
    // quarter of the channel.
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 200));
    SendMessageA(trackbar, TBM_SETSEL, TRUE, MAKELPARAM(100, 150));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 130);  // the value line crosses the start
    Paint(trackbar);
    const Geometry g = Measure(trackbar);
    RECT c{};
    SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&c));
    const int length = c.right - c.left;
    // Proportional within the channel: a channel starting at 10 and 180 long gives start 10 + 90 =
    // 100 and end 10 + 135 = 145.
    const int start = c.left + 100 * length / 200, end = c.left + 150 * length / 200;
    // groove + 3 is inside the groove but below the value line, which runs at groove + 1.
    auto banded = [&](int along) { return IsWhitish(g.At(trackbar, along, g.groove + 3)); };
    // A mark is dark both above the groove (groove - 2) and below it (groove + 5), standing out on
    // both sides.
    auto marked = [&](int along) {
        return skin_test::Brightness(g.At(trackbar, along, g.groove - 2)) < 150 &&
               skin_test::Brightness(g.At(trackbar, along, g.groove + 5)) < 150;
    };
    EXPECT_TRUE(banded(start + 2));
    EXPECT_TRUE(banded((start + end) / 2));
    EXPECT_TRUE(banded(end - 2));
    EXPECT_FALSE(banded(start - 5));
    EXPECT_FALSE(banded(end + 5));
    EXPECT_TRUE(marked(start));
    EXPECT_TRUE(marked(end));
    // Four pixels to either side must be unmarked, so the marks are narrow lines at the
    // selection's ends.
    EXPECT_FALSE(marked(start - 4));
    EXPECT_FALSE(marked(start + 4));
    // Position 130 lies past the selection's start, so the value line covers start + 3 at groove +
    // 1.
    EXPECT_TRUE(IsThemed(g.At(trackbar, start + 3, g.groove + 1))) << "the value line stays";
}

TEST_F(TrackbarWindow, ControlKeepsItsBehaviourAndThePictureFollows) {
    HWND trackbar = AddTrackbar(TBS_NOTICKS);
    TrackbarFrame = 0;
    AttachSkin();
    // With a page size of 10, Page Down from 1 gives 11, and Page Up returns to 1.
    SendMessageA(trackbar, TBM_SETPAGESIZE, 0, 10);
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
    skin_test::Pump();
    const Geometry start = Measure(trackbar);
    // The thumb's middle, for a drag.
    RECT t{};
    SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
    // The thumb's middle at position 50, taken before any case moves it.
    const int grabX = (t.left + t.right) / 2, grabY = (t.top + t.bottom) / 2;

    struct Case {
        const char* what;
        void (*act)(HWND, int, int);
        int expected;
        UINT notification;  // WM_HSCROLL code the parent must see; -1 none
    };
    // Cases run in order, each starting where the last left off: End gives 100, Home 0, Right 1,
    // Page Down 11, Page Up 1, the program's set 70. The drag resets to 50, then moves 40 pixels
    // right and expects only a value above 60.
    const Case cases[] = {
        {"End", [](HWND h, int, int) { SendMessageA(h, WM_KEYDOWN, VK_END, 0); }, 100, TB_BOTTOM},
        {"Home", [](HWND h, int, int) { SendMessageA(h, WM_KEYDOWN, VK_HOME, 0); }, 0, TB_TOP},
        {"Right", [](HWND h, int, int) { SendMessageA(h, WM_KEYDOWN, VK_RIGHT, 0); }, 1, TB_LINEDOWN},
        {"Page Down", [](HWND h, int, int) { SendMessageA(h, WM_KEYDOWN, VK_NEXT, 0); }, 11, TB_PAGEDOWN},
        {"Page Up", [](HWND h, int, int) { SendMessageA(h, WM_KEYDOWN, VK_PRIOR, 0); }, 1, TB_PAGEUP},
        {"program", [](HWND h, int, int) { SendMessageA(h, TBM_SETPOS, TRUE, 70); }, 70, UINT(-1)},
        {"drag",
         [](HWND h, int x, int y) {
             SendMessageA(h, TBM_SETPOS, TRUE, 50);
             SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
             SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, Point(x + 40, y));
             SendMessageA(h, WM_LBUTTONUP, 0, Point(x + 40, y));
         },
         -1, TB_THUMBTRACK},
    };
    for (const Case& c : cases) {
        // Cleared per case, so SawScroll judges only this case's notifications.
        skin_test::Seen().clear();
        c.act(trackbar, grabX, grabY);
        skin_test::Pump();
        const int pos = static_cast<int>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
        if (c.expected >= 0)
            EXPECT_EQ(pos, c.expected) << c.what;
        else
            EXPECT_GT(pos, 60) << c.what << ": the thumb follows the drag";
        if (c.notification != UINT(-1))
            EXPECT_TRUE(SawScroll(window_, c.notification)) << c.what;
        const Geometry g = Measure(trackbar);
        // The same rule as the maximum test: up to one pixel before the thumb, plus 10 at 100. At
        // 0 the thumb sits at the channel's start, the length is not positive, and no themed run
        // is expected.
        const int length = g.thumbLead - g.along0 - 1 + (pos == 100 ? 10 : 0);
        EXPECT_EQ(ValueLineEnd(trackbar, g, g.across0 + 1), length > 0 ? g.along0 + length : -1)
            << c.what << ": the value line follows";
    }
    // The last case left the thumb past 60, so it cannot be where it was at 50.
    EXPECT_NE(start.thumbLead, Measure(trackbar).thumbLead);
}

// A window that hides focus cues (WM_QUERYUISTATE with UISF_HIDEFOCUS) gets
// none either; Wine keeps no such state, so only the shown cue is seen here.
TEST_F(TrackbarWindow, FocusKeepsAVisibleCue) {
    HWND trackbar = AddTrackbar(TBS_NOTICKS);
    TrackbarFrame = 0;
    AttachSkin();
    // Clears UISF_HIDEFOCUS on the trackbar, so a focus cue is allowed.
    SendMessageA(trackbar, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    auto cueShown = [&] {
        int changed = 0;
        // With the frame off, row 2 is plain background unless the cue is drawn; more than 50
        // changed pixels between x = 10 and 189 counts as a cue.
        for (int x = 10; x < 190; ++x) changed += !IsBackground(WindowPixel(trackbar, x, 2));
        return changed > 50;
    };
    Paint(trackbar);
    EXPECT_FALSE(cueShown());
    // The window is brought to the foreground first, so SetFocus can give the trackbar focus; the
    // ASSERT confirms it did.
    SetForegroundWindow(window_);
    SetFocus(trackbar);
    skin_test::Pump();
    ASSERT_EQ(GetFocus(), trackbar);
    Paint(trackbar);
    EXPECT_TRUE(cueShown());
    // Needed because this test made the window active.
    CloseWhileInactive();
}

// A trackbar or progress bar paints its kept picture again only when
// nothing it is drawn from has changed: after every change, what it shows is
// exactly what a fresh drawing shows.
TEST_F(RangeWindow, KeptPicturesFollowEveryChangeOfTheControl) {
    HWND track = Add(TRACKBAR_CLASSA, TBS_HORZ | TBS_ENABLESELRANGE | WS_TABSTOP, 20, 20, 200, 34);
    HWND vertical = Add(TRACKBAR_CLASSA, TBS_VERT | WS_TABSTOP, 240, 20, 34, 150);
    HWND progress = Add(PROGRESS_CLASSA, 0, 20, 80, 200, 18);
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(vertical, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    AttachSkin();
    // Each entry gives a label, the control whose picture is compared, and the change to make.
    skin_test::ExpectKeptPicturesFollow({
        {"nothing", track, [] {}},
        {"position", track, [&] { SendMessageA(track, TBM_SETPOS, TRUE, 40); }},
        {"maximum reached", track, [&] { SendMessageA(track, TBM_SETPOS, TRUE, 100); }},
        {"range", track, [&] { SendMessageA(track, TBM_SETRANGEMAX, TRUE, 200); }},
        {"selection", track, [&] { SendMessageA(track, TBM_SETSEL, TRUE, MAKELPARAM(20, 90)); }},
        {"focus", track, [&] {
             // Focus alone may leave the cue hidden, so the parent is told to clear UISF_HIDEFOCUS
             // as well.
             SetForegroundWindow(window_);
             SetFocus(track);
             SendMessageA(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
         }},
        {"hover", track, [&] { SendMessageA(track, WM_MOUSEMOVE, 0, skin_test::Point(5, 5)); }},
        {"focus elsewhere", track, [&] { SetFocus(vertical); }},
        {"vertical position", vertical, [&] { SendMessageA(vertical, TBM_SETPOS, TRUE, 7); }},
        {"theme colour", track, [&] { ::Skin->SetBackground("", {}, std::nullopt, RGB(20, 200, 40), std::nullopt); }},
        {"progress", progress, [&] { SendMessageA(progress, PBM_SETPOS, 60, 0); }},
        {"progress range", progress, [&] { SendMessageA(progress, PBM_SETRANGE32, 0, 400); }},
        {"progress theme", progress, [&] { ::Skin->SetBackground("", {}, std::nullopt, RGB(20, 20, 240), std::nullopt); }},
        {"window picture", progress, [&] {
             ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
             ::Skin->PaintWindow(position_, std::nullopt);
         }},
    });
    // The focus case activated the window, so it is closed while inactive.
    CloseWhileInactive();
}
