// Framed top-level windows under the skin: the skin's picture covers the
// whole window rectangle while a framed window keeps the client area its
// program lays out, maximise and restore leave the window and the skin's
// state as they really are, and the focus comes back to its control.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/dialog/dialog_ids.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

// The dialog templates of the dialog program, loaded as data.
HMODULE DialogTemplates() {
    // The module handle is made once and kept for every later call, even when loading failed;
    // SetUp asserts that it is not null. The path comes from the TEST_BIN environment variable, or
    // the current directory when that is unset. The module is loaded as a data file, so its dialog
    // templates can be read but none of its code runs.
    static HMODULE module = [] {
        const char* bin = std::getenv("TEST_BIN");
        const std::string path = std::string(bin ? bin : ".") + "/DialogProgram.exe";
        return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }();
    return module;
}

// The init parameter passed to CreateDialogParamW arrives here as lParam and says whether to skin
// the dialog. Returning TRUE from WM_INITDIALOG lets the system set the default focus. Returning
// FALSE for every other message leaves it to the default dialog handling.
INT_PTR CALLBACK SkinningDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        if (lParam) {
            SkinOptions options;
            // WS_CAPTION is two style bits, so this is 1 only when both are set; a template with
            // WS_DLGFRAME alone gives 0.
            options.hasCaption = (GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? 1 : 0;
            options.resizable = 0;
            AttachSkin(dialog, options);
        }
        return TRUE;
    }
    return FALSE;
}

// A modeless dialog from a template, skinned in WM_INITDIALOG or not, at
// (x, y) on the screen.
HWND CreateTemplateDialog(int templateId, bool skinned, int x, int y) {
    // There is no owner, so the dialog is top-level. SWP_NOSIZE keeps the template's size, while
    // SWP_SHOWWINDOW shows the dialog at (x, y) and puts it on top.
    HWND dialog = CreateDialogParamW(DialogTemplates(), MAKEINTRESOURCEW(templateId), nullptr, SkinningDialogProc,
                                     skinned ? 1 : 0);
    if (dialog) SetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return dialog;
}

// Six rounds of paint, pump and a 30 ms sleep, about 180 ms in all, let deferred sizing and
// painting finish. RDW_UPDATENOW without RDW_INVALIDATE paints only what is already invalid.
void Settle(HWND window) {
    for (int i = 0; i < 6; ++i) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        Sleep(30);
    }
}

RECT WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The window's rectangle as it shows on the screen, top-down 32-bit pixels.
struct ScreenShot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // A top-down 32-bit BI_RGB pixel reads as 0x00RRGGBB, while COLORREF is 0x00BBGGRR, so the
    // channels are taken apart and rebuilt. For example, p = 0x00112233 gives RGB(0x11, 0x22,
    // 0x33). There is no bounds check, so the caller must keep x below width and y below height.
    COLORREF At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};
ScreenShot Shoot(const RECT& r) {
    ScreenShot shot;
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so row 0 is the top of the rectangle. This matches
    // the y * width + x indexing in At.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    // The copy reads from the screen, so any window lying over the rectangle shows up in the shot.
    // That is why the test hides the twin and brings the window to the foreground first.
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, r.left, r.top, SRCCOPY);
    // Batched GDI work must be finished before the DIB's memory is read directly.
    GdiFlush();
    // Each pixel is 4 bytes, so this copies the whole width * height image.
    std::memcpy(shot.pixels.data(), bits, shot.pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// Gives the child's outer rectangle relative to the parent window's top-left corner, not its
// client origin. This is the same coordinate space as the screenshot and the skin's picture.
RECT Relative(HWND child, HWND window) {
    RECT c = WindowRectOf(child), w = WindowRectOf(window);
    OffsetRect(&c, -w.left, -w.top);
    return c;
}

// windowBuffer is a DC, so the picture's size is read from the bitmap currently selected into it.
SIZE BufferSize(const SkinnedWindow& w) {
    BITMAP bitmap{};
    GetObjectW(GetCurrentObject(w.windowBuffer, OBJ_BITMAP), sizeof bitmap, &bitmap);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// This is the work area of the monitor nearest the window, so it excludes the taskbar.
RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

class FramedWindows : public testing::Test {
protected:
    // The solid background colour set here lets any system-drawn caption pixel stand out in the
    // pixel comparison. Seen() is cleared so that message checks start with nothing recorded.
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        StartSkin();
        // A colour far from every system caption colour.
        ::Skin->SetBackground("", {}, RGB(70, 96, 60), std::nullopt, std::nullopt);
        Seen().clear();
        ASSERT_NE(DialogTemplates(), nullptr) << "the dialog program holds the templates";
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    // Records the window so that TearDown destroys it even when an assertion ends the test early.
    HWND Keep(HWND window) {
        windows_.push_back(window);
        return window;
    }
    std::vector<HWND> windows_;
};

}  // namespace

TEST_F(FramedWindows, TheSkinCoversTheWindowAndAFramedWindowKeepsItsClientArea) {
    struct Case {
        const char* name;
        std::function<HWND(bool skinned)> make;  // shown at (60, 60)
        bool framed;  // keeps its client area; otherwise the client area is the whole window
        bool dialog;  // its push buttons stand where the twin's do
    };
    // Builds a case factory: it creates a 400x300 recording window at (60, 60) and attaches the
    // skin only after creation, when it is asked to skin.
    auto window = [](DWORD style) {
        return [style](bool skinned) {
            HWND w = CreateRecordingWindow(style, 400, 300, true, 60, 60);
            if (skinned) AttachSkin(w);
            return w;
        };
    };
    const Case cases[] = {
        {"dialog with a system caption, skinned in WM_INITDIALOG",
         [](bool skinned) { return CreateTemplateDialog(IDD_FRAMED, skinned, 60, 60); }, true, true},
        {"dialog without a caption, skinned in WM_INITDIALOG",
         [](bool skinned) { return CreateTemplateDialog(IDD_FRAMELESS, skinned, 60, 60); }, false, true},
        {"WS_OVERLAPPEDWINDOW window skinned once shown", window(WS_OVERLAPPEDWINDOW), true, false},
        {"caption-less popup", window(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX), false, false},
    };
    const DWORD captionColours[] = {COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION,
                                    COLOR_GRADIENTINACTIVECAPTION};
    // Each case builds a skinned window and an unskinned twin from the same factory. The twin is
    // the reference for the window's size, its client area and where its buttons stand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = Keep(c.make(true));
        ASSERT_NE(window, nullptr);
        Settle(window);
        const RECT bounds = WindowRectOf(window);
        const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        RECT client{};
        GetClientRect(window, &client);
        HWND twin = Keep(c.make(false));
        Settle(twin);
        RECT twinClient{};
        GetClientRect(twin, &twinClient);
        const RECT twinBounds = WindowRectOf(twin);
        EXPECT_EQ(width, twinBounds.right - twinBounds.left) << "the window keeps its size";
        EXPECT_EQ(height, twinBounds.bottom - twinBounds.top);
        // A framed window must keep the client rectangle the system gives the twin; a frameless
        // one must have a client area as large as the whole window.
        if (c.framed) {
            EXPECT_TRUE(EqualRect(&client, &twinClient)) << "the client area is the one the program laid out: "
                                                        << client.right << "x" << client.bottom << " against "
                                                        << twinClient.right << "x" << twinClient.bottom;
        } else {
            EXPECT_EQ(client.right, width) << "the client area is the whole window";
            EXPECT_EQ(client.bottom, height);
        }
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // The skin must have given the window a non-rectangular region, and the region's bounding
        // box must be exactly (0, 0, width, height).
        ASSERT_EQ(GetWindowRgn(window, region), COMPLEXREGION);
        RECT box{};
        GetRgnBox(region, &box);
        DeleteObject(region);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, width) << "the region matches the window";
        EXPECT_EQ(box.bottom, height);

        if (c.dialog) {
            // The buttons stand where the unskinned dialog has them, whole.
            for (int id : {IDOK, IDCANCEL, IDC_APPLY}) {
                const RECT skinned = Relative(GetDlgItem(window, id), window);
                const RECT plain = Relative(GetDlgItem(twin, id), twin);
                EXPECT_TRUE(EqualRect(&skinned, &plain)) << "button " << id << " moved";
                // Each button must stay at least 3 pixels inside the right and bottom edges, so
                // the skin's border does not cut it.
                EXPECT_LE(skinned.right, width - 3) << "button " << id << " is cut";
                EXPECT_LE(skinned.bottom, height - 3) << "button " << id << " is cut";
            }
        }
        // The twin is hidden and the skinned window is raised so that the screen capture sees only
        // the skinned window.
        ShowWindow(twin, SW_HIDE);
        SetForegroundWindow(window);
        Settle(window);

        // position indexes the skin's record and is needed by BufferPixel; it is read after
        // Settle, so it reflects the final state.
        const std::int32_t position = FindSkinnedWindow(window);
        const ScreenShot shot = Shoot(bounds);
        std::vector<RECT> children;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsWindowVisible(child)) children.push_back(Relative(child, window));
        // Every pixel of the window rectangle that no control covers shows
        // the skin's picture: no system caption or border, nothing else.
        int compared = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The 4x4 squares at the four corners are skipped because the region may cut them.
                // For width 400, this skips x < 4 or x >= 396, in rows where y < 4 or y >= height
                // - 4.
                const bool corner = (x < 4 || x >= width - 4) && (y < 4 || y >= height - 4);
                const POINT p{x, y};
                bool covered = false;
                // Pixels inside any visible child's rectangle are skipped, since controls paint
                // themselves there.
                for (const RECT& r : children) covered = covered || PtInRect(&r, p);
                if (corner || covered) continue;
                // The screen pixel must be near the skin's composed picture at the same window
                // coordinate, within a tolerance of 3. On a mismatch the message also says whether
                // the pixel is near one of the four system caption colours.
                const COLORREF screen = shot.At(x, y), picture = BufferPixel(position, x, y);
                if (!Near(screen, picture, 3)) {
                    std::string caption;
                    for (DWORD colour : captionColours)
                        if (Near(screen, GetSysColor(colour), 4)) caption = " (a system caption colour)";
                    // FAIL() is fatal, so the first mismatching pixel ends the whole test, and any
                    // remaining cases are not run.
                    FAIL() << "(" << x << ", " << y << ") screen " << std::hex << screen << caption << ", picture "
                           << picture;
                }
                ++compared;
            }
        }
        // This guards against passing because almost nothing was checked. For a 400x300 window,
        // more than 40000 pixels must have been compared.
        EXPECT_GT(compared, width * height / 3);
        DestroyTestWindow(window);
        Pump();
    }
}

TEST_F(FramedWindows, MaximiseAndRestoreLeaveTheWindowAndTheSkinAsTheyReallyAre) {
    // A single click on the skin's maximise button toggles, so the same lambda serves both to
    // maximise and to restore.
    auto button = [](HWND w) {
        const std::int32_t p = FindSkinnedWindow(w);
        ::Skin->ClickCaptionButton(p, ::Skin->FindMaximizeButton(p));
    };
    auto menu = [](WPARAM command) { return [command](HWND w) { SendMessageW(w, WM_SYSCOMMAND, command, 0); }; };
    auto show = [](int how) { return [how](HWND w) { ShowWindow(w, how); }; };
    // The wParam of the double click is whatever the window itself answers to WM_NCHITTEST at (60,
    // 10) from its top-left corner. This way the click follows the skin's own hit-testing of the
    // caption.
    auto doubleClick = [](HWND w) {
        const RECT r = WindowRectOf(w);
        SendMessageW(w, WM_NCLBUTTONDBLCLK, SendMessageW(w, WM_NCHITTEST, 0, Point(r.left + 60, r.top + 10)),
                     Point(r.left + 60, r.top + 10));
    };
    struct Way {
        const char* name;
        std::function<void(HWND)> maximise, restore;
    };
    // Some ways start with the skin's route and finish with the system's, or the reverse, so the
    // skin's maximized flag has to follow changes it did not make itself.
    const Way ways[] = {
        {"caption button", button, button},
        {"window menu", menu(SC_MAXIMIZE), menu(SC_RESTORE)},
        {"double click on the caption", doubleClick, doubleClick},
        {"the program's ShowWindow", show(SW_MAXIMIZE), show(SW_RESTORE)},
        {"caption button, then the window menu", button, menu(SC_RESTORE)},
        {"the program, then the caption button", show(SW_MAXIMIZE), button},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND window = Keep(CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 420, 300, true, 80, 70));
        AttachSkin(window);
        Settle(window);
        const RECT before = WindowRectOf(window);

        way.maximise(window);
        Settle(window);
        // The system maximises a framed window (its frame may hang over the
        // edges): it covers the work area.
        const RECT zoomed = WindowRectOf(window), work = WorkArea(window);
        RECT covered{};
        // A maximised framed window may reach past the work area, so the test only requires that
        // its intersection with the work area is the whole work area.
        IntersectRect(&covered, &zoomed, &work);
        EXPECT_TRUE(IsZoomed(window));
        EXPECT_EQ(Record(FindSkinnedWindow(window)).maximized, 1);
        EXPECT_TRUE(EqualRect(&covered, &work)) << "maximised over the work area: " << zoomed.left << "," << zoomed.top
                                                << "-" << zoomed.right << "," << zoomed.bottom;

        way.restore(window);
        Settle(window);
        const RECT after = WindowRectOf(window);
        const SkinnedWindow& w = Record(FindSkinnedWindow(window));
        EXPECT_FALSE(IsZoomed(window));
        EXPECT_EQ(w.maximized, 0) << "the maximise button shows its maximise glyph and the edges resize";
        EXPECT_TRUE(EqualRect(&after, &before)) << "where and as large as it was";
        // After restore, the composed picture and the region width must match the restored size,
        // not the maximised size.
        const SIZE picture = BufferSize(w);
        EXPECT_EQ(picture.cx, after.right - after.left) << "the picture is composed for the real size";
        EXPECT_EQ(picture.cy, after.bottom - after.top);
        EXPECT_EQ(w.regionWidth, after.right - after.left);
        EXPECT_EQ(w.backgroundDirty, 0) << "and shown";

        // Maximising again takes one action, not two.
        way.maximise(window);
        Settle(window);
        EXPECT_TRUE(IsZoomed(window));
        DestroyTestWindow(window);
        Pump();
    }
}

TEST_F(FramedWindows, TheFocusComesBackToItsControlAfterMinimiseAndDeactivation) {
    HWND window = Keep(CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 300, 200, false, 90, 90));
    HWND buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = CreateWindowExA(0, "Button", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                     20, 40 + 40 * i, 100, 28, window, reinterpret_cast<HMENU>(100 + i),
                                     GetModuleHandleA(nullptr), nullptr);
    AttachSkin(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    Settle(window);
    SetFocus(buttons[1]);
    Pump();
    ASSERT_EQ(GetFocus(), buttons[1]);

    // Looks up the skin's record for the control. It returns false when the skin keeps no record
    // for it.
    auto focusCueOn = [&](HWND control) {
        for (const ButtonRecord& b : Record(FindSkinnedWindow(window)).Buttons)
            if (b.hwnd == control) return b.hasFocus == 1;
        return false;
    };

    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Settle(window);
    EXPECT_TRUE(IsIconic(window));
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(window);
    Settle(window);
    EXPECT_EQ(GetFocus(), buttons[1]) << "after minimise and restore";
    EXPECT_TRUE(focusCueOn(buttons[1]));

    // A second window at (500, 400) takes the foreground. The ASSERT makes sure the focus really
    // left the button before the window is reactivated.
    HWND other = Keep(CreateRecordingWindow(WS_POPUP, 100, 100, true, 500, 400));
    SetForegroundWindow(other);
    Settle(other);
    ASSERT_NE(GetFocus(), buttons[1]);
    SetForegroundWindow(window);
    Settle(window);
    EXPECT_EQ(GetFocus(), buttons[1]) << "after another window was active";
    EXPECT_TRUE(focusCueOn(buttons[1]));

    // Once the remembered control is destroyed, reactivation must leave the focus on the window
    // itself.
    DestroyWindow(buttons[1]);  // a control that is gone is not given the focus
    SetForegroundWindow(other);
    Settle(other);
    SetForegroundWindow(window);
    Settle(window);
    EXPECT_EQ(GetFocus(), window);
}

// A framed window answers as its system frame would: the client area the
// program lays out (menu bar included), hit-testing that sizes only a
// sizing border and puts the skin's buttons on the caption, the program's
// own minimum size, and no message the program would not get unskinned.
TEST_F(FramedWindows, AFramedWindowAnswersAsItsSystemFrameWould) {
    struct Case {
        const char* name;
        DWORD style;
        LRESULT corner;  // the system's answer at the bottom-right corner
    };
    const Case cases[] = {
        {"resizable main window with a menu bar", WS_OVERLAPPEDWINDOW, HTBOTTOMRIGHT},
        {"fixed-size window with a menu bar", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, HTBORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows get the same style and menu bar. The first stays unskinned as the twin; the
        // second gets the push button and the skin.
        HWND windows[2] = {};
        for (HWND& w : windows) {
            w = Keep(CreateRecordingWindow(c.style, 300, 180, true, 80, 80));
            HMENU bar = CreateMenu();
            AppendMenuW(bar, MF_STRING, 1, L"&File");
            SetMenu(w, bar);
        }
        HWND twin = windows[0], window = windows[1];
        HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 26,
                                      window, reinterpret_cast<HMENU>(1), GetModuleHandleW(nullptr), nullptr);
        AttachSkin(window);
        Settle(window);
        Settle(twin);

        RECT client{}, twinClient{};
        GetClientRect(window, &client);
        GetClientRect(twin, &twinClient);
        EXPECT_TRUE(EqualRect(&client, &twinClient)) << client.right << "x" << client.bottom << " against "
                                                    << twinClient.right << "x" << twinClient.bottom;
        MENUBARINFO menu{sizeof menu}, twinMenu{sizeof twinMenu};
        ASSERT_TRUE(GetMenuBarInfo(window, OBJID_MENU, 0, &menu));
        ASSERT_TRUE(GetMenuBarInfo(twin, OBJID_MENU, 0, &twinMenu));
        const RECT bounds = WindowRectOf(window), twinBounds = WindowRectOf(twin);
        // Both menu bar rectangles are made relative to their own window, so they can be compared
        // even though the two windows stand at different places.
        OffsetRect(&menu.rcBar, -bounds.left, -bounds.top);
        OffsetRect(&twinMenu.rcBar, -twinBounds.left, -twinBounds.top);
        EXPECT_TRUE(EqualRect(&menu.rcBar, &twinMenu.rcBar)) << "the menu bar stands where it stands unskinned";

        auto hit = [](HWND w, int x, int y) {
            const RECT r = WindowRectOf(w);
            return SendMessageW(w, WM_NCHITTEST, 0, Point(r.left + x, r.top + y));
        };
        const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        // The very last pixel must answer HTBOTTOMRIGHT on a resizable window and HTBORDER on a
        // fixed one, and it must match the twin's answer either way.
        EXPECT_EQ(hit(window, width - 1, height - 1), c.corner) << "sizes only where the system would";
        EXPECT_EQ(hit(window, width - 1, height - 1), hit(twin, width - 1, height - 1));
        const SkinnedWindow& w = Record(FindSkinnedWindow(window));
        EXPECT_EQ(hit(window, width / 3, w.captionHeight / 2), HTCAPTION);
        // The caption button entry at index Count() must be the close button, and its centre must
        // hit-test as HTCLOSE.
        const CaptionButton& close = w.CaptionButtons[w.CaptionButtons.Count()];
        ASSERT_EQ(close.kind, kCloseButton);
        EXPECT_EQ(hit(window, static_cast<int>(close.x + close.w / 2), static_cast<int>(close.y + close.h / 2)),
                  HTCLOSE);
        EXPECT_EQ(hit(window, menu.rcBar.left + 5, menu.rcBar.top + 3), HTMENU);

        MINMAXINFO limits{}, twinLimits{};
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        SendMessageW(twin, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&twinLimits));
        EXPECT_EQ(limits.ptMinTrackSize.x, twinLimits.ptMinTrackSize.x) << "the program's minimum size";
        EXPECT_EQ(limits.ptMinTrackSize.y, twinLimits.ptMinTrackSize.y);

        // The program paints its client area; the skin's own owner-drawn
        // push button asks it for nothing.
        Seen().clear();
        // RDW_ERASE is included so that the test can check the window's own erase and paint
        // handlers still run under the skin.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        EXPECT_TRUE(SawMessage(window, WM_PAINT));
        EXPECT_TRUE(SawMessage(window, WM_ERASEBKGND));
        EXPECT_FALSE(SawMessage(window, WM_DRAWITEM)) << "the push button was not made owner-drawn by the program";
        DestroyWindow(button);
    }
}
