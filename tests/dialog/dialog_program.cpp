// A dialog written the ordinary way: a Unicode program, a resource template
// with a control of every family the engine skins, skinned in WM_INITDIALOG
// (or left unskinned), shown modal or modeless. With --script FILE it drives
// itself with a fixed key script through the system's input queue and writes
// what a program can observe (commands, focus, dialog codes, texts, check
// states) to FILE, so a skinned and an unskinned run can be compared line by
// line.
//
//   DialogProgram [--plain] [--modeless] [--frameless] [--script FILE]
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "skin/skin.h"
#include "tests/dialog/dialog_ids.h"

namespace {

// Set once by ParseOptions before any window exists and only read afterwards. An empty script path
// means an interactive run: no timers, no log, and OK and Cancel close the dialog normally.
struct Options {
    bool plain = false;
    bool modeless = false;
    bool frameless = false;
    std::wstring script;
};
Options options;

// Every control of the templates, in template order.
constexpr int kControls[] = {IDC_NAME_LABEL, IDC_NAME,  IDC_FONT_SIZE_LABEL, IDC_FONT_SIZE,     IDC_BOLD,     IDC_ITALIC,
                             IDC_ALIGN_GROUP, IDC_LEFT, IDC_CENTRE,     IDC_RIGHT,    IDC_LIST_LABEL, IDC_LIST,
                             IDC_TRACK_LABEL, IDC_TRACK, IDC_PROGRESS,  IDC_SPIN,     IDC_LISTVIEW, IDC_TREE,
                             IDC_HEADER,      IDC_TABS, IDOK,           IDCANCEL,     IDC_APPLY};
// The buttons whose WM_GETDLGCODE answer is logged after every step. Their order here is the order
// of the id:code pairs in each step line.
constexpr int kPushButtons[] = {IDOK, IDCANCEL, IDC_APPLY};

// Converts in two passes: the first call, with no buffer, returns the byte count, and the second
// fills a string of exactly that size. Because the length is passed explicitly, no terminator is
// written or counted. Empty input returns early because a zero length makes the call fail.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Allocates one extra character for the terminator that GetWindowTextW writes, then trims to the
// count it reports. A zero result leaves an empty string, and text that shrank between the two
// calls is cut to what was actually copied.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// ---- The dialog's contents -------------------------------------------------

void FillControls(HWND dialog) {
    // Fills the controls the template leaves empty. The script later moves the combo box, list
    // box, trackbar and tab selections among these items, and the final log reads them back.
    for (const wchar_t* item : {L"小 Small", L"中 Medium", L"大 Large"})
        SendDlgItemMessageW(dialog, IDC_FONT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const wchar_t* item : {L"甲 One", L"乙 Two", L"丙 Three", L"丁 Four", L"戊 Five", L"己 Six"})
        SendDlgItemMessageW(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The range 0..10 leaves room for the script's two Right presses to move the trackbar from its
    // initial 0 to 2, which the test checks in the unskinned run.
    SendDlgItemMessageW(dialog, IDC_TRACK, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendDlgItemMessageW(dialog, IDC_PROGRESS, PBM_SETPOS, 40, 0);
    SendDlgItemMessageW(dialog, IDC_SPIN, UDM_SETRANGE32, 0, 10);
    // Starts the radio group with only Left checked, so the check states logged at the end differ
    // from this only by what the keys changed.
    CheckRadioButton(dialog, IDC_LEFT, IDC_RIGHT, IDC_LEFT);

    HWND list = GetDlgItem(dialog, IDC_LISTVIEW);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<wchar_t*>(L"名称 Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    int row = 0;
    for (const wchar_t* item : {L"文件 File", L"编辑 Edit", L"视图 View"}) {
        LVITEMW entry{};
        entry.mask = LVIF_TEXT;
        entry.iItem = row++;
        entry.pszText = const_cast<wchar_t*>(item);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry));
    }
    HWND tree = GetDlgItem(dialog, IDC_TREE);
    TVINSERTSTRUCTW insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(L"根 Root");
    // The root's handle, returned by the insert message, becomes the parent of the second insert,
    // so the tree holds one root with one child.
    auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    insert.hParent = root;
    insert.item.pszText = const_cast<wchar_t*>(L"叶 Leaf");
    SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    HWND header = GetDlgItem(dialog, IDC_HEADER);
    int position = 0;
    for (const wchar_t* item : {L"列一 One", L"列二 Two"}) {
        HDITEMW h{};
        h.mask = HDI_TEXT | HDI_WIDTH;
        h.cxy = 80;
        h.pszText = const_cast<wchar_t*>(item);
        // Header and tab inserts take the index in wParam; counting up from 0 appends each item
        // after the previous one.
        SendMessageW(header, HDM_INSERTITEMW, position++, reinterpret_cast<LPARAM>(&h));
    }
    HWND tabs = GetDlgItem(dialog, IDC_TABS);
    // Reset so the tabs also start at index 0.
    position = 0;
    for (const wchar_t* item : {L"常规 General", L"高级 More"}) {
        TCITEMW t{};
        t.mask = TCIF_TEXT;
        t.pszText = const_cast<wchar_t*>(item);
        SendMessageW(tabs, TCM_INSERTITEMW, position++, reinterpret_cast<LPARAM>(&t));
    }
}

// How a program skins a dialog: the skin's window, then translucent group
// boxes, tab controls and labels, as the tool decorates its own window.
void SkinDialog(HWND dialog) {
    // Does nothing when no engine exists.
    if (!Skin) return;
    // WS_CAPTION is two bits (border and dialog frame), so both must be set for the template to
    // count as captioned.
    const bool caption = (GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    Skin->SkinWindow(dialog, std::nullopt, caption ? 1 : 0, 0, 0, 0, 1, 0, std::nullopt,
                     OneBasedList<StatusBarItem>{}, ByteSet{}, std::nullopt);
    // One alpha value is shared by the group box, the tab control and the four labels.
    constexpr std::int32_t kAlpha = 50;
    Skin->MakeContainerTranslucent(GetDlgItem(dialog, IDC_ALIGN_GROUP), std::nullopt, std::nullopt, kAlpha, std::nullopt);
    Skin->MakeContainerTranslucent(GetDlgItem(dialog, IDC_TABS), std::nullopt, std::nullopt, kAlpha, std::nullopt);
    for (int label : {IDC_NAME_LABEL, IDC_FONT_SIZE_LABEL, IDC_LIST_LABEL, IDC_TRACK_LABEL})
        Skin->MakeComponentTranslucent(GetDlgItem(dialog, label), std::nullopt, std::nullopt, kAlpha);
}

// ---- The key script -------------------------------------------------------

struct Key {
    WORD vk = 0;          // a virtual key, or 0 with `unicode`
    wchar_t unicode = 0;  // a character sent as a Unicode key event
    // Held around the key: Shift and Alt go down before it and up after it, so Alt with a letter
    // reaches the dialog as a mnemonic.
    bool shift = false, alt = false;
};
// The name is copied into every logged step line. A step with no keys sends nothing and only
// records the state left by the previous step.
struct Step {
    const char* name;
    std::vector<Key> keys;
};

Key K(WORD vk) { return Key{vk, 0, false, false}; }
Key Shift(WORD vk) { return Key{vk, 0, true, false}; }
// Expects an uppercase letter, because an uppercase ASCII letter's code equals its virtual-key
// code: 'B' is the B key.
Key Alt(char letter) { return Key{static_cast<WORD>(letter), 0, false, true}; }
// SendKeys checks unicode first, so vk is never read for these keys.
Key U(wchar_t c) { return Key{0, c, false, false}; }

std::vector<Step> Script() {
    std::vector<Step> steps;
    steps.push_back({"start", {}});
    // Sixteen Tabs and then three Shift+Tabs walk the focus forward and back through the tab
    // order, logging the focus after each press.
    for (int i = 0; i < 16; ++i) steps.push_back({"tab", {K(VK_TAB)}});
    for (int i = 0; i < 3; ++i) steps.push_back({"shift+tab", {Shift(VK_TAB)}});
    steps.push_back({"alt+b", {Alt('B')}});
    steps.push_back({"space", {K(VK_SPACE)}});
    steps.push_back({"alt+i", {Alt('I')}});
    steps.push_back({"alt+l", {Alt('L')}});
    steps.push_back({"down", {K(VK_DOWN)}});
    steps.push_back({"down", {K(VK_DOWN)}});
    steps.push_back({"up", {K(VK_UP)}});
    steps.push_back({"alt+n", {Alt('N')}});
    steps.push_back({"type ascii", {K('A'), K('B'), K('C')}});
    steps.push_back({"type unicode", {U(L'中'), U(L'文'), U(L'€')}});
    steps.push_back({"alt+s", {Alt('S')}});
    steps.push_back({"down", {K(VK_DOWN)}});
    steps.push_back({"type unicode", {U(L'中'), U(L'文')}});
    steps.push_back({"alt+t", {Alt('T')}});
    steps.push_back({"down", {K(VK_DOWN)}});
    steps.push_back({"down", {K(VK_DOWN)}});
    steps.push_back({"alt+k", {Alt('K')}});
    steps.push_back({"right", {K(VK_RIGHT)}});
    steps.push_back({"right", {K(VK_RIGHT)}});
    // Each Tab-then-Enter pair presses Enter with a different control focused. In script mode
    // WM_COMMAND is only logged, so Enter on a button records its command instead of closing the
    // dialog.
    for (int i = 0; i < 7; ++i) {
        steps.push_back({"tab", {K(VK_TAB)}});
        steps.push_back({"enter", {K(VK_RETURN)}});
    }
    steps.push_back({"alt+a", {Alt('A')}});
    // Escape likewise only logs IDCANCEL; the dialog ends when ScriptTick runs out of steps.
    steps.push_back({"escape", {K(VK_ESCAPE)}});
    return steps;
}

// The scan code is mapped from the virtual key, so the key messages carry the scan code that a
// real press of that key would have.
void Press(std::vector<INPUT>& inputs, WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
}

void SendKeys(const std::vector<Key>& keys) {
    std::vector<INPUT> inputs;
    for (const Key& key : keys) {
        // The character goes in wScan with wVk 0, as a down and an up event. The system delivers
        // it as VK_PACKET, which TranslateMessage turns into the character.
        if (key.unicode) {
            for (bool up : {false, true}) {
                INPUT in{};
                in.type = INPUT_KEYBOARD;
                in.ki.wScan = key.unicode;
                in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
                inputs.push_back(in);
            }
            continue;
        }
        // Modifiers nest around the key: Shift down, Alt down, key down, key up, Alt up, Shift up.
        // For example, Shift(VK_TAB) becomes four events.
        if (key.shift) Press(inputs, VK_SHIFT, false);
        if (key.alt) Press(inputs, VK_MENU, false);
        Press(inputs, key.vk, false);
        Press(inputs, key.vk, true);
        if (key.alt) Press(inputs, VK_MENU, true);
        if (key.shift) Press(inputs, VK_SHIFT, true);
    }
    // All of a step's events go in one SendInput call, so the system does not interleave other
    // input among them.
    if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Shared by the timers, the dialog procedure and wWinMain. next indexes the step to send, commands
// collects WM_COMMAND and scroll entries until RecordStep moves them into log, and wWinMain
// returns exitCode in script mode.
struct ScriptRun {
    std::vector<Step> steps = Script();
    size_t next = 0;
    std::vector<std::string> commands;  // WM_COMMAND seen since the last step
    std::string log;
    // Set before the dialog is torn down, so a late timer message does nothing.
    bool done = false;
    int exitCode = 1;  // 0 once the whole script ran
};
ScriptRun run;
constexpr UINT_PTR kScriptTimer = 1;
constexpr UINT kStepInterval = 60;  // ms; a step runs only once the input queue is empty
constexpr UINT_PTR kGiveUpTimer = 2;
// 90 seconds, less than the 120 the test waits. If the script has not finished by then,
// FinishScript writes the partial log and ends with code 3.
constexpr UINT kGiveUpAfter = 90000;

// The dialog's own control that holds the focus (a combo box's edit counts
// as the combo box).
int FocusedControlId(HWND dialog) {
    // Climbs from the focused window to the ancestor that is a direct child of the dialog. It
    // returns 0 when no window of this thread's queue has focus.
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
    return focus ? GetDlgCtrlID(focus) : 0;
}

// What a control shows that a program reads back: a selection or position.
long ValueOf(HWND dialog, int id) {
    // Each family answers its own query. The combo box and list box give -1 when nothing is
    // selected, the list view gives the first selected item found by searching from -1, and every
    // other control logs 0.
    switch (id) {
    case IDC_FONT_SIZE: return static_cast<long>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    case IDC_LIST: return static_cast<long>(SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0));
    case IDC_TRACK: return static_cast<long>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
    case IDC_LISTVIEW:
        return static_cast<long>(SendDlgItemMessageW(dialog, id, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    case IDC_TABS: return static_cast<long>(SendDlgItemMessageW(dialog, id, TCM_GETCURSEL, 0, 0));
    default: return 0;
    }
}

// Asks a control which keys it wants, the way the dialog manager does. With vk 0 no message is
// passed; otherwise a WM_KEYDOWN for that key is passed, so a control that decides per key can
// answer VK_RETURN and VK_TAB differently.
LRESULT DialogCode(HWND control, WORD vk) {
    MSG msg{};
    msg.hwnd = control;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    return SendMessageW(control, WM_GETDLGCODE, vk, vk ? reinterpret_cast<LPARAM>(&msg) : 0);
}

// After each step: the commands it caused, where the focus is, what the push
// buttons answer to WM_GETDLGCODE and the dialog's default button.
void RecordStep(HWND dialog, const char* name) {
    // The line must keep the five " | "-separated fields starting with "step " that the test
    // splits; a different field count makes the line unreadable to it.
    char line[160];
    std::snprintf(line, sizeof line, "step %s | focus %d | commands", name, FocusedControlId(dialog));
    run.log += line;
    for (const std::string& c : run.commands) run.log += " " + c;
    run.log += " | dlgcode";
    for (int id : kPushButtons) {
        // The raw answer is printed in hex; for example, DLGC_DEFPUSHBUTTON shows as 10 and
        // DLGC_UNDEFPUSHBUTTON as 20 within it.
        std::snprintf(line, sizeof line, " %d:%lx", id, static_cast<unsigned long>(DialogCode(GetDlgItem(dialog, id), 0)));
        run.log += line;
    }
    // With a default button the answer is MAKELONG(id, DC_HASDEFID), so IDOK logs as 534b0001.
    std::snprintf(line, sizeof line, " | defid %lx\n",
                  static_cast<unsigned long>(SendMessageW(dialog, DM_GETDEFID, 0, 0)));
    run.log += line;
    // Cleared so the next step line shows only the commands its own keys caused.
    run.commands.clear();
}

// At the end: what every control gives a program that reads it.
void RecordControls(HWND dialog) {
    // The dialog line has two fields and each control line has six, as the test expects. The text
    // is appended after snprintf, so a long text is not cut at the 160-byte buffer.
    char line[160];
    std::snprintf(line, sizeof line, "dialog unicode %d | text %s\n", IsWindowUnicode(dialog) ? 1 : 0,
                  Utf8(TextOf(dialog)).c_str());
    run.log += line;
    for (int id : kControls) {
        HWND control = GetDlgItem(dialog, id);
        // BM_GETCHECK goes to every control, not only buttons. Each class answers in its own way,
        // and the comparison only needs both runs to agree.
        std::snprintf(line, sizeof line, "control %d | unicode %d | check %ld | value %ld | dlgcode %lx %lx %lx | text ",
                      id, IsWindowUnicode(control) ? 1 : 0, static_cast<long>(SendMessageW(control, BM_GETCHECK, 0, 0)),
                      ValueOf(dialog, id),
                      static_cast<unsigned long>(DialogCode(control, 0)),
                      static_cast<unsigned long>(DialogCode(control, VK_RETURN)),
                      static_cast<unsigned long>(DialogCode(control, VK_TAB)));
        run.log += line + Utf8(TextOf(control)) + "\n";
    }
}

// Kills both timers first, so no tick or give-up fires during teardown. The log is written before
// the dialog ends; if the file cannot be opened, no log is written.
void FinishScript(HWND dialog, int code) {
    run.done = true;
    run.exitCode = code;
    KillTimer(dialog, kScriptTimer);
    KillTimer(dialog, kGiveUpTimer);
    if (FILE* out = _wfopen(options.script.c_str(), L"wb")) {
        std::fwrite(run.log.data(), 1, run.log.size(), out);
        std::fclose(out);
    }
    // A modeless dialog ends its own loop in wWinMain through the quit message, whose wParam
    // carries the code. A modal dialog ends through EndDialog, whose code DialogBoxParamW returns.
    if (options.modeless) {
        DestroyWindow(dialog);
        PostQuitMessage(code);
    } else {
        EndDialog(dialog, code);
    }
}

// Waits while any input, posted or sent message is queued, so a step's keys are fully processed
// before the state is recorded. Recording trails sending by one tick: with N steps, the ticks send
// steps 0..N-1, and the tick after that records the last step, logs the controls and finishes with
// code 0.
void ScriptTick(HWND dialog) {
    if (run.done || GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) return;
    if (run.next > 0) RecordStep(dialog, run.steps[run.next - 1].name);
    if (run.next == run.steps.size()) {
        RecordControls(dialog);
        FinishScript(dialog, 0);
        return;
    }
    // The dialog is brought to the foreground before the first keys, because SendInput delivers to
    // the foreground window's thread.
    if (run.next == 0) SetForegroundWindow(dialog);
    SendKeys(run.steps[run.next].keys);
    ++run.next;
}

// ---- The dialog procedure ------------------------------------------------

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Controls are filled before SkinDialog runs, and the timers start only in script mode.
    case WM_INITDIALOG:
        FillControls(dialog);
        if (!options.plain) SkinDialog(dialog);
        if (!options.script.empty()) {
            SetTimer(dialog, kScriptTimer, kStepInterval, nullptr);
            SetTimer(dialog, kGiveUpTimer, kGiveUpAfter, nullptr);
        }
        // Returning TRUE lets the system focus the first tab stop; that is the focus the "start"
        // step logs.
        return TRUE;
    case WM_TIMER:
        if (wParam == kScriptTimer) ScriptTick(dialog);
        if (wParam == kGiveUpTimer) FinishScript(dialog, 3);
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Trackbars and up-down controls report through scroll messages rather than WM_COMMAND.
        // lParam is the control's window (null for a window scroll bar), so only control scrolls
        // are logged, such as scroll:1014:1 for TB_LINEDOWN.
        if (!options.script.empty() && lParam) {
            char entry[40];
            std::snprintf(entry, sizeof entry, "scroll:%d:%d", GetDlgCtrlID(reinterpret_cast<HWND>(lParam)),
                          static_cast<int>(LOWORD(wParam)));
            run.commands.emplace_back(entry);
        }
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // In script mode every command, including OK and Cancel, is only logged as ID:CODE; a
        // click of OK gives 1:0.
        if (!options.script.empty()) {
            char entry[40];
            std::snprintf(entry, sizeof entry, "%d:%d", id, code);
            run.commands.emplace_back(entry);
            return TRUE;  // the script ends the dialog itself
        }
        // Interactive mode: OK and Cancel end the dialog the same way FinishScript does, with the
        // button's id as the result.
        if (id == IDOK || id == IDCANCEL) {
            if (options.modeless) {
                DestroyWindow(dialog);
                PostQuitMessage(id);
            } else {
                EndDialog(dialog, id);
            }
            return TRUE;
        }
        return FALSE;
    }
    // Closing through the system menu ends the dialog as Cancel in either mode, without going
    // through FinishScript, so run.exitCode stays 1.
    case WM_CLOSE:
        if (options.modeless) {
            DestroyWindow(dialog);
            PostQuitMessage(IDCANCEL);
        } else {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// An unknown switch, or --script with no path after it, fails the whole parse and stops reading
// further switches. A repeated --script keeps the last path.
bool ParseOptions() {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    bool ok = args != nullptr;
    for (int i = 1; ok && i < count; ++i) {
        const std::wstring a = args[i];
        if (a == L"--plain") options.plain = true;
        else if (a == L"--modeless") options.modeless = true;
        else if (a == L"--frameless") options.frameless = true;
        else if (a == L"--script" && i + 1 < count) options.script = args[++i];
        else ok = false;
    }
    LocalFree(args);
    return ok;
}

}  // namespace

// Order matters: options come first, then the common control classes are registered before any
// template using them is created, then the engine is set up before the dialog, so WM_INITDIALOG
// finds it.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    if (!ParseOptions()) {
        MessageBoxW(nullptr, L"DialogProgram [--plain] [--modeless] [--frameless] [--script FILE]", L"DialogProgram",
                    MB_OK | MB_ICONERROR);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Only runs without --plain create and configure the engine.
    if (!options.plain) {
        Skin = SkinEngine::Create();
        StartGdiplus();
        ResetSkinSettings();
        Skin->SetBackground("", ByteSet{}, RGB(70, 96, 60), std::nullopt, std::nullopt);
        Skin->SetControlOptions(1, 50, std::nullopt);
    }
    const int templateId = options.frameless ? IDD_FRAMELESS : IDD_FRAMED;
    int result = 0;
    if (options.modeless) {
        HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), nullptr, DialogProc, 0);
        if (!dialog) return 1;
        ShowWindow(dialog, SW_SHOW);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // IsWindow guards against messages that arrive after the modeless dialog is destroyed
            // and before WM_QUIT. IsDialogMessageW gives the modeless dialog the same Tab, arrow,
            // Enter and mnemonic handling a modal one has.
            if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // GetMessageW returned 0 for WM_QUIT, whose wParam is the code passed to PostQuitMessage.
        result = static_cast<int>(msg.wParam);
    } else {
        result = static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), nullptr, DialogProc, 0));
    }
    if (Skin) Skin->Destroy();
    ReleaseSkinRegistry();
    // In script mode the result is run.exitCode: 0 for a finished script, 3 after the give-up
    // timer, and 1 if the dialog ended any other way.
    return options.script.empty() ? result : run.exitCode;
}
