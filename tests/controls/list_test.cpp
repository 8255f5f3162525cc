// List controls: which children are taken, their frame, the translucent
// client area and that it is always repainted whole when rows move.
#include <functional>
#include <string>

#include "skin/core/window_boundary.h"
#include "tests/controls/list_fixture.h"

namespace list_test {
namespace {

TEST(HasFrame, StyleAndExtendedStyleCases) {
    struct Case {
        LONG style, exStyle;
        bool framed;
    } cases[] = {
        {0, 0, false},
        {WS_BORDER, 0, true},
        {WS_CHILD | WS_VSCROLL, 0, false},
        {0, WS_EX_CLIENTEDGE, true},
        {0, WS_EX_WINDOWEDGE, true},
        {0, WS_EX_DLGMODALFRAME, true},
        {0, WS_EX_STATICEDGE, false},
        {0, WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, false},  // 0x20 | 0x80: never all of 0x188
        {0, 0x88, false},
        {0, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasFrame(c.style, c.exStyle), c.framed) << std::hex << c.style << " " << c.exStyle;
}

TEST_F(ListWindow, SixKindsTakenInOrderWithTheirExclusions) {
    // Made in another order than the skin takes them.
    HWND picker = Add(window_, "SysDateTimePick32", 0, 0, 10, 200, 120, 24);
    HWND address = Add(window_, "SysIPAddress32", 0, 0, 140, 200, 120, 24);
    HWND tree = Add(window_, "SysTreeView32", 0, WS_EX_CLIENTEDGE, 10, 100, 100, 80);
    HWND view = AddReportView(0, 120, 100, 100, 80, {60}, 0);
    HWND sortedView = AddReportView(LVS_SORTASCENDING, 230, 100, 100, 80, {60}, 0);  // style bit 0x10
    HWND simple = Add(window_, "ComboBox", CBS_SIMPLE, 0, 120, 10, 100, 80);
    Add(window_, "ComboBox", CBS_DROPDOWNLIST, 0, 230, 10, 100, 80);
    Add(window_, "ComboBox", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 230, 40, 100, 50);
    HWND listBox = AddListBox(0, WS_EX_CLIENTEDGE, 10, 10, 100, 80, 3);
    HWND simpleList = FindWindowExA(simple, nullptr, "ComboLBox", nullptr);
    ASSERT_NE(simpleList, nullptr);
    AttachSkin();

    const std::vector<HWND> expected{listBox, simpleList, view, tree, address, picker};
    std::vector<HWND> taken;
    for (int p = 1; p <= Window().ListControls.Count(); ++p) taken.push_back(Window().ListControls[p].hwnd);
    EXPECT_EQ(taken, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(GetIntProp(expected[i], kPropListPosition), static_cast<std::intptr_t>(i + 1));
        EXPECT_EQ(GetIntProp(expected[i], kPropWindowPosition), position_);
        // The common controls are Unicode windows whatever form made them;
        // the skin's procedure is read back in the window's own form.
        const LONG_PTR installed = IsWindowUnicode(expected[i]) ? GetWindowLongPtrW(expected[i], GWLP_WNDPROC)
                                                                : GetWindowLongPtrA(expected[i], GWLP_WNDPROC);
        EXPECT_EQ(UnguardedProcedure(reinterpret_cast<WNDPROC>(installed)), ListWndProc);
    }
    EXPECT_EQ(GetPropA(sortedView, kPropListPosition), nullptr);
    // Both list views' headers are skinned all the same.
    EXPECT_GT(HeaderPosition(FindWindowExA(view, nullptr, "SysHeader32", nullptr)), 0);
    EXPECT_GT(HeaderPosition(FindWindowExA(sortedView, nullptr, "SysHeader32", nullptr)), 0);
}

TEST_F(ListWindow, TranslucencyDecidesWhatTheSkinTakesOver) {
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        SetTranslucent(translucent);
        HWND view = AddReportView(0, 10, 10, 150, 100, {60}, 2);
        HWND tree = Add(window_, "SysTreeView32", 0, WS_EX_CLIENTEDGE, 170, 10, 150, 100);
        AddTreeItem(tree, TVI_ROOT, "Node");
        const COLORREF textBackground = static_cast<COLORREF>(SendMessageA(view, LVM_GETTEXTBKCOLOR, 0, 0));
        AttachSkin();

        EXPECT_EQ(SendMessageA(view, LVM_GETTEXTBKCOLOR, 0, 0), translucent ? CLR_NONE : textBackground);
        EXPECT_EQ(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0) == 0xFF00FF, translucent);
        // The frame is the skin's either way: the neutral line on the window.
        const SIZE size = WindowSize(view);
        EXPECT_TRUE(skin_test::Near(WindowPixel(view, 0, size.cy / 2), Blend(0, 0x5A, Ground(translucent)), 12))
            << std::hex << WindowPixel(view, 0, size.cy / 2);

        // An empty opaque list view's client area is its own white; a
        // translucent one shows the veil over the window colour.
        const COLORREF expected = translucent ? Ground(true) : kWhite;
        RECT client{};
        GetClientRect(view, &client);
        Redraw(view);
        EXPECT_TRUE(skin_test::Near(ScreenPixelOf(view, client.right - 4, client.bottom - 4), expected, 6))
            << std::hex << ScreenPixelOf(view, client.right - 4, client.bottom - 4);

        DestroyWindow(window_);
        skin_test::Pump();
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
}

TEST_F(ListWindow, ListBoxWithoutBorderHasNoFrameButAVeiledClientArea) {
    SetTranslucent(true);
    HWND framed = AddListBox(0, WS_EX_CLIENTEDGE, 10, 10, 120, 100, 0);
    HWND bare = AddListBox(0, 0, 150, 10, 120, 100, 0);
    AttachSkin();
    Redraw(framed);
    Redraw(bare);

    // Without a border the window and client rectangles are one: nothing is
    // left for a frame, and the skin keys all of it out.
    const RECT box = InnerBox(bare);
    const SIZE size = WindowSize(bare);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, size.cx);
    EXPECT_EQ(box.bottom, size.cy);
    EXPECT_FALSE(HasFrame(bare));
    EXPECT_TRUE(HasFrame(framed));

    for (HWND list : {framed, bare}) {
        RECT client{};
        GetClientRect(list, &client);
        EXPECT_TRUE(skin_test::Near(ScreenPixelOf(list, client.right / 2, client.bottom - 3), Ground(true), 6))
            << std::hex << ScreenPixelOf(list, client.right / 2, client.bottom - 3);
    }
}

// Scrolling moves the pixels already on the screen; a translucent list must
// be repainted whole, background included.
TEST_F(ListWindow, ScrollingInvalidatesTheWholeListWithErase) {
    SetTranslucent(true);
    HWND list = AddListBox(WS_VSCROLL, WS_EX_CLIENTEDGE, 10, 10, 150, 120, 40);
    AttachSkin();
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"scroll bar", WM_VSCROLL, SB_LINEDOWN},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageA(list, LB_SETTOPINDEX, 5, 0);
        UpdateWindow(list);
        Watch::Over(list);
        POINT centre{40, 40};
        ClientToScreen(list, &centre);
        SendMessageA(list, c.message, c.wParam, c.message == WM_MOUSEWHEEL ? MAKELPARAM(centre.x, centre.y) : 0);

        RECT client{}, update{};
        GetClientRect(list, &client);
        ASSERT_TRUE(GetUpdateRect(list, &update, FALSE));
        EXPECT_TRUE(EqualRect(&update, &client));
        UpdateWindow(list);
        EXPECT_TRUE(Watch::Saw(WM_ERASEBKGND));
        SetWindowLongA(list, GWL_WNDPROC, reinterpret_cast<LONG>(Watch::Inner()));
    }
}

// Whatever moves the rows, what the screen shows afterwards is what a
// complete repaint shows.
TEST_F(ListWindow, RowsNeverLeaveStalePixels) {
    ::Skin->SetBackground("", GradientPng(360, 260), kBackground, kTheme, 4);
    SetTranslucent(true);
    HWND view = AddReportView(0, 10, 10, 200, 150, {80, 70}, 40);
    HWND tree = Add(window_, "SysTreeView32", TVS_HASBUTTONS | TVS_LINESATROOT, WS_EX_CLIENTEDGE, 220, 10, 130, 200);
    HTREEITEM root = AddTreeItem(tree, TVI_ROOT, "Root");
    for (int i = 0; i < 5; ++i) AddTreeItem(tree, root, ("Child " + std::to_string(i)).c_str());
    AddTreeItem(tree, TVI_ROOT, "Last");
    HWND box = AddListBox(WS_VSCROLL, WS_EX_CLIENTEDGE, 10, 170, 200, 80, 30);
    AttachSkin();
    HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);

    struct Case {
        const char* name;
        HWND* control;
        std::function<void()> act;
    } cases[] = {
        {"wheel", &view, [&] { SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0); }},
        {"scroll bar", &box, [&] { SendMessageA(box, WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"arrow key held", &view,
         [&] {
             SetFocus(view);
             for (int i = 0; i < 12; ++i) SendMessageA(view, WM_KEYDOWN, VK_DOWN, 1);
             SendMessageA(view, WM_KEYUP, VK_DOWN, 0);
         }},
        {"expand by keyboard", &tree,
         [&] {
             SetFocus(tree);
             SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
             SendMessageA(tree, WM_KEYDOWN, VK_RIGHT, 0);
         }},
        {"collapse by keyboard", &tree, [&] { SendMessageA(tree, WM_KEYDOWN, VK_LEFT, 0); }},
        {"column resized", &view,
         [&] {
             HDITEMA item{};
             item.mask = HDI_WIDTH;
             item.cxy = 40;
             SendMessageA(header, HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = *c.control;
        RepaintWhole(control);
        c.act();
        Settle(control);
        const std::vector<COLORREF> after = ClientPixels(control);
        RepaintWhole(control);
        EXPECT_EQ(Differences(after, ClientPixels(control), 3), 0);
    }
    EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(root));
}

// Over the veil, only the mixes the key colour made (key and black, no
// green, red equal to blue) are taken apart; a dark purple of the
// control's own stays exactly as it drew it.
TEST_F(ListWindow, OwnDarkPurpleIsNotMistakenForTheKeyColour) {
    constexpr COLORREF kInk = RGB(60, 4, 60);
    SetTranslucent(true);
    HWND tree = Add(window_, "SysTreeView32", 0, WS_EX_CLIENTEDGE, 10, 10, 200, 120);
    for (const char* text : {"MMMM WWWW", "HHHH NNNN"}) AddTreeItem(tree, TVI_ROOT, text);
    AttachSkin();
    SendMessageA(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(kInk));
    RepaintWhole(tree);
    int inked = 0;
    for (COLORREF c : ClientPixels(tree)) inked += skin_test::Near(c, kInk, 1);
    EXPECT_GT(inked, 5) << "the text keeps its colour";
}

// With translucent controls the list of a simple combo box and an
// IP-address field (its ground and its four edits) show the veil over the
// window picture, as a list box and an edit do, not opaque white.
TEST_F(ListWindow, SimpleComboListAndIpFieldAreTranslucentLikeListBoxesAndEdits) {
    SetTranslucent(true);
    HWND list = AddListBox(0, WS_EX_CLIENTEDGE, 10, 10, 150, 100, 2);
    HWND combo = AddCombo(CBS_SIMPLE, 180, 10, 150, 120, {"alpha", "beta"});
    HWND ip = Add(window_, "SysIPAddress32", 0, WS_EX_CLIENTEDGE, 10, 150, 160, 26);
    AttachSkin();
    HWND comboList = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    HWND field = FindWindowExA(ip, nullptr, "Edit", nullptr);
    ASSERT_NE(comboList, nullptr);
    ASSERT_NE(field, nullptr);
    for (HWND control : {list, comboList, ip, field}) RepaintWhole(control);
    const COLORREF veil = Ground(true);
    RECT inList{}, inField{};
    GetClientRect(comboList, &inList);
    GetClientRect(field, &inField);
    struct Case {
        const char* name;
        HWND control;
        POINT at;
    } cases[] = {
        {"list box below its rows", list, {140, 90}},
        {"simple combo's list below its rows", comboList, {inList.right - 4, inList.bottom - 4}},
        {"IP field's ground", ip, {1, 1}},
        {"IP field's edit", field, {inField.right / 2, inField.bottom / 2}},
    };
    for (const Case& c : cases) {
        const COLORREF shown = ScreenPixelOf(c.control, c.at.x, c.at.y);
        EXPECT_TRUE(skin_test::Near(shown, veil, 4)) << c.name << std::hex << ": " << shown << " not " << veil;
    }
}

// A selected row of a full-row-select list view is one bar across all its
// columns, as unskinned, with no gaps of the ground between the cells.
TEST_F(ListWindow, FullRowSelectionIsOneContinuousBar) {
    SetTranslucent(true);
    HWND view = AddReportView(LVS_SHOWSELALWAYS, 10, 10, 300, 150, {80, 70, 70}, 4);
    SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int row = 0; row < 4; ++row)
        for (int column = 1; column < 3; ++column) {
            std::string text = "c" + std::to_string(column);
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = text.data();
            SendMessageA(view, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    AttachSkin();
    SetFocus(view);
    // The focus rectangle goes round another row, so this one's edges are
    // the bar's alone.
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    SendMessageA(view, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED;
    SendMessageA(view, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    RepaintWhole(view);
    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    const COLORREF bar = ScreenPixelOf(view, row.left + 2, row.top + 1);
    EXPECT_FALSE(skin_test::Near(bar, Ground(true), 20)) << "the row is highlighted";
    std::string gaps;
    for (const int y : {static_cast<int>(row.top) + 1, static_cast<int>(row.bottom) - 2})
        for (int x = row.left; x < 220; ++x) {
            const COLORREF c = ScreenPixelOf(view, x, y);
            if (!skin_test::Near(c, bar, 12)) gaps += " " + std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(gaps, "") << std::hex << "not the bar's " << bar;
}

// Only what rows moved over is painted again: a key that moves the
// selection without scrolling and a notification that changes nothing
// leave the list to repaint its own changed rows; a resized column has
// the part from that column rightwards repainted, not the whole list.
TEST_F(ListWindow, OnlyWhatTheRowsMovedOverIsRepainted) {
    SetTranslucent(true);
    HWND view = AddReportView(0, 10, 10, 300, 150, {80, 70, 70}, 3);
    AttachSkin();
    HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);
    SetFocus(view);
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(view, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    RECT client{};
    GetClientRect(view, &client);
    struct Case {
        const char* name;
        std::function<void()> act;
        LONG left;  // the update rectangle's left edge; -1: nothing or less than a full row
    } cases[] = {
        {"arrow key within the page", [&] { SendMessageA(view, WM_KEYDOWN, VK_DOWN, 1); }, -1},
        {"notification that moves nothing",
         [&] {
             NMHDR note{header, 0, static_cast<UINT>(NM_RELEASEDCAPTURE)};
             SendMessageA(view, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
         },
         -1},
        {"second column resized",
         [&] {
             HDITEMA item{};
             item.mask = HDI_WIDTH;
             item.cxy = 40;
             SendMessageA(header, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
         },
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepaintWhole(view);
        c.act();
        RECT update{};
        const bool pending = GetUpdateRect(view, &update, FALSE) != 0;
        if (c.left < 0) {
            EXPECT_TRUE(!pending || (update.right - update.left) * (update.bottom - update.top) <
                                        client.right * client.bottom / 2)
                << update.left << "," << update.top << " - " << update.right << "," << update.bottom;
        } else {
            ASSERT_TRUE(pending);
            EXPECT_EQ(update.left, c.left);
        }
        Settle(view);
    }
}

// The paints a list view announces to its parent (NM_CUSTOMDRAW at
// CDDS_PREPAINT), counted by a procedure put over the skinned window's.
struct PrePaints {
    static HWND& View() {
        static HWND view = nullptr;
        return view;
    }
    static int& Count() {
        static int count = 0;
        return count;
    }
    static WNDPROC& Inner() {
        static WNDPROC inner = nullptr;
        return inner;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
            if (draw->hdr.hwndFrom == View() && draw->hdr.code == static_cast<UINT>(NM_CUSTOMDRAW) &&
                draw->dwDrawStage == CDDS_PREPAINT)
                ++Count();
        }
        return CallWindowProcA(Inner(), hwnd, message, wParam, lParam);
    }
};

// A wheel notch moves a list view's rows. The list view paints the strip
// it uncovered at once, as unskinned; over the veil every moved row is
// painted again anyway, so that first paint waits and the rows are painted
// once. The column header did not move: it is not painted again.
TEST_F(ListWindow, AWheelNotchPaintsTheMovedRowsOnceAndNotTheHeader) {
    ::Skin->SetBackground("", GradientPng(360, 260), kBackground, kTheme, 4);
    SetTranslucent(true);
    HWND view = AddReportView(0, 10, 10, 200, 150, {80, 70}, 40);
    AttachSkin();
    HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);
    ASSERT_NE(header, nullptr);
    RECT bar{};
    GetWindowRect(header, &bar);
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&bar), 2);
    RepaintWhole(view);

    PrePaints::View() = view;
    PrePaints::Count() = 0;
    PrePaints::Inner() =
        reinterpret_cast<WNDPROC>(SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(PrePaints::Proc)));
    SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    RECT update{}, headerUpdate{};
    const bool pending = GetUpdateRect(view, &update, FALSE) != 0;
    const bool headerPending = GetUpdateRect(header, &headerUpdate, FALSE) != 0;
    Settle(view);
    SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(PrePaints::Inner()));

    EXPECT_GT(SendMessageA(view, LVM_GETTOPINDEX, 0, 0), 0) << "the wheel scrolled the rows";
    ASSERT_TRUE(pending);
    EXPECT_EQ(update.top, bar.bottom) << "what lies below the header is painted again";
    EXPECT_FALSE(headerPending) << headerUpdate.left << "," << headerUpdate.top << " - " << headerUpdate.right
                                << "," << headerUpdate.bottom;
    EXPECT_EQ(PrePaints::Count(), 1);
    const std::vector<COLORREF> after = ClientPixels(view);
    RepaintWhole(view);
    EXPECT_EQ(Differences(after, ClientPixels(view), 3), 0);
}

// A list view's picture is copied to the screen whole, over its column
// header too. A header the skin paints whole, its columns and the strip
// beside them, is left out of that copy and keeps its pixels, so it is not
// painted again after every paint of the rows. A header without columns
// paints nothing of its own: the copy covers it, and it repaints there.
TEST_F(ListWindow, AListViewsPaintLeavesOutAHeaderThatPaintsItself) {
    SetTranslucent(true);
    struct Case {
        const char* name;
        HWND view;
        bool headerRepaints;
    } cases[] = {
        {"with columns", AddReportView(0, 10, 10, 200, 110, {80, 70}, 4), false},
        {"without columns", AddReportView(0, 10, 130, 200, 110, {}, 0), true},
    };
    AttachSkin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND header = FindWindowExA(c.view, nullptr, "SysHeader32", nullptr);
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(IsWindowVisible(header));
        RepaintWhole(c.view);
        const std::vector<COLORREF> before = ClientPixels(header);
        // The rows alone are painted again, as after a scroll or a change
        // of the items.
        RedrawWindow(c.view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
        RedrawWindow(c.view, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(header, &update, FALSE) != 0, c.headerRepaints);
        Settle(c.view);
        EXPECT_EQ(Differences(before, ClientPixels(header), 0), 0);
    }
}

// Focus and hover must not look alike on the controls a person types into:
// the frame under the pointer is a light line, the focused one a ring of
// its own. A focused drop-down list shows its text selected, as the
// system's does; an IP-address field shows the focus of its inner edits.
TEST_F(ListWindow, FocusLooksUnlikeHover) {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    HWND edit = AddEdit(ES_AUTOHSCROLL, 10, 10, 150, 26, "text");
    HWND dropList = AddCombo(CBS_DROPDOWNLIST, 10, 50, 150, 200, {"alpha", "beta"});
    SendMessageA(dropList, CB_SETCURSEL, 0, 0);
    HWND dropDown = AddCombo(CBS_DROPDOWN, 10, 90, 150, 200, {"alpha"});
    HWND date = Add(window_, "SysDateTimePick32", 0, WS_EX_CLIENTEDGE, 180, 10, 150, 26);
    HWND ip = Add(window_, "SysIPAddress32", 0, WS_EX_CLIENTEDGE, 180, 50, 150, 26);
    AttachSkin();
    struct Case {
        const char* name;
        HWND control, focusTarget;
    } cases[] = {
        {"edit", edit, edit},
        {"drop-down list", dropList, dropList},
        {"drop-down combo box", dropDown, dropDown},
        {"date picker", date, date},
        {"IP-address field", ip, FindWindowExA(ip, nullptr, "Edit", nullptr)},
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.focusTarget, nullptr);
        const int middle = WindowSize(c.control).cy / 2;
        SetFocus(window_);
        skin_test::Pump();
        SendMessageA(c.control, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
        const COLORREF hoverOuter = WindowPixel(c.control, 0, middle), hoverInner = WindowPixel(c.control, 1, middle);
        const COLORREF hoverText = WindowPixel(c.control, 4, 4);
        SendMessageA(c.control, WM_MOUSELEAVE, 0, 0);
        const COLORREF idleOuter = WindowPixel(c.control, 0, middle);

        SetFocus(c.focusTarget);
        skin_test::Pump();
        const COLORREF focusOuter = WindowPixel(c.control, 0, middle), focusInner = WindowPixel(c.control, 1, middle);
        EXPECT_FALSE(skin_test::Near(hoverOuter, idleOuter, 8)) << "hover shows";
        EXPECT_FALSE(skin_test::Near(focusOuter, hoverOuter, 40))
            << std::hex << "focus " << focusOuter << " hover " << hoverOuter;
        EXPECT_FALSE(skin_test::Near(focusInner, hoverInner, 40))
            << std::hex << "focus " << focusInner << " hover " << hoverInner;
        if (c.control == dropList) {
            EXPECT_TRUE(skin_test::Near(WindowPixel(c.control, 4, 4), highlight, 8)) << "the text is selected";
            EXPECT_FALSE(skin_test::Near(hoverText, highlight, 8)) << "only when focused";
        }
        SetFocus(window_);
        skin_test::Pump();
        EXPECT_TRUE(skin_test::Near(WindowPixel(c.control, 0, middle), idleOuter, 8))
            << std::hex << "focus leaves no trace: " << WindowPixel(c.control, 0, middle) << " not " << idleOuter;
    }
}

TEST_F(ListWindow, ControlsKeepTheirOwnBehaviour) {
    SetTranslucent(true);
    HWND list = AddListBox(LBS_EXTENDEDSEL | WS_VSCROLL, WS_EX_CLIENTEDGE, 10, 10, 150, 120, 20);
    HWND view = AddReportView(LVS_EDITLABELS, 170, 10, 180, 120, {80}, 5);
    AttachSkin();

    SetFocus(list);
    SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(list, WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 1);
    EXPECT_EQ(Window().ListControls[ListPosition(list)].hasFocus, 1);
    // A key released during a drag-select leaves the list its capture.
    SetCapture(list);
    SendMessageA(list, WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ(GetCapture(), list);
    ReleaseCapture();

    SetFocus(view);
    HWND editor = reinterpret_cast<HWND>(SendMessageA(view, LVM_EDITLABELA, 2, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(IsWindowVisible(editor));
    SendMessageA(view, LVM_CANCELEDITLABEL, 0, 0);
    EXPECT_EQ(Window().ListControls[ListPosition(view)].hasFocus, 1);
}

}  // namespace
}  // namespace list_test
