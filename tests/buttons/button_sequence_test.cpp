// Order in the shared button procedure: a check box or radio button is
// painted by the skin after the control's own procedure has handled (and
// drawn) a message, so the skin's picture is what stays on the screen.
// The skin's painter asks the control for its check state, so its
// BM_GETCHECK marks the moment it paints.
#include "tests/buttons/button_fixture.h"
#include "tests/support/message_sequence.h"

using namespace button_test;
using namespace message_sequence;
using skin_test::Point;

namespace {

enum class Order {
    kPaintAfterPassingOn,  // the system handles (and draws) first, the skin paints last
    kPaintThenPassOn,      // hover: the skin repaints, the system draws nothing
    kPaintOnly,            // the system never sees the message
    kSwallowed,            // neither passed on nor painted
};

std::vector<Message> Expected(HWND control, UINT message, Order order) {
    const Message got{message, kSent, 0, 0, control}, passedOn{message, kPassedOn, 0, 0, control},
        paint{BM_GETCHECK, kSent, 0, 0, control};
    switch (order) {
    case Order::kPaintAfterPassingOn: {
        // Messages the system sends itself while handling this one (a press
        // sets the pushed state, a release sets the check) are painted over
        // as they come; the last paint is the skin's.
        Message paints = paint;
        paints.flags |= kRepeat;
        return {got, passedOn, paints};
    }
    case Order::kPaintThenPassOn:
        return {got, paint, passedOn};
    case Order::kPaintOnly:
        return {got, paint};
    case Order::kSwallowed:
        return {got};
    }
    return {};
}

}  // namespace

TEST_F(ButtonWindow, CheckBoxesAndRadioButtonsArePaintedAfterTheSystemHasDrawn) {
    HWND check = Add(BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 120, 24, "check");
    HWND radio = Add(BS_AUTORADIOBUTTON | WS_TABSTOP, 10, 50, 120, 24, "radio");
    Log log;
    log.RecordPassedOn(check, "check");
    log.RecordPassedOn(radio, "radio");
    AttachSkin();
    // A press gives the control the focus; an active window keeps that from
    // activating anything else.
    SetForegroundWindow(window_);

    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Order order;
    };
    static const char kText[] = "new text";
    const Step steps[] = {
        {WM_PAINT, 0, 0, Order::kPaintOnly},
        {WM_MOUSEMOVE, 0, Point(5, 5), Order::kPaintThenPassOn},
        {WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5), Order::kPaintAfterPassingOn},
        {WM_LBUTTONUP, 0, Point(5, 5), Order::kPaintAfterPassingOn},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, Point(5, 5), Order::kSwallowed},
        {WM_MOUSELEAVE, 0, 0, Order::kPaintThenPassOn},
        {BM_SETCHECK, BST_UNCHECKED, 0, Order::kPaintAfterPassingOn},
        {WM_KEYDOWN, VK_SPACE, 1, Order::kPaintAfterPassingOn},
        {WM_KEYUP, VK_SPACE, 1, Order::kPaintAfterPassingOn},
        {WM_KILLFOCUS, 0, 0, Order::kPaintAfterPassingOn},
        {WM_SETFOCUS, 0, 0, Order::kPaintAfterPassingOn},
        {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kText), Order::kPaintAfterPassingOn},
        {WM_ENABLE, FALSE, 0, Order::kPaintAfterPassingOn},
        {BM_SETSTATE, TRUE, 0, Order::kPaintAfterPassingOn},
    };
    for (HWND control : {check, radio}) {
        for (const Step& s : steps) {
            log.Only({{s.message, 0, 0, 0, control}, {BM_GETCHECK, kSent, 0, 0, control}});
            log.Clear();
            if (s.message == WM_PAINT) {
                InvalidateRect(control, nullptr, FALSE);
                UpdateWindow(control);
            } else {
                SendMessageA(control, s.message, s.wParam, s.lParam);
            }
            EXPECT_SEQUENCE(log, Expected(control, s.message, s.order)) << (control == check ? "check box" : "radio");
        }
        SendMessageA(control, BM_SETSTATE, FALSE, 0);
        EnableWindow(control, TRUE);
    }
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED) << "the space bar ticked it again";

    // Leave the skinned window inactive before it goes, so that closing the
    // test does not count as switching to another application.
    HWND other = test_support::CreateTestWindow();
    ShowWindow(other, SW_SHOW);
    SetForegroundWindow(other);
    DestroyWindow(window_);
    DestroyWindow(other);
    skin_test::Pump();
}
