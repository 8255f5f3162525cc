// Picture buttons registered through the skin object's operations, their
// painters, and the owner-draw dispatch.
#include "skin/core/window_boundary.h"
#include "skin/core/window_props.h"
#include "tests/buttons/button_fixture.h"

#include <commctrl.h>

using namespace button_test;
using skin_test::Near;
using skin_test::SolidPng;

namespace {

// MakeImage and MakeToggle pass these slot numbers to CallSlot on ::Skin, so each reaches its
// operation through the slot and not through a named method.
constexpr int kImageSlot = 32, kToggleSlot = 33;

// Returns what the operation returns: 1 once the button is registered, 0 when it has no skinned
// ancestor. An option of 1 shows up as imageBesideText == 1 in the record.
std::int32_t MakeImage(HWND button, const ByteSet& image, std::int32_t option, const std::string& tip) {
    return CallSlot<std::int32_t, HWND, const ByteSet&, std::int32_t, const std::string&>(::Skin, kImageSlot, button,
                                                                                         image, option, tip);
}

// An empty ByteSet leaves that state without a picture. With no hot picture the painter falls back
// to the theme frame when hot, as tested below.
std::int32_t MakeToggle(HWND button, const ByteSet& normal, const ByteSet& hot, const ByteSet& pressed,
                        const ByteSet& disabled, const std::string& tip) {
    return CallSlot<std::int32_t, HWND, const ByteSet&, const ByteSet&, const ByteSet&, const ByteSet&,
                    const std::string&>(::Skin, kToggleSlot, button, normal, hot, pressed, disabled, tip);
}

// Reads the text of tool 1 on `owner`. The buffer starts zeroed, so a query that writes nothing
// yields "". sizeof text is passed as the buffer length.
std::string ToolText(HWND tip, HWND owner) {
    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    info.uId = 1;
    info.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

}  // namespace

// Turning an already skinned push button into a picture button reuses its record: same position,
// still one record, kind and images updated, caption kept.
TEST_F(ButtonWindow, ImageButtonOnASkinnedPushButtonChangesItInPlace) {
    HWND push = Add(BS_PUSHBUTTON, 10, 10, 80, 30, "go");
    AttachSkin();
    const std::int32_t position = FindButtonRecord(position_, push);
    const auto previous = GetIntProp(push, kPropPreviousProc);
    const ByteSet image = SolidPng(8, 8, 0xFF00FF00);

    EXPECT_EQ(MakeImage(push, image, 1, ""), 1);
    EXPECT_EQ(FindButtonRecord(position_, push), position);
    EXPECT_EQ(Window().Buttons.Count(), 1);
    const ButtonRecord& r = Window().Buttons[position];
    EXPECT_EQ(r.kind, kImageButton);
    EXPECT_EQ(r.normalImage, image);
    EXPECT_EQ(r.imageBesideText, 1);
    EXPECT_EQ(r.text, "go");
    // Not subclassed a second time: the procedure it replaced is still the system's.
    EXPECT_EQ(GetIntProp(push, kPropPreviousProc), previous);
    EXPECT_EQ(r.previousProc, reinterpret_cast<WNDPROC>(previous));
    // The live procedure, seen through UnguardedProcedure, is still ButtonWndProc, so no second
    // layer was put on.
    EXPECT_EQ(UnguardedProcedure(reinterpret_cast<WNDPROC>(GetWindowLongA(push, GWL_WNDPROC))), ButtonWndProc);
    EXPECT_EQ(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);  // messages still reach the control
}

// After AttachSkin with no buttons there is already one empty record, at position 1. The first
// picture button fills it and the second is appended as position 2, which is why Count() goes from
// 1 to 2 and Buttons[2] is the toggle.
TEST_F(ButtonWindow, NewPictureButtonsFillTheEmptyRecordThenAppend) {
    AttachSkin();
    ASSERT_EQ(Window().Buttons.Count(), 1);
    HWND first = Add(BS_PUSHBUTTON, 10, 10, 40, 40, "a");
    HWND second = Add(BS_PUSHBUTTON, 60, 10, 40, 40, "b");
    const ByteSet image = SolidPng(8, 8, 0xFF00FF00);
    EXPECT_EQ(MakeImage(first, image, 0, "tip"), 1);
    EXPECT_EQ(MakeToggle(second, image, {}, {}, {}, "tip"), 1);
    EXPECT_EQ(Window().Buttons.Count(), 2);
    EXPECT_EQ(GetIntProp(first, kPropListPosition), 1);
    EXPECT_EQ(GetIntProp(second, kPropListPosition), 2);
    EXPECT_EQ(GetIntProp(second, kPropWindowPosition), position_);
    EXPECT_EQ(Window().Buttons[2].kind, kToggleImageButton);
    for (HWND b : {first, second}) {
        // The low four bits hold the button type, and registration turns both into BS_OWNERDRAW.
        EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & 0xF, BS_OWNERDRAW);
        EXPECT_EQ(UnguardedProcedure(reinterpret_cast<WNDPROC>(GetWindowLongA(b, GWL_WNDPROC))), ButtonWndProc);
        // The property and the record must agree on the replaced procedure, and it must not be
        // null.
        EXPECT_EQ(GetIntProp(b, kPropPreviousProc), reinterpret_cast<std::intptr_t>(RecordOf(b).previousProc));
        EXPECT_NE(RecordOf(b).previousProc, nullptr);
    }
}

TEST_F(ButtonWindow, ToggleImageButtonWithoutHotPictureShowsTheThemeFrameWhenHot) {
    HWND plain = Add(BS_PUSHBUTTON, 10, 10, 40, 40, "");
    HWND withHot = Add(BS_PUSHBUTTON, 60, 10, 40, 40, "");
    AttachSkin();
    const ByteSet green = SolidPng(16, 16, 0xFF00C000), white = SolidPng(16, 16, 0xFFFFFFFF);
    ASSERT_EQ(MakeToggle(plain, green, {}, {}, {}, ""), 1);
    ASSERT_EQ(MakeToggle(withHot, green, white, {}, {}, ""), 1);

    struct Case {
        HWND button;
        std::int32_t state;
        bool frame;      // theme frame and tint around the picture
        COLORREF inner;  // the picture shown
    };
    // Traced: `plain` hot has no hot picture, so it shows the frame around the green picture.
    // `plain` at rest shows no frame. `withHot` hot shows its white picture with no frame.
    const Case cases[] = {
        {plain, kButtonHot, true, RGB(0, 0xC0, 0)},
        {plain, 0, false, RGB(0, 0xC0, 0)},
        {withHot, kButtonHot, false, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        Surface surface(40, 40);
        PaintToggleImageButton(*ButtonRecordOf(c.button), surface.Dc(), c.state, surface.Rect());
        EXPECT_TRUE(Near(surface.At(10, 10), c.inner, 3)) << std::hex << surface.At(10, 10);
        // Just right of the 16-pixel picture drawn at (2, 2), inside the frame.
        const COLORREF beside = surface.At(18, 12);
        // A tinted frame raises red by more than 40 over kBackground. Without a frame the pixel
        // must stay within 3 of kBackground.
        if (c.frame)
            EXPECT_GT(Red(beside), Red(kBackground) + 40) << std::hex << beside;
        else
            EXPECT_TRUE(Near(beside, kBackground, 3)) << std::hex << beside;
        // Far from the picture the window picture shows in every state.
        EXPECT_TRUE(Near(surface.At(35, 35), kBackground, 3));
    }
}

// An empty tip text leaves both the tooltip window and its text alone. A later non-empty text,
// even through the toggle operation, replaces the text in the same window.
TEST_F(ButtonWindow, EmptyTooltipTextKeepsTheTooltip) {
    HWND button = Add(BS_PUSHBUTTON, 10, 10, 40, 40, "");
    AttachSkin();
    const ByteSet image = SolidPng(8, 8, 0xFF00FF00);
    ASSERT_EQ(MakeImage(button, image, 0, "first"), 1);
    const HWND tip = RecordOf(button).tooltip.GetHwnd();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolText(tip, button), "first");

    ASSERT_EQ(MakeImage(button, image, 0, ""), 1);
    EXPECT_EQ(RecordOf(button).tooltip.GetHwnd(), tip);
    EXPECT_EQ(ToolText(tip, button), "first");

    ASSERT_EQ(MakeToggle(button, image, {}, {}, {}, "second"), 1);
    EXPECT_EQ(RecordOf(button).tooltip.GetHwnd(), tip) << "the text changes, the window stays";
    EXPECT_EQ(ToolText(tip, button), "second");
}

// Without a skinned ancestor both operations return 0 and change nothing: procedure, type bits and
// the list-position property are as before.
TEST_F(ButtonWindow, ButtonWithoutSkinnedAncestorIsNotRegistered) {
    HWND button = Add(BS_PUSHBUTTON, 10, 10, 40, 40, "");  // the window is never skinned
    const LONG procedure = GetWindowLongA(button, GWL_WNDPROC);
    const ByteSet image = SolidPng(8, 8, 0xFF00FF00);
    EXPECT_EQ(MakeImage(button, image, 0, "tip"), 0);
    EXPECT_EQ(MakeToggle(button, image, image, image, image, "tip"), 0);
    EXPECT_EQ(GetWindowLongA(button, GWL_WNDPROC), procedure);
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & 0xF, BS_PUSHBUTTON);
    EXPECT_EQ(GetPropA(button, kPropListPosition), nullptr);
}

// Only ODT_BUTTON items whose control is a registered push button get painted. Radio buttons,
// check boxes and non-button item types leave the surface untouched.
TEST_F(ButtonWindow, DrawItemDispatchPaintsOwnerDrawnKindsOnly) {
    HWND push = Add(BS_PUSHBUTTON, 10, 10, 40, 24, "");
    HWND radio = Add(BS_AUTORADIOBUTTON, 10, 40, 40, 24, "");
    HWND box = Add(BS_AUTOCHECKBOX, 10, 70, 40, 24, "");
    AttachSkin();
    struct Case {
        HWND control;
        UINT type;
        bool painted;
    };
    const Case cases[] = {
        {push, ODT_BUTTON, true},
        {radio, ODT_BUTTON, false},
        {box, ODT_BUTTON, false},
        {push, ODT_STATIC, false},
    };
    for (const Case& c : cases) {
        Surface surface(40, 24);
        DRAWITEMSTRUCT item{};
        item.CtlType = c.type;
        item.hwndItem = c.control;
        item.hDC = surface.Dc();
        item.rcItem = surface.Rect();
        DrawItemDispatch(position_, item);
        // A pixel still equal to kMarker at (20, 4) means the dispatch drew nothing there.
        EXPECT_EQ(surface.At(20, 4) != kMarker, c.painted) << "type " << c.type;
    }
}

// Both picture kinds become owner-drawn, yet WM_GETDLGCODE must return exactly what an unskinned
// push button of the same style returns, so the dialog manager still treats them as (default) push
// buttons.
TEST_F(ButtonWindow, PictureButtonsAnswerTheDialogManagerAsThePushButtonsTheyWere) {
    AttachSkin();
    const ByteSet image = SolidPng(8, 8, 0xFF00FF00);
    int y = 10;
    for (DWORD style : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON}) {
        SCOPED_TRACE(style);
        // Made after the skin was attached, so no family set-up took them.
        HWND twin = Add(style, 10, y, 60, 24, "a");
        HWND picture = Add(style, 80, y, 60, 24, "b");
        HWND toggle = Add(style, 150, y, 60, 24, "c");
        y += 30;
        // FindButtonRecord returns 0 for a button that has no record, so the twin is a plain
        // system button.
        ASSERT_EQ(FindButtonRecord(position_, twin), 0) << "the unskinned reference";
        ASSERT_EQ(MakeImage(picture, image, 0, ""), 1);
        ASSERT_EQ(MakeToggle(toggle, image, {}, {}, {}, ""), 1);
        const LRESULT expected = SendMessageA(twin, WM_GETDLGCODE, 0, 0);
        // The reference must carry one of the push-button codes, otherwise matching it would prove
        // nothing.
        ASSERT_NE(expected & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON), 0);
        for (HWND b : {picture, toggle}) {
            EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
            EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), expected);
        }
    }
}
