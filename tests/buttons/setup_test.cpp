// Which buttons the two set-ups take, and what they record.
#include "skin/core/window_boundary.h"
#include "skin/core/window_props.h"
#include "tests/buttons/button_fixture.h"

using namespace button_test;

namespace {

// One expected outcome per button type: whether set-up takes the button, the kind its ButtonRecord
// gets, and its low style bits afterwards.
struct SetupCase {
    const char* name;
    DWORD type;
    bool taken;
    std::int32_t kind;
    DWORD typeAfter;  // low four style bits after the skin is attached
};

// Push, default push and user buttons become owner-drawn; check boxes and radio buttons keep their
// type; group boxes and owner-drawn buttons are left untouched.
const SetupCase kSetupCases[] = {
    {"push button", BS_PUSHBUTTON, true, kPushButton, BS_OWNERDRAW},
    {"default push button", BS_DEFPUSHBUTTON, true, kPushButton, BS_OWNERDRAW},
    {"user button", BS_USERBUTTON, true, kPushButton, BS_OWNERDRAW},
    {"check box", BS_CHECKBOX, true, kCheckBox, BS_CHECKBOX},
    {"auto check box", BS_AUTOCHECKBOX, true, kCheckBox, BS_AUTOCHECKBOX},
    {"auto radio button", BS_AUTORADIOBUTTON, true, kRadioButton, BS_AUTORADIOBUTTON},
    {"group box", BS_GROUPBOX, false, 0, BS_GROUPBOX},
    {"owner-drawn button", BS_OWNERDRAW, false, 0, BS_OWNERDRAW},
    {"three-state check box", BS_3STATE, true, kCheckBox, BS_3STATE},
    {"auto three-state check box", BS_AUTO3STATE, true, kCheckBox, BS_AUTO3STATE},
    {"plain radio button", BS_RADIOBUTTON, true, kRadioButton, BS_RADIOBUTTON},
};

}  // namespace

TEST_F(ButtonWindow, SetUpTakesPushButtonsAndEveryKindOfCheckBoxAndRadioButton) {
    std::vector<HWND> buttons;
    int y = 4;
    for (const SetupCase& c : kSetupCases) {
        // Each button is 18 pixels high and placed 19 pixels below the last, so no two of them
        // overlap.
        buttons.push_back(Add(c.type, 10, y, 120, 18, c.name));
        y += 19;
    }
    AttachSkin();
    int taken = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const SetupCase& c = kSetupCases[i];
        HWND b = buttons[i];
        // Zero means the button has no record in this window's list.
        const std::int32_t position = FindButtonRecord(position_, b);
        // The procedure is unwrapped with UnguardedProcedure before the comparison, so a button
        // counts as subclassed only if ButtonWndProc is what lies underneath.
        const bool subclassed =
            UnguardedProcedure(reinterpret_cast<WNDPROC>(GetWindowLongA(b, GWL_WNDPROC))) == ButtonWndProc;
        EXPECT_EQ(position != 0, c.taken) << c.name;
        EXPECT_EQ(subclassed, c.taken) << c.name;
        // 0xF selects the same bits as BS_TYPEMASK.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(b, GWL_STYLE) & 0xF), c.typeAfter) << c.name;
        if (!c.taken) {
            EXPECT_EQ(GetPropA(b, kPropListPosition), nullptr) << c.name;
            continue;
        }
        ++taken;
        // Record positions start at 1, so a nonzero position indexes Buttons directly.
        const ButtonRecord& r = Window().Buttons[position];
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.text, c.name);
        EXPECT_EQ(GetIntProp(b, kPropListPosition), position) << c.name;
        EXPECT_EQ(GetIntProp(b, kPropWindowPosition), position_) << c.name;
        EXPECT_EQ(GetIntProp(b, kPropPreviousProc), reinterpret_cast<std::intptr_t>(r.previousProc)) << c.name;
        // The kept previous procedure must not be ButtonWndProc itself, or forwarding a message
        // would call the button procedure again.
        EXPECT_NE(r.previousProc, ButtonWndProc) << c.name;
        EXPECT_GT(r.fontSize, 0) << c.name;
    }
    // Every list position is a taken button: no empty record is left behind.
    EXPECT_EQ(Window().Buttons.Count(), taken);
}

TEST_F(ButtonWindow, FirstButtonFillsTheEmptyFirstRecordAndRecordsItsState) {
    HWND radio = Add(BS_AUTORADIOBUTTON, 10, 10, 100, 24, "one");
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    AttachSkin();
    ASSERT_EQ(Window().Buttons.Count(), 1);
    const ButtonRecord& r = Window().Buttons[1];
    EXPECT_EQ(r.hwnd, radio);
    EXPECT_EQ(GetIntProp(radio, kPropListPosition), 1);
    // The check set before AttachSkin is recorded as 1.
    EXPECT_EQ(r.initialCheck, 1);
    EXPECT_EQ(r.parent, window_);

    // A second set-up of the same parent must not subclass the control again
    // (its previous procedure would become the button procedure itself).
    SkinChildControls(position_, window_);
    EXPECT_EQ(Window().Buttons.Count(), 1);
    EXPECT_NE(GetIntProp(radio, kPropPreviousProc), reinterpret_cast<std::intptr_t>(ButtonWndProc));
    // The control still reports itself as checked, so its messages still reach the original
    // procedure through a single subclass.
    EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// An empty face takes the default face and a size of 0 takes 12; a non-empty face, a nonzero size
// and the style pass through unchanged, as the four cases show.
TEST(PushButtonFont, UnreadFaceAndSizeTakeTheDefaults) {
    struct Case {
        ControlFont read;
        ControlFont expected;
    };
    const Case cases[] = {
        {{"", 0, 0}, {"宋体", 12, 0}},
        {{"", 14, 2}, {"宋体", 14, 2}},
        {{"Arial", 0, 1}, {"Arial", 12, 1}},
        {{"Tahoma", 9, 1}, {"Tahoma", 9, 1}},
    };
    for (const Case& c : cases) {
        const ControlFont f = PushButtonFont(c.read);
        EXPECT_EQ(f.face, c.expected.face) << c.read.face << " " << c.read.size;
        EXPECT_EQ(f.size, c.expected.size) << c.read.face << " " << c.read.size;
        EXPECT_EQ(f.style, c.expected.style) << c.read.face << " " << c.read.size;
    }
}
