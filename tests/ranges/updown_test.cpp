// Up-down controls: which half lights up and when the skin repaints, the
// halves of odd sizes, and the control's own clicking and buddy behaviour.
#include <string>
#include <vector>

#include "tests/ranges/range_fixture.h"

using namespace range_test;
using skin_test::Point;

namespace {

// Adds to the range fixture what up-down tests need: creating the control, reading eight sample
// pixels from it, and drawing a chosen hot and pressed state straight through the painter so a
// test can compare later screens with it.
class UpDownWindow : public RangeWindow {
protected:
    HWND AddUpDown(DWORD style, int x, int y, int w, int h) { return Add(UPDOWN_CLASSA, style, x, y, w, h); }

    // Sample points of both halves (the first half's, then the second's),
    // clear of the glyphs.
    static std::vector<POINT> Samples(HWND upDown) {
        const SIZE s = WindowSize(upDown);
        const bool horizontal = GetWindowLongA(upDown, GWL_STYLE) & UDS_HORZ;
        std::vector<POINT> points;
        for (int half = 0; half < 2; ++half) {
            // The second half starts at the truncated half size: a horizontal 40 x 20 control has
            // halves at x 0 and x 20, and a vertical one is split on its height instead.
            const int ox = horizontal ? half * (s.cx / 2) : 0, oy = horizontal ? 0 : half * (s.cy / 2);
            const int pw = horizontal ? s.cx / 2 : s.cx, ph = horizontal ? s.cy : s.cy / 2;
            // Midpoints of the half's four edges, one pixel in from the left and top and two from
            // the right and bottom; for the second half of a vertical 20 x 40 control these become
            // (1, 30), (18, 30), (10, 21) and (10, 38).
            for (POINT p : {POINT{1, ph / 2}, POINT{pw - 2, ph / 2}, POINT{pw / 2, 1}, POINT{pw / 2, ph - 2}})
                points.push_back(POINT{ox + p.x, oy + p.y});
        }
        // Eight points in all; HalfRedness depends on the first four belonging to half 0 and the
        // next four to half 1.
        return points;
    }
    static std::vector<COLORREF> Shown(HWND upDown) {
        std::vector<COLORREF> colours;
        // Reads what is on the window now, so the result depends on whichever paint ran last.
        for (POINT p : Samples(upDown)) colours.push_back(WindowPixel(upDown, p.x, p.y));
        return colours;
    }
    // What the painter shows in a given look, for comparison.
    std::vector<COLORREF> Look(HWND upDown, int hot, int pressed, LPARAM point) {
        // Paints over the control itself, replacing whatever it showed, so tests draw their
        // reference looks before sending messages and compare later screens with the saved
        // samples.
        PaintUpDown(RecordOf(&SkinnedWindow::UpDowns, upDown), hot, pressed, static_cast<std::int32_t>(point));
        return Shown(upDown);
    }
    static bool Same(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        // Each sample may differ by up to 3; the length check after the loop makes lists of
        // different sizes unequal.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!skin_test::Near(a[i], b[i], 3)) return false;
        return a.size() == b.size();
    }
    // Sum of the redness of one half's samples.
    static int HalfRedness(const std::vector<COLORREF>& look, int half) {
        int sum = 0;
        // Half 1 reads entries 4 to 7.
        for (int i = 0; i < 4; ++i) sum += Redness(look[half * 4 + i]);
        return sum;
    }
};

}  // namespace

// AttachSkin records each up-down's orientation from UDS_HORZ, and no half starts hot.
TEST_F(UpDownWindow, SetUpRecordsTheOrientation) {
    HWND vertical = AddUpDown(0, 20, 20, 20, 40);
    HWND horizontal = AddUpDown(UDS_HORZ, 80, 20, 40, 20);
    AttachSkin();
    EXPECT_EQ(Window().UpDowns[Position(vertical)].horizontal, 0);
    EXPECT_EQ(Window().UpDowns[Position(horizontal)].horizontal, 1);
    EXPECT_EQ(Window().UpDowns[Position(horizontal)].hot, 0);
}

TEST_F(UpDownWindow, HalfUnderThePointerLightsUpAndCrossingRepaintsAtOnce) {
    HWND vertical = AddUpDown(0, 20, 20, 20, 40);
    HWND horizontal = AddUpDown(UDS_HORZ, 80, 20, 40, 20);
    AttachSkin();
    struct Case {
        HWND upDown;
        LPARAM first, second;  // a point in each half
    };
    // The vertical 20 x 40 control splits at y 20 and the horizontal 40 x 20 one at x 20, so each
    // pair puts one point in each half.
    for (const Case& c : {Case{vertical, Point(10, 5), Point(10, 30)}, Case{horizontal, Point(5, 10), Point(30, 10)}}) {
        // Reference looks use hot 0 for nothing lit and hot 1 for the half under the given point.
        const auto none = Look(c.upDown, 0, 0, c.first);
        const auto firstLit = Look(c.upDown, 1, 0, c.first);
        const auto secondLit = Look(c.upDown, 1, 0, c.second);
        // Over a half's four samples, lighting must raise the summed redness by more than 40, or
        // the comparisons below could not tell the looks apart.
        ASSERT_GT(HalfRedness(firstLit, 0), HalfRedness(none, 0) + 40) << "the lit half takes the theme colour";
        ASSERT_GT(HalfRedness(secondLit, 1), HalfRedness(none, 1) + 40);

        // Sent directly, so the skin must paint while handling the message for the next check to
        // see it.
        SendMessageA(c.upDown, WM_MOUSEMOVE, 0, c.first);
        EXPECT_TRUE(Same(Shown(c.upDown), firstLit));
        SendMessageA(c.upDown, WM_MOUSEMOVE, 0, c.second);
        EXPECT_TRUE(Same(Shown(c.upDown), secondLit)) << "crossing to the other half repaints without a loop";
        EXPECT_EQ(Window().UpDowns[Position(c.upDown)].hotHalf, 1);
        EXPECT_EQ(Window().hotFamily, 8);
        // The control's own repaint keeps the half the pointer is over.
        RedrawWindow(c.upDown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(Same(Shown(c.upDown), secondLit));

        SendMessageA(c.upDown, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(Same(Shown(c.upDown), none)) << "leaving darkens both halves";
        EXPECT_EQ(Window().hotIndex, 0);
    }
}

TEST_F(UpDownWindow, PressWithoutAMoveWaitsForTheControlsOwnRepaint) {
    HWND upDown = AddUpDown(0, 20, 20, 20, 40);
    AttachSkin();
    // (10, 5) lies in the top half of the 20 x 40 control.
    const LPARAM top = Point(10, 5);
    const auto pressedLook = Look(upDown, 1, 1, top);
    const auto hotLook = Look(upDown, 1, 0, top);
    // The pressed and hot looks must differ, or the checks below prove nothing.
    ASSERT_FALSE(Same(pressedLook, hotLook));

    SendMessageA(upDown, WM_MOUSEMOVE, 0, top);
    // The marker shows whether anything paints during the press; (1, 10) is the top half's first
    // sample point.
    FillMarker(upDown);
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, top);
    EXPECT_EQ(Window().UpDowns[Position(upDown)].pressed, 1);
    EXPECT_EQ(WindowPixel(upDown, 1, 10), kMarker) << "the press itself paints nothing";
    // UpdateWindow delivers the paint the control asked for after the press.
    UpdateWindow(upDown);
    EXPECT_TRUE(Same(Shown(upDown), pressedLook)) << "the control's repaint shows the pressed half";

    // After the release the pointer is still over the top half, so the look returns to hot, not to
    // plain.
    SendMessageA(upDown, WM_LBUTTONUP, 0, top);
    UpdateWindow(upDown);
    EXPECT_EQ(Window().UpDowns[Position(upDown)].pressed, 0);
    EXPECT_TRUE(Same(Shown(upDown), hotLook));
}

TEST_F(UpDownWindow, OddSizesGiveEachHalfTheTruncatedHalf) {
    struct Case {
        DWORD style;
        int w, h;
        LPARAM lastOfFirst, firstOfSecond;
        POINT glyphPixel, besideGlyph;  // a pixel of the second half's glyph, and one just before it
    };
    // For width 21, x 10 still belongs to the first half and x 11 to the second; for height 23, y
    // 11 to the first and y 12 to the second.
    const Case cases[] = {
        // Halves of 10: the right glyph (4 x 7) starts at 10 + 3, rows 2..8.
        {UDS_HORZ, 21, 12, Point(10, 6), Point(11, 6), {13, 5}, {12, 5}},
        // Halves of 11: the down glyph (7 x 4) starts at row 11 + 3, columns 3..9.
        {0, 14, 23, Point(7, 11), Point(7, 12), {6, 14}, {6, 13}},
    };
    std::vector<HWND> upDowns;
    // Each control is placed 60 pixels right of the one before, so none overlap.
    for (const Case& c : cases) upDowns.push_back(AddUpDown(c.style, 20 + 60 * int(upDowns.size()), 20, c.w, c.h));
    AttachSkin();
    for (std::size_t i = 0; i < upDowns.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(UpDownHalfAt(RecordOf(&SkinnedWindow::UpDowns, upDowns[i]), static_cast<std::int32_t>(c.lastOfFirst)), 0) << i;
        EXPECT_EQ(UpDownHalfAt(RecordOf(&SkinnedWindow::UpDowns, upDowns[i]), static_cast<std::int32_t>(c.firstOfSecond)), 1) << i;
        // Painted with nothing hot, so the dark pixels are the glyphs'.
        PaintUpDown(RecordOf(&SkinnedWindow::UpDowns, upDowns[i]), 0);
        // The glyph pixel must be dark and the one just before it light, which pins the glyph's
        // first column or row to the position in the case.
        EXPECT_LT(skin_test::Brightness(WindowPixel(upDowns[i], c.glyphPixel.x, c.glyphPixel.y)), 150) << i;
        EXPECT_GT(skin_test::Brightness(WindowPixel(upDowns[i], c.besideGlyph.x, c.besideGlyph.y)), 300) << i;
    }
}

TEST_F(UpDownWindow, ClicksAutoRepeatAndBuddyKeysStillWork) {
    HWND edit = Add("EDIT", WS_BORDER, 20, 20, 60, 22);
    // UDS_SETBUDDYINT makes the control write its position as text into the buddy, UDS_ALIGNRIGHT
    // places it against the buddy's right edge, and UDS_ARROWKEYS lets the buddy's arrow keys
    // change the position.
    HWND upDown = AddUpDown(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 16, 22);
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    // Range 0 to 1000 with position 5, so single steps either way stay inside it.
    SendMessageA(upDown, UDM_SETRANGE32, 0, 1000);
    SendMessageA(upDown, UDM_SETPOS32, 0, 5);
    AttachSkin();
    auto buddyNumber = [&] {
        char text[32] = {};
        GetWindowTextA(edit, text, sizeof text);
        return std::atoi(text);
    };
    ASSERT_EQ(buddyNumber(), 5);
    const SIZE s = WindowSize(upDown);
    // Both points are horizontally centred, three pixels in from the top and bottom edges.
    const LPARAM up = Point(s.cx / 2, 3), down = Point(s.cx / 2, s.cy - 3);

    // The move comes first so the skin knows the hot half before the press.
    SendMessageA(upDown, WM_MOUSEMOVE, 0, up);
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, up);
    SendMessageA(upDown, WM_LBUTTONUP, 0, up);
    EXPECT_EQ(buddyNumber(), 6) << "a click on the upper half counts up by one";

    // A click on the lower half counts back down to 5.
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, down);
    SendMessageA(upDown, WM_LBUTTONUP, 0, down);
    EXPECT_EQ(buddyNumber(), 5);

    // Holding the button repeats while the pointer stays on the arrow (the
    // control follows the real pointer while it holds the capture).
    POINT onUp{s.cx / 2, 3};
    // SetCursorPos takes screen coordinates.
    ClientToScreen(upDown, &onUp);
    SetCursorPos(onUp.x, onUp.y);
    skin_test::Pump();
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, up);
    const DWORD start = GetTickCount();
    // Pumping for 1.5 s lets the control's timer repeat the step; the unsigned subtraction stays
    // correct if the tick count wraps.
    while (GetTickCount() - start < 1500) {
        skin_test::Pump();
        Sleep(20);
    }
    SendMessageA(upDown, WM_LBUTTONUP, 0, up);
    // The press alone gives 6, so a value above 7 needs at least two repeats.
    EXPECT_GT(buddyNumber(), 7) << "auto-repeat";
    const int held = buddyNumber();

    // Sent to the edit, which the control watches as its buddy.
    SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(edit, WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(buddyNumber(), held + 1) << "the arrow keys in the buddy";

    // Setting the position by message also rewrites the buddy's text.
    SendMessageA(upDown, UDM_SETPOS32, 0, 40);
    EXPECT_EQ(buddyNumber(), 40);
    CloseWhileInactive();
}
