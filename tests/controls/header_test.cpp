// Headers: which column the pointer is over, hover and press, the strip
// right of a list view's last column, content placement and image lists.
#include "tests/controls/list_fixture.h"

namespace list_test {
namespace {

struct Column {
    int width;
    int format;
    const char* text;
    int image = 0;
};

class HeaderWindow : public ListWindow {
protected:
    HWND AddHeader(DWORD style, int x, int y, int w, int h, std::vector<Column> columns) {
        HWND header = Add(window_, "SysHeader32", style, 0, x, y, w, h);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            HDITEMA item{};
            item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT | HDI_IMAGE;
            item.cxy = columns[i].width;
            item.fmt = columns[i].format;
            item.pszText = const_cast<char*>(columns[i].text);
            item.iImage = columns[i].image;
            SendMessageA(header, HDM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        return header;
    }
    HeaderRecord& RecordOf(HWND header) { return Window().Headers[HeaderPosition(header)]; }
    // A 16 x 16 image list holding one solid red picture; the caller owns it.
    static HIMAGELIST RedImageList() {
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
        HDC screen = GetDC(nullptr);
        HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, picture);
        RECT all{0, 0, 16, 16};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        ImageList_Add(list, picture, nullptr);
        DeleteObject(picture);
        return list;
    }
};

bool Reddish(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; }

TEST(HeaderContentX, AlignmentsFallBackToTheMarginWhenCrowded) {
    struct Case {
        const char* name;
        int format, width, icon, text, x;
    } cases[] = {
        {"left", HDF_LEFT, 100, 0, 30, 3},
        {"right", HDF_RIGHT, 100, 0, 30, 70},
        {"right with icon", HDF_RIGHT, 100, 16, 30, 54},
        {"right crowded", HDF_RIGHT, 30, 0, 30, 3},
        {"right exactly full", HDF_RIGHT, 49, 16, 30, 3},
        {"centre", HDF_CENTER, 100, 0, 30, 33},
        {"centre with icon", HDF_CENTER, 100, 16, 30, 25},
        {"centre crowded", HDF_CENTER, 40, 16, 30, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(HeaderContentX(c.format, c.width, c.icon, c.text, 3), c.x) << c.name;
}

TEST_F(HeaderWindow, PointerNearADividerIsOverNoColumn) {
    HWND header = AddHeader(HDS_BUTTONS, 10, 10, 300, 24, {{100, HDF_STRING, "One"}, {80, HDF_STRING, "Two"}});
    AttachSkin();
    const std::int32_t position = HeaderPosition(header);
    ASSERT_GT(position, 0);
    struct Case {
        int x, item;
    } cases[] = {{2, 0},  {5, 1},   {50, 1},  {95, 1},  {96, 0},  {100, 0},
                 {104, 0}, {105, 2}, {175, 2}, {176, 0}, {-30, 0}, {250, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HeaderItemAt(*SkinnedWindowAt(position_)->Headers.At(position), MAKELPARAM(static_cast<WORD>(c.x), 12)), c.item) << c.x;
}

TEST_F(HeaderWindow, HoverHighlightsAColumnAndHoldsWhileTheButtonIsDown) {
    HWND header = AddHeader(HDS_BUTTONS, 10, 10, 300, 24, {{100, HDF_STRING, ""}, {100, HDF_STRING, ""}});
    AttachSkin();
    Redraw(header);
    const COLORREF plainFirst = ScreenPixelOf(header, 50, 4), plainSecond = ScreenPixelOf(header, 150, 4);

    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(RecordOf(header).hotItem, 1);
    EXPECT_FALSE(skin_test::Near(ScreenPixelOf(header, 50, 4), plainFirst, 3));
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 150, 4), plainSecond, 3));
    const COLORREF hotFirst = ScreenPixelOf(header, 50, 4);

    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(RecordOf(header).pressedItem, 1);
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    Redraw(header);  // any repaint while the button is down keeps the look
    EXPECT_EQ(RecordOf(header).hotItem, 1);
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 150, 4), plainSecond, 3));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(RecordOf(header).pressedItem, 0);

    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(RecordOf(header).hotItem, 2);
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 150, 4), hotFirst, 3));
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 50, 4), plainFirst, 3));
    SendMessageA(header, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(RecordOf(header).hot, 0);
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 150, 4), plainSecond, 3));
}

TEST_F(HeaderWindow, StripRightOfTheLastColumnIsPaintedLikeIt) {
    HWND view = AddReportView(0, 10, 10, 320, 120, {100, 80}, 3);
    AttachSkin();
    HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);
    ASSERT_GT(HeaderPosition(header), 0);
    RECT client{}, last{};
    GetClientRect(view, &client);
    SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
    ASSERT_LT(last.right, client.right - 20);
    Redraw(view);
    skin_test::Pump();

    const int y = (last.bottom - last.top) * 3 / 4;  // below the text
    const COLORREF column = ScreenPixelOf(header, last.right - 8, y);
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, (last.right + client.right) / 2, y), column, 4));
    // The column's divider is there; none at the strip's end.
    EXPECT_FALSE(skin_test::Near(ScreenPixelOf(header, last.right - 1, y), column, 4));
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, client.right - 1, y), column, 4));
}

TEST_F(HeaderWindow, StandaloneHeaderPaintsTheStripRightOfItsLastColumn) {
    // Nothing but the skin paints there: left alone it would keep whatever
    // was on the screen before.
    HWND header = AddHeader(HDS_BUTTONS, 10, 10, 300, 24,
                            {{100, HDF_STRING, "One", 0}, {80, HDF_STRING, "Two", 0}});
    AttachSkin();
    RECT last{};
    SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
    HDC screen = GetDC(header);
    const RECT strip{last.right, 0, 300, 24};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(screen, &strip, black);
    DeleteObject(black);
    ReleaseDC(header, screen);
    Redraw(header);
    skin_test::Pump();
    const int y = 24 * 3 / 4;
    const COLORREF column = ScreenPixelOf(header, last.right - 8, y);
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, (last.right + 300) / 2, y), column, 4));
    EXPECT_TRUE(skin_test::Near(ScreenPixelOf(header, 299, y), column, 4));
}

TEST_F(HeaderWindow, IconOnlyWithAnImageList) {
    HIMAGELIST images = RedImageList();
    struct Case {
        const char* name;
        bool withList;
    } cases[] = {{"no image list", false}, {"image list", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND header = AddHeader(0, 10, 10, 300, 24, {{150, HDF_STRING | HDF_IMAGE, "Name", 0}});
        if (c.withList) SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        AttachSkin();
        Redraw(header);
        const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
        int red = 0, firstDark = -1;
        for (int x = 0; x < 140; ++x)
            for (int y = 2; y < 22; ++y) {
                const COLORREF p = ScreenPixelOf(header, x, y);
                if (Reddish(p)) ++red;
                if (skin_test::Brightness(p) < 200 && firstDark < 0) firstDark = x;
            }
        EXPECT_EQ(red > 100, c.withList);
        ASSERT_GE(firstDark, 0);  // the text is drawn
        // The text follows the icon; GDI+ keeps a little room before a glyph.
        const int textLeft = margin + (c.withList ? 16 : 0);
        EXPECT_GE(firstDark, textLeft);
        EXPECT_LE(firstDark, textLeft + 6);
        DestroyWindow(window_);
        skin_test::Pump();
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
    // The header only borrowed the list.
    EXPECT_EQ(ImageList_GetImageCount(images), 1);
    EXPECT_TRUE(ImageList_Destroy(images));
}

TEST_F(HeaderWindow, DestroyingAHeaderLeavesItsOwnersImageList) {
    HIMAGELIST standalone = RedImageList(), shared = RedImageList();
    HWND header = AddHeader(0, 10, 10, 300, 24, {{100, HDF_STRING | HDF_IMAGE, "One"}});
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(standalone));
    HWND view = AddReportView(LVS_SHAREIMAGELISTS, 10, 50, 300, 100, {100}, 2);
    SendMessageA(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(shared));
    HWND ownView = AddReportView(0, 10, 160, 300, 80, {100}, 2);
    SendMessageA(ownView, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(RedImageList()));
    AttachSkin();
    Redraw(view);
    Redraw(ownView);

    DestroyWindow(header);
    DestroyWindow(view);
    // The list view destroys its own list itself, once.
    DestroyWindow(ownView);
    skin_test::Pump();
    for (HIMAGELIST list : {standalone, shared}) {
        EXPECT_EQ(ImageList_GetImageCount(list), 1);
        EXPECT_TRUE(ImageList_Destroy(list));
    }
}


// Text sits in the middle of the bar's height, as the system's header puts
// it: the rows holding ink are as far from the top as from the bottom.
TEST_F(HeaderWindow, TextIsCentredInTheBarsHeight) {
    constexpr int kHeight = 30;
    HWND header = AddHeader(0, 10, 10, 300, kHeight, {{150, HDF_STRING | HDF_LEFT, "HEADER"}});
    AttachSkin();
    Redraw(header);
    int first = -1, last = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 140; ++x)
            if (skin_test::Brightness(ScreenPixelOf(header, x, y)) < 150) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    ASSERT_GE(first, 0) << "the text is drawn";
    EXPECT_NEAR(first + last, kHeight - 1, 3) << "ink from row " << first << " to row " << last;
}

// A list view made translucent as a component becomes a container of its
// header. Neither of them may be taken a second time: a family that saves
// its own procedure (or another of the engine's) as the one to pass
// messages on to calls itself without end.
TEST_F(ListWindow, ListViewMadeAComponentKeepsOneSubclassPerControl) {
    HWND view = AddReportView(0, 10, 10, 300, 150, {100, 80}, 3);
    HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);
    ASSERT_NE(header, nullptr);
    // A procedure is read back in the window's own form; the other form
    // would give a converting thunk instead.
    const auto procedureOf = [](HWND w) {
        return IsWindowUnicode(w) ? GetWindowLongW(w, GWL_WNDPROC) : GetWindowLongA(w, GWL_WNDPROC);
    };
    const LONG viewClassProc = procedureOf(view);
    const LONG headerClassProc = procedureOf(header);
    AttachSkin();
    ::Skin->MakeComponentTranslucent(view, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_GT(FindContainer(position_, view), 0) << "the list view holds its header as a container";

    int headerRecords = 0;
    for (int p = 1; p <= Window().Headers.Count(); ++p) headerRecords += Window().Headers[p].hwnd == header;
    EXPECT_EQ(headerRecords, 1);
    ASSERT_EQ(reinterpret_cast<LONG>(GetPropA(header, kPropPreviousProc)), headerClassProc);
    ASSERT_EQ(reinterpret_cast<LONG>(GetPropA(view, kPropPreviousProc)), viewClassProc);
    // The family still finds its records, and messages reach the controls.
    EXPECT_EQ(GetIntProp(view, kPropListPosition), ListPosition(view));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0), 3);
    RepaintWhole(view);
}

// A procedure the families subclass with counts how often it is reached;
// past a few calls it stops, so a loop fails the test instead of the stack.
int familyCalls = 0;
LRESULT CALLBACK CountingFamilyProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (++familyCalls > 4) return 0;
    return PassOn(control, message, wParam, lParam);
}

TEST(PassOn, NeverPassesAMessageOnToAFamilyProcedure) {
    HWND control = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    NoteFamilyProcedure(CountingFamilyProc);
    SetIntProp(control, kPropPreviousProc, reinterpret_cast<std::intptr_t>(CountingFamilyProc));
    familyCalls = 0;
    PassOn(control, WM_NULL, 0, 0);
    EXPECT_EQ(familyCalls, 0);
    TakeWindowProp(control, kPropPreviousProc);
    DestroyWindow(control);
}

}  // namespace
}  // namespace list_test
