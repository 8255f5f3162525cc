// Attaching the skin and the skinned window procedure: size limits, the
// first WM_SIZE, deactivation, colour answers, guarded pointers, positions
// outside the registry and the operation slots.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "skin/core/colour_replies.h"
#include "skin/core/paint_routines.h"
#include "skin/core/window_props.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

// Each test starts from a started skin with a plain grey 0x808080 background and an empty message
// log; every window made through Skinned is destroyed when the test ends.
class SkinnedWindowProc : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, 0x808080, std::nullopt, std::nullopt);
        // Clearing here keeps messages sent while the skin starts out of the log the tests
        // inspect.
        Seen().clear();
    }
    void TearDown() override {
        // Windows are destroyed in creation order, and Pump runs afterwards so the destruction's
        // messages are handled before the next test starts.
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    // Creates a recording window (hidden unless show is true), keeps it for teardown, and returns
    // the registry position AttachSkin gives, which tests pass to Record.
    std::int32_t Skinned(DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, const SkinOptions& options = {},
                         int width = 294, int height = 186, bool show = false) {
        HWND w = CreateRecordingWindow(style, width, height, show);
        windows_.push_back(w);
        return AttachSkin(w, options);
    }
    std::vector<HWND> windows_;
};

// Width is the full primary screen width; only the height is reduced, by the height of the
// Shell_TrayWnd window when one exists.
SIZE ScreenLessTaskbar() {
    SIZE size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr)) {
        RECT r{};
        GetWindowRect(taskbar, &r);
        size.cy -= r.bottom - r.top;
    }
    return size;
}

// An address that is certainly not readable.
LPARAM UnreadableAddress() {
    // The page comes from a real allocation and is released at once, so unlike the small constants
    // used elsewhere this address lies in the normal user range yet maps nothing.
    void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    return reinterpret_cast<LPARAM>(page);
}

// FALSE asks only whether a non-empty update region exists, without sending an erase.
bool HasUpdateRegion(HWND window) {
    RECT r{};
    return GetUpdateRect(window, &r, FALSE) != 0;
}

}  // namespace

// A second attach must neither add a registry record nor replace the installed window procedure;
// the record also keeps five buttons in a fixed order, a raised caption height and the links
// stored on the window's properties.
TEST_F(SkinnedWindowProc, SkinWindowBuildsOneRecordWithItsButtonsOnce) {
    SkinOptions options;
    options.captionHeight = 10;
    options.help = 1;
    options.menu = 1;
    const std::int32_t position =
        Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, options, 400, 300);
    HWND window = Record(position).hwnd;
    // The count and the installed procedure are captured before the second attach so they can be
    // compared after it.
    const int count = SkinRegistry.Count();
    WNDPROC installed = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
    AttachSkin(window, options);  // a second attach changes nothing
    EXPECT_EQ(SkinRegistry.Count(), count);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)), installed);
    const SkinnedWindow& w = Record(position);
    // A requested height of 10 comes back as 25, while the 40 asked for below is kept as it is.
    EXPECT_EQ(w.captionHeight, 25);
    EXPECT_EQ(w.CaptionButtons.Count(), 5);
    const std::int32_t kinds[] = {kHelpButton, kMenuButton, kMinimizeButton, kMaximizeButton, kCloseButton};
    // Caption buttons are numbered from 1, so p runs 1..5 and kinds is read at p - 1.
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(w.CaptionButtons[p].kind, kinds[p - 1]);
    EXPECT_EQ(w.buttonStripWidth, 149);
    EXPECT_EQ(w.tooltipCount, 5);
    EXPECT_NE(w.tooltip.GetHwnd(), nullptr);
    // Both properties lead from the window handle back to its record and to the procedure that was
    // replaced.
    EXPECT_EQ(GetIntProp(window, kPropListPosition), position);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetPropA(window, kPropPreviousProc)), w.previousProc);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(w.minTrackWidth, 200);
    EXPECT_EQ(w.maxTrackWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_FALSE(w.CaptionButtons[5].image.empty()) << "the embedded close glyph";

    SkinOptions tall;
    tall.captionHeight = 40;
    EXPECT_EQ(Record(Skinned(WS_POPUP, tall)).captionHeight, 40);
    EXPECT_EQ(Record(Skinned(WS_POPUP)).CaptionButtons.Count(), 1) << "close only";
}

// WM_GETMINMAXINFO is answered from the record's limits and, for the maximised size and position,
// from the monitor's work area; the maximized flag changes the largest tracking size.
TEST_F(SkinnedWindowProc, SizeLimitsFollowTheRecordAndTheMaximisedState) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    MINMAXINFO info{};
    // ptReserved is preset to 7,7 so the check below shows the handler writes only the members it
    // answers.
    info.ptReserved = POINT{7, 7};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
    // Maximised, the window fills its monitor's work area, not the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    // The maximised position is relative to the monitor: with a 48-pixel taskbar on the left,
    // rcWork.left - rcMonitor.left is 48.
    EXPECT_EQ(info.ptMaxPosition.x, monitor.rcWork.left - monitor.rcMonitor.left);
    EXPECT_EQ(info.ptMaxPosition.y, monitor.rcWork.top - monitor.rcMonitor.top);
    EXPECT_EQ(info.ptMaxSize.x, monitor.rcWork.right - monitor.rcWork.left);
    EXPECT_EQ(info.ptMaxSize.y, monitor.rcWork.bottom - monitor.rcWork.top);
    EXPECT_EQ(info.ptReserved.x, 7) << "other members untouched";
    // Only the record's flag is set and the window is not actually maximised, so the changed
    // answer shows the handler reads the record.
    Record(position).maximized = 1;
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, ScreenLessTaskbar().cx);
    EXPECT_EQ(info.ptMaxTrackSize.y, ScreenLessTaskbar().cy);
}

// A window sized to the whole screen is treated as maximised only when it has WS_MAXIMIZEBOX, and
// is then shrunk to the screen less the taskbar.
TEST_F(SkinnedWindowProc, AScreenSizedClientAreaBecomesMaximisedLessTheTaskbar) {
    const std::int32_t withButton = Skinned(WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX);
    const std::int32_t without = Skinned(WS_POPUP | WS_SYSMENU);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    HWND a = Record(withButton).hwnd, b = Record(without).hwnd;
    SetWindowPos(a, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(b, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Each record is looked up again by window handle rather than through the positions Skinned
    // returned.
    EXPECT_EQ(Record(FindSkinnedWindow(a)).maximized, 1);
    EXPECT_EQ(Record(FindSkinnedWindow(b)).maximized, 0);
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.right - r.left, ScreenLessTaskbar().cx);
    EXPECT_EQ(r.bottom - r.top, ScreenLessTaskbar().cy);
    // The caption follows the new width.
    EXPECT_EQ(Record(FindSkinnedWindow(a)).buttonStripLeft, cx - Record(FindSkinnedWindow(a)).buttonStripWidth + 1);
    Record(FindSkinnedWindow(a)).maximized = 0;  // so the teardown can shrink it
}

// Only the process-wide first WM_SIZE leaves the background clean; each later one marks it dirty
// again, and sizing also clears the hot caption button.
TEST_F(SkinnedWindowProc, TheProcesssFirstSizeLeavesThePictureCleanLaterOnesDirtyIt) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    // The pending flag, a dirty picture and hot button 2 are set beforehand so that each reset the
    // first size makes can be seen.
    FirstSizePending = 1;
    Record(position).backgroundDirty = 1;
    Record(position).hotCaptionButton = 2;
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(294, 186));
    EXPECT_EQ(Record(position).backgroundDirty, 0);
    EXPECT_EQ(FirstSizePending, 0);
    EXPECT_EQ(Record(position).hotCaptionButton, 0);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(294, 186));
    EXPECT_EQ(Record(position).backgroundDirty, 1);
}

TEST_F(SkinnedWindowProc, ThePictureIsErasedToAndTheProgramPaintsOverIt) {
    const std::int32_t position = Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, {}, 294, 186, true);
    HWND window = Record(position).hwnd;
    // Pump handles the messages from showing the window before the log is cleared, so only the
    // messages sent below are checked.
    Pump();
    Seen().clear();
    HDC dc = GetDC(window);
    // The test window's class has no brush: the answer is the default
    // handling's, as unskinned.
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(window, dc);
    EXPECT_TRUE(SawMessage(window, WM_ERASEBKGND)) << "the program erases as it would unskinned";
    // A marker in the picture survives a copy, not a recomposition. It sits
    // in the caption, which every composition draws again (at an unchanged
    // size the rest of the background is left as it is).
    const COLORREF marker = RGB(255, 0, 255);
    constexpr int kMarkerX = 150, kMarkerY = 10;
    // The marker is written straight into the record's window buffer, which is what painting
    // copies to the screen.
    SetPixel(Record(position).windowBuffer, kMarkerX, kMarkerY, marker);
    Record(position).backgroundDirty = 1;
    // FALSE skips the erase; UpdateWindow then sends WM_PAINT at once, so the flag and buffer can
    // be checked straight after.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Record(position).backgroundDirty, 0);
    EXPECT_NE(BufferPixel(position, kMarkerX, kMarkerY), marker) << "a dirty picture is composed anew";
    SetPixel(Record(position).windowBuffer, kMarkerX, kMarkerY, marker);
    // The erase is requested this time, yet the clean picture is still only copied, so the marker
    // stays.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(BufferPixel(position, kMarkerX, kMarkerY), marker) << "a clean picture is only copied";
    HDC screen = GetDC(window);
    // GetPixel's result is masked to its low 24 bits before being compared with the RGB marker.
    EXPECT_EQ(GetPixel(screen, kMarkerX, kMarkerY) & 0xFFFFFF, marker) << "onto the screen";
    ReleaseDC(window, screen);
    EXPECT_TRUE(SawMessage(window, WM_PAINT)) << "the program paints its client area";
}

// While controls are opaque, colour messages go on to the program; while they are translucent, the
// skin answers them itself with a brush cut from the window picture and stores the brush and its
// bitmap on the control's properties.
TEST_F(SkinnedWindowProc, ControlColourAnswersGiveTranslucentBrushes) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    HWND label = CreateWindowExA(0, "Static", "label", WS_CHILD | WS_VISIBLE, 20, 60, 100, 20, window, nullptr,
                                 nullptr, nullptr);
    ::Skin->PaintWindow(position, std::nullopt);
    // The label's DC is the one passed with every colour message in this test, including those for
    // other controls.
    HDC dc = GetDC(label);
    ControlsTranslucent = 0;
    Seen().clear();
    SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    EXPECT_TRUE(SawMessage(window, WM_CTLCOLORSTATIC)) << "passed on while controls are opaque";
    ControlsTranslucent = 1;
    // ControlAlpha 50 sets how strongly the white veil over a read-only edit's brush shows.
    ControlAlpha = 50;
    Seen().clear();
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    EXPECT_FALSE(SawMessage(window, WM_CTLCOLORSTATIC));
    EXPECT_EQ(GetPropA(label, kPropBackgroundBrush), brush);
    HBITMAP background = reinterpret_cast<HBITMAP>(GetPropA(label, kPropBackgroundBitmap));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    // What a brush paints: a label's is the window background as it is (a
    // transparent label); a read-only edit's, asked for with the same
    // message, has the white veil of alpha 50 over it.
    const auto painted = [&](HBRUSH b) {
        HDC probe = CreateCompatibleDC(dc);
        HBITMAP surface = CreateCompatibleBitmap(dc, 20, 20);
        HGDIOBJ old = SelectObject(probe, surface);
        const RECT area{0, 0, 20, 20};
        FillRect(probe, &area, b);
        const COLORREF shown = GetPixel(probe, 10, 10);
        SelectObject(probe, old);
        DeleteObject(surface);
        DeleteDC(probe);
        return shown;
    };
    EXPECT_TRUE(Near(painted(brush), RGB(0x80, 0x80, 0x80), 4));
    HWND readOnly = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_READONLY, 20, 100, 100, 20, window,
                                    nullptr, nullptr, nullptr);
    const auto editBrush = reinterpret_cast<HBRUSH>(
        SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(readOnly)));
    // Worked through: 0x80 + (0xFF - 0x80) * 50 / 255 = 128 + 6350 / 255 = 128 + 24 = 152, with
    // integer division. Near allows a difference of 4.
    const int veiled = 0x80 + (0xFF - 0x80) * 50 / 255;
    EXPECT_TRUE(Near(painted(editBrush), RGB(veiled, veiled, veiled), 4));
    DestroyWindow(readOnly);
    // Over the same picture the label is handed the same pair; over a
    // changed one, a new pair replaces it.
    EXPECT_EQ(SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)),
              reinterpret_cast<LRESULT>(brush));
    ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
    ::Skin->PaintWindow(position, std::nullopt);
    // A new background colour and a repaint change the picture, so this request builds a new pair.
    SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    // GetObjectType returns 0 for a handle that has been deleted.
    EXPECT_EQ(GetObjectType(brush), 0u) << "the previous brush is deleted";
    EXPECT_EQ(GetObjectType(background), 0u) << "and its bitmap";
    // WM_CTLCOLORBTN gets the stock hollow brush instead of a picture brush.
    const auto hollow = SendMessageA(window, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(hollow), GetStockObject(NULL_BRUSH));
    ReleaseDC(label, dc);
    // The test deletes the bitmap the label's property now holds itself.
    DeleteObject(GetPropA(label, kPropBackgroundBitmap));
}

// Pointers in WM_DRAWITEM and WM_NOTIFY that cannot be read must not bring the window down; of the
// readable notifications, only code -405 makes the sending child repaint.
TEST_F(SkinnedWindowProc, BadPointersInDrawItemAndNotifyAreReadSafely) {
    // Shown: only a visible window keeps an update region.
    const std::int32_t position = Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, {}, 294, 186, true);
    HWND window = Record(position).hwnd;
    HWND child = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 40, 50, 20, window, nullptr, nullptr,
                                 nullptr);
    // The child's update region is cleared here, so any region found later must come from the
    // notifications.
    ValidateRect(child, nullptr);
    // 1 and 0x10 are small addresses; the third value is a page that has just been released.
    const LPARAM bad[] = {1, 0x10, UnreadableAddress()};
    for (LPARAM p : bad) {
        SendMessageA(window, WM_DRAWITEM, 0, p);
        SendMessageA(window, WM_NOTIFY, 0, p);
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(HasUpdateRegion(child));
    NMHDR other{child, 0, static_cast<UINT>(NM_CLICK)};
    SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_FALSE(HasUpdateRegion(child));
    NMHDR expanded{child, 0, static_cast<UINT>(-405)};
    SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&expanded));
    EXPECT_TRUE(HasUpdateRegion(child));
}

// What a message's pointer may be, read or refused as a whole: this
// thread's stack and the heap; nothing, a low address, a page given back, a
// page that may not be read, a structure running from a readable page into
// a reserved one.
TEST(ReadableMemory, AStructureIsReadOnlyWhenAllOfItCanBe) {
    const SYSTEM_INFO system = [] {
        SYSTEM_INFO s{};
        GetSystemInfo(&s);
        return s;
    }();
    const DWORD page = system.dwPageSize;
    // Three pages are reserved: the first is then committed read-write, the second stays reserved
    // only, and the third is committed with no access.
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(VirtualAlloc(pages, page, MEM_COMMIT, PAGE_READWRITE), nullptr);
    ASSERT_NE(VirtualAlloc(pages + 2 * page, page, MEM_COMMIT, PAGE_NOACCESS), nullptr);
    NMHDR onStack{};
    auto onHeap = std::make_unique<NMHDR>();
    struct Case {
        const void* at;
        bool readable;
    } cases[] = {
        {&onStack, true},
        {onHeap.get(), true},
        {pages, true},
        {pages + page - sizeof(NMHDR), true},
        {nullptr, false},
        {reinterpret_cast<const void*>(0x10), false},
        {pages + page - 4, false},  // half in the reserved page
        {pages + page, false},
        {pages + 2 * page, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableMemory(c.at, sizeof(NMHDR)), c.readable) << c.at;
        NMHDR copy{};
        // SafeCopy gives the same verdict as ReadableMemory for each address.
        EXPECT_EQ(SafeCopy(reinterpret_cast<LPARAM>(c.at), copy), c.readable) << c.at;
    }
    VirtualFree(pages, 0, MEM_RELEASE);
    // After MEM_RELEASE even the formerly readable first page is refused.
    EXPECT_FALSE(ReadableMemory(pages, sizeof(NMHDR))) << "a page given back";
}

TEST_F(SkinnedWindowProc, PositionsOutsideTheRegistryOrAListAreIgnored) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    // Registry positions start at 1, so 0, -1 and one past the count all lie outside it.
    const int outside[] = {0, -1, SkinRegistry.Count() + 1};
    for (int p : outside) {
        ::Skin->PaintWindow(p, std::nullopt);
        ::Skin->PaintWindowFromBuffer(p, nullptr);
        ::Skin->LayoutCaption(p);
        ::Skin->LayoutStatusBar(p);
        ::Skin->SetStatusBar(p, 20, {}, false);
        ::Skin->ClickCaptionButton(p, 1);
        ::Skin->ResizeChildren(p);
        ::Skin->RestoreCaptionArea(p, RECT{0, 0, 10, 10});
        EXPECT_EQ(::Skin->HitTestCaptionButton(p, 240, 10), 0);
        EXPECT_EQ(::Skin->FindMaximizeButton(p), 0);
    }
    ::Skin->PaintWindow(position, std::nullopt);
    // Button numbers start at 1, so 0 and -3 lie below the range; each index goes through every
    // button operation and the window must survive.
    for (int k : {0, -3, 3, 99}) {
        ::Skin->PaintCaptionButton(position, k, nullptr, false, 0, 120);
        ::Skin->PaintCaptionButton(position, k, nullptr, false, 1, std::nullopt);
        ::Skin->PaintStatusBarItem(position, nullptr, false, k);
        ::Skin->ClickCaptionButton(position, k);
    }
    EXPECT_TRUE(IsWindow(window));
    // A window whose property names no registry position is passed on untouched.
    HWND stray = CreateRecordingWindow(WS_POPUP, 50, 50);
    windows_.push_back(stray);
    SetIntProp(stray, kPropListPosition, 77);
    Seen().clear();
    // Called directly, the skinned procedure must give the same result as the default handling.
    EXPECT_EQ(::Skin->SkinnedWindowProc(stray, WM_ERASEBKGND, 0, 0), DefWindowProcA(stray, WM_ERASEBKGND, 0, 0));
}

// Operations are reached through numbered slots on ::Skin, and each result must match the named
// call or the record field the slot changes.
TEST_F(SkinnedWindowProc, OperationsAreReachableByTheirSlotNumbers) {
    const std::int32_t position = Skinned(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    HWND window = Record(position).hwnd;
    BackgroundColour = 0x123456;
    EXPECT_EQ(CallSlot<COLORREF>(::Skin, 40), 0x123456u);
    // Slot 9 returns the value given in its last argument and stores it in TrackbarFrame.
    EXPECT_EQ((CallSlot<std::int32_t, std::int32_t, OptInt, OptInt>(::Skin, 9, 1, OptInt{}, OptInt{7})), 7);
    EXPECT_EQ(TrackbarFrame, 7);
    // For this caption with minimise, maximise and close buttons, slot 21 answers 2.
    EXPECT_EQ((CallSlot<std::int32_t, std::int32_t>(::Skin, 21, position)), 2);
    EXPECT_EQ((CallSlot<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(::Skin, 20, position, 240, 10)),
              ::Skin->HitTestCaptionButton(position, 240, 10));
    // Slot 36 returns the button strip as a rectangle: its left and width come from the record,
    // and its bottom is 22.
    const RECT strip = CallSlot<RECT, HWND>(::Skin, 36, window);
    EXPECT_EQ(strip.left, Record(position).buttonStripLeft);
    EXPECT_EQ(strip.right - strip.left, Record(position).buttonStripWidth);
    EXPECT_EQ(strip.bottom, 22);
    EXPECT_EQ((CallSlot<Handler, HWND, Handler>(::Skin, 24, window, nullptr)), nullptr);
    // Slot 3 takes a button number; with this style, button 1 is the minimise button.
    CallSlot<void, std::int32_t, std::int32_t>(::Skin, 3, position, 1);  // minimise through slot 3
    EXPECT_TRUE(IsIconic(window));
    // Only the font size is given; slot 6 returns 1 and records 14 as the title font size.
    EXPECT_EQ((CallSlot<std::int32_t, HWND, OptText, OptInt, OptColour, OptColour, OptInt>(
                  ::Skin, 6, window, OptText{}, OptInt{14}, OptColour{}, OptColour{}, OptInt{})),
              1);
    EXPECT_EQ(Record(position).titleFontSize, 14);
    // With every argument empty, slot 31 still returns 1, and the record's statusInverse reads 1.
    EXPECT_EQ((CallSlot<std::int32_t, HWND, OptInt, OptInt, OptColour, OptColour, OptText, OptInt>(
                  ::Skin, 31, window, OptInt{}, OptInt{}, OptColour{}, OptColour{}, OptText{}, OptInt{})),
              1);
    EXPECT_EQ(Record(position).statusInverse, 1);
}

// ResizeChildren moves only children named in the record's layout list, leaving any other child
// where it was created.
TEST_F(SkinnedWindowProc, ResizeChildrenMovesOnlyRegisteredLayoutEntries) {
    const std::int32_t position = Skinned(WS_POPUP | WS_SYSMENU, {}, 300, 200);
    HWND window = Record(position).hwnd;
    HWND child = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 50, 60, 20, 20, window, nullptr, nullptr,
                                 nullptr);
    CallSlot<void, std::int32_t>(::Skin, 38, position);  // only the empty entry: nothing moves
    RECT r{};
    GetWindowRect(child, &r);
    // The two POINTs of the RECT are mapped from screen coordinates into the parent window's
    // client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 50);
    Record(position).childLayout.Append(ChildLayoutEntry{child, 30});
    ::Skin->ResizeChildren(position);
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    // The entry's 30 becomes the child's top edge; the left edge is set to 2.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 30);
    // The child fills the width less 2 on each side: 300 - 2 - 2 = 296. Its height runs from 30
    // down to 3 above the bottom: 200 - 30 - 3 = 167.
    EXPECT_EQ(r.right - r.left, 296);
    EXPECT_EQ(r.bottom - r.top, 200 - 30 - 3);
}
