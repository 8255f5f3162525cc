// Edit boxes: the frame by state, the scroll bars left to the system, the
// ground with and without translucency, what invalidates the edit so no
// stale text stays on the veil, and the brushes its colour replies leave.
#include <cstdio>
#include <string>

#include "tests/controls/edit_combo_fixture.h"
#include "tests/support/fixtures.h"

using namespace edit_test;
using skin_test::Near;
using skin_test::Point;
using skin_test::Pump;

namespace {

std::string Row(HWND edit, int y, int from, int to) {
    std::string s;
    char buf[16];
    for (int x = from; x < to; ++x) {
        std::snprintf(buf, sizeof buf, "%06lX ", static_cast<unsigned long>(WindowPixel(edit, x, y)));
        s += buf;
    }
    return s;
}

}  // namespace

// The frame ring of a single-line edit with a 3-pixel border (WS_BORDER and
// a client edge), read from the screen at the left edge, halfway down.
TEST_F(EditWindow, FrameByState) {
    for (bool translucent : {false, true}) {
        SetTranslucent(translucent);
        HWND edit = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20 + (translucent ? 40 : 0), 160, 28);
        AttachSkin();
        const RECT ring = [&] {
            RECT c{};
            GetClientRect(edit, &c);
            const SIZE s = WindowSize(edit);
            return RECT{(s.cx - c.right) / 2, 0, 0, 0};
        }();
        ASSERT_GE(ring.left, 3) << "the fixture needs a 3-pixel ring";
        const COLORREF ground = Ground(translucent);
        const COLORREF neutral = Blend(0, 0x50, ground);
        const COLORREF hovered = Blend(kTheme, 120, ground), focusInner = Blend(kTheme, 150, ground);
        struct State {
            const char* name;
            std::int32_t focus, hot;
            COLORREF expected[3];
        };
        // Hover is a light line; focus a full-strength one with a second
        // inside it, which hover never gives.
        const State states[] = {
            {"normal", 0, 0, {neutral, ground, ground}},
            {"focused", 1, 0, {kTheme, focusInner, ground}},
            {"hot", 0, 1, {hovered, ground, ground}},
            {"hot and focused", 1, 1, {kTheme, focusInner, ground}},
        };
        const int y = WindowSize(edit).cy / 2;
        for (const State& s : states) {
            FillWindowArea(edit, kMarker);
            PaintEditFrame(Window().Edits[FindEditRecord(position_, edit)], s.focus, s.hot);
            for (int x = 0; x < 3; ++x)
                EXPECT_TRUE(Near(WindowPixel(edit, x, y), s.expected[x], 3))
                    << s.name << (translucent ? " on the veil" : " on white") << ", column " << x << ": "
                    << Row(edit, y, 0, 5);
        }
        DestroyWindow(window_);
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
}

// Focus, hover and leaving, as the messages arrive: the frame's first two
// columns tell the state apart (neutral / light theme line / focus ring).
TEST_F(EditWindow, FrameFollowsFocusAndHover) {
    SetTranslucent(true);
    HWND edit = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20, 160, 28);
    AttachSkin();
    const COLORREF ground = Ground(true);
    const COLORREF neutral = Blend(0, 0x50, ground), hovered = Blend(kTheme, 120, ground);
    const COLORREF focusInner = Blend(kTheme, 150, ground);
    const int y = WindowSize(edit).cy / 2;
    struct Step {
        const char* name;
        UINT message;
        COLORREF column0, column1;
    };
    const Step steps[] = {
        {"pointer enters", WM_MOUSEMOVE, hovered, ground},
        {"pointer leaves", WM_MOUSELEAVE, neutral, ground},
        {"focus arrives", WM_SETFOCUS, kTheme, focusInner},
        {"pointer enters, focus stays", WM_MOUSEMOVE, kTheme, focusInner},
        {"pointer leaves, focus stays", WM_MOUSELEAVE, kTheme, focusInner},
    };
    for (const Step& s : steps) {
        FillWindowArea(edit, kMarker);
        SendMessageA(edit, s.message, 0, s.message == WM_MOUSEMOVE ? Point(5, 5) : 0);
        EXPECT_TRUE(Near(WindowPixel(edit, 0, y), s.column0, 3)) << s.name;
        EXPECT_TRUE(Near(WindowPixel(edit, 1, y), s.column1, 3)) << s.name;
    }
    const std::int32_t position = FindEditRecord(position_, edit);
    EXPECT_EQ(Window().hotIndex, 0);
    EXPECT_EQ(Window().Edits[position].hasFocus, 1);

    SendMessageA(edit, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Window().Edits[position].hasFocus, 0);
    Pump();  // the edit was invalidated; its paint shows the frame unfocused
    EXPECT_TRUE(Near(WindowPixel(edit, 0, y), neutral, 3));
}

// A multi-line edit with both scroll bars: the skin paints the ring, the
// system the bars and the square between them, exactly as on an edit the
// skin does not own.
TEST_F(EditWindow, MultiLineEditLeavesScrollBarsToTheSystem) {
    SetTranslucent(true);
    const DWORD style = ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | WS_BORDER;
    const char* text = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight";
    HWND edit = AddEdit(style, 20, 20, 160, 100, text);
    AttachSkin();
    // The same edit on a window without the skin, for the system's look.
    HWND plainWindow = test_support::CreateTestWindow(WS_POPUP, 200, 140);
    SetWindowPos(plainWindow, nullptr, 500, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HWND plain = Add(plainWindow, "Edit", style, WS_EX_CLIENTEDGE, 20, 20, 160, 100, text);
    Pump();
    Redraw(plain);

    FillWindowArea(edit, kMarker);
    SendMessageA(edit, WM_NCPAINT, 1, 0);
    const SIZE size = WindowSize(edit);
    SCROLLBARINFO vbar{sizeof vbar}, hbar{sizeof hbar};
    ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_VSCROLL, &vbar));
    ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_HSCROLL, &hbar));
    RECT outer{};
    GetWindowRect(edit, &outer);
    const int vx = vbar.rcScrollBar.left - outer.left, hy = hbar.rcScrollBar.top - outer.top;
    const int barWidth = vbar.rcScrollBar.right - vbar.rcScrollBar.left;
    struct Spot {
        const char* name;
        POINT at;
    };
    const Spot systemSpots[] = {
        {"up arrow", {vx + barWidth / 2, vbar.rcScrollBar.top - outer.top + 4}},
        {"vertical track", {vx + 2, size.cy / 2}},
        {"left arrow", {hbar.rcScrollBar.left - outer.left + 4, hy + barWidth / 2}},
        {"horizontal track", {size.cx / 2, hy + 2}},
        {"corner square", {vx + barWidth / 2, hy + barWidth / 2}},
    };
    for (const Spot& s : systemSpots)
        EXPECT_EQ(WindowPixel(edit, s.at.x, s.at.y), WindowPixel(plain, s.at.x, s.at.y)) << s.name;
    EXPECT_TRUE(Near(WindowPixel(edit, 0, size.cy / 2), Blend(0, 0x50, Ground(true)), 3)) << "left edge of the ring";
    EXPECT_TRUE(Near(WindowPixel(edit, size.cx - 1, size.cy / 2), Blend(0, 0x50, Ground(true)), 3))
        << "right edge of the ring, beside the vertical bar";
    EXPECT_EQ(WindowPixel(edit, size.cx / 2, size.cy / 3), kMarker) << "the client area is not the frame's";
    DestroyWindow(plainWindow);
}

// Leaving an edit inside a combo box repaints its frame at once; leaving any
// other edit invalidates it (its paint shows the frame).
TEST_F(EditWindow, LeavingAnEdit) {
    SetTranslucent(true);
    HWND onWindow = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20, 160, 28);
    HWND combo = AddCombo(CBS_DROPDOWN, 20, 80, 160, 200, {"alpha", "beta"});
    HWND inner = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(inner, nullptr);
    // Give the inner edit a frame ring, so repainting it shows.
    SetWindowLongA(inner, GWL_EXSTYLE, GetWindowLongA(inner, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(inner, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    AttachSkin();
    ASSERT_GT(FindEditRecord(position_, inner), 0);
    struct Case {
        const char* name;
        HWND edit;
        bool repaintedAtOnce;
    };
    for (const Case& c : {Case{"edit inside a combo box", inner, true}, Case{"edit on the window", onWindow, false}}) {
        Pump();
        ValidateRect(c.edit, nullptr);
        FillWindowArea(c.edit, kMarker);
        SendMessageA(c.edit, WM_KILLFOCUS, 0, 0);
        RECT update{};
        const bool invalidated = GetUpdateRect(c.edit, &update, FALSE) != 0;
        EXPECT_EQ(WindowPixel(c.edit, 0, WindowSize(c.edit).cy / 2) != kMarker, c.repaintedAtOnce) << c.name;
        EXPECT_EQ(invalidated, !c.repaintedAtOnce) << c.name;
    }
}

// Without translucency the skin owns only the frame: the client area shows
// exactly what the edit paints on its own.
TEST_F(EditWindow, OpaqueControlsLeaveTheClientAreaAlone) {
    SetTranslucent(false);
    HWND single = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20, 160, 28, "Some text");
    HWND multi = AddEdit(ES_MULTILINE | WS_VSCROLL, 20, 60, 160, 80, "line one\r\nline two");
    for (HWND e : {single, multi}) Redraw(e);
    Pump();
    const std::vector<COLORREF> before[] = {ClientPixels(single), ClientPixels(multi)};
    AttachSkin();
    int i = 0;
    for (HWND e : {single, multi}) {
        Redraw(e);
        EXPECT_EQ(Differences(ClientPixels(e), before[i++]), 0);
        EXPECT_TRUE(Near(WindowPixel(e, 0, 10), Blend(0, 0x50, kWhite), 3)) << "the frame is the skin's";
    }
}

// Whatever moves or removes text must leave only the current text over the
// veil: after each action the edit looks as a full repaint paints it.
TEST_F(EditWindow, TranslucentEditNeverShowsStaleText) {
    SetTranslucent(true);
    HWND single = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20, 200, 28);
    std::string lines;
    for (int i = 1; i <= 40; ++i) lines += "line number " + std::to_string(i) + " with some words\r\n";
    HWND multi = AddEdit(ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, 20, 60, 160, 120, lines.c_str());
    AttachSkin();
    const std::vector<COLORREF> emptyLook = ClientPixels(single);

    auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c) {
            SendMessageA(single, WM_KEYDOWN, static_cast<WPARAM>(*c), 0);
            SendMessageA(single, WM_CHAR, static_cast<WPARAM>(*c), 0);
        }
    };
    struct Action {
        const char* name;
        HWND edit;
        void (*run)(HWND);
    };
    const Action actions[] = {
        {"select all", single, [](HWND e) { SendMessageA(e, EM_SETSEL, 0, -1); }},
        {"delete the selection", single,
         [](HWND e) {
             SendMessageA(e, WM_KEYDOWN, VK_DELETE, 0);
             SendMessageA(e, WM_KEYUP, VK_DELETE, 0);
         }},
        {"wheel down", multi, [](HWND e) { SendMessageA(e, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }},
        {"line down by the scroll bar", multi, [](HWND e) { SendMessageA(e, WM_VSCROLL, SB_LINEDOWN, 0); }},
        // While the thumb is dragged the edit tells its parent nothing.
        {"drag the thumb", multi, [](HWND e) { SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0); }},
        {"drag it further", multi, [](HWND e) { SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0); }},
        {"release the thumb", multi,
         [](HWND e) { SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0); }},
        {"scroll right", multi, [](HWND e) { SendMessageA(e, WM_HSCROLL, SB_PAGERIGHT, 0); }},
    };
    type("Wordy WWW");
    Pump();
    EXPECT_GT(Differences(ClientPixels(single), emptyLook), 20) << "the typed word shows";
    char typed[32]{};
    GetWindowTextA(single, typed, sizeof typed);
    EXPECT_STREQ(typed, "Wordy WWW");
    for (const Action& a : actions) {
        a.run(a.edit);
        Pump();
        const std::vector<COLORREF> shown = ClientPixels(a.edit);
        Redraw(a.edit);
        EXPECT_EQ(Differences(shown, ClientPixels(a.edit)), 0) << a.name;
    }
    EXPECT_EQ(GetWindowTextLengthA(single), 0);
    EXPECT_EQ(Differences(ClientPixels(single), emptyLook), 0) << "no trace of the deleted text";
    EXPECT_GT(SendMessageA(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 10) << "the edit did scroll";
}

// Every brush and bitmap a colour reply makes for an edit goes when the next
// reply replaces it and when the edit goes away. The system's GDI object
// count is read where it exists (it is always 0 under Wine); the handles the
// replies handed out are probed either way.
TEST_F(EditWindow, ColourRepliesLeaveNoObjectsBehind) {
    SetTranslucent(true);
    HWND onWindow = AddEdit(WS_BORDER | ES_AUTOHSCROLL, 20, 20, 160, 28);
    HWND combo = AddCombo(CBS_DROPDOWN, 20, 80, 160, 200, {"alpha"});
    HWND inner = FindWindowExA(combo, nullptr, "Edit", nullptr);
    HWND group = Add(window_, "BUTTON", BS_GROUPBOX, 0, 200, 10, 150, 120, "group");
    HWND inGroup = Add(group, "Edit", WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 10, 30, 120, 28);
    AttachSkin();
    ::Skin->MakeContainerTranslucent(group, std::nullopt, std::nullopt, 50, std::nullopt);
    ASSERT_GT(FindEditRecord(position_, inGroup), 0) << "the container's set-up takes its edits";
    struct Case {
        const char* name;
        HWND answerer, edit;
    };
    const Case cases[] = {{"the window's reply", window_, onWindow},
                          {"the combo box's reply", combo, inner},
                          {"the container's reply", group, inGroup}};
    std::vector<HANDLE> handedOut;
    HDC dc = GetDC(onWindow);
    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (const Case& c : cases) {
        std::vector<HANDLE> mine;
        for (int i = 0; i < 1000; ++i) {
            const LRESULT brush = SendMessageA(c.answerer, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(c.edit));
            ASSERT_EQ(reinterpret_cast<HANDLE>(brush), GetPropA(c.edit, "Kj_dxjb")) << c.name;
            mine.push_back(GetPropA(c.edit, "Kj_dxjb"));
            mine.push_back(GetPropA(c.edit, "Kj_wtjb"));
        }
        HANDLE lastBrush = GetPropA(c.edit, "Kj_dxjb"), lastBitmap = GetPropA(c.edit, "Kj_wtjb");
        EXPECT_EQ(GetObjectType(lastBrush), static_cast<DWORD>(OBJ_BRUSH)) << c.name;
        EXPECT_EQ(GetObjectType(lastBitmap), static_cast<DWORD>(OBJ_BITMAP)) << c.name;
        int stillAlive = 0;
        for (HANDLE h : mine)
            if (h != lastBrush && h != lastBitmap && Alive(h)) ++stillAlive;
        EXPECT_EQ(stillAlive, 0) << c.name << ": replaced objects were not deleted";
        handedOut.insert(handedOut.end(), mine.begin(), mine.end());
    }
    ReleaseDC(onWindow, dc);
    if (objectsBefore != 0)
        EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore + 6) << "one pair per edit";

    // One owner frees the last pair, when the edit's window is gone
    // (WM_NCDESTROY): a program still drawing the edit on WM_DESTROY finds
    // it whole.
    static bool pairKeptThroughDestroy = false;
    static WNDPROC innerProc = nullptr;
    pairKeptThroughDestroy = false;
    innerProc = reinterpret_cast<WNDPROC>(SetWindowLongA(
        onWindow, GWL_WNDPROC, reinterpret_cast<LONG>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            const LRESULT result = CallWindowProcA(innerProc, w, m, wp, lp);
            if (m == WM_DESTROY) pairKeptThroughDestroy = Alive(GetPropA(w, "Kj_dxjb")) && Alive(GetPropA(w, "Kj_wtjb"));
            return result;
        })));
    DestroyWindow(window_);
    EXPECT_TRUE(pairKeptThroughDestroy);
    int stillAlive = 0;
    for (HANDLE h : handedOut)
        if (Alive(h)) ++stillAlive;
    EXPECT_EQ(stillAlive, 0) << "the edits took their last brush and bitmap with them";
    if (objectsBefore != 0) EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
}

// An edit with scroll bars that changes size, as during a live resize of its
// window, shows its bars at their new place only: where a bar stood before
// is the edit's ground again as soon as the move is over, before any later
// paint, so no second copy of a bar is ever on the screen.
TEST_F(EditWindow, AResizedEditShowsNoCopyOfItsScrollBars) {
    SetTranslucent(true);
    const DWORD style = ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | WS_BORDER;
    const char* text = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten";
    HWND edit = AddEdit(style, 20, 20, 160, 120, text);
    AttachSkin();
    struct Step {
        const char* name;
        int width;
    };
    for (const Step& step : {Step{"wider", 220}, Step{"narrower", 130}}) {
        SCOPED_TRACE(step.name);
        Redraw(edit);
        SCROLLBARINFO before{sizeof before};
        ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_VSCROLL, &before));
        RECT outer{};
        GetWindowRect(edit, &outer);
        const int oldBar = before.rcScrollBar.left - outer.left + 3;  // a pixel column of the old bar's track
        const int midY = (before.rcScrollBar.top + before.rcScrollBar.bottom) / 2 - outer.top;
        const COLORREF track = WindowPixel(edit, oldBar, midY);
        MoveWindow(edit, 20, 20, step.width, 120, TRUE);
        SCROLLBARINFO after{sizeof after};
        ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_VSCROLL, &after));
        GetWindowRect(edit, &outer);
        const int newBar = after.rcScrollBar.left - outer.left + 3;
        EXPECT_EQ(WindowPixel(edit, newBar, midY), track) << "the bar at its new place";
        // Where the old bar stood: inside the wider edit, or on the window
        // beside the narrower one.
        EXPECT_NE(WindowPixel(window_, 20 + oldBar, 20 + midY), track) << "a copy of the bar where it stood";
    }
}

// A colour reply over the same picture hands out the same pair again; over
// a changed picture, a pair of the new pixels.
TEST_F(EditWindow, AReplysPairIsReusedOnlyOverTheSamePicture) {
    SetTranslucent(true);
    HWND edit = AddEdit(ES_LEFT, 20, 20, 120, 24, "text");
    AttachSkin();
    HDC dc = GetDC(edit);
    auto reply = [&] {
        return reinterpret_cast<HBRUSH>(
            SendMessageA(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    };
    auto pairPixel = [&] {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, GetPropA(edit, "Kj_wtjb"));
        const COLORREF c = GetPixel(memory, 2, 2) & 0xFFFFFF;
        SelectObject(memory, old);
        DeleteDC(memory);
        return c;
    };
    const HBRUSH first = reply();
    const COLORREF before = pairPixel();
    EXPECT_EQ(reply(), first) << "the same picture: the same pair";
    EXPECT_TRUE(Near(before, Ground(true), 3));
    const COLORREF other = RGB(200, 180, 40);
    ::Skin->SetBackground("", {}, other, std::nullopt, std::nullopt);
    ::Skin->PaintWindow(position_, std::nullopt);
    reply();
    EXPECT_TRUE(Near(pairPixel(), Blend(kWhite, kAlpha, other), 3)) << std::hex << pairPixel();
    ReleaseDC(edit, dc);
}
