// A button paints its kept picture again only when nothing it is drawn from
// has changed: after every change below, what the skinned button shows is
// exactly what a fresh drawing of it shows.
#include <gtest/gtest.h>

#include <functional>

#include "skin/core/picture_memo.h"
#include "tests/buttons/button_fixture.h"

using namespace button_test;
using namespace skin_test;

namespace {

// Fixture for the kept-picture test: TearDown sets PictureMemoEnabled back to true before the base
// tear-down, so a test that turns the memo off cannot leave it off for later tests.
class PictureMemo : public ButtonWindow {
protected:
    void TearDown() override {
        PictureMemoEnabled = true;
        ButtonWindow::TearDown();
    }
};

}  // namespace

// The changes are applied one after another and never undone, so each step starts where the last
// one left off: the text stays "Beta", the check stays set, and the skin's background changes
// carry over into the next button's run.
TEST_F(PictureMemo, EveryInputOfAButtonsPictureIsSeen) {
    struct Kind {
        const char* name;
        DWORD style;
    };
    const Kind kinds[] = {{"push", BS_PUSHBUTTON}, {"check box", BS_AUTOCHECKBOX}, {"radio", BS_AUTORADIOBUTTON}};
    std::vector<HWND> buttons;
    int y = 10;
    for (const Kind& k : kinds) {
        // WS_TABSTOP and the "&Alpha" mnemonic give the focus and "cues shown" steps something to
        // change in the picture.
        buttons.push_back(Add(k.style | WS_TABSTOP, 10, y, 120, 28, "&Alpha"));
        y += 40;
    }
    // Focus target for the "focus elsewhere" step, which moves focus off the button under test.
    HWND other = Add(BS_PUSHBUTTON | WS_TABSTOP, 10, y, 120, 28, "Other");
    AttachSkin();
    // One bold font serves the "font" step for all three buttons, so it is deleted only after the
    // last loop.
    HFONT bold = CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");

    struct Change {
        const char* what;
        std::function<void(HWND)> make;
    };
    const Change changes[] = {
        {"nothing", [](HWND) {}},
        {"text", [](HWND b) { SetWindowTextA(b, "Beta"); }},
        {"check", [](HWND b) { SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0); }},
        {"focus", [](HWND b) { SetFocus(b); }},
        {"focus elsewhere", [other](HWND) { SetFocus(other); }},
        {"cues shown", [](HWND b) { SendMessageA(GetParent(b), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0); }},
        {"disabled", [](HWND b) { EnableWindow(b, FALSE); }},
        {"enabled", [](HWND b) { EnableWindow(b, TRUE); }},
        {"theme colour", [](HWND) { ::Skin->SetBackground("", {}, std::nullopt, RGB(20, 200, 40), std::nullopt); }},
        {"window picture", [this](HWND) {
             ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
             ::Skin->PaintWindow(position_, std::nullopt);
         }},
        {"default", [](HWND b) { SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE); }},
        {"font", [bold](HWND b) { SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE); }},
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        HWND button = buttons[i];
        // This first repaint fills the memo, so the "nothing" step compares against a picture that
        // was already kept.
        RepaintedPixels(button);
        for (const Change& c : changes) {
            SCOPED_TRACE(testing::Message() << kinds[i].name << ", " << c.what);
            c.make(button);
            // Lets the messages that the change queued run before the button is sampled.
            Pump();
            const std::vector<COLORREF> shown = RepaintedPixels(button);
            // Something must have been kept, or the next two checks could pass without the memo
            // being used at all.
            EXPECT_GT(KeptPictureBytes(), 0u);
            EXPECT_TRUE(shown == FreshlyDrawnPixels(button));
            // Painted again unchanged, it comes from what was kept.
            EXPECT_TRUE(RepaintedPixels(button) == shown);
        }
    }
    DeleteObject(bold);
}
