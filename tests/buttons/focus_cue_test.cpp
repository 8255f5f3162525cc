// The keyboard focus stays visible on skinned buttons: a dotted ring in the
// theme colour on the focused control, only while its window shows keyboard
// cues, as the system's own controls do.
#include "tests/buttons/button_fixture.h"

#include <commctrl.h>

using namespace button_test;

namespace {

// Pixels of the control on the screen that are plainly the theme colour (the
// background is blue, the skin's own colours are white, black and teal).
int ThemePixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
            if (Red(c) > 150 && Green(c) < 110 && Blue(c) < 110) ++count;
        }
    ReleaseDC(control, dc);
    return count;
}

// The keyboard-cue state as Windows keeps it for each window: WM_UPDATEUISTATE
// sets or clears UISF_HIDEFOCUS, WM_QUERYUISTATE reports it. Wine keeps no
// such state (it answers 0 to every query), so the tests put this layer on
// top of each control to give it the published behaviour.
LRESULT CALLBACK PublishedUiState(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR hidden) {
    bool& hides = *reinterpret_cast<bool*>(hidden);
    if (message == WM_QUERYUISTATE) return hides ? UISF_HIDEFOCUS : 0;
    if (message == WM_UPDATEUISTATE && (HIWORD(wParam) & UISF_HIDEFOCUS)) {
        if (LOWORD(wParam) == UIS_SET) hides = true;
        if (LOWORD(wParam) == UIS_CLEAR) hides = false;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// What the system does on WM_CHANGEUISTATE at the top-level window: every
// child is told the new state.
void SetFocusCues(HWND window, bool shown) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, WM_UPDATEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
    skin_test::Pump();
}

// A press of Tab as the message loop hands it to the dialog manager.
void PressTab(HWND window) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    msg.lParam = 1;
    IsDialogMessageA(window, &msg);
    skin_test::Pump();
}

class FocusCue : public ButtonWindow {
protected:
    void MakeControls() {
        radio_ = Add(BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 10, 10, 120, 24, "radio");
        check_ = Add(BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 10, 44, 120, 24, "check");
        push_ = Add(BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 10, 80, 120, 34, "push");
        AttachSkin();
        for (HWND c : {radio_, check_, push_}) SetWindowSubclass(c, PublishedUiState, 1, reinterpret_cast<DWORD_PTR>(&hidden_[c == radio_ ? 0 : c == check_ ? 1 : 2]));
        SetForegroundWindow(window_);
        skin_test::Pump();
    }
    HWND radio_ = nullptr, check_ = nullptr, push_ = nullptr;
    bool hidden_[3] = {false, false, false};
};

}  // namespace

TEST_F(FocusCue, TheFocusedControlShowsTheRingOnlyWhileCuesAreShown) {
    MakeControls();
    struct Case {
        const char* what;
        HWND control;
    };
    const Case cases[] = {{"radio button", radio_}, {"check box", check_}, {"push button", push_}};
    for (const Case& c : cases) {
        HWND control = c.control;
        SetFocusCues(window_, false);
        SetFocus(control);
        skin_test::Pump();
        ASSERT_EQ(GetFocus(), control) << c.what;
        EXPECT_EQ(ThemePixels(control), 0) << c.what << ": cues hidden, no mark";

        SetFocusCues(window_, true);
        EXPECT_GT(ThemePixels(control), 20) << c.what << ": cues shown, the ring is there";

        // A repaint of its own (uncovered, hover left) keeps the mark.
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        skin_test::Pump();
        EXPECT_GT(ThemePixels(control), 20) << c.what << ": after a repaint";
        for (HWND other : {radio_, check_, push_}) {
            if (other != control) EXPECT_EQ(ThemePixels(other), 0) << c.what << ": only the focused control";
        }
    }
}

TEST_F(FocusCue, TabMovesTheRingFromControlToControl) {
    MakeControls();
    SetFocus(radio_);
    // A person who starts with the keyboard: Tab shows the cues (the dialog
    // manager clears UISF_HIDEFOCUS on Windows; it is said here as well, in
    // case the system leaves it to the window).
    SetFocusCues(window_, true);
    ASSERT_GT(ThemePixels(radio_), 20);
    PressTab(window_);
    EXPECT_EQ(GetFocus(), check_);
    EXPECT_EQ(ThemePixels(radio_), 0) << "the ring leaves the radio button";
    EXPECT_GT(ThemePixels(check_), 20);
    PressTab(window_);
    EXPECT_EQ(GetFocus(), push_);
    EXPECT_EQ(ThemePixels(check_), 0);
    EXPECT_GT(ThemePixels(push_), 20) << "the push button shows it";
}
