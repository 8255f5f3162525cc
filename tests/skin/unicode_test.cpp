// Windows keep their form under the skin. A Unicode window stays a Unicode
// window once skinned, with every family of control on it, and gives back
// exactly the text the program gave it; characters typed into a skinned edit
// or combo box arrive whole; an ANSI window stays ANSI. This file is built
// twice: with the UTF-8 code page in its manifest, and without (the ANSI code
// page of the test's locale, 1252), where every character outside that code
// page would turn into "?" if the skin crossed the window boundary in the
// ANSI form.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "skin/controls/buttons.h"
#include "skin/controls/framework.h"
#include "tests/buttons/button_fixture.h"
#include "tests/skin/skin_test_support.h"

namespace {

const wchar_t* const kUnicodeClass = L"SkinUnicodeTestWindow";

LRESULT CALLBACK UnicodeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden Unicode top-level window of a class registered with the W
// functions, as an ordinary Unicode program makes its main window.
HWND CreateUnicodeWindow(int width, int height) {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = UnicodeWindowProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        cls.lpszClassName = kUnicodeClass;
        return RegisterClassW(&cls) != 0;
    }();
    if (!registered) return nullptr;
    return CreateWindowExW(0, kUnicodeClass, L"统一码窗口 €", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 80, 80, width,
                           height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Where a control sits: on the window, or inside one of the two containers.
enum Holder { kOnWindow, kInGroup, kInTab };

// One control of the table: its window class and style, its window text
// (null: none checked), and the text of a first item for the families that
// hold items.
struct ControlCase {
    const char* name;
    const wchar_t* cls;
    DWORD style;
    Holder holder;
    const wchar_t* text;
    const wchar_t* item;
};

// Every family the engine skins, with Chinese and the euro sign, none of
// which an ANSI code page such as 1252 holds all of.
const ControlCase kUnicodeControls[] = {
    {"push button", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, kOnWindow, L"确定 OK", nullptr},
    {"default push button", L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, kOnWindow, L"应用 €", nullptr},
    {"picture button", L"BUTTON", BS_PUSHBUTTON, kOnWindow, L"上传 €", nullptr},
    {"check box", L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, kInGroup, L"粗体 €", nullptr},
    {"radio button", L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, kInGroup, L"小号 €", nullptr},
    {"label", L"STATIC", SS_LEFT, kOnWindow, L"标签：中文 €", nullptr},
    {"edit", L"EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kOnWindow, L"单行编辑 €", nullptr},
    {"drop-down combo box", L"COMBOBOX", CBS_DROPDOWN | WS_VSCROLL, kInTab, L"可输入 €", L"苹果 €"},
    {"drop-down list", L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, kInTab, L"北京 €", L"北京 €"},
    {"list box", L"LISTBOX", LBS_NOTIFY | WS_VSCROLL, kInTab, nullptr, L"优酷 €"},
    {"list view", WC_LISTVIEWW, LVS_REPORT, kInTab, nullptr, L"站点 €"},
    {"tree view", WC_TREEVIEWW, TVS_HASLINES, kInTab, nullptr, L"控件 €"},
    {"header", WC_HEADERW, HDS_BUTTONS | HDS_HORZ, kInTab, nullptr, L"名称 €"},
    {"trackbar", TRACKBAR_CLASSW, TBS_HORZ, kInTab, nullptr, nullptr},
    {"progress bar", PROGRESS_CLASSW, 0, kInTab, nullptr, nullptr},
    {"up-down", UPDOWN_CLASSW, 0, kInTab, nullptr, nullptr},
    {"IP address", WC_IPADDRESSW, 0, kInTab, nullptr, nullptr},
    {"date picker", DATETIMEPICK_CLASSW, 0, kInTab, nullptr, nullptr},
    {"group box", L"BUTTON", BS_GROUPBOX, kOnWindow, L"分组：中文 €", nullptr},
    {"tab control", WC_TABCONTROLW, 0, kOnWindow, nullptr, L"第一页 €"},
};

// A drop-down list shows its selection as its text; no text can be set.
bool IsDropList(const ControlCase& c) {
    return std::wstring(c.cls) == L"COMBOBOX" && (c.style & 3) == CBS_DROPDOWNLIST;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Gives a control of an item-holding family its first item, through the
// wide form of the family's message.
void AddItem(HWND control, const std::wstring& cls, const wchar_t* item) {
    std::wstring text = item;
    if (cls == L"COMBOBOX") {
        SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    } else if (cls == L"LISTBOX") {
        SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    } else if (cls == WC_LISTVIEWW) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text.data();
        column.cx = 80;
        SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        LVITEMW row{};
        row.mask = LVIF_TEXT;
        row.pszText = text.data();
        SendMessageW(control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    } else if (cls == WC_TREEVIEWW) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = text.data();
        SendMessageW(control, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    } else if (cls == WC_HEADERW) {
        HDITEMW column{};
        column.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        column.pszText = text.data();
        column.cxy = 80;
        column.fmt = HDF_LEFT | HDF_STRING;
        SendMessageW(control, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&column));
    } else if (cls == WC_TABCONTROLW) {
        TCITEMW page{};
        page.mask = TCIF_TEXT;
        page.pszText = text.data();
        SendMessageW(control, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&page));
    }
}

// The first item's text, read back through the wide form of the family's
// message.
std::wstring FirstItem(HWND control, const std::wstring& cls) {
    wchar_t text[256] = {};
    if (cls == L"COMBOBOX") {
        SendMessageW(control, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    } else if (cls == L"LISTBOX") {
        SendMessageW(control, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    } else if (cls == WC_LISTVIEWW) {
        LVITEMW row{};
        row.pszText = text;
        row.cchTextMax = 256;
        SendMessageW(control, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&row));
    } else if (cls == WC_TREEVIEWW) {
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(control, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(control, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    } else if (cls == WC_HEADERW) {
        HDITEMW column{};
        column.mask = HDI_TEXT;
        column.pszText = text;
        column.cchTextMax = 256;
        SendMessageW(control, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&column));
    } else if (cls == WC_TABCONTROLW) {
        TCITEMW page{};
        page.mask = TCIF_TEXT;
        page.pszText = text;
        page.cchTextMax = 256;
        SendMessageW(control, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&page));
    }
    return text;
}

// True when the engine subclassed the window in any of its roles.
bool Subclassed(HWND window) {
    return GetPropA(window, kPropPreviousProc) != nullptr || GetPropA(window, kPropComponentPreviousProc) != nullptr;
}

// The message loop of a Unicode program: the wide forms, so a posted
// character is never squeezed through the ANSI code page.
void PumpWide() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::string Utf8(const std::wstring& wide) {
    std::string text(4 * wide.size(), '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                      static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// A Unicode window with a control of every family, each made as an
// ordinary program makes it, then skinned the way the gallery skins itself.
class UnicodeWindow : public testing::Test {
protected:
    void SetUp() override {
        skin_test::StartSkin();
        window_ = CreateUnicodeWindow(640, 400);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(IsWindowUnicode(window_));
        group_ = Create(L"BUTTON", BS_GROUPBOX, window_, L"分组：中文 €");
        tab_ = Create(WC_TABCONTROLW, WS_CLIPCHILDREN, window_, nullptr);
        for (const ControlCase& c : kUnicodeControls) {
            HWND control = ControlOf(c);
            if (!control) {
                const HWND parent = c.holder == kInGroup ? group_ : c.holder == kInTab ? tab_ : window_;
                control = Create(c.cls, c.style, parent, c.text);
            }
            ASSERT_NE(control, nullptr) << c.name;
            if (c.item) AddItem(control, c.cls, c.item);
            // A combo box takes its text from the program after creation.
            if (IsDropList(c)) SendMessageW(control, CB_SETCURSEL, 0, 0);
            else if (std::wstring(c.cls) == L"COMBOBOX") SetWindowTextW(control, c.text);
            if (c.text) {
                ASSERT_EQ(TextOf(control), c.text) << c.name << ": the unskinned control holds another text";
            }
            controls_.push_back(control);
        }
        // Translucent controls, as the gallery and the tool have them: the
        // skin then takes a combo box's own edit as well.
        ::Skin->SetControlOptions(1, 50, std::nullopt);
        skin_test::SkinOptions options;
        options.help = 1;
        position_ = skin_test::AttachSkin(window_, options);
        ASSERT_GT(position_, 0);
        ::Skin->MakeImageButton(Find("picture button"), skin_test::SolidPng(16, 16, 0xFF2080C0), 0, "图片提示");
        ::Skin->MakeContainerTranslucent(group_, std::nullopt, std::nullopt, 50, std::nullopt);
        ::Skin->MakeContainerTranslucent(tab_, std::nullopt, std::nullopt, 50, std::nullopt);
        ::Skin->MakeComponentTranslucent(Find("label"), std::nullopt, std::nullopt, 50);
    }
    void TearDown() override {
        skin_test::DestroyTestWindow(window_);
        skin_test::Pump();
    }

    HWND Create(const wchar_t* cls, DWORD style, HWND parent, const wchar_t* text) {
        // Placed apart, so each has room to paint.
        const int n = made_++;
        const int x = 8 + (n % 4) * 150, y = 30 + (n / 4) * 60;
        return CreateWindowExW(0, cls, text ? text : L"", WS_CHILD | WS_VISIBLE | style, x, y, 140, 50, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + n)), GetModuleHandleW(nullptr),
                               nullptr);
    }
    // The group box and tab control are made first, as the holders of the
    // others.
    HWND ControlOf(const ControlCase& c) const {
        const std::string name = c.name;
        return name == "group box" ? group_ : name == "tab control" ? tab_ : nullptr;
    }
    HWND Find(const std::string& name) const {
        for (std::size_t i = 0; i < std::size(kUnicodeControls); ++i)
            if (name == kUnicodeControls[i].name) return controls_[i];
        return nullptr;
    }

    HWND window_ = nullptr, group_ = nullptr, tab_ = nullptr;
    std::vector<HWND> controls_;
    std::int32_t position_ = 0;
    int made_ = 0;
};

TEST_F(UnicodeWindow, EveryControlStaysUnicodeAndGivesBackItsText) {
    // The code page the ANSI form would have gone through.
    RecordProperty("ansi_code_page", static_cast<int>(GetACP()));
    EXPECT_TRUE(IsWindowUnicode(window_));
    EXPECT_EQ(TextOf(window_), L"统一码窗口 €");
    SetWindowTextW(window_, L"标题：中文 €");
    EXPECT_EQ(TextOf(window_), L"标题：中文 €");
    for (std::size_t i = 0; i < std::size(kUnicodeControls); ++i) {
        const ControlCase& c = kUnicodeControls[i];
        HWND control = controls_[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Subclassed(control)) << "the skin did not take this control, so it proves nothing";
        EXPECT_TRUE(IsWindowUnicode(control));
        if (c.text) {
            EXPECT_EQ(TextOf(control), c.text);
        }
        if (c.item) {
            EXPECT_EQ(FirstItem(control, c.cls), c.item);
        }
        // Text set after skinning passes the skin's procedure on its way in.
        if (c.text && !IsDropList(c)) {
            SetWindowTextW(control, L"新文字 €");
            EXPECT_EQ(TextOf(control), L"新文字 €");
            SetWindowTextW(control, c.text);
        }
    }
}

// What the skin keeps of a control's text and draws is the program's text.
TEST_F(UnicodeWindow, TheSkinKeepsAndDrawsTheExactCharacters) {
    for (const char* name : {"push button", "check box", "radio button", "picture button"}) {
        SCOPED_TRACE(name);
        const ButtonRecord* record = ButtonRecordOf(Find(name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->text, Utf8(TextOf(Find(name))));
    }
    // A text set later reaches the record too, in the window's own form.
    SetWindowTextW(Find("check box"), L"斜体 €");
    EXPECT_EQ(ButtonRecordOf(Find("check box"))->text, "斜体 €");

    // The painted caption is the Chinese one, not question marks: the
    // button painted with "?" for each character the ANSI code page lacks
    // looks different.
    ::Skin->PaintWindow(position_, std::nullopt);
    ButtonRecord record = *ButtonRecordOf(Find("push button"));
    std::wstring marked = TextOf(Find("push button"));
    for (wchar_t& ch : marked)
        if (ch > 0x7F) ch = L'?';
    constexpr int kW = 140, kH = 50;
    button_test::Surface shown(kW, kH), marks(kW, kH);
    PaintPushButton(record, shown.Dc(), 0, shown.Rect());
    record.text = Utf8(marked);
    PaintPushButton(record, marks.Dc(), 0, marks.Rect());
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += shown.At(x, y) != marks.At(x, y);
    EXPECT_GT(differing, 20) << "the caption is drawn as " << Utf8(marked);

    // The engine's own texts: the caption buttons' tips.
    const SkinnedWindow& w = skin_test::Record(position_);
    std::vector<std::wstring> tips;
    for (std::int32_t id = 1; id <= w.tooltipCount; ++id) {
        wchar_t text[64] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V1_SIZE;
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(id);
        tool.lpszText = text;
        SendMessageW(w.tooltip.GetHwnd(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
        tips.push_back(text);
    }
    for (const wchar_t* tip : {L"帮助", L"关闭"})
        EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << "no tip " << Utf8(tip);

    // A face named in Chinese is read by its name, not as "??".
    HFONT song = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
    SendMessageW(Find("edit"), WM_SETFONT, reinterpret_cast<WPARAM>(song), FALSE);
    const ControlFont font = ReadControlFont(Find("edit"));
    EXPECT_EQ(font.face.find('?'), std::string::npos) << font.face;
    EXPECT_FALSE(font.face.empty());
    SendMessageW(Find("edit"), WM_SETFONT, 0, FALSE);
    DeleteObject(song);
}

// SetWindowText at run time reaches the skin's caption whole, whatever the
// window's form: the caption drawn for the whole title differs from the
// caption drawn for its first character alone.
TEST_F(UnicodeWindow, ATitleSetAtRunTimeIsDrawnWhole) {
    auto caption = [](std::int32_t position) {
        const SkinnedWindow& w = skin_test::Record(position);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < w.captionHeight; ++y)
            for (int x = 0; x < 300; ++x) pixels.push_back(skin_test::BufferPixel(position, x, y));
        return pixels;
    };
    HWND ansi = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 400, 200);
    const std::int32_t ansiPosition = skin_test::AttachSkin(ansi);
    ASSERT_FALSE(IsWindowUnicode(ansi));
    struct Case {
        const char* name;
        HWND window;
        std::int32_t position;
    };
    for (const Case& c : {Case{"Unicode window", window_, position_}, Case{"ANSI window", ansi, ansiPosition}}) {
        SCOPED_TRACE(c.name);
        ::Skin->PaintWindow(c.position, std::nullopt);
        if (IsWindowUnicode(c.window)) SetWindowTextW(c.window, L"F");
        else SetWindowTextA(c.window, "F");
        const std::vector<COLORREF> first = caption(c.position);
        if (IsWindowUnicode(c.window)) SetWindowTextW(c.window, L"Figure: 图表 €");
        else SetWindowTextA(c.window, "Figure: chart");
        const std::vector<COLORREF> whole = caption(c.position);
        int differing = 0;
        for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != whole[i];
        EXPECT_GT(differing, 40) << "the caption shows only the first character";
    }
    skin_test::DestroyTestWindow(ansi);
}

// Characters arrive one by one, as an input method sends them: WM_CHAR
// (what TranslateMessage makes of a Unicode key event) and WM_IME_CHAR.
TEST_F(UnicodeWindow, TypedCharactersArriveWhole) {
    HWND combo = Find("drop-down combo box");
    HWND comboEdit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    ASSERT_NE(comboEdit, nullptr);
    EXPECT_TRUE(Subclassed(comboEdit));
    struct Target {
        const char* name;
        HWND typeInto, readFrom;
    };
    const Target targets[] = {{"edit", Find("edit"), Find("edit")}, {"combo box", comboEdit, combo}};
    for (const Target& t : targets) {
        for (UINT message : {static_cast<UINT>(WM_CHAR), static_cast<UINT>(WM_IME_CHAR)}) {
            SCOPED_TRACE(std::string(t.name) + (message == WM_CHAR ? " WM_CHAR" : " WM_IME_CHAR"));
            SetWindowTextW(t.readFrom, L"");
            for (wchar_t ch : std::wstring(L"中文€")) SendMessageW(t.typeInto, message, ch, 1);
            // DefWindowProc answers WM_IME_CHAR by posting WM_CHAR.
            PumpWide();
            EXPECT_EQ(TextOf(t.readFrom), L"中文€");
            EXPECT_TRUE(IsWindowUnicode(t.typeInto));
        }
    }
}

// The build runs on the code page it is meant for; on the UTF-8 one, an
// ANSI detour would lose nothing, so the other build must run on another.
TEST(CodePage, IsTheOneThisBuildIsFor) {
#ifdef SKIN_TEST_ANSI_CODE_PAGE
    EXPECT_NE(GetACP(), static_cast<UINT>(CP_UTF8));
#else
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
#endif
}

// An ANSI program's window and controls stay ANSI and keep their texts,
// which the ANSI code page holds.
TEST(AnsiWindow, StaysAnsiWithItsTexts) {
    skin_test::StartSkin();
    const std::wstring wide = L"Größe € Ok";
    char ansi[64] = {};
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
    HWND window = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 400, 200);
    ASSERT_FALSE(IsWindowUnicode(window));
    struct Case {
        const char* cls;
        DWORD style;
    };
    const Case cases[] = {{"BUTTON", BS_PUSHBUTTON}, {"BUTTON", BS_AUTOCHECKBOX}, {"EDIT", ES_AUTOHSCROLL},
                          {"COMBOBOX", CBS_DROPDOWN}, {"STATIC", SS_LEFT}};
    std::vector<HWND> controls;
    for (const Case& c : cases) {
        const int y = 10 + 30 * static_cast<int>(controls.size());
        HWND control = CreateWindowExA(0, c.cls, ansi, WS_CHILD | WS_VISIBLE | c.style, 10, y, 150, 26, window,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowTextA(control, ansi);
        ASSERT_FALSE(IsWindowUnicode(control)) << c.cls;
        controls.push_back(control);
    }
    const std::int32_t position = skin_test::AttachSkin(window);
    ASSERT_GT(position, 0);
    ::Skin->MakeComponentTranslucent(controls.back(), std::nullopt, std::nullopt, 50);
    EXPECT_FALSE(IsWindowUnicode(window));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(cases[i].cls);
        HWND control = controls[i];
        EXPECT_TRUE(Subclassed(control));
        EXPECT_FALSE(IsWindowUnicode(control));
        char text[64] = {};
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(text, ansi);
        EXPECT_EQ(TextOf(control), wide);
        if (const ButtonRecord* record = ButtonRecordOf(control)) {
            EXPECT_EQ(record->text, Utf8(wide));
        }
    }
    // Typed text reaches the ANSI edit through the system's conversion, one
    // message per character where the code page gives each one byte.
    const std::wstring typed = GetACP() == CP_UTF8 ? L"Ok" : L"Größe€";
    SetWindowTextA(controls[2], "");
    for (wchar_t ch : typed) SendMessageW(controls[2], WM_CHAR, ch, 1);
    EXPECT_EQ(TextOf(controls[2]), typed);
    // A text set in the ANSI form reaches a button's record as UTF-8.
    SetWindowTextA(controls[1], ansi);
    EXPECT_EQ(ButtonRecordOf(controls[1])->text, Utf8(wide));
    skin_test::DestroyTestWindow(window);
    skin_test::Pump();
}

}  // namespace
