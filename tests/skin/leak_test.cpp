// What a skinned window holds is given back when it goes: the window picture
// and its strip caches, whatever the order of sizes and whatever allocation
// failed on the way, and the brushes and bitmaps of the colour replies of
// every kind of control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/core/prop_cache.h"
#include "skin/core/window_props.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/leak_probe.h"

using namespace skin_test;
using test_support::CountGdiObjects;

namespace {

constexpr COLORREF kPicture = RGB(0x60, 0x90, 0xC0);

class Leaks : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, kPicture, std::nullopt, std::nullopt);
    }
    void TearDown() override {
        SkinControls = 1;
        ControlsTranslucent = 0;
    }
    // Runs `cycle` once to fill the caches that live as long as the process
    // (fonts, GDI+'s own), then again and again, and gives the growth of the
    // GDI-object count over the measured runs.
    static int Growth(const std::function<void()>& cycle, int runs = 3) {
        cycle();
        Pump();
        const int before = CountGdiObjects();
        for (int i = 0; i < runs; ++i) cycle();
        Pump();
        return CountGdiObjects() - before;
    }
};

HWND Child(HWND parent, const char* cls, DWORD style, int x, int y, int w, int h, const char* text = "text") {
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, parent,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

// Asks the control's parent for its colours, as the system's drawing code
// of that control does each time it paints.
void AskColours(HWND control, UINT message) {
    HDC dc = GetDC(control);
    SendMessageA(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    ReleaseDC(control, dc);
}

// Occupies every free slot of the GDI handle table but `spare`, so the next
// allocations fail at a chosen point; frees them all when it goes.
class GdiTableFiller {
public:
    explicit GdiTableFiller(int spare) {
        for (;;) {
            HRGN r = CreateRectRgn(0, 0, 1, 1);
            if (!r) break;
            held_.push_back(r);
        }
        for (int i = 0; i < spare && !held_.empty(); ++i) {
            DeleteObject(held_.back());
            held_.pop_back();
        }
    }
    ~GdiTableFiller() {
        for (HRGN r : held_) DeleteObject(r);
    }
    bool filled() const { return !held_.empty(); }

private:
    std::vector<HRGN> held_;
};

}  // namespace

// A window first composed while its client area is empty (shown minimised,
// or sized later) gets its picture bitmap on a later composition; the memory
// DC must still be given back its own bitmap, and the picture freed, on
// destroy.
TEST_F(Leaks, PictureOfAWindowFirstComposedEmptyIsFreed) {
    struct Case {
        const char* what;
        int firstWidth, firstHeight;
    };
    const Case cases[] = {{"0 x 0", 0, 0}, {"0 wide", 0, 150}, {"0 high", 200, 0}, {"sized at once", 200, 150}};
    for (const Case& c : cases) {
        const int growth = Growth([&] {
            HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, c.firstWidth, c.firstHeight);
            const std::int32_t position = AttachSkin(window);
            ::Skin->PaintWindow(position, std::nullopt);
            SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            const std::int32_t now = FindSkinnedWindow(window);
            ::Skin->PaintWindow(now, std::nullopt);
            ::Skin->PaintWindow(now, std::nullopt);
            EXPECT_NE(GetPropA(window, kPropBufferBitmap), nullptr) << c.what;
            DestroyTestWindow(window);
        });
        EXPECT_EQ(growth, 0) << c.what;
    }
}

// Composition with the handle table all but full: each run lets the
// allocations fail at a later point (the picture DC, its bitmap, a strip
// cache's DC, its bitmap...). Nothing made before the failure may stay
// behind, and once the table has room the window composes whole again.
TEST_F(Leaks, CompositionWithFailingAllocationsLeavesNothingBehind) {
    for (int spare = 0; spare <= 8; ++spare) {
        HWND window = nullptr;
        std::int32_t position = 0;
        const int growth = Growth(
            [&] {
                window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 220, 140);
                SkinOptions options;
                options.statusBarHeight = 20;
                position = AttachSkin(window, options);
                {
                    GdiTableFiller full(spare);
                    ASSERT_TRUE(full.filled());
                    ::Skin->PaintWindow(position, std::nullopt);
                    ::Skin->PaintWindow(position, std::nullopt);
                }
                ::Skin->PaintWindow(position, std::nullopt);
                const SkinnedWindow& w = Record(position);
                EXPECT_NE(w.windowBuffer, nullptr) << "spare " << spare;
                EXPECT_NE(w.captionCacheDc, nullptr) << "spare " << spare;
                EXPECT_NE(w.stripCacheDc, nullptr) << "spare " << spare;
                EXPECT_FALSE(Near(BufferPixel(position, 110, 80), 0, 8)) << "spare " << spare;
                DestroyTestWindow(window);
            },
            1);
        EXPECT_EQ(growth, 0) << "spare " << spare;
    }
}

// Every kind of control that the window answers WM_CTLCOLOR* for keeps its
// last brush and bitmap until it is destroyed, then frees them: alone, or
// with its window.
TEST_F(Leaks, ColourReplyObjectsAreFreedWithTheirControl) {
    struct Case {
        const char* cls;
        DWORD style;
        UINT message;  // what the system's drawing of that control sends
    };
    const Case cases[] = {
        {"Button", BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC}, {"Button", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
        {"Button", BS_GROUPBOX, WM_CTLCOLORSTATIC},        {"Static", SS_LEFT, WM_CTLCOLORSTATIC},
        {"Edit", ES_LEFT | WS_BORDER, WM_CTLCOLOREDIT},     {"Edit", ES_READONLY | WS_BORDER, WM_CTLCOLORSTATIC},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.cls) + " style " + std::to_string(c.style);
        for (const bool alone : {true, false}) {
            HGDIOBJ lastBitmap = nullptr;
            const int growth = Growth([&] {
                SkinControls = 1;
                ControlsTranslucent = 1;
                HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 260, 160);
                HWND control = Child(window, c.cls, c.style, 20, 40, 150, 40);
                SkinOptions options;
                options.showTitle = 0;
                const std::int32_t position = AttachSkin(window, options);
                ::Skin->PaintWindow(position, std::nullopt);
                for (int i = 0; i < 3; ++i) AskColours(control, c.message);
                // Each reply deletes the pair of the one before; the pair
                // of the last reply is still held here.
                lastBitmap = GetPropA(control, kPropBackgroundBitmap);
                EXPECT_NE(lastBitmap, nullptr) << what;
                if (alone) {
                    DestroyWindow(control);
                    Pump();
                    EXPECT_EQ(GetObjectType(lastBitmap), 0u) << what << ": freed as the control went";
                }
                DestroyTestWindow(window);
            });
            EXPECT_EQ(growth, 0) << what << (alone ? ", destroyed alone" : ", destroyed with its window");
        }
    }
}

// The engine reads its window properties through a copy of its own; a
// destroyed window's copy goes with it, whichever way the window went, or
// a later window given the same handle would inherit it.
TEST_F(Leaks, TheCopiesOfADestroyedWindowsPropertiesGoWithIt) {
    for (const bool controlsFirst : {false, true}) {
        const std::size_t before = WindowPropCopies();
        SkinControls = 1;
        ControlsTranslucent = 1;
        HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 320, 240);
        const HWND controls[] = {Child(window, "Button", BS_PUSHBUTTON, 10, 30, 80, 24),
                                 Child(window, "Button", BS_AUTOCHECKBOX, 10, 60, 120, 20),
                                 Child(window, "Static", SS_LEFT, 10, 90, 120, 20),
                                 Child(window, "Edit", ES_LEFT | WS_BORDER, 10, 120, 120, 22),
                                 Child(window, "ComboBox", CBS_DROPDOWN, 10, 150, 120, 100),
                                 Child(window, "ListBox", WS_BORDER, 150, 30, 120, 100)};
        SkinOptions options;
        options.showTitle = 0;
        const std::int32_t position = AttachSkin(window, options);
        ::Skin->PaintWindow(position, std::nullopt);
        for (HWND c : controls) {
            AskColours(c, WM_CTLCOLORSTATIC);
            RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        }
        Pump();
        EXPECT_GT(WindowPropCopies(), before);
        if (controlsFirst)
            for (HWND c : controls) DestroyWindow(c);
        DestroyTestWindow(window);
        Pump();
        EXPECT_EQ(WindowPropCopies(), before) << (controlsFirst ? "controls destroyed first" : "destroyed together");
    }
}
