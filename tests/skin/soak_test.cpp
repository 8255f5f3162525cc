// Soak: a window with a control of every family, repainted and recreated
// many times, ends holding what it held before. Short by default;
// SKIN_SOAK=full runs the full counts (README, "Tests").
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "tests/skin/skin_test_support.h"
#include "tests/support/soak.h"

using namespace skin_test;
using namespace test_support;

namespace {

// One control to create: its window class, its style bits, and its place and size in the parent's
// client area.
struct Family {
    const char* cls;
    DWORD style;
    int x, y, w, h;
};

// One control of every family the engine skins, in tab order.
const Family kFamilies[] = {
    {"Button", BS_PUSHBUTTON, 10, 30, 90, 28},
    {"Button", BS_AUTORADIOBUTTON, 110, 30, 90, 24},
    {"Button", BS_AUTOCHECKBOX, 210, 30, 90, 24},
    {"Edit", ES_LEFT | WS_BORDER, 10, 70, 120, 24},
    {"ComboBox", CBS_DROPDOWNLIST, 140, 70, 120, 120},
    {TRACKBAR_CLASSA, TBS_HORZ, 10, 110, 150, 30},
    {PROGRESS_CLASSA, 0, 170, 110, 150, 20},
    {"ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 10, 150, 120, 80},
    {WC_LISTVIEWA, LVS_REPORT | WS_BORDER, 140, 150, 160, 80},
    {UPDOWN_CLASSA, UDS_ARROWKEYS, 310, 150, 20, 30},
    {WC_HEADERA, HDS_BUTTONS, 10, 240, 200, 24},
    {"Button", BS_GROUPBOX, 220, 240, 120, 60},
    {"Static", SS_LEFT, 10, 270, 120, 20},
};

// Controls are pushed in kFamilies order, so controls[k] matches kFamilies[k]: index 4 is the
// drop-down combo box and index 7 the list box, each given one item. The skin is attached last,
// with a 20-pixel status bar, so it finds all the children already made. Callers look up the
// position with FindSkinnedWindow.
HWND EveryFamilyWindow(std::vector<HWND>& controls) {
    HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 360, 320);
    controls.clear();
    for (const Family& f : kFamilies) {
        HWND c = CreateWindowExA(0, f.cls, "text", WS_CHILD | WS_VISIBLE | WS_TABSTOP | f.style, f.x, f.y, f.w, f.h,
                                 window, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        controls.push_back(c);
    }
    SendMessageA(controls[4], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessageA(controls[7], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SkinOptions options;
    options.statusBarHeight = 20;
    AttachSkin(window, options);
    return window;
}

// Paints a control as the system would after it was uncovered, and asks the
// parent for its colours as the system's own drawing does.
void Repaint(HWND control) {
    InvalidateRect(control, nullptr, TRUE);
    // Sends WM_PAINT directly instead of waiting for it to come through the queue.
    SendMessageA(control, WM_PAINT, 0, 0);
    HDC dc = GetDC(control);
    SendMessageA(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
    ReleaseDC(control, dc);
}

// Each soak runs with controls skinned and translucent over a plain colour background. TearDown
// turns translucency off again.
class Soak : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        SkinControls = 1;
        ControlsTranslucent = 1;
        ::Skin->SetBackground("", {}, RGB(0x50, 0x80, 0xB0), std::nullopt, std::nullopt);
    }
    void TearDown() override {
        ControlsTranslucent = 0;
        Pump();
    }
};

// Records the figures as a test property and prints them. It then checks each growth (GDI objects,
// heap bytes and private bytes) against its own bound.
void ExpectFlat(const Holdings& before, const Holdings& after, const char* what) {
    const std::string figures = Describe(before, after);
    testing::Test::RecordProperty(what, figures);
    std::printf("%s: %s\n", what, figures.c_str());
    EXPECT_LE(after.gdiObjects - before.gdiObjects, kGdiBound) << what << ": " << figures;
    EXPECT_LE(after.heapBytes - before.heapBytes, kHeapBound) << what << ": " << figures;
    EXPECT_LE(after.privateBytes - before.privateBytes, kPrivateBound) << what << ": " << figures;
}

}  // namespace

TEST_F(Soak, RepaintsOfEveryFamilyHoldNothingMore) {
    std::vector<HWND> controls;
    HWND window = EveryFamilyWindow(controls);
    const std::int32_t position = FindSkinnedWindow(window);
    ::Skin->PaintWindow(position, std::nullopt);
    // The short or the full count, as SoakRounds chooses.
    const int rounds = SoakRounds(200, 20000);
    for (std::size_t k = 0; k < controls.size(); ++k) {
        HWND control = controls[k];
        // The step depends on i % 4. At 0 it only moves; at 1 it also leaves; at 2 it sets the
        // check state, unchecked at i = 2 and checked at i = 6; at 3 it sets focus at i = 3 and
        // kills it at i = 7. Every message goes to every family, button or not.
        auto round = [&](int i) {
            // Hover in and out, a press, a focus change, then the repaint.
            SendMessageA(control, WM_MOUSEMOVE, 0, Point(3, 3));
            if (i % 4 == 1) SendMessageA(control, WM_MOUSELEAVE, 0, 0);
            if (i % 4 == 2) SendMessageA(control, BM_SETCHECK, (i / 4) % 2 ? BST_CHECKED : BST_UNCHECKED, 0);
            if (i % 4 == 3) SendMessageA(control, i % 8 == 3 ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
            Repaint(control);
        };
        // Measurement starts only after the warm-up, so caches filled on first use are not counted
        // as growth.
        for (int i = 0; i < 20; ++i) round(i);  // warm-up: fonts, glyphs, GDI+'s caches
        Pump();
        const Holdings before = Measure();
        for (int i = 0; i < rounds; ++i) {
            round(i);
            // Pumps every 64 rounds so posted messages do not pile up in the queue during the
            // loop.
            if (i % 64 == 0) Pump();
        }
        Pump();
        const std::string what = "repaints of " + std::string(kFamilies[k].cls) + " " +
                                 std::to_string(kFamilies[k].style);
        // Labelled by class and style number, so each family's figures can be told apart in the
        // output.
        ExpectFlat(before, Measure(), what.c_str());
    }
    DestroyTestWindow(window);
}

// Each cycle makes, skins, paints and destroys a whole window. Three unmeasured cycles go first,
// for the same reason as the warm-up above.
TEST_F(Soak, CreateSkinDestroyCyclesHoldNothingMore) {
    std::vector<HWND> controls;
    auto cycle = [&] {
        HWND window = EveryFamilyWindow(controls);
        ::Skin->PaintWindow(FindSkinnedWindow(window), std::nullopt);
        for (HWND c : controls) Repaint(c);
        DestroyTestWindow(window);
        Pump();
    };
    for (int i = 0; i < 3; ++i) cycle();
    const Holdings before = Measure();
    const int cycles = SoakRounds(20, 200);
    for (int i = 0; i < cycles; ++i) cycle();
    ExpectFlat(before, Measure(), "create-skin-destroy cycles");
}
