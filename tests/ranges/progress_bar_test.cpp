// Progress bars: the bar's length for a position and range, and what
// reaches the screen.
#include <climits>
#include <string>

#include "tests/ranges/range_fixture.h"

using namespace range_test;

TEST(ProgressBarLength, IsTheCoveredShareOfTheRangeWithinTheControl) {
    struct Case {
        std::int32_t pos, low, high, size, expected;
    };
    const Case cases[] = {
        {0, 0, 100, 100, 0},
        {50, 0, 100, 100, 50},
        {1, 0, 3, 100, 33},               // truncated
        {5, 0, 1000, 100, 0},             // shorter than one pixel
        {100, 50, 150, 100, 50},          // measured from the low end
        {-20, -50, 50, 100, 30},          // negative positions
        {-60, -50, 50, 100, 0},           // before the range
        {150, 0, 100, 100, 100},          // past the range: never beyond the trough
        {5, 5, 5, 100, 0},                // no span
        {7, 10, 0, 100, 0},               // a range the wrong way round
        {50, 0, 100, 0, 0},               // no pixels
        {INT_MAX, INT_MIN, INT_MAX, 300, 300},
        {0, INT_MIN, INT_MAX, 300, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressBarLength(c.pos, c.low, c.high, c.size), c.expected)
            << c.pos << " in " << c.low << ".." << c.high << " over " << c.size;
}

namespace {

class ProgressWindow : public RangeWindow {
protected:
    void SetUp() override {
        RangeWindow::SetUp();
        horizontal_ = Add(PROGRESS_CLASSA, 0, 20, 20, 100, 20);
        vertical_ = Add(PROGRESS_CLASSA, PBS_VERTICAL, 200, 20, 20, 100);
        AttachSkin();
    }
    // The last pixel of the bar, counted from where it grows: -1 when no
    // pixel of the control is theme-coloured.
    int BarEnd(HWND bar) {
        const bool vertical = bar == vertical_;
        const SIZE size = WindowSize(bar);
        const int length = vertical ? size.cy : size.cx;
        int end = -1;
        for (int i = 0; i < length; ++i) {
            const COLORREF c = vertical ? WindowPixel(bar, size.cx / 2, size.cy - 1 - i) : WindowPixel(bar, i, size.cy / 2);
            if (IsThemed(c)) end = i;
        }
        return end;
    }
    HWND horizontal_ = nullptr;
    HWND vertical_ = nullptr;
};

}  // namespace

TEST_F(ProgressWindow, SetUpRecordsTheOrientation) {
    EXPECT_EQ(Window().ProgressBars[Position(horizontal_)].vertical, 0);
    EXPECT_EQ(Window().ProgressBars[Position(vertical_)].vertical, 1);
    EXPECT_EQ(GetIntProp(vertical_, kPropWindowPosition), position_);
}

TEST_F(ProgressWindow, BarCoversTheShareOfTheRangeFromItsStart) {
    struct Case {
        bool vertical;
        int low, high, pos;
        int length;  // 0: the trough only
    };
    const Case cases[] = {
        {false, 0, 100, 0, 0},   {false, 0, 1000, 5, 0},  {false, 0, 100, 60, 60},
        {false, 50, 150, 100, 50}, {false, 5, 5, 5, 0},   {false, -50, 50, -20, 30},
        {true, 0, 100, 25, 25},  {true, 0, 100, 0, 0},    {true, 100, 300, 250, 75},
    };
    for (const Case& c : cases) {
        HWND bar = c.vertical ? vertical_ : horizontal_;
        SendMessageA(bar, PBM_SETRANGE32, c.low, c.high);
        SendMessageA(bar, PBM_SETPOS, c.pos, 0);
        ASSERT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.pos);
        PaintProgressBar(RecordOf(&SkinnedWindow::ProgressBars, bar));
        const std::string what = std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.pos) +
                                 " in " + std::to_string(c.low) + ".." + std::to_string(c.high);
        // The bar's outline ends two pixels before its length.
        if (c.length == 0)
            EXPECT_EQ(BarEnd(bar), -1) << what << ": the trough only";
        else
            EXPECT_NEAR(BarEnd(bar), c.length - 2, 1) << what;
        // The trough is there in every case: a corner stays background, the
        // middle of the far end is glazed.
        EXPECT_TRUE(IsBackground(WindowPixel(bar, 0, 0))) << what;
        const SIZE s = WindowSize(bar);
        const COLORREF farEnd = c.vertical ? WindowPixel(bar, s.cx / 2, 3) : WindowPixel(bar, s.cx - 4, s.cy / 2);
        if (c.length < 90) EXPECT_FALSE(IsBackground(farEnd)) << what;
    }
}

TEST_F(ProgressWindow, PictureFollowsTheProgramsChanges) {
    SendMessageA(horizontal_, PBM_SETRANGE32, 0, 100);
    SendMessageA(horizontal_, PBM_SETSTEP, 10, 0);
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int length;
    };
    const Case cases[] = {
        {"set", PBM_SETPOS, 30, 0, 30},
        {"step", PBM_STEPIT, 0, 0, 40},
        {"delta", PBM_DELTAPOS, 25, 0, 65},
        {"range", PBM_SETRANGE32, 0, 130, 50},
    };
    for (const Case& c : cases) {
        SendMessageA(horizontal_, c.message, c.wParam, c.lParam);
        skin_test::Pump();
        EXPECT_NEAR(BarEnd(horizontal_), c.length - 2, 1) << c.what;
    }
}
