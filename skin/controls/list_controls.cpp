// List boxes, the list of a simple combo box, list views, tree views,
// IP-address fields and date-time pickers: the skin frame, and with
// translucent controls a client area painted over the veiled window picture.
#include <string>
#include <vector>

#include "skin/core/window_props.h"
#include "skin/controls/edits_and_combo_boxes.h"
#include "skin/controls/list_controls.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"

namespace {

constexpr std::uint32_t kNeutralLine = 0x5A000000;
constexpr std::int32_t kThemeLineAlpha = 200;
constexpr UINT kArrowRepaintMessage = WM_APP + 2;
constexpr LONG kSkipListStyle = 0x10;

enum class ListKind { TreeView, ListView, ListBox, ComboList, Other };

ListKind KindOf(HWND control) {
    const std::string name = ClassNameOf(control);
    if (name == "SysTreeView32") return ListKind::TreeView;
    if (name == "SysListView32") return ListKind::ListView;
    if (name == "ListBox") return ListKind::ListBox;
    if (name == "ComboLBox") return ListKind::ComboList;
    return ListKind::Other;
}

// The kinds whose items the skin redirects over the veil.
bool PaintsOverVeil(HWND control, ListKind kind) {
    return kind == ListKind::TreeView || kind == ListKind::ListView ||
           (kind == ListKind::ListBox && !IsOwnerDrawListBox(control));
}

SIZE ClientSize(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return SIZE{client.right, client.bottom};
}

std::int32_t ScrollBarExtent(HWND control, LONG object, bool width) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(control, object, &info)) return 0;
    return width ? info.rcScrollBar.right - info.rcScrollBar.left : info.rcScrollBar.bottom - info.rcScrollBar.top;
}

struct ScrollPositions {
    int horizontal = 0, vertical = 0;
    bool operator==(const ScrollPositions&) const = default;
};

ScrollPositions ReadScrollPositions(HWND control) {
    ScrollPositions positions;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    if (GetScrollInfo(control, SB_HORZ, &info)) positions.horizontal = info.nPos;
    info.nPos = 0;
    if (GetScrollInfo(control, SB_VERT, &info)) positions.vertical = info.nPos;
    return positions;
}

// Messages after which a control may have moved its rows on the screen
// itself (the system scrolls the pixels already there, veil included, and
// repaints only the strip it uncovered): a key or a click can scroll, expand
// or collapse a tree node; a resized column shifts the columns right of it;
// a new size changes what lies behind every row.
bool MayMoveRows(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SIZE:
    case WM_NOTIFY:  // from a list view's own header: a column was resized
    case TVM_EXPAND:
        return true;
    default:
        return false;
    }
}

// Lays `own` (painted by the control on the key colour) over `veiled`,
// leaving the key colour out. Text is smoothed against the key colour, so
// its edge pixels are mixes of the key and the text; a mix of the key and
// black is taken back apart into the coverage of black over the veil, so no
// key-coloured fringe is left around the letters.
void KeyedOver(HDC veiled, HDC own, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<RGBQUAD> top(count), ground(count);
    HBITMAP topBitmap = static_cast<HBITMAP>(GetCurrentObject(own, OBJ_BITMAP));
    HBITMAP groundBitmap = static_cast<HBITMAP>(GetCurrentObject(veiled, OBJ_BITMAP));
    if (!GetDIBits(own, topBitmap, 0, height, top.data(), &info, DIB_RGB_COLORS) ||
        !GetDIBits(veiled, groundBitmap, 0, height, ground.data(), &info, DIB_RGB_COLORS)) {
        TransparentBlt(veiled, 0, 0, width, height, own, 0, 0, width, height, kKeyColour);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const RGBQUAD t = top[i];
        const int r = t.rgbRed, g = t.rgbGreen, b = t.rgbBlue;
        if (g <= 8 && r - b <= 8 && b - r <= 8) {
            // (1 - a) * key + a * black: what is left of the key is what the
            // veil keeps.
            const int keep = (r + b) / 2;
            RGBQUAD& v = ground[i];
            v.rgbRed = static_cast<BYTE>(v.rgbRed * keep / 255);
            v.rgbGreen = static_cast<BYTE>(v.rgbGreen * keep / 255);
            v.rgbBlue = static_cast<BYTE>(v.rgbBlue * keep / 255);
        } else {
            ground[i] = t;
        }
    }
    SetDIBits(veiled, groundBitmap, 0, height, ground.data(), &info, DIB_RGB_COLORS);
}

// WM_PAINT of a tree view: it paints on its key-coloured ground into a
// snapshot, which is then laid over the veil with the key colour left out.
void PaintTreeOverVeil(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    const SIZE size = ClientSize(tree);
    SnapshotDc own = TakeBackgroundSnapshot(tree, RECT{0, 0, size.cx, size.cy});
    if (!own) return;
    PassOn(tree, message, reinterpret_cast<WPARAM>(own.get()), lParam);
    if (SnapshotDc veiled = VeiledClientBackground(tree)) {
        KeyedOver(veiled.get(), own.get(), size.cx, size.cy);
        BitBlt(ChildrenExcludedDc(tree).get(), 0, 0, size.cx, size.cy, veiled.get(), 0, 0, SRCCOPY);
    }
    (void)wParam;
}

// WM_PAINT of a list view or list box: its items go onto the veil. A list
// view draws its rows without a ground of its own, straight onto it. A list
// box fills every row and the space below them with its background colour
// (however its parent answers its colour message), so it paints on the key
// colour into a picture of its own, laid over the veil with the key left out.
void PaintItemsOverVeil(HWND list, ListKind kind, UINT message, LPARAM lParam) {
    SnapshotDc veiled = VeiledClientBackground(list);
    if (!veiled) return;
    const SIZE size = ClientSize(list);
    SnapshotDc own;
    if (kind == ListKind::ListBox) {
        own = TakeBackgroundSnapshot(list, RECT{0, 0, size.cx, size.cy});
        if (own) SetBkColor(own.get(), kKeyColour);
    }
    {
        const PaintDc screen(list);
        if (own) {
            RECT all{0, 0, size.cx, size.cy};
            ExtTextOutW(own.get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
            PassOn(list, message, reinterpret_cast<WPARAM>(own.get()), lParam);
            KeyedOver(veiled.get(), own.get(), size.cx, size.cy);
            own.reset();
        } else {
            PassOn(list, message, reinterpret_cast<WPARAM>(veiled.get()), lParam);
        }
        BitBlt(screen.get(), 0, 0, size.cx, size.cy, veiled.get(), 0, 0, SRCCOPY);
    }
    // The copy covered the children (a list view's header): they repaint.
    InvalidateVisibleChildren(list);
}

}  // namespace

bool HasFrame(LONG style, LONG exStyle) {
    if (style & WS_BORDER) return true;
    for (const LONG bits : {WS_EX_WINDOWEDGE, WS_EX_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE, WS_EX_DLGMODALFRAME,
                            WS_EX_PALETTEWINDOW})
        if ((exStyle & bits) == bits) return true;
    return false;
}

bool HasFrame(HWND control) {
    return HasFrame(GetWindowLongW(control, GWL_STYLE), GetWindowLongW(control, GWL_EXSTYLE));
}

RECT InnerBox(HWND control) {
    RECT outer{};
    GetWindowRect(control, &outer);
    const std::int32_t w = outer.right - outer.left, h = outer.bottom - outer.top;
    const SIZE client = ClientSize(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    std::int32_t cw = client.cx, ch = client.cy;
    if (style & WS_VSCROLL) cw += ScrollBarExtent(control, OBJID_VSCROLL, true);
    if (style & WS_HSCROLL) ch += ScrollBarExtent(control, OBJID_HSCROLL, false);
    // Floor division: a frame never has a negative width.
    const auto floorHalf = [](std::int32_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    const std::int32_t left = floorHalf(w - cw), top = floorHalf(h - ch);
    return RECT{left, top, left + cw, top + ch};
}

void PaintListFrame(const ListRecord& record, std::optional<std::int32_t> hot, std::optional<std::int32_t> focus) {
    HWND control = record.hwnd;
    if (!control) return;
    const std::int32_t isHot = hot.value_or(record.hot), isFocused = focus.value_or(record.hasFocus);
    const RECT box = InnerBox(control);

    RECT outer{};
    GetWindowRect(control, &outer);
    const std::int32_t w = outer.right - outer.left, h = outer.bottom - outer.top;
    if (KindOf(control) == ListKind::ComboList || !HasFrame(control)) return;  // no ring of the skin's
    PaintFrameRing(control, box, true, [&](Graphics& g) {
        Pen pen;
        if (isHot) {
            pen.CreatePen1(ColourToArgb(ThemeColour, kThemeLineAlpha, true), 2.0f);
            g.DrawRectangleI(pen, 1, 1, w - 2, h - 2);
        } else {
            pen.CreatePen1(isFocused ? ColourToArgb(ThemeColour, kThemeLineAlpha, true) : kNeutralLine, 1.0f);
            g.DrawRectangleI(pen, 0, 0, w - 1, h - 1);
        }
    });
}

void SkinListControls(std::int32_t windowPosition, HWND parent) {
    const auto accept = [](HWND) { return true; };
    const auto fill = [](ListRecord&, HWND) {};
    const auto register_ = [&](HWND owner, const char* className, auto acceptChild) {
        RegisterChildren(windowPosition, owner, className, &SkinnedWindow::ListControls, ListWndProc, acceptChild,
                         fill);
    };
    const auto withoutSkipBit = [](HWND child) { return (GetWindowLongW(child, GWL_STYLE) & kSkipListStyle) == 0; };

    register_(parent, "ListBox", accept);
    // A simple combo box keeps its list as a child; a drop-down one does not.
    for (HWND combo = FindWindowExA(parent, nullptr, "ComboBox", nullptr); combo;
         combo = FindWindowExA(parent, combo, "ComboBox", nullptr))
        register_(combo, "ComboLBox", withoutSkipBit);
    register_(parent, "SysListView32", [&](HWND child) {
        if (!withoutSkipBit(child)) return false;
        if (ControlsTranslucent) SendMessageW(child, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
        return true;
    });
    register_(parent, "SysTreeView32", [](HWND child) {
        if (ControlsTranslucent) SendMessageW(child, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kKeyColour));
        return true;
    });
    register_(parent, "SysIPAddress32", accept);
    register_(parent, "SysDateTimePick32", accept);
}

LRESULT CALLBACK ListWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    ListRecord* record = FindControlRecord(control, &SkinnedWindow::ListControls, &window);
    if (!record) return PassOn(control, message, wParam, lParam);
    const std::int32_t position = static_cast<std::int32_t>(GetIntProp(control, kPropListPosition));
    const ListKind kind = KindOf(control);

    switch (message) {
    case WM_MOVE:
        if (ControlsTranslucent) InvalidateRect(control, nullptr, TRUE);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        record->hasFocus = message == WM_SETFOCUS ? 1 : 0;
        PaintListFrame(*record, std::nullopt, std::nullopt);
        break;
    case WM_PAINT:
        PaintListFrame(*record, std::nullopt, std::nullopt);
        if (!ControlsTranslucent || wParam) break;  // a paint into a given DC is the caller's
        if (kind == ListKind::TreeView) {
            PaintTreeOverVeil(control, message, wParam, lParam);
        } else if (kind == ListKind::ListView || kind == ListKind::ListBox) {
            PaintItemsOverVeil(control, kind, message, lParam);
        } else {
            break;
        }
        // Validates what is left of the update region.
        return DefaultWindowProc(control, message, wParam, lParam);
    case WM_ERASEBKGND: {
        if (!ControlsTranslucent) break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (PaintsOverVeil(control, kind)) {
            SetBkMode(dc, TRANSPARENT);
            return 1;
        }
        if (kind == ListKind::ListBox || kind == ListKind::ComboList) break;
        SetBkMode(dc, TRANSPARENT);
        PaintEditBackground(control, dc, true);
        return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetIntProp(control, kPropTextColour))));
    }
    case WM_NCPAINT: {
        PaintListFrame(*record, std::nullopt, std::nullopt);
        // The system draws only the scroll bars; the rest of the frame is the
        // skin's.
        const UniqueRegion bars = ScrollBarsRegion(control);
        if (!bars) return 0;
        return DefaultWindowProc(control, message, reinterpret_cast<WPARAM>(bars.get()), lParam);
    }
    case WM_KEYDOWN:
        if (wParam >= VK_LEFT && wParam <= VK_DOWN) record->arrowKeyDown = 1;
        break;
    case WM_KEYUP:
        record->arrowKeyDown = 0;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        if (ControlsTranslucent) InvalidateRect(control, nullptr, TRUE);
        break;
    case WM_MOUSEMOVE:
        if (TrackHoverMove(*window, control, kFamilyListControls)) {
            record->hot = 1;
            PaintListFrame(*record, 1, std::nullopt);
        }
        break;
    case WM_MOUSELEAVE:
        TrackHoverLeave(*window);
        if (position >= 1) {
            record->hot = 0;
            PaintListFrame(*record, 0, std::nullopt);
        }
        break;
    case kArrowRepaintMessage:
        if (ControlsTranslucent && record->arrowKeyDown) InvalidateRect(control, nullptr, FALSE);
        break;
    default:
        break;
    }

    if (!ControlsTranslucent || !PaintsOverVeil(control, kind))
        return PassOn(control, message, wParam, lParam);

    // Rows the control moved on the screen itself carry the veil and the
    // window picture of their old place: repaint all of it.
    const ScrollPositions before = ReadScrollPositions(control);
    const LRESULT result = PassOn(control, message, wParam, lParam);
    if (IsWindow(control) && (MayMoveRows(message) || !(ReadScrollPositions(control) == before)))
        InvalidateRect(control, nullptr, TRUE);
    return result;
}
