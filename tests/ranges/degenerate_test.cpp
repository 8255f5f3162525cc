// Controls with degenerate ranges, positions or sizes still paint.
#include <string>

#include "tests/ranges/range_fixture.h"

using namespace range_test;
using skin_test::Point;

namespace {

// The enum values double as indices into the class-name array further down, so their order must
// match it: trackbar, then progress bar, then up-down.
enum Family { kTrackbar, kProgress, kUpDown };

// A control to create at a given style and size, and the messages that make its range or position
// degenerate once the skin is attached.
struct Case {
    const char* what;
    Family family;
    DWORD style;
    int w, h;
    void (*setUp)(HWND);
    bool noBar;  // a progress bar that must show no bar
};

// The set-up for cases whose only oddity is the size they are created with.
void NoChange(HWND) {}

}  // namespace

using DegenerateInput = RangeWindow;

TEST_F(DegenerateInput, EveryControlPaintsWithoutFailing) {
    const Case cases[] = {
        {"trackbar with no span", kTrackbar, 0, 200, 30,
         [](HWND h) {
             SendMessageA(h, TBM_SETRANGEMIN, FALSE, 5);
             SendMessageA(h, TBM_SETRANGEMAX, TRUE, 5);
         }},
        {"selection trackbar with no span and a reversed selection", kTrackbar, TBS_ENABLESELRANGE, 200, 30,
         [](HWND h) {
             SendMessageA(h, TBM_SETRANGE, TRUE, MAKELPARAM(5, 5));
             SendMessageA(h, TBM_SETSELSTART, FALSE, 9);
             SendMessageA(h, TBM_SETSELEND, TRUE, 2);
         }},
        {"trackbar with negative positions", kTrackbar, TBS_ENABLESELRANGE, 200, 30,
         [](HWND h) {
             SendMessageA(h, TBM_SETRANGEMIN, FALSE, -100);
             SendMessageA(h, TBM_SETRANGEMAX, TRUE, -10);
             SendMessageA(h, TBM_SETSEL, TRUE, MAKELPARAM(-80, -20));
             SendMessageA(h, TBM_SETPOS, TRUE, -50);
         }},
        {"trackbar whose thumb is wider than its channel", kTrackbar, 0, 12, 30, NoChange},
        {"trackbar 1 x 1", kTrackbar, 0, 1, 1, NoChange},
        {"trackbar 1 pixel high", kTrackbar, 0, 200, 1, NoChange},
        {"vertical trackbar 1 pixel wide", kTrackbar, TBS_VERT, 1, 200, NoChange},
        {"progress bar with no span", kProgress, 0, 100, 20,
         [](HWND h) {
             SendMessageA(h, PBM_SETRANGE32, 7, 7);
             SendMessageA(h, PBM_SETPOS, 7, 0);
         },
         true},
        {"vertical progress bar with no span", kProgress, PBS_VERTICAL, 20, 100,
         [](HWND h) { SendMessageA(h, PBM_SETRANGE32, 0, 0); }, true},
        {"progress bar with negative positions", kProgress, 0, 100, 20,
         [](HWND h) {
             SendMessageA(h, PBM_SETRANGE32, -50, -10);
             SendMessageA(h, PBM_SETPOS, static_cast<WPARAM>(-50), 0);
         },
         true},
        {"progress bar 1 x 1", kProgress, 0, 1, 1, [](HWND h) { SendMessageA(h, PBM_SETPOS, 50, 0); }},
        {"vertical progress bar 1 pixel wide", kProgress, PBS_VERTICAL, 1, 50,
         [](HWND h) { SendMessageA(h, PBM_SETPOS, 50, 0); }},
        {"progress bar 2 pixels high", kProgress, 0, 100, 2, [](HWND h) { SendMessageA(h, PBM_SETPOS, 1, 0); }},
        {"up-down 1 x 1", kUpDown, 0, 1, 1, NoChange},
        {"up-down 1 pixel wide", kUpDown, 0, 1, 40, NoChange},
        {"horizontal up-down 1 pixel high", kUpDown, UDS_HORZ, 40, 1, NoChange},
    };
    // Indexed by Family, so kTrackbar picks the trackbar class, kProgress the progress class and
    // kUpDown the up-down class.
    const char* classes[] = {TRACKBAR_CLASSA, PROGRESS_CLASSA, UPDOWN_CLASSA};
    std::vector<HWND> controls;
    int y = 5;
    for (const Case& c : cases) {
        // Centres controls up to 200 wide around x = 210: a 200-wide trackbar starts at 110, a
        // 12-wide one at 204, and a 1-wide one at 210.
        controls.push_back(Add(classes[c.family], c.style, 210 - (c.w > 200 ? 0 : c.w / 2), y, c.w, c.h));
        // Tall controls advance y by only 4 + 2, so they overlap the rows below them; a 200 x 30
        // trackbar advances 32 and a 1 x 200 one advances 6. Past 300, y wraps back to 5 to stay
        // inside the 320-high window.
        y += (c.h > 40 ? 4 : c.h) + 2;
        if (y > 300) y = 5;
    }
    // Every control exists before the skin is attached, so each one gets a record, and the set-up
    // messages arrive as changes to controls that are already skinned.
    AttachSkin();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Case& c = cases[i];
        HWND control = controls[i];
        // Runs only now, after the records exist, so the skin sees the degenerate values as
        // changes.
        c.setUp(control);
        // Pump lets any painting triggered by the set-up finish before the marker goes down;
        // otherwise it could overwrite the marker.
        skin_test::Pump();
        // The marker makes the first check meaningful: anything other than magenta at (0, 0) was
        // put there by the painter called next.
        FillMarker(control);
        switch (c.family) {
        case kTrackbar:
            // Besides painting, the mouse move and leave drive the trackbar's hover drawing at the
            // same degenerate size.
            PaintTrackbar(RecordOf(&SkinnedWindow::Trackbars, control));
            SendMessageA(control, WM_MOUSEMOVE, 0, Point(0, 0));
            SendMessageA(control, WM_MOUSELEAVE, 0, 0);
            break;
        case kProgress:
            PaintProgressBar(RecordOf(&SkinnedWindow::ProgressBars, control));
            break;
        case kUpDown:
            // The up-down painter is called directly, with 1, 1 and the packed point (0, 0) as its
            // further arguments.
            PaintUpDown(RecordOf(&SkinnedWindow::UpDowns, control), 1, 1, static_cast<std::int32_t>(Point(0, 0)));
            SendMessageA(control, WM_MOUSEMOVE, 0, Point(0, 0));
            SendMessageA(control, WM_MOUSELEAVE, 0, 0);
            break;
        }
        // Proves the painter reached the control's top-left pixel, even at 1 x 1.
        EXPECT_NE(WindowPixel(control, 0, 0), kMarker) << c.what << ": painted";
        // In these cases the position is at or before the low end, or the range has no span, so
        // the bar's length is 0; for example, -50 in -50..-10 covers nothing. Any theme-coloured
        // pixel anywhere in the control would therefore be a bar.
        if (c.noBar) {
            const SIZE s = WindowSize(control);
            int themed = 0;
            for (int py = 0; py < s.cy; ++py)
                for (int px = 0; px < s.cx; ++px) themed += IsThemed(WindowPixel(control, px, py));
            EXPECT_EQ(themed, 0) << c.what << ": the trough only";
        }
    }
}
