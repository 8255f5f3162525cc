/*
 * Builds the gallery's controls on a window and inside its group boxes and tab control, and
 * records each one in a process-wide list with its id and its page. Layout, page switching and the
 * lookups all search that list. CreateGalleryControls clears and refills it, so it must run before
 * the other functions, which find nothing until then. Positions are written in 96-DPI pixels:
 * Design converts window sizes down to them, and Add and Place scale them to layoutDpi.
 * SetGalleryDpi changes layoutDpi and gives each control the font for the new DPI. Group boxes and
 * the tab control are subclassed so that their children's reports reach the top-level window.
 */
#include "gallery/gallery_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "gallery/gallery_ids.h"
#include "gallery/gallery_resources.h"
#include "skin/skin.h"

// Texts are UTF-8, as the engine takes them; they reach the controls as
// UTF-16, since every window of the gallery is a Unicode window.
const char* const kGalleryPageNames[] = {"文本与选择", "数值", "列表"};

namespace {

// The single registry: page is -1 for controls outside the tab pages, or else the index of the tab
// page the control belongs to.
std::vector<GalleryControl> controls;
// The IP address control lays out its fields once, when it is created, so it is created at this
// size rather than Add's small default.
constexpr SIZE kIpAddressSize{200, 24};

// The DPI the layout is scaled to: positions below are 96-DPI pixels.
int layoutDpi = kDefaultDpi;

HFONT DesignFont() {
    // The tool's font, 宋体 at 9 points, so both programs read alike; one
    // per DPI the window has been shown at, kept for the process's life.
    static std::map<int, HFONT> fonts;
    // operator[] inserts a null handle the first time a DPI is seen, so each font is created once
    // per DPI.
    HFONT& font = fonts[layoutDpi];
    if (!font) {
        // A negative height asks for that character height in pixels; 12 pixels at 96 DPI is 9
        // points.
        font = CreateFontW(-Scale(12, layoutDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           L"宋体");
    }
    // A font that failed to be created stays null in the map, so the next call tries again; until
    // then the stock GUI font is used.
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Converts window pixels at layoutDpi to design pixels: a 1200-pixel width at 144 DPI becomes
// MulDiv(1200, 96, 144) = 800.
int Design(int pixels) { return MulDiv(pixels, kDefaultDpi, layoutDpi); }

HWND Control(int id) {
    // A linear search that returns the first match, or nullptr when the id was never created or
    // the list was cleared.
    for (const GalleryControl& c : controls)
        if (c.id == id) return c.hwnd;
    return nullptr;
}

bool IsGalleryControl(HWND hwnd) {
    return std::any_of(controls.begin(), controls.end(), [hwnd](const GalleryControl& c) { return c.hwnd == hwnd; });
}

// Group boxes and the tab control hold controls of their own. Their children
// report to them, and neither class passes those reports on, so the holders
// hand them to the window, where the wiring lives; so too a multi-line
// edit's request to move the focus on (WM_NEXTDLGCTL), which goes to its
// parent. Reports from the holder's
// own helpers (the tab control's scroll arrows) stay with the holder.
const wchar_t* const kForwardProp = L"Gallery_PrevProc";

LRESULT CALLBACK HolderProc(HWND holder, UINT message, WPARAM wParam, LPARAM lParam) {
    // The holder's original window procedure, stored by ForwardReports.
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(holder, kForwardProp));
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // For control reports lParam is the sending child's window. Only gallery controls are
        // passed on; anything else, such as the tab's scroll arrows, goes to the original
        // procedure.
        if (lParam && IsGalleryControl(reinterpret_cast<HWND>(lParam)))
            return SendMessageW(GetAncestor(holder, GA_ROOT), message, wParam, lParam);
        break;
    case WM_NEXTDLGCTL:
        // Passed to the root without being shown to the holder's own procedure.
        return SendMessageA(GetAncestor(holder, GA_ROOT), message, wParam, lParam);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && IsGalleryControl(header->hwndFrom))
            return SendMessageW(GetAncestor(holder, GA_ROOT), message, wParam, lParam);
        break;
    }
    case WM_NCDESTROY:
        // The property is removed on the last message; previous was already read above, so this
        // message still reaches the original procedure.
        RemovePropW(holder, kForwardProp);
        break;
    default:
        break;
    }
    // Without a stored procedure the holder falls back to default handling.
    return previous ? CallWindowProcW(previous, holder, message, wParam, lParam)
                    : DefWindowProcW(holder, message, wParam, lParam);
}

void ForwardReports(HWND holder) {
    // SetWindowLongPtrW returns the procedure it replaced, which HolderProc chains to through the
    // window property.
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(holder, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HolderProc)));
    SetPropW(holder, kForwardProp, reinterpret_cast<HANDLE>(previous));
}

struct Creator {
    HWND window;
    HINSTANCE instance;

    // Controls start small and are placed by the layout, except those that
    // lay out their insides once, at creation, for the size they get then.
    HWND Add(HWND parent, int page, int id, DWORD exStyle, const char* cls, const char* text, DWORD style,
             SIZE size = {10, 10}) {
        // Controls on page 0 or -1 start visible; the other pages stay hidden until
        // ShowGalleryPage shows them. The id travels in the HMENU argument, as child windows take
        // it.
        HWND hwnd = CreateWindowExW(exStyle, Utf8ToWide(cls).c_str(), Utf8ToWide(text).c_str(),
                                    WS_CHILD | style | (page <= 0 ? WS_VISIBLE : 0), 0, 0, Scale(size.cx, layoutDpi),
                                    Scale(size.cy, layoutDpi), parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        // Sets the font without redrawing, since the control is not laid out yet.
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont()), FALSE);
        // Every control is registered, including the holders and the buttons inside the group
        // boxes.
        controls.push_back({id, hwnd, page});
        return hwnd;
    }
    HWND Holder(HWND parent, int id, const char* cls, const char* text, DWORD style) {
        // WS_EX_CONTROLPARENT lets the dialog keys walk into the holder.
        HWND hwnd = Add(parent, -1, id, WS_EX_CONTROLPARENT, cls, text, style | WS_CLIPCHILDREN);
        ForwardReports(hwnd);
        return hwnd;
    }
};

// Creates four group boxes, each holding two buttons, and gives them their starting states.
void CreateGroupBoxes(Creator& c) {
    struct Group {
        int id;
        const char* caption;
        DWORD align;
        struct Item { int id; const char* text; DWORD style; } items[2];
    };
    const Group groups[] = {
        {kIdGroupLeft, "左对齐标题", BS_LEFT,
         {{kIdCheckBold, "粗体", BS_AUTOCHECKBOX}, {kIdCheckItalic, "斜体", BS_AUTOCHECKBOX}}},
        {kIdGroupCentre, "居中标题", BS_CENTER,
         {{kIdRadioSmall, "小号", BS_AUTORADIOBUTTON}, {kIdRadioLarge, "大号", BS_AUTORADIOBUTTON}}},
        {kIdGroupRight, "右对齐标题", BS_RIGHT,
         {{kIdRadioRows, "横排", BS_AUTORADIOBUTTON}, {kIdRadioColumns, "竖排", BS_AUTORADIOBUTTON}}},
        {kIdGroupDefault, "默认对齐标题", 0,
         {{kIdCheckThreeState, "三态", BS_AUTO3STATE}, {kIdCheckEnabled, "启用", BS_AUTOCHECKBOX}}},
    };
    for (const Group& g : groups) {
        HWND box = c.Holder(c.window, g.id, "BUTTON", g.caption, BS_GROUPBOX | g.align);
        bool first = true;
        for (const Group::Item& item : g.items) {
            // WS_GROUP on each box's first button starts a new group. Auto radio buttons in
            // different boxes then do not clear each other, and the arrow keys stay within one
            // box.
            c.Add(box, -1, item.id, 0, "BUTTON", item.text, item.style | WS_TABSTOP | (first ? WS_GROUP : 0));
            first = false;
        }
    }
    // The buttons are children of their box, so CheckDlgButton is given the box, found by its id
    // on the window.
    CheckDlgButton(GetDlgItem(c.window, kIdGroupLeft), kIdCheckBold, BST_CHECKED);
    CheckDlgButton(GetDlgItem(c.window, kIdGroupCentre), kIdRadioSmall, BST_CHECKED);
    CheckDlgButton(GetDlgItem(c.window, kIdGroupRight), kIdRadioColumns, BST_CHECKED);
    // The three-state box starts in its third, indeterminate state.
    CheckDlgButton(GetDlgItem(c.window, kIdGroupDefault), kIdCheckThreeState, BST_INDETERMINATE);
    CheckDlgButton(GetDlgItem(c.window, kIdGroupDefault), kIdCheckEnabled, BST_CHECKED);
}

void CreateLabelsAndButtons(Creator& c) {
    c.Add(c.window, -1, kIdLabelPlain, 0, "STATIC", "标签：文字周围透出窗口的背景", SS_LEFT);
    c.Add(c.window, -1, kIdLabelColoured, 0, "STATIC", "彩色标签：自己的文字颜色", SS_LEFT);
    HWND picture = c.Add(c.window, -1, kIdPicture, 0, "STATIC", "", SS_BITMAP);
    HANDLE bitmap = LoadImageW(c.instance, MAKEINTRESOURCEW(IDB_LANDSCAPE), IMAGE_BITMAP, 0, 0, 0);
    // The bitmap from the resource becomes the picture control's image.
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    c.Add(c.window, -1, kIdLabelPicture, 0, "STATIC", "← 图片框", SS_LEFT);

    // WS_GROUP starts this row of buttons as its own group.
    c.Add(c.window, -1, kIdPush, 0, "BUTTON", "普通按钮", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP);
    c.Add(c.window, -1, kIdDefaultPush, 0, "BUTTON", "默认按钮", BS_DEFPUSHBUTTON | WS_TABSTOP);
    HWND disabled = c.Add(c.window, -1, kIdDisabledPush, 0, "BUTTON", "禁用按钮", BS_PUSHBUTTON | WS_TABSTOP);
    EnableWindow(disabled, FALSE);
    c.Add(c.window, -1, kIdImageButton, 0, "BUTTON", "上传", BS_PUSHBUTTON | WS_TABSTOP);
    c.Add(c.window, -1, kIdToggleImageButton, 0, "BUTTON", "开关", BS_PUSHBUTTON | WS_TABSTOP);
}

void FillPageText(Creator& c, HWND tab) {
    // The page 0 controls are children of the tab control, so their positions are relative to it.
    c.Add(tab, 0, kIdEditSingle, WS_EX_CLIENTEDGE, "EDIT", "单行编辑框", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP);
    c.Add(tab, 0, kIdIpAddress, 0, WC_IPADDRESSA, "", WS_TABSTOP, kIpAddressSize);
    // MAKEIPADDRESS packs the four fields into the single value the control takes.
    SendMessageW(Control(kIdIpAddress), IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 10));
    c.Add(tab, 0, kIdDateTime, 0, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT | WS_TABSTOP);

    HWND simple = c.Add(tab, 0, kIdComboSimple, 0, "COMBOBOX", "", CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP);
    HWND dropDown = c.Add(tab, 0, kIdComboDropDown, 0, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
    HWND dropList = c.Add(tab, 0, kIdComboDropList, 0, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    const char* const fruits[] = {"苹果", "香蕉", "橙子", "葡萄", "西瓜", "草莓"};
    const char* const cities[] = {"北京", "上海", "广州", "深圳", "杭州"};
    const char* const sizes[] = {"小", "中", "大", "特大"};
    // The temporary wide string lives until the end of the full expression, so its pointer stays
    // valid for the whole of SendMessageW.
    const auto add = [](HWND combo, const char* item) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
    };
    for (const char* s : fruits) add(simple, s);
    for (const char* s : cities) add(dropDown, s);
    for (const char* s : sizes) add(dropList, s);
    // This sets the text in the drop-down's edit field; it does not add an item.
    SetWindowTextW(dropDown, L"可输入或选择");
    // Index 2 selects the third size.
    SendMessageW(dropList, CB_SETCURSEL, 2, 0);

    std::string text;
    // Thirty long lines give the multi-line edit a range on both scroll bars.
    for (int line = 1; line <= 30; ++line)
        text += "第 " + std::to_string(line) + " 行：多行编辑框，有水平和垂直滚动条。这一行故意写得很长，"
                "长到要横向滚动才能看到结尾。\r\n";
    c.Add(tab, 0, kIdEditMulti, WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
          ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP);
}

void FillPageValues(Creator& c, HWND tab) {
    // The page 1 controls.
    HWND horizontal = c.Add(tab, 1, kIdTrackHorizontal, 0, TRACKBAR_CLASSA, "",
                            TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP | WS_GROUP);
    HWND progressH = c.Add(tab, 1, kIdProgressHorizontal, 0, PROGRESS_CLASSA, "", 0);
    HWND range = c.Add(tab, 1, kIdTrackRange, 0, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_ENABLESELRANGE | WS_TABSTOP);
    HWND vertical = c.Add(tab, 1, kIdTrackVertical, 0, TRACKBAR_CLASSA, "", TBS_VERT | TBS_AUTOTICKS | WS_TABSTOP);
    HWND progressV = c.Add(tab, 1, kIdProgressVertical, 0, PROGRESS_CLASSA, "", PBS_VERTICAL);
    // All three trackbars run from 0 to 100, with a tick every 10 and a page step of 10.
    for (HWND track : {horizontal, range, vertical}) {
        SendMessageW(track, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        SendMessageW(track, TBM_SETTICFREQ, 10, 0);
        SendMessageW(track, TBM_SETPAGESIZE, 0, 10);
    }
    SendMessageW(horizontal, TBM_SETPOS, TRUE, 40);
    SendMessageW(progressH, PBM_SETPOS, 40, 0);
    // The shaded selection 20 to 70 shows only because of TBS_ENABLESELRANGE.
    SendMessageW(range, TBM_SETSEL, TRUE, MAKELPARAM(20, 70));
    SendMessageW(range, TBM_SETPOS, TRUE, 45);
    // A vertical trackbar counts downwards; the bar beside it fills upwards.
    SendMessageW(vertical, TBM_SETPOS, TRUE, 70);
    // 30 is 100 − 70, so the bar's fill reaches the height where the vertical thumb sits.
    SendMessageW(progressV, PBM_SETPOS, 30, 0);

    c.Add(tab, 1, kIdBuddyVertical, WS_EX_CLIENTEDGE, "EDIT", "5", ES_NUMBER | WS_TABSTOP);
    HWND upDownV = c.Add(tab, 1, kIdUpDownVertical, 0, UPDOWN_CLASSA, "", UDS_SETBUDDYINT | UDS_ARROWKEYS);
    c.Add(tab, 1, kIdBuddyHorizontal, WS_EX_CLIENTEDGE, "EDIT", "10", ES_NUMBER | WS_TABSTOP);
    HWND upDownH = c.Add(tab, 1, kIdUpDownHorizontal, 0, UPDOWN_CLASSA, "", UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_HORZ);
    // Each up-down is tied to its edit after both exist; UDS_SETBUDDYINT writes the position into
    // that edit as text.
    SendMessageW(upDownV, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(kIdBuddyVertical)), 0);
    SendMessageW(upDownV, UDM_SETRANGE32, 0, 100);
    SendMessageW(upDownV, UDM_SETPOS32, 0, 5);
    SendMessageW(upDownH, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(kIdBuddyHorizontal)), 0);
    SendMessageW(upDownH, UDM_SETRANGE32, 0, 50);
    SendMessageW(upDownH, UDM_SETPOS32, 0, 10);
}

void FillPageLists(Creator& c, HWND tab) {
    // LBS_NOINTEGRALHEIGHT lets the list box take exactly the height the layout gives it.
    HWND list = c.Add(tab, 2, kIdListBox, WS_EX_CLIENTEDGE, "LISTBOX", "",
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
    // More sites than the box shows, so it has something to scroll.
    const char* const sites[] = {"优酷", "新浪", "搜狐", "我乐网", "土豆", "示例一", "示例二", "示例三",
                                 "示例四", "示例五", "示例六", "示例七", "示例八", "示例九", "示例十",
                                 "示例十一", "示例十二", "示例十三", "示例十四", "示例十五", "示例十六"};
    for (const char* s : sites) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(s).c_str()));

    HWND tree = c.Add(tab, 2, kIdTreeView, WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                      TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP);
    struct Node { const char* text; int level; };
    const Node nodes[] = {{"控件", 0},    {"按钮", 1},   {"普通按钮", 2}, {"图片按钮", 2}, {"编辑框", 1},
                          {"列表", 1},    {"列表框", 2}, {"树", 2},       {"窗口", 0},     {"标题栏", 1},
                          {"状态栏", 1}};
    // parents[level] is the item that nodes of that level are inserted under; level 0 goes to the
    // root.
    HTREEITEM parents[3] = {TVI_ROOT, nullptr, nullptr};
    for (const Node& n : nodes) {
        std::wstring text = Utf8ToWide(n.text);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parents[n.level];
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = text.data();
        HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0,
                                                                  reinterpret_cast<LPARAM>(&insert)));
        // Each node of level 0 or 1 becomes the parent of the deeper nodes that follow. For
        // example, "按钮" at level 1 fills parents[2], so "普通按钮" and "图片按钮" go under it.
        if (n.level < 2) parents[n.level + 1] = item;
    }
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // Only the first root is expanded; the second root stays collapsed.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));

    HWND header = c.Add(tab, 2, kIdHeader, 0, WC_HEADERA, "", HDS_BUTTONS | HDS_HORZ);
    const char* const headings[] = {"名称", "大小", "修改日期"};
    // Three header items, 100 pixels each, left-aligned text.
    for (int i = 0; i < 3; ++i) {
        std::wstring text = Utf8ToWide(headings[i]);
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.pszText = text.data();
        item.cxy = 100;
        item.fmt = HDF_LEFT | HDF_STRING;
        SendMessageW(header, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }

    HWND view = c.Add(tab, 2, kIdListView, WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                      LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP);
    // The first argument is the mask of styles to change and the second their new value.
    SendMessageW(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const char* const columns[] = {"站点", "拦截条目", "状态"};
    const int widths[] = {110, 80, 90};
    for (int i = 0; i < 3; ++i) {
        std::wstring text = Utf8ToWide(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        column.cx = widths[i];
        column.iSubItem = i;
        SendMessageW(view, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    const char* const rows[][3] = {{"优酷", "12", "已拦截"}, {"新浪", "8", "已拦截"}, {"搜狐", "10", "未拦截"},
                                   {"我乐网", "4", "已拦截"}, {"土豆", "6", "未拦截"}};
    int row = 0;
    for (const auto& r : rows) {
        std::wstring text = Utf8ToWide(r[0]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = text.data();
        // Inserts the row with its first column; iSubItem is still 0 from the zero initialisation.
        SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int sub = 1; sub < 3; ++sub) {
            text = Utf8ToWide(r[sub]);
            item.iSubItem = sub;
            item.pszText = text.data();
            // The row goes in wParam, and item.iSubItem picks the column whose text is set.
            SendMessageW(view, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        }
        ++row;
    }
}

// Moves a control only when its place changed: most keep theirs as the
// window is resized, and every move costs a round of position messages.
void Place(int id, int x, int y, int w, int h) {
    HWND hwnd = Control(id);
    // Ids that were not created are skipped.
    if (!hwnd) return;
    x = Scale(x, layoutDpi);
    y = Scale(y, layoutDpi);
    // The sizes computed for a small window can go negative, so they are clamped to 0 before
    // scaling.
    w = Scale(std::max(w, 0), layoutDpi);
    h = Scale(std::max(h, 0), layoutDpi);
    RECT now{};
    GetWindowRect(hwnd, &now);
    // Converts the screen rectangle to the parent's client coordinates, the space MoveWindow uses.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&now), 2);
    if (now.left == x && now.top == y && now.right - now.left == w && now.bottom - now.top == h) return;
    MoveWindow(hwnd, x, y, w, h, TRUE);
}

}  // namespace

HWND GalleryControlWindow(int id) { return Control(id); }

const std::vector<GalleryControl>& GalleryControls() { return controls; }

// Clears the registry, so calling this again forgets the earlier controls; the result is a copy of
// the list.
std::vector<GalleryControl> CreateGalleryControls(HWND window, HINSTANCE instance) {
    controls.clear();
    Creator c{window, instance};
    CreateGroupBoxes(c);
    CreateLabelsAndButtons(c);

    // The tab control is on page -1, so it is always shown; the three page lists below go inside
    // it.
    HWND tab = c.Holder(window, kIdTab, WC_TABCONTROLA, "", WS_TABSTOP | WS_GROUP);
    for (int i = 0; i < kGalleryPageCount; ++i) {
        std::wstring text = Utf8ToWide(kGalleryPageNames[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // The pages' creation order fixes their order in the registry, the order ShowGalleryPage
    // walks.
    FillPageText(c, tab);
    FillPageValues(c, tab);
    FillPageLists(c, tab);
    return controls;
}

void SetGalleryDpi(int dpi) {
    // Zero, negative and unchanged DPIs are ignored. Fonts for earlier DPIs stay in DesignFont's
    // map.
    if (dpi <= 0 || dpi == layoutDpi) return;
    layoutDpi = dpi;
    const auto font = reinterpret_cast<WPARAM>(DesignFont());
    // Redraws each control with the font for the new DPI; positions change only on the next
    // layout.
    for (const GalleryControl& c : controls) SendMessageW(c.hwnd, WM_SETFONT, font, TRUE);
}

int GalleryDpi() { return layoutDpi; }

void LayoutGalleryControls(HWND, int width, int height) {
    // Laid out in 96-DPI pixels; Place scales to the window's DPI.
    width = Design(width);
    // The window's client size in design pixels, so every number below is at 96 DPI.
    height = Design(height);
    constexpr int kMargin = 12, kTop = 34, kColumn = 236;
    const int bottom = height - kStatusBarHeight - 4 - 8;  // the status bar and a gap above it

    // Left column: fixed sizes from the top.
    const int groups[] = {kIdGroupLeft, kIdGroupCentre, kIdGroupRight, kIdGroupDefault};
    const int items[][2] = {{kIdCheckBold, kIdCheckItalic}, {kIdRadioSmall, kIdRadioLarge},
                            {kIdRadioRows, kIdRadioColumns}, {kIdCheckThreeState, kIdCheckEnabled}};
    // Group i sits at y = 34 + 62i, 56 pixels tall, leaving 6 pixels between boxes. Its buttons'
    // positions are relative to the box, since they are its children.
    for (int i = 0; i < 4; ++i) {
        Place(groups[i], kMargin, kTop + i * 62, kColumn, 56);
        Place(items[i][0], 12, 22, 100, 24);
        Place(items[i][1], 124, 22, 100, 24);
    }
    // 34 + 4 × 62 + 4 = 286, just below the last group box.
    int y = kTop + 4 * 62 + 4;
    Place(kIdLabelPlain, kMargin, y, kColumn, 20);
    Place(kIdLabelColoured, kMargin, y + 24, kColumn, 20);
    Place(kIdPicture, kMargin, y + 50, 64, 48);
    Place(kIdLabelPicture, kMargin + 72, y + 64, kColumn - 72, 20);
    y += 108;
    Place(kIdPush, kMargin, y, 74, 28);
    Place(kIdDefaultPush, kMargin + 81, y, 74, 28);
    Place(kIdDisabledPush, kMargin + 162, y, 74, 28);
    Place(kIdImageButton, kMargin, y + 36, 96, 62);
    Place(kIdToggleImageButton, kMargin + 110, y + 55, 48, 28);

    // The tab control takes the rest; its pages follow its display area.
    const int tabX = kMargin + kColumn + 12;
    HWND tab = Control(kIdTab);
    Place(kIdTab, tabX, kTop, width - tabX - kMargin, bottom - kTop);
    // TCM_ADJUSTRECT with FALSE turns the control's window rectangle into its display area. It
    // works in device pixels, so it gets the scaled size and its result is converted back with
    // Design.
    RECT area{0, 0, Scale(width - tabX - kMargin, layoutDpi), Scale(bottom - kTop, layoutDpi)};
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    area = RECT{Design(area.left), Design(area.top), Design(area.right), Design(area.bottom)};
    // Each page's controls keep a 6-pixel inset inside the display area.
    const int x0 = area.left + 6, y0 = area.top + 6;
    const int w = area.right - area.left - 12, h = area.bottom - area.top - 12;

    // All three pages are placed over the same area; only the page being shown is visible.
    Place(kIdEditSingle, x0, y0, 200, 24);
    Place(kIdIpAddress, x0, y0 + 32, kIpAddressSize.cx, kIpAddressSize.cy);
    Place(kIdDateTime, x0, y0 + 64, 200, 24);
    Place(kIdComboSimple, x0 + 214, y0, 130, 96);
    Place(kIdComboDropDown, x0 + 354, y0, 130, 200);
    Place(kIdComboDropList, x0 + 354, y0 + 32, 130, 200);
    // The multi-line edit fills the rest of the page below the rows above it.
    Place(kIdEditMulti, x0, y0 + 104, w, h - 104);

    Place(kIdTrackHorizontal, x0, y0, 260, 32);
    Place(kIdProgressHorizontal, x0 + 8, y0 + 38, 244, 18);
    Place(kIdTrackRange, x0, y0 + 70, 260, 32);
    Place(kIdBuddyVertical, x0 + 8, y0 + 118, 56, 24);
    Place(kIdUpDownVertical, x0 + 64, y0 + 118, 18, 24);
    Place(kIdBuddyHorizontal, x0 + 110, y0 + 118, 56, 24);
    Place(kIdUpDownHorizontal, x0 + 166, y0 + 118, 36, 24);
    Place(kIdTrackVertical, x0 + 290, y0, 32, 170);
    Place(kIdProgressVertical, x0 + 332, y0 + 8, 18, 154);

    // The list box and tree split the page height around an 8-pixel gap: h = 400 gives half = 196,
    // and the tree gets 400 − 196 − 8 = 196.
    const int listW = 160, half = (h - 8) / 2;
    Place(kIdListBox, x0, y0, listW, half);
    Place(kIdTreeView, x0, y0 + half + 8, listW, h - half - 8);
    Place(kIdHeader, x0 + listW + 10, y0, w - listW - 10, 24);
    Place(kIdListView, x0 + listW + 10, y0 + 32, w - listW - 10, h - 32);
}

void ShowGalleryPage(HWND window, int page) {
    // The focus is read before any control is hidden.
    HWND focus = GetFocus();
    bool focusHidden = false;
    for (const GalleryControl& c : controls) {
        if (c.page < 0) continue;
        const bool show = c.page == page;
        // IsChild also catches focus on a control's inner window, such as the edit inside a combo
        // box.
        if (!show && focus && (focus == c.hwnd || IsChild(c.hwnd, focus))) focusHidden = true;
        // SW_SHOWNA shows the control without activating it.
        ShowWindow(c.hwnd, show ? SW_SHOWNA : SW_HIDE);
    }
    HWND tab = GetDlgItem(window, kIdTab);
    // The tab's selection is changed only when it differs from page.
    if (SendMessageW(tab, TCM_GETCURSEL, 0, 0) != page) SendMessageW(tab, TCM_SETCURSEL, page, 0);
    // Keyboard focus leaves a hidden control for the tab control.
    if (focusHidden) SetFocus(tab);
}
