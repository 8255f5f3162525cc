#pragma once
// Shared set-up of the list and header tests: the edit tests' window over a
// plain colour (or a gradient picture, where a moved pixel must show), plus
// ways to fill list controls and to watch what reaches a skinned control.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "skin/controls/headers.h"
#include "skin/controls/list_controls.h"
#include "tests/controls/edit_combo_fixture.h"

namespace list_test {

using namespace edit_test;

// PNG of a picture whose colour changes along both axes, so a window
// picture shifted by even a few pixels differs from the right one.
inline ByteSet GradientPng(int width, int height) {
    Bitmap bitmap;
    bitmap.CreateBlankBitmap(width, height, PixelFormat32bppARGB);
    Graphics graphics;
    graphics.GetImageGraphicsContext(bitmap);
    LinearGradientBrush brush;
    brush.CreateLineBrushI({0, 0}, {width / 3, height}, 0xFF1030A0, 0xFFE0A020);
    brush.SetLineWrapMode(1);  // tile flipped: stripes across the picture
    graphics.FillRectangleI(brush, 0, 0, width, height);
    brush.DeleteBrush();
    graphics.DeleteGraphics();
    ByteSet png = bitmap.SaveImageToBytes(std::string("{557CF406-1A04-11D3-9A73-0000F81EF32E}"));
    bitmap.DisposeImage();
    return png;
}

// What the control's client area shows on the screen at (x, y).
inline COLORREF ScreenPixelOf(HWND control, int x, int y) { return skin_test::ScreenPixel(control, x, y); }

// Messages that reached a control through an outer subclass put over the
// skin's, so even those the skin consumes are seen.
struct Watch {
    static std::vector<UINT>& Seen() {
        static std::vector<UINT> seen;
        return seen;
    }
    static WNDPROC& Inner() {
        static WNDPROC inner = nullptr;
        return inner;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Seen().push_back(message);
        return CallWindowProcA(Inner(), hwnd, message, wParam, lParam);
    }
    static void Over(HWND control) {
        Seen().clear();
        Inner() = reinterpret_cast<WNDPROC>(SetWindowLongA(control, GWL_WNDPROC, reinterpret_cast<LONG>(Proc)));
    }
    static bool Saw(UINT message) {
        for (UINT m : Seen())
            if (m == message) return true;
        return false;
    }
};

class ListWindow : public EditWindow {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_INTERNET_CLASSES |
                                                    ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
        EditWindow::SetUp();
    }

    HWND AddListBox(DWORD style, DWORD exStyle, int x, int y, int w, int h, int items) {
        HWND list = Add(window_, "ListBox", style | LBS_NOTIFY, exStyle, x, y, w, h);
        for (int i = 0; i < items; ++i) {
            const std::string text = "Row " + std::to_string(i);
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return list;
    }
    HWND AddReportView(DWORD style, int x, int y, int w, int h, std::vector<int> columns, int rows) {
        HWND view = Add(window_, "SysListView32", LVS_REPORT | style, WS_EX_CLIENTEDGE, x, y, w, h);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string title = "Column " + std::to_string(c + 1);
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = columns[c];
            column.pszText = title.data();
            SendMessageA(view, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
        }
        for (int r = 0; r < rows; ++r) {
            std::string text = "Item " + std::to_string(r);
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = text.data();
            SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        return view;
    }
    static HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const char* text) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    // Runs what is pending, then paints what is still invalid, children
    // included (a list view's header repaints after the list).
    static void Settle(HWND control) {
        skin_test::Pump();
        RedrawWindow(control, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    static void RepaintWhole(HWND control) {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        Settle(control);
    }
    std::int32_t ListPosition(HWND control) {
        for (int p = 1; p <= Window().ListControls.Count(); ++p)
            if (Window().ListControls[p].hwnd == control) return p;
        return 0;
    }
    std::int32_t HeaderPosition(HWND header) {
        for (int p = 1; p <= Window().Headers.Count(); ++p)
            if (Window().Headers[p].hwnd == header) return p;
        return 0;
    }
};

}  // namespace list_test
