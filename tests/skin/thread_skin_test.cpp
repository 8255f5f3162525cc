// The thread-wide skin: message boxes and common dialogs opened under it are
// skinned and answer a key script exactly as unskinned ones do; windows of
// other threads, windows after the stop and windows a callback declines
// stay plain.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "skin/engine/thread_skin.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

// One step of a key script, posted to the window with the focus, as the
// keyboard would deliver it.
struct Key {
    // Either WM_KEYDOWN with a virtual-key code or WM_CHAR with a character.
    UINT message;
    WPARAM key;
};
const Key kReturn{WM_KEYDOWN, VK_RETURN}, kEscape{WM_KEYDOWN, VK_ESCAPE}, kTab{WM_KEYDOWN, VK_TAB};
// Typed characters go as WM_CHAR, the way TranslateMessage would deliver them.
Key Char(wchar_t c) { return {WM_CHAR, static_cast<WPARAM>(c)}; }

// What a person and the program can observe of one modal run.
struct Observed {
    INT_PTR result = -1;
    // found is set once the box is seen. skinned is set when FindSkinnedWindow gives it a position
    // of 1 or more.
    bool found = false, skinned = false;
    SIZE size{};
    std::vector<RECT> texts;       // the box's static controls, in its client coordinates
    std::vector<int> focus;        // the focused control's id before each key and at the end
    // Nine caption points are sampled. captionMatches counts those within 8 of the skin's buffer,
    // and captionSystemColour those equal to any active or inactive system caption colour.
    int captionSamples = 0, captionMatches = 0, captionSystemColour = 0;
};

// Shared with Tick through the global pointer, since a timer procedure with no window gets no
// context. It lives on RunModal's stack, and the pointer is cleared before RunModal returns.
struct Script {
    std::vector<Key> keys;
    Observed run;
    size_t step = 0;
    int ticks = 0;
    HWND box = nullptr;
} *script = nullptr;

// "#32770" is the system dialog class. Returning FALSE stops the enumeration at the first visible,
// enabled one.
BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (IsWindowVisible(window) && IsWindowEnabled(window) && wcscmp(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Searches only this thread's top-level windows, where the modal call shows its box.
HWND ShownDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Gives 0 when the box itself has the focus and -1 when nothing, or a window outside the box, has
// it. Otherwise it gives the focused control's id.
int FocusId(HWND box) {
    HWND focus = GetFocus();
    if (!focus || !IsChild(box, focus)) return focus == box ? 0 : -1;
    // A combo box's edit reports its combo box.
    HWND parent = GetParent(focus);
    return parent != box && parent && IsChild(box, parent) ? GetDlgCtrlID(parent) : GetDlgCtrlID(focus);
}

BOOL CALLBACK CollectText(HWND child, LPARAM run) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    // Only visible Static children with text are taken. EnumChildWindows also visits
    // grandchildren.
    if (_wcsicmp(name, L"Static") == 0 && IsWindowVisible(child) && GetWindowTextLengthW(child) > 0) {
        RECT r{};
        GetWindowRect(child, &r);
        // Maps from screen to the parent's client coordinates, so plain and skinned boxes compare
        // by layout, not by where they were placed.
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        reinterpret_cast<Observed*>(run)->texts.push_back(r);
    }
    return TRUE;
}

void Observe(Observed& run, HWND box) {
    run.found = true;
    RECT r{};
    GetWindowRect(box, &r);
    run.size = {r.right - r.left, r.bottom - r.top};
    EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&run));
    const int position = FindSkinnedWindow(box);
    run.skinned = position >= 1;
    if (!run.skinned) return;
    // The caption band as shown: the skin's own picture, no system caption colour.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const SkinnedWindow& record = Record(position);
    // Samples at half the caption height, at x = cx * i / 10 for i from 1 to 9: a 300-pixel-wide
    // box gives x = 30, 60 and so on up to 270.
    const int y = record.captionHeight / 2;
    const COLORREF system[] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION),
                               GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_GRADIENTINACTIVECAPTION)};
    HDC dc = GetWindowDC(box);
    for (int i = 1; i < 10; ++i) {
        const int x = run.size.cx * i / 10;
        const COLORREF shown = GetPixel(dc, x, y) & 0xFFFFFF;
        ++run.captionSamples;
        // The shown pixel is compared with the same point of the skin's buffer, within 8 per
        // channel, and separately counted when it equals any system caption colour.
        if (Near(shown, BufferPixel(position, x, y), 8)) ++run.captionMatches;
        for (COLORREF s : system)
            if (shown == s) ++run.captionSystemColour;
    }
    ReleaseDC(box, dc);
}

// Until the box is found, ticks only look for it and observe it once, before any key. Each later
// tick records the focus and posts one key to the focused window, or to the box.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script& s = *script;
    ++s.ticks;
    if (!s.box) {
        s.box = ShownDialog();
        if (!s.box) return;
        Observe(s.run, s.box);
        return;
    }
    if (!IsWindow(s.box)) return;
    if (s.step < s.keys.size()) {
        s.run.focus.push_back(FocusId(s.box));
        HWND target = GetFocus() ? GetFocus() : s.box;
        PostMessageW(target, s.keys[s.step].message, s.keys[s.step].key, 0);
        ++s.step;
    } else if (s.ticks > 200) {
        // The script did not end the box: end it so the test can fail.
        EndDialog(s.box, -2);
        DestroyWindow(s.box);
    }
}

// Runs `show` (a modal call) while the key script is posted from a timer.
Observed RunModal(const std::vector<Key>& keys, const std::function<INT_PTR()>& show) {
    // The timer has no window, so the modal loop of show dispatches its WM_TIMER to Tick every 60
    // ms. The script pointer is set before the timer starts and cleared after it is killed.
    Script s;
    s.keys = keys;
    script = &s;
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, Tick);
    s.run.result = show();
    KillTimer(nullptr, timer);
    // The -9 is added only when a box was found, so the plain and skinned focus lists end alike.
    if (s.box) s.run.focus.push_back(-9);  // the box ended
    script = nullptr;
    // Handles keys still posted after the box closed, so they do not reach the next run.
    Pump();
    return s.run;
}

ThreadSkinOptions Options() { return ThreadSkinOptions{}; }

// SetUp sets a plain background colour. TearDown stops the thread skin even if a test ended
// between its start and its stop.
class ThreadSkinTest : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        BackgroundColour = RGB(70, 96, 60);
    }
    void TearDown() override { StopThreadSkin(); }

    // The same call unskinned, then under the thread-wide skin.
    std::pair<Observed, Observed> Twice(const std::vector<Key>& keys, const std::function<INT_PTR()>& show) {
        // The plain run goes first, before StartThreadSkin, so its box cannot be skinned.
        Observed plain = RunModal(keys, show);
        EXPECT_TRUE(StartThreadSkin(Options()));
        Observed skinned = RunModal(keys, show);
        StopThreadSkin();
        return {plain, skinned};
    }

    // The skinned box must match the plain one in result, focus before each key, window size and
    // every text rectangle. Its caption band must show only the skin's own picture.
    static void ExpectSameBehaviour(const Observed& plain, const Observed& skinned) {
        ASSERT_TRUE(plain.found);
        ASSERT_TRUE(skinned.found);
        EXPECT_FALSE(plain.skinned);
        EXPECT_TRUE(skinned.skinned);
        EXPECT_EQ(plain.result, skinned.result);
        EXPECT_EQ(plain.focus, skinned.focus);
        EXPECT_EQ(plain.size.cx, skinned.size.cx);
        EXPECT_EQ(plain.size.cy, skinned.size.cy);
        ASSERT_EQ(plain.texts.size(), skinned.texts.size());
        for (size_t i = 0; i < plain.texts.size(); ++i) {
            EXPECT_EQ(plain.texts[i].left, skinned.texts[i].left);
            EXPECT_EQ(plain.texts[i].top, skinned.texts[i].top);
            EXPECT_EQ(plain.texts[i].right, skinned.texts[i].right);
            EXPECT_EQ(plain.texts[i].bottom, skinned.texts[i].bottom);
        }
        EXPECT_GT(skinned.captionSamples, 0);
        EXPECT_EQ(skinned.captionMatches, skinned.captionSamples) << "the caption band is not the skin's picture";
        EXPECT_EQ(skinned.captionSystemColour, 0) << "the system's caption colour shows";
    }
};

struct BoxCase {
    const char* name;
    UINT type;
    std::vector<Key> keys;
    int expected;
};

// Long enough that the box wraps it over several lines, and the test checks that at least one text
// rectangle exists.
const std::wstring kLongText =
    L"The hosts file could not be written because another program holds it open. Close the other program, "
    L"then try again; nothing was changed, and the backup made before the attempt is still where it was.\n\n"
    L"A second paragraph makes the box taller, and this sentence is long enough that the box has to wrap it "
    L"over several lines at the width the system chooses for a message of this length.";

TEST_F(ThreadSkinTest, MessageBoxesAnswerTheSameKeysAsUnskinned) {
    // Tab moves focus from the default button to the next one: Yes then No gives IDNO, and default
    // Retry then Ignore gives IDIGNORE. A lone OK button still answers IDOK after a tab.
    const BoxCase cases[] = {
        {"ok, information", MB_OK | MB_ICONINFORMATION, {kReturn}, IDOK},
        {"ok/cancel, default 2", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {kReturn}, IDCANCEL},
        {"yes/no, tab", MB_YESNO | MB_ICONWARNING, {kTab, kReturn}, IDNO},
        {"yes/no/cancel, default 3, escape", MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON3, {kEscape}, IDCANCEL},
        {"yes/no/cancel, default 2", MB_YESNOCANCEL | MB_DEFBUTTON2, {kReturn}, IDNO},
        {"abort/retry/ignore, default 2, tab", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {kTab, kReturn}, IDIGNORE},
        {"long text", MB_OK | MB_ICONSTOP, {kTab, kReturn}, IDOK},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is chosen by case name: the long paragraph for "long text", a short question
        // otherwise.
        const std::wstring text = std::string(c.name) == "long text" ? kLongText : L"Continue with the change?";
        auto [plain, skinned] =
            Twice(c.keys, [&] { return static_cast<INT_PTR>(MessageBoxW(nullptr, text.c_str(), L"Question", c.type)); });
        ExpectSameBehaviour(plain, skinned);
        EXPECT_EQ(skinned.result, c.expected);
        if (std::string(c.name) == "long text") EXPECT_GE(skinned.texts.size(), 1u);
    }
}

TEST_F(ThreadSkinTest, MessageBoxIndirectIsSkinned) {
    // Escape on an OK/Cancel box answers IDCANCEL in both runs.
    auto [plain, skinned] = Twice({kEscape}, [] {
        MSGBOXPARAMSW params{};
        params.cbSize = sizeof params;
        params.lpszText = L"Indirect";
        params.lpszCaption = L"Box";
        params.dwStyle = MB_OKCANCEL | MB_ICONINFORMATION;
        return static_cast<INT_PTR>(MessageBoxIndirectW(&params));
    });
    ExpectSameBehaviour(plain, skinned);
    EXPECT_EQ(skinned.result, IDCANCEL);
}

std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

TEST_F(ThreadSkinTest, CommonDialogsAnswerTheSameKeysAsUnskinned) {
    const std::wstring folder = CurrentFolder();
    std::wstring chosen[2];
    int run = 0;
    // open(save) returns the show function. chosen[run++ % 2] puts the plain run's file name at
    // index 0 and the skinned one at index 1 in each Twice call, since run goes 0, 1, then 2, 3.
    auto open = [&](bool save) {
        return [&, save]() -> INT_PTR {
            wchar_t file[MAX_PATH] = {};
            OPENFILENAMEW ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.lpstrFilter = L"Text\0*.txt\0All\0*.*\0";
            ofn.lpstrFile = file;
            ofn.nMaxFile = MAX_PATH;
            ofn.lpstrInitialDir = folder.c_str();
            ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
            const BOOL done = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
            chosen[run++ % 2] = file;
            // Success gives 1. Failure gives CommDlgExtendedError() * 10, so a cancel (error 0)
            // gives 0 and any other error gives a value that cannot be 1.
            return done ? 1 : static_cast<INT_PTR>(CommDlgExtendedError()) * 10;
        };
    };
    {
        SCOPED_TRACE("open, a typed name");
        // Types "probe" into the focused name field and confirms, and both runs must return the
        // same path containing it.
        auto [plain, skinned] = Twice({Char(L'p'), Char(L'r'), Char(L'o'), Char(L'b'), Char(L'e'), kReturn}, open(false));
        ExpectSameBehaviour(plain, skinned);
        EXPECT_EQ(skinned.result, 1);
        EXPECT_EQ(chosen[0], chosen[1]);
        EXPECT_NE(chosen[1].find(L"probe"), std::wstring::npos) << std::string(chosen[1].begin(), chosen[1].end());
    }
    {
        SCOPED_TRACE("save as, escape");
        auto [plain, skinned] = Twice({kEscape}, open(true));
        ExpectSameBehaviour(plain, skinned);
        EXPECT_EQ(skinned.result, 0);
    }
    {
        SCOPED_TRACE("colour, return");
        COLORREF result[2] = {};
        int n = 0;
        auto [plain, skinned] = Twice({kReturn}, [&]() -> INT_PTR {
            // Static, so the custom colours array outlives each ChooseColorW call.
            static COLORREF custom[16] = {};
            CHOOSECOLORW cc{};
            cc.lStructSize = sizeof cc;
            cc.rgbResult = RGB(10, 120, 200);
            cc.lpCustColors = custom;
            cc.Flags = CC_RGBINIT;
            const BOOL done = ChooseColorW(&cc);
            result[n++ % 2] = cc.rgbResult;
            return done;
        });
        ExpectSameBehaviour(plain, skinned);
        EXPECT_EQ(skinned.result, 1);
        EXPECT_EQ(result[0], result[1]);
    }
    {
        SCOPED_TRACE("font, escape");
        // Tab then Escape cancels the font dialog, so the result is 0.
        auto [plain, skinned] = Twice({kTab, kEscape}, [] {
            LOGFONTW font{};
            CHOOSEFONTW cf{};
            cf.lStructSize = sizeof cf;
            cf.lpLogFont = &font;
            cf.Flags = CF_SCREENFONTS;
            return static_cast<INT_PTR>(ChooseFontW(&cf));
        });
        ExpectSameBehaviour(plain, skinned);
        EXPECT_EQ(skinned.result, 0);
    }
}

// The Find and Replace dialogs are modeless: the owner's loop runs them.
TEST_F(ThreadSkinTest, FindAndReplaceAreSkinnedAndCloseOnEscape) {
    HWND owner = CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(owner);
    for (bool replace : {false, true}) {
        for (bool skin : {false, true}) {
            SCOPED_TRACE(std::string(replace ? "replace" : "find") + (skin ? " skinned" : " plain"));
            if (skin) ASSERT_TRUE(StartThreadSkin(Options()));
            // Static, so the find and replace buffers stay valid while the modeless dialog lives.
            static wchar_t what[80], with[80];
            FINDREPLACEW fr{};
            fr.lStructSize = sizeof fr;
            fr.hwndOwner = owner;
            fr.lpstrFindWhat = what;
            fr.wFindWhatLen = 80;
            fr.lpstrReplaceWith = with;
            fr.wReplaceWithLen = 80;
            HWND dialog = replace ? ReplaceTextW(&fr) : FindTextW(&fr);
            ASSERT_TRUE(dialog);
            Pump();
            // The dialog is skinned exactly when the thread skin was started for this pass.
            EXPECT_EQ(FindSkinnedWindow(dialog) >= 1, skin);
            SetFocus(GetDlgItem(dialog, edt1));
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
            // Escape closes the dialog only through IsDialogMessageW, so the loop runs up to 200
            // passes of 10 ms each. IsWindow is checked for each message because the dialog may be
            // gone in the middle of a drain.
            for (int i = 0; i < 200 && IsWindow(dialog); ++i) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    if (!IsWindow(dialog) || !IsDialogMessageW(dialog, &msg)) {
                        TranslateMessage(&msg);
                        DispatchMessageW(&msg);
                    }
                Sleep(10);
            }
            EXPECT_FALSE(IsWindow(dialog)) << "Escape did not close it";
            StopThreadSkin();
        }
    }
    DestroyWindow(owner);
}

// Uses the Static class and overlapped style by default. The window is shown without taking focus,
// then pumped so the thread skin sees the show.
HWND ShownWindow(const wchar_t* cls = L"Static", DWORD style = WS_OVERLAPPEDWINDOW) {
    HWND window = CreateWindowExW(0, cls, L"probe", style, 40, 40, 240, 160, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();
    return window;
}

TEST_F(ThreadSkinTest, OnlyThisThreadsNewWindowsUntilTheStop) {
    // Created before the start, so showing it later must not skin it.
    HWND before = CreateWindowExW(0, L"Static", L"before", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(StartThreadSkin(Options()));
    EXPECT_TRUE(ThreadSkinActive());
    ShowWindow(before, SW_SHOWNOACTIVATE);
    Pump();
    EXPECT_EQ(FindSkinnedWindow(before), 0) << "a window created before the start";

    HWND mine = ShownWindow();
    EXPECT_GE(FindSkinnedWindow(mine), 1);

    HWND theirs = nullptr;
    std::thread other([&] {
        theirs = CreateWindowExW(0, L"Static", L"other thread", WS_OVERLAPPEDWINDOW, 60, 60, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        ShowWindow(theirs, SW_SHOWNOACTIVATE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    });
    other.join();  // its windows go with the thread
    ASSERT_TRUE(theirs);
    // A window of another thread stays plain even while this thread's skin is active.
    EXPECT_EQ(FindSkinnedWindow(theirs), 0);

    // A control's own pop-up (the list of a drop-down combo box) is left alone.
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 120, 200,
                                 mine, nullptr, nullptr, nullptr);
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    // The drop-down list is a pop-up of this thread made while the skin is active, yet it must not
    // be in the registry.
    EXPECT_EQ(FindSkinnedWindow(info.hwndList), 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);

    StopThreadSkin();
    EXPECT_FALSE(ThreadSkinActive());
    HWND after = ShownWindow();
    EXPECT_EQ(FindSkinnedWindow(after), 0) << "a window created after the stop";
    // Stopping leaves windows skinned before the stop as they were.
    EXPECT_GE(FindSkinnedWindow(mine), 1) << "the stop leaves skinned windows skinned";
    for (HWND w : {before, mine, after}) DestroyTestWindow(w);
}

TEST_F(ThreadSkinTest, TheCallbackDeclinesAClass) {
    struct Asked {
        std::vector<std::wstring> classes;
    } asked;
    // A class of its own, registered here, so the callback can decline it by name.
    WNDCLASSW declined{};
    declined.lpfnWndProc = DefWindowProcW;
    declined.hInstance = GetModuleHandleW(nullptr);
    declined.lpszClassName = L"LeftPlain";
    RegisterClassW(&declined);
    ASSERT_TRUE(StartThreadSkin(
        Options(),
        [](HWND, const wchar_t* className, void* context) -> int {
            static_cast<Asked*>(context)->classes.push_back(className);
            return wcscmp(className, L"LeftPlain") != 0;
        },
        &asked));
    HWND plain = ShownWindow(L"LeftPlain");
    HWND skinned = ShownWindow(L"Static");
    EXPECT_EQ(FindSkinnedWindow(plain), 0);
    EXPECT_GE(FindSkinnedWindow(skinned), 1);
    // Two windows shown, two questions; the declined class comes first because its window was made
    // first.
    ASSERT_EQ(asked.classes.size(), 2u) << "asked once per window";
    EXPECT_EQ(asked.classes[0], L"LeftPlain");
    // Shown again: not asked again.
    ShowWindow(plain, SW_HIDE);
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    EXPECT_EQ(asked.classes.size(), 2u);

    // Declining message boxes by their class leaves them plain and working.
    ASSERT_TRUE(StartThreadSkin(Options(), [](HWND, const wchar_t* c, void*) { return wcscmp(c, L"#32770"); }));
    // This callback returns wcscmp's result, which is 0 for "#32770", so message boxes are
    // declined but still answer Return with IDOK.
    Observed box = RunModal({kReturn}, [] { return static_cast<INT_PTR>(MessageBoxW(nullptr, L"Plain", L"Box", MB_OK)); });
    EXPECT_TRUE(box.found);
    EXPECT_FALSE(box.skinned);
    EXPECT_EQ(box.result, IDOK);
    for (HWND w : {plain, skinned}) DestroyTestWindow(w);
}

// With no ::Skin object the start fails and nothing becomes active. The pointer is put back so
// later tests find the skin.
TEST_F(ThreadSkinTest, NothingWithoutTheSkinObject) {
    SkinEngine* kept = ::Skin;
    ::Skin = nullptr;
    EXPECT_FALSE(StartThreadSkin(Options()));
    EXPECT_FALSE(ThreadSkinActive());
    ::Skin = kept;
}

}  // namespace
