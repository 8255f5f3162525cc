#include "gallery/layout_report.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "gallery/gallery_ids.h"
#include "skin/skin.h"

namespace {

void AddLine(std::string& out, int id, const std::string& cls, RECT r, bool visible, const std::string& value = {}) {
    char line[160];
    std::snprintf(line, sizeof line, "%d %s %ld %ld %ld %ld %d", id, cls.c_str(), r.left, r.top, r.right, r.bottom,
                  visible ? 1 : 0);
    out += line;
    if (!value.empty()) out += ' ' + value;
    out += '\n';
}

// Items a tree view shows: those whose ancestors are all expanded.
int ShownTreeItems(HWND tree) {
    int shown = 0;
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item))))
        ++shown;
    return shown;
}

// "selected top height width width ...": the selected row (-1 for none),
// the screen y of the first row's top, the rows' height and the width of
// each column.
std::string ListViewValue(HWND view) {
    std::string value = std::to_string(static_cast<int>(SendMessageW(view, LVM_GETNEXTITEM, -1, LVNI_SELECTED)));
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT top{0, row.top};
    ClientToScreen(view, &top);
    value += ' ' + std::to_string(top.y) + ' ' + std::to_string(row.bottom - row.top);
    HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < columns; ++i)
        value += ' ' + std::to_string(static_cast<int>(SendMessageW(view, LVM_GETCOLUMNWIDTH, i, 0)));
    return value;
}

// The window's text as UTF-8, whatever the code page, on one line: line
// breaks and tabs would split the report's lines and fields.
std::string OneLineText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    std::string value = WideToUtf8(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
    for (char& ch : value)
        if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
    return value;
}

// What a person reads off the control: the text of a single-line edit or of
// a combo box; the position of a trackbar, progress bar or up-down control;
// a list box's top row, selection (-1 for none) and row height; a list
// view's selection, first row and column widths; the number of items a tree
// view shows and their height; empty for the rest.
std::string ValueOf(HWND control, const std::string& cls) {
    if (cls == "Edit") {
        if (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) return {};
        return OneLineText(control);
    }
    if (cls == "ComboBox") return OneLineText(control);
    if (cls == "ListBox")
        return std::to_string(static_cast<int>(SendMessageW(control, LB_GETTOPINDEX, 0, 0))) + ' ' +
               std::to_string(static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0))) + ' ' +
               std::to_string(static_cast<int>(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0)));
    if (cls == WC_LISTVIEWA) return ListViewValue(control);
    if (cls == WC_TREEVIEWA)
        return std::to_string(ShownTreeItems(control)) + ' ' +
               std::to_string(static_cast<int>(SendMessageW(control, TVM_GETITEMHEIGHT, 0, 0)));
    LRESULT position = 0;
    if (cls == TRACKBAR_CLASSA) position = SendMessageW(control, TBM_GETPOS, 0, 0);
    else if (cls == PROGRESS_CLASSA) position = SendMessageW(control, PBM_GETPOS, 0, 0);
    else if (cls == UPDOWN_CLASSA) position = SendMessageW(control, UDM_GETPOS32, 0, 0);
    else return {};
    return std::to_string(static_cast<int>(position));
}

RECT ClientToScreenRect(HWND window, RECT r) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The class name as UTF-8.
std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return WideToText(name);
}

}  // namespace

bool WriteLayoutReport(const std::wstring& path, HWND window, const std::vector<GalleryControl>& controls) {
    std::string out;
    RECT r{};
    GetWindowRect(window, &r);
    AddLine(out, kIdWindow, ClassOf(window), r, IsWindowVisible(window));

    if (Skin) AddLine(out, kIdCaptionStrip, "CaptionStrip", ClientToScreenRect(window, Skin->GetCaptionButtonStrip(window)), true);

    // The status bar is drawn by the skin, not a window: its items lie along
    // the bottom edge inside the 3-pixel resize border, one pixel above it,
    // and an item of width -1 takes what the others leave.
    RECT client{};
    GetClientRect(window, &client);
    constexpr int kBorder = 3;
    const int top = client.bottom - kBorder - kStatusBarHeight - 1;
    int x = kBorder, id = kIdStatusItem1;
    for (int width : kStatusItemWidths) {
        const int w = width == -1 ? client.right - kBorder - x : width;
        AddLine(out, id++, "StatusItem", ClientToScreenRect(window, RECT{x, top, x + w, top + kStatusBarHeight}), true);
        x += w;
    }

    // The control with the keyboard focus: the gallery's control that is or
    // holds the focus window (a combo box holds its edit).
    HWND focus = GetFocus();
    const GalleryControl* focused = nullptr;
    for (const GalleryControl& c : controls)
        if (focus && (c.hwnd == focus || IsChild(c.hwnd, focus)) && (!focused || IsChild(focused->hwnd, c.hwnd)))
            focused = &c;
    RECT focusRect{};
    if (focused) GetWindowRect(focused->hwnd, &focusRect);
    AddLine(out, kIdFocus, "Focus", focusRect, focused != nullptr, std::to_string(focused ? focused->id : 0));

    for (const GalleryControl& c : controls) {
        GetWindowRect(c.hwnd, &r);
        const std::string cls = ClassOf(c.hwnd);
        AddLine(out, c.id, cls, r, IsWindowVisible(c.hwnd), ValueOf(c.hwnd, cls));
        if (c.id != kIdTab) continue;
        for (int page = 0; page < kGalleryPageCount; ++page) {
            RECT item{};
            if (SendMessageW(c.hwnd, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item)))
                AddLine(out, kIdTabItem1 + page, "TabItem", ClientToScreenRect(c.hwnd, item), IsWindowVisible(c.hwnd));
        }
    }

    // The timer asks for a report often; the file changes only when the
    // report does.
    static std::string lastReport;
    if (out == lastReport) return true;

    const std::wstring temporary = path + L".part";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != out.size() ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    lastReport = out;
    return true;
}
