// Skinned push buttons keep what the dialog manager reads from them: the
// same dialog, built from one template, is driven skinned and unskinned by
// the same keys, and every answer a program or the dialog manager gets must
// be the same. The one difference left is the BS_OWNERDRAW type in the style.
#include "tests/buttons/button_fixture.h"

#include <cstring>
#include <string>
#include <vector>

using namespace button_test;

namespace {

constexpr int kIdApply = 3;
constexpr int kIdBold = 4;
constexpr int kPushIds[] = {IDOK, IDCANCEL, kIdApply};

// A dialog template in memory, as a resource script would give it: a popup
// dialog with OK as its default button, Cancel, Apply and a check box.
class DialogTemplate {
public:
    DialogTemplate() {
        const std::vector<Item> items = {
            {IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14, L"OK"},
            {IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 65, 10, 50, 14, L"Cancel"},
            {kIdApply, BS_PUSHBUTTON | WS_TABSTOP, 120, 10, 50, 14, L"&Apply"},
            {kIdBold, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 35, 80, 12, L"&Bold"},
        };
        Align(4);
        Dword(WS_POPUP | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME);
        Dword(0);
        Word(static_cast<WORD>(items.size()));
        Word(20), Word(20), Word(190), Word(60);
        Word(0), Word(0), Text(L"");  // no menu, the dialog class, no title
        Word(9), Text(L"Tahoma");
        for (const Item& item : items) {
            Align(4);
            Dword(item.style | WS_CHILD | WS_VISIBLE);
            Dword(0);
            Word(item.x), Word(item.y), Word(item.w), Word(item.h), Word(static_cast<WORD>(item.id));
            Word(0xFFFF), Word(0x0080);  // the predefined BUTTON class
            Text(item.text);
            Word(0);  // no creation data
        }
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    struct Item {
        int id;
        DWORD style;
        short x, y, w, h;
        const wchar_t* text;
    };
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
    void Text(const wchar_t* s) {
        for (; *s; ++s) Word(static_cast<WORD>(*s));
        Word(0);
    }
    // Items start on DWORD boundaries; the vector's data is DWORD-aligned.
    void Align(std::size_t bytes) {
        while ((words_.size() * sizeof(WORD)) % bytes) Word(0);
    }
    std::vector<WORD> words_;
};

std::vector<int>& Commands() {
    static std::vector<int> commands;
    return commands;
}

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Skinned the way a program skins its dialog: from WM_INITDIALOG.
        if (lParam) {
            skin_test::SkinOptions options;
            options.showTitle = 0;
            const std::int32_t position = skin_test::AttachSkin(dialog, options);
            ::Skin->PaintWindow(position, std::nullopt);
        }
        return TRUE;
    case WM_COMMAND:
        Commands().push_back(LOWORD(wParam));
        return TRUE;  // modeless and kept open: Enter on OK must not end it
    default:
        return FALSE;
    }
}

// One key press as the program's message loop hands it to the dialog manager.
void PressKey(HWND dialog, WPARAM key) {
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG msg{GetFocus(), message, key, 1, static_cast<DWORD>(GetMessageTime()), {}};
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    skin_test::Pump();
}

// What the program and the dialog manager see at one step of the script.
struct Observed {
    int focus = 0;
    std::vector<LRESULT> dialogCodes;  // of OK, Cancel, Apply
    LRESULT defaultId = 0;
    std::vector<int> enterCommands;
    bool operator==(const Observed&) const = default;
};

std::string Describe(const Observed& o) {
    std::string s = "focus " + std::to_string(o.focus) + ", codes";
    for (LRESULT c : o.dialogCodes) s += " " + std::to_string(c);
    s += ", DM_GETDEFID " + std::to_string(o.defaultId & 0xFFFF) + ", Enter ->";
    for (int c : o.enterCommands) s += " " + std::to_string(c);
    return s;
}

class DialogButtons : public testing::Test {
protected:
    void SetUp() override {
        skin_test::StartSkin();
        ::Skin->SetBackground("", {}, kBackground, kTheme, std::nullopt);
    }
    void TearDown() override {
        for (HWND d : dialogs_)
            if (IsWindow(d)) DestroyWindow(d);
        skin_test::Pump();
        ::Skin->SetBackground("", {}, std::nullopt, std::nullopt, std::nullopt);
    }
    HWND Open(bool skinned) {
        HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), template_.Get(), nullptr, TestDialogProc,
                                                 skinned ? 1 : 0);
        EXPECT_NE(dialog, nullptr);
        dialogs_.push_back(dialog);
        SetForegroundWindow(dialog);
        skin_test::Pump();
        return dialog;
    }
    Observed Observe(HWND dialog) {
        Observed o;
        o.focus = GetDlgCtrlID(GetFocus());
        for (int id : kPushIds) o.dialogCodes.push_back(SendDlgItemMessageA(dialog, id, WM_GETDLGCODE, 0, 0));
        o.defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        Commands().clear();
        PressKey(dialog, VK_RETURN);
        o.enterCommands = Commands();
        return o;
    }
    // The script: Enter on the first control, then Tab through every
    // control and round to the first, Enter at each; then Shift+Tab back
    // to the check box.
    std::vector<Observed> Drive(HWND dialog) {
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), TRUE);
        skin_test::Pump();
        std::vector<Observed> seen{Observe(dialog)};
        for (int step = 0; step < 4; ++step) {
            PressKey(dialog, VK_TAB);
            seen.push_back(Observe(dialog));
        }
        // The dialog manager reads Shift from the thread's key state.
        SetShift(true);
        PressKey(dialog, VK_TAB);
        SetShift(false);
        seen.push_back(Observe(dialog));
        return seen;
    }
    static void SetShift(bool down) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    DialogTemplate template_;
    std::vector<HWND> dialogs_;
};

}  // namespace

TEST_F(DialogButtons, TabAndEnterGiveTheSameAnswersAndCommandsSkinnedAsUnskinned) {
    const std::vector<Observed> plain = Drive(Open(false));
    HWND dialog = Open(true);
    ASSERT_GT(FindSkinnedWindow(dialog), 0);
    for (int id : kPushIds)
        ASSERT_EQ(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << "skinned " << id;
    const std::vector<Observed> skinned = Drive(dialog);

    // The unskinned dialog is the reference; it must itself do what a person
    // expects, or the comparison proves nothing: Enter presses the focused
    // push button, and OK (the dialog's default) from the check box.
    const int expectedFocus[] = {IDOK, IDCANCEL, kIdApply, kIdBold, IDOK, kIdBold};
    const int expectedEnter[] = {IDOK, IDCANCEL, kIdApply, IDOK, IDOK, IDOK};
    ASSERT_EQ(plain.size(), std::size(expectedEnter));
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].focus, expectedFocus[i]) << "unskinned step " << i;
        ASSERT_EQ(plain[i].enterCommands, std::vector<int>{expectedEnter[i]}) << "unskinned step " << i << ": "
                                                                             << Describe(plain[i]);
    }

    ASSERT_EQ(skinned.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(skinned[i], plain[i]) << "step " << i << "\n  skinned   " << Describe(skinned[i])
                                        << "\n  unskinned " << Describe(plain[i]);
    // The skin still paints them, and knows which one is the default.
    for (int id : kPushIds) {
        HWND button = GetDlgItem(dialog, id);
        EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << id;
        const ButtonRecord* record = ButtonRecordOf(button);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(record->isDefault != 0, (SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) << id;
    }
}

TEST_F(DialogButtons, SetStyleMovesTheDefaultAndKeepsTheSkin) {
    HWND plain = Open(false), skinned = Open(true);
    struct Step {
        int id;
        WPARAM style;
    };
    // A program moves the default by hand, then back; a push button given
    // BS_PUSHBUTTON that is not the default stays a push button.
    const Step steps[] = {{IDOK, BS_PUSHBUTTON}, {kIdApply, BS_DEFPUSHBUTTON}, {kIdApply, BS_PUSHBUTTON},
                          {IDOK, BS_DEFPUSHBUTTON}, {IDCANCEL, BS_PUSHBUTTON}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "button " << s.id << " style " << s.style);
        for (HWND d : {plain, skinned}) SendDlgItemMessageA(d, s.id, BM_SETSTYLE, s.style, TRUE);
        skin_test::Pump();
        for (int id : kPushIds) {
            const LRESULT expected = SendDlgItemMessageA(plain, id, WM_GETDLGCODE, 0, 0);
            EXPECT_EQ(SendDlgItemMessageA(skinned, id, WM_GETDLGCODE, 0, 0), expected) << id;
            HWND button = GetDlgItem(skinned, id);
            EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << "still skinned: " << id;
            ASSERT_NE(ButtonRecordOf(button), nullptr);
            EXPECT_EQ(ButtonRecordOf(button)->isDefault != 0, (expected & DLGC_DEFPUSHBUTTON) != 0) << id;
        }
    }
    // Painted by the skin, not the system: outside its rounded corner the
    // window picture shows, where the system's button is square.
    HWND apply = GetDlgItem(skinned, kIdApply);
    SendMessageA(apply, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    UpdateWindow(apply);
    skin_test::Pump();
    EXPECT_TRUE(skin_test::Near(ScreenPixel(apply, 0, 0), kBackground, 12)) << std::hex << ScreenPixel(apply, 0, 0);
}
