// Edit boxes: the frame by state, the scroll bars left to the system, the
// ground with and without translucency, what invalidates the edit so no
// stale text stays on the veil, and the brushes its colour replies leave.
#include <cstdio>
#include <string>

#include "tests/controls/edit_combo_fixture.h"

using namespace edit_test;
using skin_test::Near;
using skin_test::Point;
using skin_test::Pump;

namespace {

std::string Row(HWND edit, int y, int from, int to) {
    std::string s;
    char buf[16];
    for (int x = from; x < to; ++x) {
        std::snprintf(buf, sizeof buf, "%06lX ", static_cast<unsigned long>(WindowPixel(edit, x, y)));
        s += buf;
    }
    return s;
}

}  // namespace

// The frame ring of a single-line edit with a 3-pixel border (WS_BORDER and
// a client edge), read from the screen at the left edge, halfway down.
TEST_F(EditWindow, FrameByState) {
    for (bool translucent : {false, true}) {
        SetTranslucent(translucent);
        HWND edit = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20 + (translucent ? 40 : 0), 160, 28);
        AttachSkin();
        const RECT ring = [&] {
            RECT c{};
            GetClientRect(edit, &c);
            const SIZE s = WindowSize(edit);
            return RECT{(s.cx - c.right) / 2, 0, 0, 0};
        }();
        ASSERT_GE(ring.left, 3) << "the fixture needs a 3-pixel ring";
        const COLORREF ground = Ground(translucent);
        const COLORREF neutral = Blend(0, 0x50, ground);
        const COLORREF theme = Blend(kTheme, 180, ground);
        struct State {
            const char* name;
            std::int32_t focus, hot;
            COLORREF expected[3];
        };
        const State states[] = {
            {"normal", 0, 0, {neutral, ground, ground}},
            {"focused", 1, 0, {theme, ground, ground}},
            // A 2-pixel pen on the rectangle inset by one covers columns 0 and 1.
            {"hot", 0, 1, {theme, theme, ground}},
            {"hot and focused", 1, 1, {theme, theme, ground}},
        };
        const int y = WindowSize(edit).cy / 2;
        for (const State& s : states) {
            FillWindowArea(edit, kMarker);
            PaintEditFrame(edit, s.focus, s.hot);
            for (int x = 0; x < 3; ++x)
                EXPECT_TRUE(Near(WindowPixel(edit, x, y), s.expected[x], 3))
                    << s.name << (translucent ? " on the veil" : " on white") << ", column " << x << ": "
                    << Row(edit, y, 0, 5);
        }
        DestroyWindow(window_);
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
}
