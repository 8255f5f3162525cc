// The C interface (win32skin.h) as a program behind it sees it: the
// options record mapped onto the window's frame, callbacks that reach the
// program (and may destroy the window), the status bar, pictures and
// files, and a table of calls it must refuse, each with its own result,
// without a crash, a change or a leak.
#include <gtest/gtest.h>

#include <windows.h>

#include <float.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "skin/core/dpi.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/engine/thread_skin.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/fixtures.h"
#include "tests/support/leak_probe.h"
#include "win32skin.h"

using namespace skin_test;

namespace {

// Starts the engine through the C interface for one test, and stops it
// after: every window the test made is destroyed by then.
class CInterface : public testing::Test {
protected:
    // Each test starts the engine through the C interface; the ASSERT ends the test at once if the
    // start is refused.
    void SetUp() override { ASSERT_EQ(win32skin_start(), WIN32SKIN_OK); }
    // The order matters: the test's windows are destroyed and their messages pumped first, because
    // stopping is refused with WIN32SKIN_E_BUSY while any skinned window still lives.
    void TearDown() override {
        for (HWND window : windows_) DestroyTestWindow(window);
        Pump();
        EXPECT_EQ(win32skin_stop(), WIN32SKIN_OK);
    }
    // Makes a 320 by 220 recording window and adds it to windows_ so that TearDown destroys it;
    // the extended style is written only when one is given.
    HWND Window(DWORD style, DWORD extended = 0) {
        HWND window = CreateRecordingWindow(style, 320, 220);
        if (extended) SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(extended));
        windows_.push_back(window);
        return window;
    }
    // Children are not added to windows_; they go when their parent is destroyed.
    HWND Child(HWND parent, const char* cls, DWORD style, const char* text = "child") {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 40, 120, 60, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
    // A record of all zeros except cbSize: the form the interface reads as "let the frame decide"
    // for every field.
    static WIN32SKIN_WINDOW_OPTIONS Options() {
        WIN32SKIN_WINDOW_OPTIONS options{};
        options.cbSize = sizeof options;
        return options;
    }
    // Fails the test, without stopping it, when the window has no registry record.
    static SkinnedWindow& RecordOf(HWND window) {
        const int position = FindSkinnedWindow(window);
        EXPECT_GE(position, 1);
        return SkinRegistry[position];
    }
    std::vector<HWND> windows_;
};

WIN32SKIN_RESULT SkinWith(HWND window, const WIN32SKIN_WINDOW_OPTIONS& options) {
    return win32skin_skin_window(window, &options);
}

// Returns the 1-based position of the first caption button of that kind, or 0 when the window has
// none.
int CaptionButtonOfKind(const SkinnedWindow& record, int kind) {
    for (int i = 1; i <= record.CaptionButtons.Count(); ++i)
        if (record.CaptionButtons[i].kind == kind) return i;
    return 0;
}

ByteSet Png() { return SolidPng(8, 8, 0xFF3070B0); }

// ---- The options record ------------------------------------------------------

TEST_F(CInterface, TheRecordLeftAtZeroSkinsAWindowAsItsFrameSuggests) {
    // Each row gives a frame style and the values it should produce for caption, sizing border,
    // help, minimize and maximize when the record is left at zero.
    struct Frame {
        const char* what;
        DWORD style, extended;
        int caption, resizable, help, minimize, maximize;
    };
    const Frame frames[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, 1, 1, 0, 1, 1},
        {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 1, 0, 0, 0, 0},
        {"dialog frame with help", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTEXTHELP, 1, 0, 1, 0, 0},
        {"frameless popup", WS_POPUP, 0, 0, 0, 0, 0, 0},
        // No window menu: the system shows no caption boxes, and nor does the skin.
        {"popup with a sizing border", WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX, 0, 0, 1, 0, 0, 0},
    };
    // Every frame is skinned twice, once with a zeroed record and once with a null one, and both
    // must come out the same.
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        HWND window = Window(f.style, f.extended);
        ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
        const SkinnedWindow& r = RecordOf(window);
        EXPECT_EQ(r.hasCaption, f.caption);
        EXPECT_EQ(r.resizable, f.resizable);
        EXPECT_EQ(r.showHelpButton, f.help);
        EXPECT_EQ(r.showMenuButton, 0);
        EXPECT_EQ(r.showMinimizeButton, f.minimize);
        EXPECT_EQ(r.showMaximizeButton, f.maximize);
        EXPECT_EQ(r.showTitle, 1);
        EXPECT_EQ(r.captionGloss, 0);
        EXPECT_EQ(r.statusBarHeight, 0);
        // No background was given, so the window has no picture of its own.
        EXPECT_TRUE(r.ownImage.empty());
        // A null record is the same as one left at zero.
        HWND twin = Window(f.style, f.extended);
        ASSERT_EQ(win32skin_skin_window(twin, nullptr), WIN32SKIN_OK);
        EXPECT_EQ(RecordOf(twin).hasCaption, f.caption);
        EXPECT_EQ(RecordOf(twin).resizable, f.resizable);
    }
}

// Fields set to OFF turn off what an overlapped frame would give; fields set to ON add to a bare
// popup what its frame would not give.
TEST_F(CInterface, EachFieldOverridesWhatTheFrameSuggests) {
    HWND framed = Window(WS_OVERLAPPEDWINDOW);
    WIN32SKIN_WINDOW_OPTIONS off = Options();
    off.caption = WIN32SKIN_OFF;
    off.resizable = WIN32SKIN_OFF;
    off.title = WIN32SKIN_OFF;
    ASSERT_EQ(SkinWith(framed, off), WIN32SKIN_OK);
    EXPECT_EQ(RecordOf(framed).hasCaption, 0);
    EXPECT_EQ(RecordOf(framed).resizable, 0);
    EXPECT_EQ(RecordOf(framed).showTitle, 0);

    // The first item has a fixed width of 90 and its own colour; the second takes whatever is left
    // of the bar, which the record stores as width -1.
    const WIN32SKIN_STATUS_ITEM items[] = {{90, L"\x72B6\x6001", nullptr, 0, RGB(1, 2, 3)},
                                           {WIN32SKIN_REST_OF_BAR, nullptr, nullptr, 0, 0}};
    const ByteSet picture = Png();
    HWND popup = Window(WS_POPUP);
    WIN32SKIN_WINDOW_OPTIONS on = Options();
    on.caption = WIN32SKIN_ON;
    on.captionHeight = 40;
    on.resizable = WIN32SKIN_ON;
    on.gloss = WIN32SKIN_ON;
    on.helpButton = WIN32SKIN_ON;
    on.menuButton = WIN32SKIN_ON;
    on.statusBarHeight = 22;
    on.statusItems = items;
    on.statusItemCount = 2;
    on.background = picture.data();
    on.backgroundSize = static_cast<UINT>(picture.size());
    on.backgroundLayout = WIN32SKIN_LAYOUT_STRETCHED;
    ASSERT_EQ(SkinWith(popup, on), WIN32SKIN_OK);
    const SkinnedWindow& r = RecordOf(popup);
    const int dpi = WindowDpi(popup);
    EXPECT_EQ(r.hasCaption, 1);
    // Caption and status-bar heights are scaled by the window's DPI, while item widths are stored
    // exactly as given (90 stays 90).
    EXPECT_EQ(r.captionHeight, Scale(40, dpi));
    EXPECT_EQ(r.resizable, 1);
    EXPECT_EQ(r.captionGloss, 1);
    EXPECT_EQ(r.showHelpButton, 1);
    EXPECT_EQ(r.showMenuButton, 1);
    EXPECT_EQ(r.statusBarHeight, Scale(22, dpi));
    ASSERT_EQ(r.StatusBarItems.Count(), 2);
    EXPECT_EQ(r.StatusBarItems[1].text, "状态");
    EXPECT_EQ(r.StatusBarItems[1].width, 90);
    EXPECT_EQ(r.StatusBarItems[1].colour, RGB(1, 2, 3));
    EXPECT_EQ(r.StatusBarItems[2].width, -1);
    EXPECT_EQ(r.ownMode, 3);  // the engine's stretched layout
    EXPECT_FALSE(r.ownImage.empty());
}

// Compares a window skinned through a zeroed record with one skinned through the engine object
// with its caption height left unset.
TEST_F(CInterface, TheDefaultCaptionHeightIsTheEnginesOwn) {
    // Whatever height the engine gives a window left to it, the record's
    // default gives the same: the interface adds no number of its own.
    HWND viaRecord = Window(WS_OVERLAPPEDWINDOW);
    HWND viaObject = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(SkinWith(viaRecord, Options()), WIN32SKIN_OK);
    ::Skin->SkinWindow(viaObject, std::nullopt, 1, 1, 0, 0, 1, 0, std::nullopt, std::nullopt, ByteSet{}, std::nullopt);
    EXPECT_EQ(RecordOf(viaRecord).captionHeight, RecordOf(viaObject).captionHeight);
}

// cbSize covers the extra field, which is left at zero, so the record is accepted; the bad-calls
// table shows the same larger record refused with WIN32SKIN_E_UNSUPPORTED once that field is
// nonzero.
TEST_F(CInterface, ALargerRecordIsTakenWhenWhatThisEngineDoesNotKnowIsLeftAtZero) {
    struct Later {
        WIN32SKIN_WINDOW_OPTIONS known;
        int futureField;
    } later{};
    later.known.cbSize = sizeof later;
    later.known.gloss = WIN32SKIN_ON;
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(win32skin_skin_window(window, &later.known), WIN32SKIN_OK);
    EXPECT_EQ(RecordOf(window).captionGloss, 1);
}

// ---- Callbacks -----------------------------------------------------------------

struct Calls {
    // Holds one entry per callback call; when destroy is set, Remember destroys the window from
    // inside the callback.
    std::vector<std::pair<HWND, void*>> seen;
    bool destroy = false;
};

// Stores the context pointer it was given, so a test can check that the exact pointer it
// registered came back.
void WIN32SKIN_CALL Remember(HWND window, void* context) {
    auto* calls = static_cast<Calls*>(context);
    calls->seen.emplace_back(window, context);
    if (calls->destroy) DestroyWindow(window);
}

// Presses and releases the left button on a caption button, through the
// window's procedure, as the system delivers a click: a framed window's
// caption is in its non-client area (the press comes as WM_NCLBUTTONDOWN,
// the release, with the mouse captured, in client coordinates), a popup's
// in its client area.
void ClickCaptionButton(HWND window, int button) {
    // Caption-button coordinates are relative to the window, so a framed window's click point is
    // turned into screen coordinates first.
    const SkinnedWindow& record = SkinRegistry[FindSkinnedWindow(window)];
    const CaptionButton& b = record.CaptionButtons[button];
    // Aims at the button's centre: a button at x 100 and 20 wide is clicked at x 110.
    const int x = static_cast<int>(b.x + b.w / 2), y = static_cast<int>(b.y + b.h / 2);
    if (!record.framed) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        SendMessageW(window, WM_LBUTTONUP, 0, Point(x, y));
        return;
    }
    RECT bounds{};
    GetWindowRect(window, &bounds);
    POINT at{bounds.left + x, bounds.top + y};
    // The hit-test result becomes the wParam of WM_NCLBUTTONDOWN, the way the system fills it for
    // a press.
    SendMessageW(window, WM_NCLBUTTONDOWN, SendMessageW(window, WM_NCHITTEST, 0, Point(at.x, at.y)), Point(at.x, at.y));
    // The release arrives in client coordinates, because the press has captured the mouse.
    ScreenToClient(window, &at);
    SendMessageW(window, WM_LBUTTONUP, 0, Point(at.x, at.y));
}

TEST_F(CInterface, CallbacksReachTheProgramWithTheirWindowAndContext) {
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    WIN32SKIN_WINDOW_OPTIONS options = Options();
    options.helpButton = WIN32SKIN_ON;
    options.menuButton = WIN32SKIN_ON;
    ASSERT_EQ(SkinWith(window, options), WIN32SKIN_OK);
    Calls custom, help, menu;
    const ByteSet picture = Png();
    ASSERT_EQ(win32skin_add_caption_button(window, picture.data(), static_cast<UINT>(picture.size()), L"\x63D0\x793A",
                                           Remember, &custom),
              WIN32SKIN_OK);
    ASSERT_EQ(win32skin_set_help_callback(window, Remember, &help), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_set_menu_callback(window, Remember, &menu), WIN32SKIN_OK);
    const SkinnedWindow& r = RecordOf(window);
    EXPECT_EQ(r.CaptionButtons[1].tooltipText, "提示");

    ClickCaptionButton(window, CaptionButtonOfKind(r, kCustomButton));
    ClickCaptionButton(window, CaptionButtonOfKind(r, kHelpButton));
    ClickCaptionButton(window, CaptionButtonOfKind(r, kMenuButton));
    ASSERT_EQ(custom.seen.size(), 1u);
    // The callback receives the window it belongs to and the very context pointer given when it
    // was registered.
    EXPECT_EQ(custom.seen[0], std::make_pair(window, static_cast<void*>(&custom)));
    ASSERT_EQ(help.seen.size(), 1u);
    EXPECT_EQ(help.seen[0].first, window);
    ASSERT_EQ(menu.seen.size(), 1u);
    EXPECT_EQ(menu.seen[0].first, window);

    // Taken away, the menu button does nothing; the help button goes back
    // to the system's context help, posted to the window.
    ASSERT_EQ(win32skin_set_menu_callback(window, nullptr, nullptr), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_set_help_callback(window, nullptr, nullptr), WIN32SKIN_OK);
    Seen().clear();
    ClickCaptionButton(window, CaptionButtonOfKind(r, kMenuButton));
    ClickCaptionButton(window, CaptionButtonOfKind(r, kHelpButton));
    MSG msg;
    bool contextHelp = false;
    // The system uses the low four bits of a WM_SYSCOMMAND's wParam itself, so they are masked off
    // before the command is compared.
    while (PeekMessageW(&msg, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        contextHelp = contextHelp || (msg.wParam & 0xFFF0) == SC_CONTEXTHELP;
    EXPECT_TRUE(contextHelp);
    // Clicks made after the callbacks were removed add no entries.
    EXPECT_EQ(menu.seen.size(), 1u);
    EXPECT_EQ(help.seen.size(), 1u);
}

TEST_F(CInterface, ACallbackMayDestroyItsWindow) {
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
    Calls calls;
    calls.destroy = true;
    const ByteSet picture = Png();
    ASSERT_EQ(win32skin_add_caption_button(window, picture.data(), static_cast<UINT>(picture.size()), nullptr, Remember,
                                           &calls),
              WIN32SKIN_OK);
    // GDI objects are counted before the click, so a smaller count afterwards shows that the
    // window's pictures were freed when it was destroyed.
    const int before = test_support::CountGdiObjects();
    ClickCaptionButton(window, CaptionButtonOfKind(RecordOf(window), kCustomButton));
    Pump();
    EXPECT_EQ(calls.seen.size(), 1u);
    EXPECT_FALSE(IsWindow(window));
    // The registry record is gone along with the window.
    EXPECT_EQ(FindSkinnedWindow(window), 0);
    // A call on the destroyed handle is refused with a result, not a crash.
    EXPECT_EQ(win32skin_set_status_item(window, 1, L"gone", WIN32SKIN_AUTO_COLOUR), WIN32SKIN_E_NO_WINDOW);
    // What the window held went with it.
    EXPECT_LT(test_support::CountGdiObjects(), before);
}

TEST_F(CInterface, CallbackSlotsComeBackWhenTheirWindowsGo) {
    Calls calls;
    const ByteSet picture = Png();
    auto add = [&](HWND window) {
        return win32skin_add_caption_button(window, picture.data(), static_cast<UINT>(picture.size()), nullptr, Remember,
                                            &calls);
    };
    // More callbacks over time than live at once: each window's are free
    // again when it is destroyed.
    for (int round = 0; round < 3; ++round) {
        HWND window = Window(WS_OVERLAPPEDWINDOW);
        ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(add(window), WIN32SKIN_OK) << round << " " << i;
        DestroyTestWindow(window);
    }
    // Live at once, they run out.
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
    WIN32SKIN_RESULT result = WIN32SKIN_OK;
    int added = 0;
    while ((result = add(window)) == WIN32SKIN_OK && added < 1000) ++added;
    EXPECT_EQ(result, WIN32SKIN_E_LIMIT);
    EXPECT_GE(added, 200);
    // The last button added still runs its own callback.
    ::Skin->ClickCaptionButton(FindSkinnedWindow(window), 1);
    // calls is shared by every button of every round, so a single entry shows that only one
    // callback ran.
    EXPECT_EQ(calls.seen.size(), 1u);
}

// ---- Status bar, title, pictures and controls --------------------------------

TEST_F(CInterface, StatusBarItemsAndOptions) {
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
    // The window was skinned without a bar, so it has no items to set.
    EXPECT_EQ(win32skin_set_status_item(window, 1, L"x", WIN32SKIN_AUTO_COLOUR), WIN32SKIN_E_NO_ITEM);

    const WIN32SKIN_STATUS_ITEM items[] = {{100, L"a", nullptr, 0, RGB(10, 20, 30)},
                                           {WIN32SKIN_REST_OF_BAR, L"b", nullptr, 0, 0}};
    ASSERT_EQ(win32skin_set_status_bar(window, 20, items, 2), WIN32SKIN_OK);
    SkinnedWindow& r = RecordOf(window);
    EXPECT_EQ(r.statusBarHeight, Scale(20, WindowDpi(window)));
    ASSERT_EQ(r.StatusBarItems.Count(), 2);
    // A bar given later draws with the same font as one given at skinning.
    EXPECT_FALSE(r.statusFontFace.empty());
    EXPECT_GT(r.statusFontSize, 0);

    ASSERT_EQ(win32skin_set_status_item(window, 2, L"\x5C31\x7EEA", WIN32SKIN_AUTO_COLOUR), WIN32SKIN_OK);
    EXPECT_EQ(r.StatusBarItems[2].text, "就绪");
    // WIN32SKIN_AUTO_COLOUR keeps the colour the item was given when the bar was set.
    ASSERT_EQ(win32skin_set_status_item(window, 1, L"c", WIN32SKIN_AUTO_COLOUR), WIN32SKIN_OK);
    EXPECT_EQ(r.StatusBarItems[1].colour, RGB(10, 20, 30));
    const ByteSet icon = Png();
    ASSERT_EQ(win32skin_set_status_item_icon(window, 1, icon.data(), static_cast<UINT>(icon.size())), WIN32SKIN_OK);
    // The icon is kept as the bytes that were passed in, and the item's text is left alone.
    EXPECT_EQ(r.StatusBarItems[1].icon, icon);
    EXPECT_EQ(r.StatusBarItems[1].text, "c");
    // A null icon with size 0 removes the icon.
    ASSERT_EQ(win32skin_set_status_item_icon(window, 1, nullptr, 0), WIN32SKIN_OK);
    EXPECT_TRUE(r.StatusBarItems[1].icon.empty());

    // What a call leaves at AUTO keeps its value.
    ASSERT_EQ(win32skin_set_status_options(window, WIN32SKIN_ON, WIN32SKIN_AUTO, RGB(1, 1, 1), WIN32SKIN_AUTO_COLOUR,
                                           L"Arial", 10),
              WIN32SKIN_OK);
    ASSERT_EQ(win32skin_set_status_options(window, WIN32SKIN_AUTO, WIN32SKIN_ON, WIN32SKIN_AUTO_COLOUR,
                                           WIN32SKIN_AUTO_COLOUR, nullptr, 0),
              WIN32SKIN_OK);
    EXPECT_EQ(r.statusInverse, 1);
    EXPECT_EQ(r.statusGlow, 1);
    EXPECT_EQ(r.statusGlowTextColour, RGB(1, 1, 1));
    EXPECT_EQ(r.statusFontFace, "Arial");

    ASSERT_EQ(win32skin_set_title_options(window, L"Arial", 14, RGB(5, 6, 7), WIN32SKIN_AUTO_COLOUR, WIN32SKIN_OFF),
              WIN32SKIN_OK);
    // Keeps whatever shadow colour the engine chose under AUTO_COLOUR, so the check below can show
    // that an all-AUTO call leaves it unchanged.
    const COLORREF halo = r.titleShadowColour;
    ASSERT_EQ(win32skin_set_title_options(window, nullptr, 0, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                          WIN32SKIN_AUTO),
              WIN32SKIN_OK);
    EXPECT_EQ(r.titleFontFace, "Arial");
    EXPECT_EQ(r.titleColour, RGB(5, 6, 7));
    EXPECT_EQ(r.titleShadowColour, halo);
    // The style given as OFF in the first call is still 0 after the all-AUTO call.
    EXPECT_EQ(r.titleFontStyle, 0);

    // A height of 0 with no items removes the bar, and its items go with it.
    ASSERT_EQ(win32skin_set_status_bar(window, 0, nullptr, 0), WIN32SKIN_OK);
    EXPECT_EQ(r.statusBarHeight, 0);
    EXPECT_EQ(win32skin_set_status_item(window, 1, L"x", WIN32SKIN_AUTO_COLOUR), WIN32SKIN_E_NO_ITEM);
}

TEST_F(CInterface, BackgroundsFromBytesAndFromFilesWithWidePaths) {
    const ByteSet picture = SolidPng(16, 16, 0xFF2040C0);
    const std::string dir = test_support::ScratchDir("c_interface_backgrounds");
    std::wstring path(dir.begin(), dir.end());
    path += L"\\\x80CC\x666F.png";  // a name outside every ANSI code page but the Chinese ones
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, picture.data(), static_cast<DWORD>(picture.size()), &written, nullptr);
    CloseHandle(file);

    // With AUTO_COLOUR the background colour is taken from the picture: it must lie within 8 of
    // the picture's solid colour, and the centred layout is stored as mode 2.
    ASSERT_EQ(win32skin_set_background_file(path.c_str(), WIN32SKIN_LAYOUT_CENTRED, WIN32SKIN_AUTO_COLOUR),
              WIN32SKIN_OK);
    COLORREF colour = 0;
    ASSERT_EQ(win32skin_get_background_colour(&colour), WIN32SKIN_OK);
    EXPECT_TRUE(Near(colour, RGB(0x20, 0x40, 0xC0), 8)) << std::hex << colour;
    EXPECT_EQ(BackgroundMode, 2);

    // A null picture is accepted when a real colour is given; the bad-calls table refuses it when
    // the colour is AUTO as well.
    ASSERT_EQ(win32skin_set_background(nullptr, 0, WIN32SKIN_LAYOUT_AUTO, RGB(9, 8, 7)), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_get_background_colour(&colour), WIN32SKIN_OK);
    EXPECT_EQ(colour, RGB(9, 8, 7));
    ASSERT_EQ(win32skin_set_theme_colour(RGB(1, 2, 3)), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_set_background(picture.data(), static_cast<UINT>(picture.size()), WIN32SKIN_LAYOUT_AUTO,
                                       RGB(4, 5, 6)),
              WIN32SKIN_OK);
    EXPECT_EQ(ThemeColour, RGB(1, 2, 3));  // a new background keeps the accent
    EXPECT_EQ(BackgroundColour, RGB(4, 5, 6));

    HWND window = Window(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
    // The window's own background uses the top-right layout, which the record stores as mode 1.
    ASSERT_EQ(win32skin_set_window_background_file(window, path.c_str(), WIN32SKIN_LAYOUT_TOP_RIGHT), WIN32SKIN_OK);
    EXPECT_EQ(RecordOf(window).ownMode, 1);
    EXPECT_FALSE(RecordOf(window).ownImage.empty());
    const ByteSet other = SolidPng(4, 4, 0xFF00FF00);
    ASSERT_EQ(win32skin_set_window_background(window, other.data(), static_cast<UINT>(other.size()),
                                              WIN32SKIN_LAYOUT_AUTO),
              WIN32SKIN_OK);
    EXPECT_EQ(RecordOf(window).ownMode, 1);  // AUTO keeps the window's layout
    // With no colour given, the window's own colour is taken from its new picture.
    EXPECT_TRUE(Near(RecordOf(window).ownColour, RGB(0, 0xFF, 0), 8));
}

TEST_F(CInterface, ControlsOfASkinnedWindow) {
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    HWND button = Child(window, "Button", BS_PUSHBUTTON);
    HWND toggle = Child(window, "Button", BS_PUSHBUTTON);
    HWND group = Child(window, "Button", BS_GROUPBOX);
    HWND label = Child(window, "Static", SS_LEFT);
    HWND combo = Child(window, "ComboBox", CBS_DROPDOWN);
    ASSERT_EQ(SkinWith(window, Options()), WIN32SKIN_OK);
    const ByteSet picture = Png();
    // A picture passed by address and size, as the toggle and system-button calls take it.
    const WIN32SKIN_PICTURE normal{picture.data(), static_cast<UINT>(picture.size())};

    ASSERT_EQ(win32skin_make_image_button(button, picture.data(), static_cast<UINT>(picture.size()),
                                          WIN32SKIN_PICTURE_LEFT_OF_TEXT, L"tip"),
              WIN32SKIN_OK);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // Only the normal picture is needed; the other states may be null.
    ASSERT_EQ(win32skin_make_toggle_image_button(toggle, &normal, nullptr, nullptr, nullptr, nullptr), WIN32SKIN_OK);
    EXPECT_EQ(GetWindowLongW(toggle, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);

    ASSERT_EQ(win32skin_make_container_translucent(group, RGB(0, 0, 0), 90, WIN32SKIN_AUTO), WIN32SKIN_OK);
    const int position = FindSkinnedWindow(window);
    const int container = FindContainer(position, group);
    ASSERT_GE(container, 1);
    EXPECT_NE(SkinRegistry[position].Containers[container].tintColour, 0u);  // black is still a tint
    EXPECT_EQ(SkinRegistry[position].Containers[container].tintAlpha, 90);
    // The container's alpha can be changed after it was made.
    ASSERT_EQ(win32skin_set_container_alpha(group, 200), WIN32SKIN_OK);
    EXPECT_EQ(SkinRegistry[position].Containers[container].tintAlpha, 200);

    // Makes the label translucent; the check below looks for the window property that this leaves
    // on the label.
    ASSERT_EQ(win32skin_make_component_translucent(label, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                                   WIN32SKIN_AUTO_ALPHA),
              WIN32SKIN_OK);
    EXPECT_NE(GetPropA(label, "Kj_lbID"), nullptr);
    // The text colour set on a combo box is stored as a property on the combo's edit child.
    ASSERT_EQ(win32skin_set_control_text_colour(combo, RGB(200, 10, 10)), WIN32SKIN_OK);
    EXPECT_EQ(reinterpret_cast<COLORREF>(GetPropA(FindWindowExA(combo, nullptr, "Edit", nullptr), "Kj_Ztys")),
              RGB(200, 10, 10));
    // The pictures passed first and fourth become those of the minimize and close buttons; the
    // null ones change nothing.
    ASSERT_EQ(win32skin_set_system_button_pictures(window, &normal, nullptr, nullptr, &normal), WIN32SKIN_OK);
    const SkinnedWindow& r = RecordOf(window);
    EXPECT_EQ(r.CaptionButtons[CaptionButtonOfKind(r, kMinimizeButton)].image, picture);
    EXPECT_EQ(r.CaptionButtons[CaptionButtonOfKind(r, kCloseButton)].image, picture);
}

TEST_F(CInterface, TheCallersFloatingPointStateIsKept) {
    // A program in another language may run with floating-point exceptions
    // unmasked; the engine's GDI+ work must neither fault nor leave that
    // setting changed.
    const ByteSet picture = SolidPng(64, 64, 0xFF808080);
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    // _controlfp(0, 0) reads the control word without changing it.
    const unsigned int saved = _controlfp(0, 0);
    // Unmasks the invalid-operation, divide-by-zero and overflow exceptions, so any such operation
    // in the engine would fault.
    _controlfp(_MCW_EM & ~(_EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW), _MCW_EM);
    const unsigned int strict = _controlfp(0, 0);
    const WIN32SKIN_RESULT skinned = SkinWith(window, Options());
    const WIN32SKIN_RESULT background =
        win32skin_set_background(picture.data(), static_cast<UINT>(picture.size()), WIN32SKIN_LAYOUT_TOP_LEFT,
                                 WIN32SKIN_AUTO_COLOUR);
    // Read back before anything is restored, so it shows what the engine left behind.
    const unsigned int after = _controlfp(0, 0);
    // Clears the status flags before the caller's mask is put back.
    _clearfp();
    _controlfp(saved, _MCW_EM);
    EXPECT_EQ(skinned, WIN32SKIN_OK);
    EXPECT_EQ(background, WIN32SKIN_OK);
    // Only the exception-mask bits are compared.
    EXPECT_EQ(after & _MCW_EM, strict & _MCW_EM);
}

// ---- Start, stop and threads -------------------------------------------------

DWORD WINAPI CallFromAnotherThread(void* result) {
    *static_cast<WIN32SKIN_RESULT*>(result) = win32skin_set_theme_colour(RGB(1, 1, 1));
    return 0;
}

// ---- Every window of a thread --------------------------------------------------

int WIN32SKIN_CALL LeaveRecordingWindowsAlone(HWND, const wchar_t* className, void* context) {
    // Counts how often the filter is asked, through the context pointer the program passed in.
    ++*static_cast<int*>(context);
    // Returns 0, leave alone, for the test's recording windows and 1 for any other class.
    return std::wstring(className) == L"SkinTestRecordingWindow" ? 0 : 1;
}

// The thread-wide skin through the C interface: the thread's new windows
// are skinned once shown, the program's filter (called the C way, with its
// context) may leave some alone, and after the stop call none are skinned.
TEST_F(CInterface, TheThreadsNewWindowsAreSkinnedUntilTheStopCall) {
    // Shows the window without activating it and pumps the queue, so the thread-wide skin gets to
    // see it being shown.
    auto shown = [this](DWORD style) {
        HWND window = Window(style);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        Pump();
        return window;
    };
    WIN32SKIN_WINDOW_OPTIONS options = Options();
    options.gloss = WIN32SKIN_ON;
    // With no filter, every window the thread shows is skinned.
    ASSERT_EQ(win32skin_skin_thread(&options, nullptr, nullptr), WIN32SKIN_OK);
    HWND skinned = shown(WS_OVERLAPPEDWINDOW);
    ASSERT_GE(FindSkinnedWindow(skinned), 1) << "a window the thread shows is skinned";
    EXPECT_EQ(RecordOf(skinned).captionGloss, 1) << "with the options given";

    int asked = 0;
    // A second call replaces the filter and its context; null options here still leave the thread
    // skin running.
    ASSERT_EQ(win32skin_skin_thread(nullptr, LeaveRecordingWindowsAlone, &asked), WIN32SKIN_OK);
    HWND declined = shown(WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(FindSkinnedWindow(declined), 0) << "the filter left it alone";
    EXPECT_GE(asked, 1) << "the filter was asked with its context";

    // Stop, start again and stop: only the last call decides, so windows shown after it stay
    // unskinned.
    ASSERT_EQ(win32skin_stop_skinning_thread(), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_skin_thread(&options, nullptr, nullptr), WIN32SKIN_OK);
    ASSERT_EQ(win32skin_stop_skinning_thread(), WIN32SKIN_OK);
    HWND after = shown(WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(FindSkinnedWindow(after), 0) << "created after the stop call";
    EXPECT_GE(FindSkinnedWindow(skinned), 1) << "a window skinned before stays skinned";

    WIN32SKIN_WINDOW_OPTIONS bad = Options();
    // A negative caption height is out of range, and the refusal must not start the thread skin
    // again.
    bad.captionHeight = -4;
    EXPECT_EQ(win32skin_skin_thread(&bad, nullptr, nullptr), WIN32SKIN_E_ARGUMENT);
    EXPECT_FALSE(ThreadSkinActive()) << "a refused call starts nothing";
}

// Not run under the fixture, because this test starts and stops the engine itself.
TEST(CInterfaceLifetime, StartStopAndTheEnginesThread) {
    // Before a start, calls are refused with WIN32SKIN_E_NOT_STARTED even when their arguments are
    // also bad.
    EXPECT_EQ(win32skin_skin_window(nullptr, nullptr), WIN32SKIN_E_NOT_STARTED);
    EXPECT_EQ(win32skin_stop(), WIN32SKIN_E_NOT_STARTED);
    ASSERT_EQ(win32skin_start(), WIN32SKIN_OK);
    EXPECT_EQ(win32skin_start(), WIN32SKIN_E_STARTED);

    // Only the thread that started the engine may call it.
    WIN32SKIN_RESULT fromOtherThread = WIN32SKIN_OK;
    HANDLE thread = CreateThread(nullptr, 0, CallFromAnotherThread, &fromOtherThread, 0, nullptr);
    // Waits for the thread before its result is read.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(fromOtherThread, WIN32SKIN_E_WRONG_THREAD);

    // Stopping while a skinned window lives is refused, and the window
    // keeps its skin.
    HWND window = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 200, 150);
    ASSERT_EQ(win32skin_skin_window(window, nullptr), WIN32SKIN_OK);
    // A live skinned window makes the stop fail, and the engine object stays in place.
    EXPECT_EQ(win32skin_stop(), WIN32SKIN_E_BUSY);
    EXPECT_GE(FindSkinnedWindow(window), 1);
    EXPECT_NE(::Skin, nullptr);
    DestroyTestWindow(window);
    EXPECT_EQ(win32skin_stop(), WIN32SKIN_OK);
    EXPECT_EQ(::Skin, nullptr);

    // It starts again, and every start and stop gives back what it took.
    const int gdiBefore = test_support::CountGdiObjects();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(win32skin_start(), WIN32SKIN_OK);
        HWND again = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 200, 150);
        ASSERT_EQ(win32skin_skin_window(again, nullptr), WIN32SKIN_OK);
        DestroyTestWindow(again);
        ASSERT_EQ(win32skin_stop(), WIN32SKIN_OK);
    }
    EXPECT_EQ(test_support::CountGdiObjects(), gdiBefore);

    int version = 0;
    EXPECT_EQ(win32skin_get_version(&version), WIN32SKIN_OK);
    EXPECT_EQ(version, WIN32SKIN_VERSION);
    EXPECT_STREQ(win32skin_result_text(WIN32SKIN_E_PICTURE), L"the picture is empty, cut short, too large or not a picture");
    // Any code the interface does not know gets one fixed text.
    EXPECT_STREQ(win32skin_result_text(12345), L"unknown result");
}

// ---- Calls that must be refused ------------------------------------------------

BOOL CALLBACK CollectProp(HWND, LPSTR name, HANDLE value, ULONG_PTR out) {
    // Appends name=value; for each property, a property named by an atom is written as '#' and its
    // number.
    auto& text = *reinterpret_cast<std::ostringstream*>(out);
    if (IS_INTRESOURCE(name)) text << '#' << reinterpret_cast<std::uintptr_t>(name);
    else text << name;
    text << '=' << value << ';';
    return TRUE;
}

// Everything a refused call could have changed: the skinned windows'
// records and the properties of the windows.
std::string StateOf(const std::vector<HWND>& windows) {
    // Turns the registry count, each watched window's properties, style and record counts, and the
    // global settings into one string, so two snapshots can be compared directly.
    std::ostringstream state;
    state << "registry " << SkinRegistry.Count() << ';';
    for (HWND window : windows) {
        state << '[' << window << ':';
        EnumPropsExA(window, CollectProp, reinterpret_cast<LPARAM>(&state));
        state << GetWindowLongW(window, GWL_STYLE) << ']';
        if (const int position = FindSkinnedWindow(window)) {
            const SkinnedWindow& r = SkinRegistry[position];
            state << "buttons " << r.CaptionButtons.Count() << " items " << r.StatusBarItems.Count() << " containers "
                  << r.Containers.Count() << " components " << r.Components.Count() << " bar " << r.statusBarHeight
                  << " title " << r.titleFontFace << r.titleFontSize << " image " << r.ownImage.size() << ';';
        }
    }
    // Settings shared by every window, which a refused global call could change.
    state << "settings " << ThemeColour << ' ' << BackgroundColour << ' ' << BackgroundMode << ' '
          << BackgroundImage.size() << ' ' << SkinControls << ' ' << ControlAlpha << ' ' << TrackbarFrame;
    return state.str();
}

// A window of another process: Wine's and Windows' own programs have one.
struct OtherProcessWindow {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    HANDLE nowhere = INVALID_HANDLE_VALUE;
    // Starts a program in another process and waits up to 10 seconds for input idle, then searches
    // for its window up to 100 times, 100 ms apart; if nothing is found, window stays null.
    OtherProcessWindow() {
        // Its standard handles go nowhere: neither it nor what Wine starts
        // for it may hold on to the test runner's output.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // Opened as inheritable, so the child process receives it as all three of its standard
        // handles.
        nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{sizeof startup};
        startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
        startup.wShowWindow = SW_SHOWMINNOACTIVE;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere;
        wchar_t command[] = L"notepad.exe";
        // Handles are inherited (TRUE), so the NUL handles reach the child; if the start fails,
        // process stays zeroed and the destructor skips it.
        if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return;
        WaitForInputIdle(process.hProcess, 10000);
        for (int i = 0; i < 100 && !window; ++i) {
            EnumWindows(Take, reinterpret_cast<LPARAM>(this));
            if (!window) Sleep(100);
        }
    }
    // Stops the enumeration at the first visible top-level window of the started process.
    static BOOL CALLBACK Take(HWND candidate, LPARAM self) {
        auto* me = reinterpret_cast<OtherProcessWindow*>(self);
        DWORD pid = 0;
        GetWindowThreadProcessId(candidate, &pid);
        if (pid != me->process.dwProcessId || !IsWindowVisible(candidate)) return TRUE;
        me->window = candidate;
        return FALSE;
    }
    // Closes the NUL handle, then ends the process and waits up to 10 seconds for it before
    // closing its handles.
    ~OtherProcessWindow() {
        if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
        if (!process.hProcess) return;
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
};

// A callback that does nothing, passed where a valid callback is needed so that another argument
// is the one refused.
void WIN32SKIN_CALL Nothing(HWND, void*) {}

TEST_F(CInterface, BadCallsAreRefusedWithTheirOwnResultAndChangeNothing) {
    HWND window = Window(WS_OVERLAPPEDWINDOW);
    HWND button = Child(window, "Button", BS_PUSHBUTTON);
    HWND edit = Child(window, "Edit", 0);
    HWND group = Child(window, "Button", BS_GROUPBOX);
    HWND label = Child(window, "Static", SS_LEFT);
    const WIN32SKIN_STATUS_ITEM item{60, L"a", nullptr, 0, 0};
    WIN32SKIN_WINDOW_OPTIONS withBar = Options();
    withBar.statusBarHeight = 20;
    withBar.statusItems = &item;
    withBar.statusItemCount = 1;
    // Skinned with a one-item bar, so item 1 exists and item 2 is past the last.
    ASSERT_EQ(SkinWith(window, withBar), WIN32SKIN_OK);
    // The container and the component are made here once, so the "made twice" entries meet
    // WIN32SKIN_E_ALREADY.
    ASSERT_EQ(win32skin_make_container_translucent(group, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_ALPHA, WIN32SKIN_AUTO),
              WIN32SKIN_OK);
    ASSERT_EQ(win32skin_make_component_translucent(label, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                                   WIN32SKIN_AUTO_ALPHA),
              WIN32SKIN_OK);
    // Never skinned, for the calls that need an unskinned window; it also takes the record-check
    // calls, so that those can fail only on the record.
    HWND plain = Window(WS_OVERLAPPEDWINDOW);
    HWND plainButton = Child(plain, "Button", BS_PUSHBUTTON);
    // The handle of a window that no longer exists.
    HWND destroyed = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 100, 100);
    DestroyWindow(destroyed);
    HWND child = Child(plain, "Static", 0);
    OtherProcessWindow other;
    ASSERT_NE(other.window, nullptr) << "no window of another process to refuse";

    const ByteSet png = Png();
    // The first half of a valid PNG: a picture cut short.
    const ByteSet truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const ByteSet notAPicture{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    const auto size = [](const ByteSet& bytes) { return static_cast<UINT>(bytes.size()); };
    // A page followed by nothing: a picture or text said to run past its end.
    auto* page = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(page, nullptr);
    // Fills the last 8 bytes with 'x', so read as wide characters they hold no terminating zero
    // before the page ends.
    std::memset(page + 4096 - 8, 'x', 8);
    // Only 8 bytes are readable from here, so a size of 64 runs 56 bytes past the end of the page.
    const std::uint8_t* atPageEnd = page + 4096 - 8;
    auto* unterminated = reinterpret_cast<const wchar_t*>(atPageEnd);
    const WIN32SKIN_PICTURE truncatedPicture{truncated.data(), size(truncated)};
    const std::wstring missing = L"Z:\\no\\such\\folder\\picture.png";
    const std::string notAPictureFile = test_support::ScratchDir("c_interface_bad_calls") + "\\text.png";
    test_support::WriteFileBytes(notAPictureFile, notAPicture);
    const std::wstring notAPicturePath(notAPictureFile.begin(), notAPictureFile.end());

    // Builds a zeroed record with cbSize set, then lets the lambda change one field.
    auto options = [](std::function<void(WIN32SKIN_WINDOW_OPTIONS&)> change) {
        WIN32SKIN_WINDOW_OPTIONS o = Options();
        change(o);
        return o;
    };
    struct Later {
        WIN32SKIN_WINDOW_OPTIONS known;
        int futureField;
    };
    // later keeps the usual cbSize; only laterSized declares the larger size, with the unknown
    // field set to 1.
    const Later later{Options(), 1};
    Later laterSized = later;
    laterSized.known.cbSize = sizeof(Later);
    // A size of 0, half the record and 0x7FFFFFFF are each refused before the fields are read.
    const WIN32SKIN_WINDOW_OPTIONS zeroSize = options([](auto& o) { o.cbSize = 0; });
    const WIN32SKIN_WINDOW_OPTIONS halfSize = options([](auto& o) { o.cbSize = sizeof o / 2; });
    const WIN32SKIN_WINDOW_OPTIONS absurdSize = options([](auto& o) { o.cbSize = 0x7FFFFFFF; });
    // 7 is neither ON, OFF nor AUTO.
    const WIN32SKIN_WINDOW_OPTIONS badSwitch = options([](auto& o) { o.caption = 7; });
    const WIN32SKIN_WINDOW_OPTIONS negativeBar = options([](auto& o) { o.statusBarHeight = -4; });
    const WIN32SKIN_WINDOW_OPTIONS itemsWithoutBar = options([&](auto& o) {
        o.statusItems = &item;
        o.statusItemCount = 1;
    });
    // A count of 3 with a null items pointer.
    const WIN32SKIN_WINDOW_OPTIONS nullItems = options([](auto& o) {
        o.statusBarHeight = 20;
        o.statusItemCount = 3;
    });
    const WIN32SKIN_STATUS_ITEM zeroWidth{0, L"a", nullptr, 0, 0};
    const WIN32SKIN_WINDOW_OPTIONS zeroWidthItem = options([&](auto& o) {
        o.statusBarHeight = 20;
        o.statusItems = &zeroWidth;
        o.statusItemCount = 1;
    });
    const WIN32SKIN_WINDOW_OPTIONS truncatedBackground = options([&](auto& o) {
        o.background = truncated.data();
        o.backgroundSize = size(truncated);
    });
    // A size of 100 given with a null data pointer.
    const WIN32SKIN_WINDOW_OPTIONS nullBackground = options([](auto& o) { o.backgroundSize = 100; });
    const WIN32SKIN_WINDOW_OPTIONS badLayout = options([](auto& o) { o.backgroundLayout = 9; });
    // A data address where code is expected.
    const auto dataAsCallback = reinterpret_cast<WIN32SKIN_CALLBACK>(page);

    struct BadCall {
        const char* what;
        std::function<WIN32SKIN_RESULT()> call;
        WIN32SKIN_RESULT expected;
    };
    // Each entry should meet exactly the refusal named next to it; several depend on the set-up
    // above, such as the existing bar, the container, the component and the unskinned plain
    // window.
    const std::vector<BadCall> calls = {
        {"null window", [&] { return win32skin_skin_window(nullptr, nullptr); }, WIN32SKIN_E_NO_WINDOW},
        {"destroyed window", [&] { return win32skin_skin_window(destroyed, nullptr); }, WIN32SKIN_E_NO_WINDOW},
        {"window of another process", [&] { return win32skin_skin_window(other.window, nullptr); },
         WIN32SKIN_E_FOREIGN_WINDOW},
        {"the desktop", [&] { return win32skin_skin_window(GetDesktopWindow(), nullptr); },
         WIN32SKIN_E_FOREIGN_WINDOW},
        {"another process's window, as a control",
         [&] { return win32skin_set_control_text_colour(other.window, 0); }, WIN32SKIN_E_FOREIGN_WINDOW},
        {"a child window", [&] { return win32skin_skin_window(child, nullptr); }, WIN32SKIN_E_WRONG_KIND},
        {"skinned twice", [&] { return win32skin_skin_window(window, nullptr); }, WIN32SKIN_E_ALREADY},
        {"zero-size record", [&] { return win32skin_skin_window(plain, &zeroSize); }, WIN32SKIN_E_RECORD_SIZE},
        {"record smaller than any version", [&] { return win32skin_skin_window(plain, &halfSize); },
         WIN32SKIN_E_RECORD_SIZE},
        {"record of an absurd size", [&] { return win32skin_skin_window(plain, &absurdSize); },
         WIN32SKIN_E_RECORD_SIZE},
        {"record of a larger future size asking for more",
         [&] { return win32skin_skin_window(plain, &laterSized.known); }, WIN32SKIN_E_UNSUPPORTED},
        {"switch out of range", [&] { return SkinWith(plain, badSwitch); }, WIN32SKIN_E_ARGUMENT},
        {"negative status-bar height", [&] { return SkinWith(plain, negativeBar); }, WIN32SKIN_E_ARGUMENT},
        {"items without a status bar", [&] { return SkinWith(plain, itemsWithoutBar); }, WIN32SKIN_E_ARGUMENT},
        {"null items", [&] { return SkinWith(plain, nullItems); }, WIN32SKIN_E_ARGUMENT},
        {"item of no width", [&] { return SkinWith(plain, zeroWidthItem); }, WIN32SKIN_E_ARGUMENT},
        {"truncated background", [&] { return SkinWith(plain, truncatedBackground); }, WIN32SKIN_E_PICTURE},
        {"null background", [&] { return SkinWith(plain, nullBackground); }, WIN32SKIN_E_PICTURE},
        {"unknown layout", [&] { return SkinWith(plain, badLayout); }, WIN32SKIN_E_ARGUMENT},
        {"caption button on an unskinned window",
         [&] { return win32skin_add_caption_button(plain, png.data(), size(png), nullptr, Nothing, nullptr); },
         WIN32SKIN_E_NOT_SKINNED},
        {"null picture",
         [&] { return win32skin_add_caption_button(window, nullptr, 100, nullptr, Nothing, nullptr); },
         WIN32SKIN_E_PICTURE},
        {"truncated picture",
         [&] {
             return win32skin_add_caption_button(window, truncated.data(), size(truncated), nullptr, Nothing, nullptr);
         },
         WIN32SKIN_E_PICTURE},
        {"not a picture",
         [&] {
             return win32skin_add_caption_button(window, notAPicture.data(), size(notAPicture), nullptr, Nothing,
                                                 nullptr);
         },
         WIN32SKIN_E_PICTURE},
        {"picture said to run past its memory",
         [&] {
             // The picture is said to be 64 bytes long but starts 8 bytes before the end of the
             // page.
             return win32skin_add_caption_button(window, atPageEnd, 64, nullptr, Nothing, nullptr);
         },
         WIN32SKIN_E_PICTURE},
        {"picture of an absurd size",
         [&] { return win32skin_add_caption_button(window, png.data(), 0x7FFFFFFF, nullptr, Nothing, nullptr); },
         WIN32SKIN_E_PICTURE},
        {"null callback",
         [&] { return win32skin_add_caption_button(window, png.data(), size(png), nullptr, nullptr, nullptr); },
         WIN32SKIN_E_ARGUMENT},
        {"callback that is not code",
         [&] { return win32skin_add_caption_button(window, png.data(), size(png), nullptr, dataAsCallback, nullptr); },
         WIN32SKIN_E_ARGUMENT},
        {"tooltip running past its memory",
         [&] { return win32skin_add_caption_button(window, png.data(), size(png), unterminated, Nothing, nullptr); },
         WIN32SKIN_E_ARGUMENT},
        {"help callback that is not code", [&] { return win32skin_set_help_callback(window, dataAsCallback, nullptr); },
         WIN32SKIN_E_ARGUMENT},
        {"null text", [&] { return win32skin_set_status_item(window, 1, nullptr, 0); }, WIN32SKIN_E_ARGUMENT},
        {"item 0", [&] { return win32skin_set_status_item(window, 0, L"x", 0); }, WIN32SKIN_E_NO_ITEM},
        {"item past the last", [&] { return win32skin_set_status_item(window, 2, L"x", 0); }, WIN32SKIN_E_NO_ITEM},
        {"status item of an unskinned window", [&] { return win32skin_set_status_item(plain, 1, L"x", 0); },
         WIN32SKIN_E_NOT_SKINNED},
        {"truncated status icon",
         [&] { return win32skin_set_status_item_icon(window, 1, truncated.data(), size(truncated)); },
         WIN32SKIN_E_PICTURE},
        {"items given for a bar of no height", [&] { return win32skin_set_status_bar(window, 0, &item, 1); },
         WIN32SKIN_E_ARGUMENT},
        {"colour that is not RGB",
         [&] {
             // 0x01000000 sets a bit above the three colour bytes, so it is not a plain RGB value
             // and is not AUTO_COLOUR either.
             return win32skin_set_title_options(window, nullptr, 0, 0x01000000, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO);
         },
         WIN32SKIN_E_ARGUMENT},
        {"negative point size",
         [&] {
             return win32skin_set_title_options(window, nullptr, -3, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                                WIN32SKIN_AUTO);
         },
         WIN32SKIN_E_ARGUMENT},
        {"truncated system button picture",
         [&] { return win32skin_set_system_button_pictures(window, &truncatedPicture, nullptr, nullptr, nullptr); },
         WIN32SKIN_E_PICTURE},
        {"missing file", [&] { return win32skin_set_window_background_file(window, missing.c_str(), 0); },
         WIN32SKIN_E_FILE},
        {"null path", [&] { return win32skin_set_background_file(nullptr, 0, WIN32SKIN_AUTO_COLOUR); },
         WIN32SKIN_E_ARGUMENT},
        {"file that is not a picture",
         [&] { return win32skin_set_background_file(notAPicturePath.c_str(), 0, WIN32SKIN_AUTO_COLOUR); },
         WIN32SKIN_E_PICTURE},
        {"background of nothing",
         [&] { return win32skin_set_background(nullptr, 0, WIN32SKIN_LAYOUT_AUTO, WIN32SKIN_AUTO_COLOUR); },
         WIN32SKIN_E_ARGUMENT},
        {"truncated background picture",
         [&] { return win32skin_set_background(truncated.data(), size(truncated), 0, WIN32SKIN_AUTO_COLOUR); },
         WIN32SKIN_E_PICTURE},
        {"picture button of an edit",
         [&] { return win32skin_make_image_button(edit, png.data(), size(png), 0, nullptr); },
         WIN32SKIN_E_WRONG_KIND},
        {"picture button of an unskinned window",
         [&] { return win32skin_make_image_button(plainButton, png.data(), size(png), 0, nullptr); },
         WIN32SKIN_E_NOT_SKINNED},
        {"picture button with an unknown placement",
         [&] { return win32skin_make_image_button(button, png.data(), size(png), 5, nullptr); },
         WIN32SKIN_E_ARGUMENT},
        {"toggle button without its normal picture",
         [&] { return win32skin_make_toggle_image_button(button, nullptr, nullptr, nullptr, nullptr, nullptr); },
         WIN32SKIN_E_PICTURE},
        {"container made twice",
         [&] {
             return win32skin_make_container_translucent(group, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_ALPHA,
                                                         WIN32SKIN_AUTO);
         },
         WIN32SKIN_E_ALREADY},
        {"alpha of no container", [&] { return win32skin_set_container_alpha(edit, 10); }, WIN32SKIN_E_NOT_SKINNED},
        {"alpha of a container without a tint", [&] { return win32skin_set_container_alpha(group, 10); },
         WIN32SKIN_E_WRONG_KIND},
        {"alpha out of range", [&] { return win32skin_set_container_alpha(group, 300); }, WIN32SKIN_E_ARGUMENT},
        {"component made twice",
         [&] {
             return win32skin_make_component_translucent(label, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                                         WIN32SKIN_AUTO_ALPHA);
         },
         WIN32SKIN_E_ALREADY},
        {"text colour of no window", [&] { return win32skin_set_control_text_colour(nullptr, 0); },
         WIN32SKIN_E_NO_WINDOW},
        {"text colour not given",
         [&] { return win32skin_set_control_text_colour(edit, WIN32SKIN_AUTO_COLOUR); }, WIN32SKIN_E_ARGUMENT},
        {"control options out of range", [&] { return win32skin_set_control_options(7, 0, 0); },
         WIN32SKIN_E_ARGUMENT},
        {"veil out of range", [&] { return win32skin_set_control_options(0, 256, 0); }, WIN32SKIN_E_ARGUMENT},
        {"not an icon", [&] { return win32skin_set_caption_icon(reinterpret_cast<HICON>(0x1234)); },
         WIN32SKIN_E_ARGUMENT},
        {"version into null", [&] { return win32skin_get_version(nullptr); }, WIN32SKIN_E_ARGUMENT},
        {"colour into null", [&] { return win32skin_get_background_colour(nullptr); }, WIN32SKIN_E_ARGUMENT},
    };

    // The windows whose properties and records a refused call could change.
    const std::vector<HWND> watched = {window, button, edit, group, label, plain, plainButton, child};
    auto runAll = [&] {
        for (const BadCall& c : calls) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.call(), c.expected);
        }
    };
    // The snapshot taken before any bad call; both rounds are compared against it.
    const std::string state = StateOf(watched);
    runAll();  // the first round fills what the engine keeps for good (decoded pictures, fonts)
    Pump();
    EXPECT_EQ(StateOf(watched), state);
    // Cleared first, so the check below shows that the refused call set the error itself.
    SetLastError(0);
    EXPECT_EQ(win32skin_set_window_background_file(window, missing.c_str(), 0), WIN32SKIN_E_FILE);
    // The folder on the path does not exist, so the error is "path not found" and not "file not
    // found".
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // Counted after the first round, so only the second round's growth is measured.
    const int gdi = test_support::CountGdiObjects();
    const std::size_t heap = test_support::HeapBytesInUse();
    runAll();
    Pump();
    const int gdiGrowth = test_support::CountGdiObjects() - gdi;
    const long long heapGrowth = static_cast<long long>(test_support::HeapBytesInUse()) - static_cast<long long>(heap);
    std::printf("bad calls, second round: %d GDI objects, %lld heap bytes more\n", gdiGrowth, heapGrowth);
    EXPECT_EQ(gdiGrowth, 0);
    // The heap may shrink but must not grow across a second round of the same calls.
    EXPECT_LE(heapGrowth, 0);
    EXPECT_EQ(StateOf(watched), state);
    // Freed only after both rounds, because dataAsCallback, atPageEnd and unterminated all point
    // into this page.
    VirtualFree(page, 0, MEM_RELEASE);
}

}  // namespace
