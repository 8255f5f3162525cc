// List boxes, the list of a simple combo box, list views, tree views,
// IP-address fields and date-time pickers: the skin frame, and with
// translucent controls a client area painted over the veiled window picture.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "skin/core/window_props.h"
#include "skin/controls/edits_and_combo_boxes.h"
#include "skin/controls/headers.h"
#include "skin/controls/list_controls.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colour_replies.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"

namespace {

constexpr std::uint32_t kNeutralLine = 0x5A000000;
constexpr UINT kArrowRepaintMessage = WM_APP + 2;
constexpr LONG kSkipListStyle = 0x10;

enum class ListKind { Other, TreeView, ListView, ListBox, ComboList, IpField };

ListKind KindOf(HWND control) {
    const std::string name = ClassNameOf(control);
    if (name == "SysTreeView32") return ListKind::TreeView;
    if (name == "SysListView32") return ListKind::ListView;
    if (name == "ListBox") return ListKind::ListBox;
    if (name == "ComboLBox") return ListKind::ComboList;
    if (name == "SysIPAddress32") return ListKind::IpField;
    return ListKind::Other;
}

// The kinds whose items the skin redirects over the veil.
bool PaintsOverVeil(HWND control, ListKind kind) {
    return kind == ListKind::TreeView || kind == ListKind::ListView ||
           ((kind == ListKind::ListBox || kind == ListKind::ComboList) && !IsOwnerDrawListBox(control));
}

// A question the skin asks its own list while it works on it: straight to
// the control's own procedure, past the skin's, which would only read the
// row layout around it (a question moves no rows).
LRESULT Ask(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return PassOn(control, message, wParam, lParam);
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

// Where a list has put its rows: what the system moves on the screen
// itself (scrolling the pixels already there, veil and window picture
// included, and repainting only the strip it uncovered). Scroll positions
// and the first row shown for every kind; the rows shown in order for a
// tree view (expanding or collapsing a node moves those below it).
struct RowLayout {
    int horizontal = 0, vertical = 0;
    LRESULT top = 0;
    std::vector<LRESULT> rows;
    bool operator==(const RowLayout&) const = default;
};

RowLayout ReadRowLayout(HWND control, ListKind kind) {
    RowLayout layout;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    if (GetScrollInfo(control, SB_HORZ, &info)) layout.horizontal = info.nPos;
    info.nPos = 0;
    if (GetScrollInfo(control, SB_VERT, &info)) layout.vertical = info.nPos;
    switch (kind) {
    case ListKind::ListBox:
    case ListKind::ComboList:
        layout.top = Ask(control, LB_GETTOPINDEX);
        break;
    case ListKind::ListView: {
        layout.top = Ask(control, LVM_GETTOPINDEX);
        POINT origin{};
        if (Ask(control, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin))) layout.horizontal = origin.x;
        break;
    }
    case ListKind::TreeView: {
        const LRESULT shown = Ask(control, TVM_GETVISIBLECOUNT) + 1;
        LRESULT item = Ask(control, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE);
        layout.top = item;
        for (LRESULT i = 0; item && i < shown; ++i) {
            layout.rows.push_back(item);
            item = Ask(control, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, item);
        }
        break;
    }
    default:
        break;
    }
    return layout;
}

// Messages after which a control may have moved its rows on the screen
// itself: a key or a click can scroll, expand or collapse a tree node;
// scrolling and a new size move rows.
bool MayMoveRows(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SIZE:
    case TVM_EXPAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case LB_SETTOPINDEX:
    case LB_SETCURSEL:
    case LVM_SCROLL:
    case LVM_ENSUREVISIBLE:
    case TVM_ENSUREVISIBLE:
    case TVM_SELECTITEM:
        return true;
    default:
        return false;
    }
}

// The ring is copied to the window with the key colour left out. Only a
// pixel with no green and full red and blue is left out, and the ring has
// none unless the theme colour has full red and blue itself: the ground is
// white or veiled in white (every pixel keeps some green), and a line of a
// colour less than the key's full red or blue, or of black, laid over it
// never reaches full red and blue. Without such a pixel the plain copy,
// far cheaper than a keyed one, puts the same pixels on the screen.
bool RingMayHoldKeyColour() {
    const bool groundHasGreen = !ControlsTranslucent || (ControlAlpha & 0xFF) >= 1;
    const bool themeLikeKey = GetRValue(ThemeColour) == 0xFF && GetBValue(ThemeColour) == 0xFF;
    return !groundHasGreen || themeLikeKey;
}

// Messages during which the paints a list asks for itself wait (see
// HeldPaint): those that scroll it, and so uncover a strip it paints at
// once. Never a click or a key: a list view may wait in a click for a drag
// to start, and a program may answer a key with a box of its own, whose
// message loop runs inside the message; what the list shows must follow
// meanwhile.
bool HoldsPaints(UINT message) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case LB_SETTOPINDEX:
    case LVM_SCROLL:
    case LVM_ENSUREVISIBLE:
    case TVM_ENSUREVISIBLE:
        return true;
    default:
        return false;
    }
}

// A scrolling list paints the strip it uncovered at once, then the skin
// repaints every row it moved: the strip would be painted twice. While such
// a message is with the control its paints are held back instead, and what
// they would have covered is invalidated again once it is done: painted
// with the moved rows, or, when nothing moved, at the next paint as usual.
struct HeldPaint {
    HWND control = nullptr;
    UniqueRegion region;
    HeldPaint* outer = nullptr;
};
thread_local HeldPaint* heldPaint = nullptr;

// True when `control`'s paint is held: its update region is noted and
// validated.
bool HoldPaint(HWND control) {
    HeldPaint* held = heldPaint;
    if (!held || held->control != control) return false;
    const UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
    if (update && GetUpdateRgn(control, update.get(), FALSE) > NULLREGION) {
        if (!held->region) held->region.reset(CreateRectRgn(0, 0, 0, 0));
        if (held->region) CombineRgn(held->region.get(), held->region.get(), update.get(), RGN_OR);
    }
    ValidateRect(control, nullptr);
    return true;
}

// What the rows moved over. A list view scrolled only up or down keeps its
// column header where it was (the list scrolls only what lies below it):
// the header is left out, so it is not painted again for nothing.
void InvalidateMovedRows(HWND control, ListKind kind, const RowLayout& before, const RowLayout& after) {
    RECT rows{};
    GetClientRect(control, &rows);
    if (kind == ListKind::ListView && before.horizontal == after.horizontal) {
        HWND header = reinterpret_cast<HWND>(Ask(control, LVM_GETHEADER));
        if (header && IsWindowVisible(header)) {
            RECT bar{};
            GetWindowRect(header, &bar);
            MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&bar), 2);
            if (bar.top <= 0 && bar.left <= 0 && bar.right >= rows.right && bar.bottom > 0)
                rows.top = std::min(bar.bottom, rows.bottom);
        }
    }
    InvalidateRect(control, &rows, TRUE);
}

// A column of a list view resized through its header: the list view has
// shifted the columns right of it on the screen. What lies from the
// column's left edge rightwards is painted again.
void InvalidateShiftedColumns(HWND view, LPARAM lParam) {
    NMHEADERA note{};
    if (!SafeCopy(lParam, note)) return;
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER));
    if (!header || note.hdr.hwndFrom != header) return;
    if (note.hdr.code != static_cast<UINT>(HDN_ITEMCHANGEDA) && note.hdr.code != static_cast<UINT>(HDN_ITEMCHANGEDW))
        return;
    RECT column{}, client{};
    if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(note.iItem), reinterpret_cast<LPARAM>(&column)))
        return;
    MapWindowPoints(header, view, reinterpret_cast<POINT*>(&column), 2);
    GetClientRect(view, &client);
    client.left = std::max<LONG>(0, column.left);
    InvalidateRect(view, &client, TRUE);
}

// The list's children the copy to the screen covered (a list view's
// header, where the copy reached it) repaint there; `leftOut` was not
// covered. A list that clips its children out of its own painting covered
// none. The children are listed at once (one question to the window
// system, not one per child); one deeper down that the copy covered
// repaints as well.
struct CoveredChildren {
    HWND list;
    RECT painted;
    HWND leftOut;
};

BOOL CALLBACK InvalidateCoveredChild(HWND child, LPARAM data) {
    const auto& covered = *reinterpret_cast<const CoveredChildren*>(data);
    if (child == covered.leftOut || !IsWindowVisible(child)) return TRUE;
    RECT r{}, part{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, covered.list, reinterpret_cast<POINT*>(&r), 2);
    if (!IntersectRect(&part, &r, &covered.painted)) return TRUE;
    OffsetRect(&part, -r.left, -r.top);
    InvalidateRect(child, &part, TRUE);
    return TRUE;
}

void InvalidateChildrenWithin(HWND list, const RECT& painted, HWND leftOut) {
    if (IsRectEmpty(&painted) || (GetWindowLongW(list, GWL_STYLE) & WS_CLIPCHILDREN)) return;
    CoveredChildren covered{list, painted, leftOut};
    EnumChildWindows(list, InvalidateCoveredChild, reinterpret_cast<LPARAM>(&covered));
}

// A list view's column header that paints every pixel of its bar itself:
// shown, painted by the skin's header painter (no other procedure in
// front of it, which paints past the last column to the list's edge) and
// with a column at least. The copy of the list's picture leaves it out, so
// it is not painted over and then painted again. Null for anything else.
HWND SelfPaintingHeader(HWND view, RECT& bar) {
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER));
    if (!header || !IsWindowVisible(header)) return nullptr;
    const auto procedure = UnguardedProcedure(reinterpret_cast<WNDPROC>(
        IsWindowUnicode(header) ? GetWindowLongPtrW(header, GWLP_WNDPROC) : GetWindowLongPtrA(header, GWLP_WNDPROC)));
    if (procedure != HeaderWndProc || PassOn(header, HDM_GETITEMCOUNT, 0, 0) < 1) return nullptr;
    GetWindowRect(header, &bar);
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&bar), 2);
    return header;
}

// The pixels of the 32-bit DIB section selected into `dc` and its row
// length in pixels; null for anything else. Only for the pictures made
// here and the snapshots, which are top-down sections (NewArgbBitmap): GDI
// reports every section's height as positive, so the order of its rows
// cannot be read back. A DIB section's own bits may be read and written
// while it is selected, once GDI has flushed what it still had to draw.
std::uint32_t* SectionPixels(HDC dc, std::int32_t width, std::int32_t height, std::int32_t& stride) {
    DIBSECTION section{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32 || section.dsBm.bmWidth < width || section.dsBm.bmHeight < height)
        return nullptr;
    stride = section.dsBm.bmWidthBytes / 4;
    return static_cast<std::uint32_t*>(section.dsBm.bmBits);
}

// Lays `own` (painted by the control on the key colour) over `veiled`,
// leaving the key colour out. Text is smoothed against the key colour, so
// its edge pixels are mixes of the key and the text; a mix of the key and
// black is taken back apart into the coverage of black over the veil, so no
// key-coloured fringe is left around the letters. Only what the key can
// have produced counts as such a mix: key and black mixed give no green at
// all and equal red and blue (0xFF00FF scaled by one factor); any other
// colour, however dark or purple, is the control's own.
void LayKeyedPixels(const std::uint32_t* top, std::int32_t topStride, std::uint32_t* ground,
                    std::int32_t groundStride, std::int32_t width, std::int32_t height) {
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* from = top + static_cast<std::size_t>(y) * topStride;
        std::uint32_t* to = ground + static_cast<std::size_t>(y) * groundStride;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t t = from[x];
            const std::uint32_t r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
            if (g == 0 && r == b) {
                // (1 - a) * key + a * black: what is left of the key is what
                // the veil keeps.
                const std::uint32_t v = to[x];
                const std::uint32_t vr = ((v >> 16) & 0xFF) * r / 255, vg = ((v >> 8) & 0xFF) * r / 255,
                                    vb = (v & 0xFF) * r / 255;
                to[x] = (v & 0xFF000000u) | (vr << 16) | (vg << 8) | vb;
            } else {
                to[x] = (to[x] & 0xFF000000u) | (t & 0xFFFFFF);
            }
        }
    }
}

// A top-down 32-bit DIB section in a memory DC, blank or holding a copy of a
// DC's pixels (for a DC whose own bitmap is not one: a device-compatible
// bitmap, a bottom-up section): its bits may be read and written while it
// is selected.
struct PixelCopy {
    UniqueBitmap bitmap;
    MemoryDc dc;
    std::optional<SelectedObject> selected;
    std::uint32_t* bits = nullptr;

    PixelCopy(HDC from, std::int32_t width, std::int32_t height) : PixelCopy(width, height) {
        if (!bits) return;
        if (!BitBlt(dc.get(), 0, 0, width, height, from, 0, 0, SRCCOPY)) bits = nullptr;
        GdiFlush();
    }
    // A blank picture (zero pixels) of that size.
    PixelCopy(std::int32_t width, std::int32_t height) {
        void* pixels = nullptr;
        bitmap = UniqueBitmap(NewArgbBitmap(width, height, &pixels));
        dc = MemoryDc(CreateCompatibleDC(nullptr));
        if (!bitmap || !dc) return;
        selected.emplace(dc.get(), bitmap.get());
        bits = static_cast<std::uint32_t*>(pixels);
    }
};

void KeyedOver(HDC veiled, HDC own, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return;
    GdiFlush();
    std::int32_t topStride = 0, groundStride = 0;
    const std::uint32_t* top = SectionPixels(own, width, height, topStride);
    std::uint32_t* ground = SectionPixels(veiled, width, height, groundStride);
    if (top && ground) {
        LayKeyedPixels(top, topStride, ground, groundStride, width, height);
        return;
    }
    // Either picture is not a section whose bits can be reached: the work
    // goes on copies, and the result back onto the veil.
    PixelCopy topCopy(own, width, height), groundCopy(veiled, width, height);
    if (!topCopy.bits || !groundCopy.bits) {
        TransparentBlt(veiled, 0, 0, width, height, own, 0, 0, width, height, kKeyColour);
        return;
    }
    LayKeyedPixels(topCopy.bits, width, groundCopy.bits, width, width, height);
    BitBlt(veiled, 0, 0, width, height, groundCopy.dc.get(), 0, 0, SRCCOPY);
}

// WM_PAINT of a tree view: it paints on its key-coloured ground into a
// snapshot, which is then laid over the veil with the key colour left out.
void PaintTreeOverVeil(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    const SIZE size = ClientSize(tree);
    SnapshotDc own = TakeBackgroundSnapshot(tree, RECT{0, 0, size.cx, size.cy});
    if (!own) return;
    // The tree's own paint asks its program for custom drawing, which may
    // move or close windows: the place is found again after it.
    PassOn(tree, message, reinterpret_cast<WPARAM>(own.get()), lParam);
    if (SnapshotDc veiled = VeiledClientBackground(tree)) {
        KeyedOver(veiled.get(), own.get(), size.cx, size.cy);
        BitBlt(ChildrenExcludedDc(tree).get(), 0, 0, size.cx, size.cy, veiled.get(), 0, 0, SRCCOPY);
    }
    (void)wParam;
}

// A report-view list view with full-row selection fills a selected row's
// ground only behind each cell's text, leaving the veil in the gaps between
// them: the bar across the whole row is laid first, in the colour the list
// view gives its selection (the highlight while it has the focus, the face
// colour when it shows its selection always), so its cells join into one.
void LaySelectedRowBars(HWND view, HDC dc) {
    const LONG style = GetWindowLongW(view, GWL_STYLE);
    if ((style & LVS_TYPEMASK) != LVS_REPORT) return;
    const auto extended = static_cast<DWORD>(Ask(view, LVM_GETEXTENDEDLISTVIEWSTYLE));
    if (!(extended & LVS_EX_FULLROWSELECT)) return;
    const bool focused = GetFocus() == view;
    if (!focused && !(style & LVS_SHOWSELALWAYS)) return;
    const int top = static_cast<int>(Ask(view, LVM_GETTOPINDEX));
    const int last = top + static_cast<int>(Ask(view, LVM_GETCOUNTPERPAGE)) + 1;
    // The selected rows shown, found by the list itself rather than by
    // asking every row shown for its state.
    UniqueBrush bar;
    for (int i = static_cast<int>(Ask(view, LVM_GETNEXTITEM, static_cast<WPARAM>(top - 1), LVNI_SELECTED));
         i >= top && i < last;
         i = static_cast<int>(Ask(view, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) {
        RECT row{};
        row.left = LVIR_BOUNDS;
        if (!Ask(view, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row))) continue;
        if (!bar) bar.reset(CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE)));
        FillRect(dc, &row, bar.get());
    }
}

// WM_PAINT of a list view or list box: its items go onto the veil. A list
// view draws its rows without a ground of its own, straight onto it. A list
// box fills every row and the space below them with its background colour
// (however its parent answers its colour message), so it paints on the key
// colour into a picture of its own, laid over the veil with the key left out.
// True when it painted, and so validated the whole update region.
bool PaintItemsOverVeil(HWND list, ListKind kind, UINT message, LPARAM lParam) {
    SnapshotDc veiled = VeiledClientBackground(list);
    if (!veiled) return false;
    const SIZE size = ClientSize(list);
    // The list box's own picture is all key colour before it paints: a
    // blank picture, not a snapshot of the window picture painted over.
    std::optional<PixelCopy> own;
    if (kind == ListKind::ListBox || kind == ListKind::ComboList) {
        own.emplace(size.cx, size.cy);
        if (own->bits) SetBkColor(own->dc.get(), kKeyColour);
        else own.reset();
    }
    {
        const PaintDc screen(list);
        if (own) {
            RECT all{0, 0, size.cx, size.cy};
            ExtTextOutW(own->dc.get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
            PassOn(list, message, reinterpret_cast<WPARAM>(own->dc.get()), lParam);
            KeyedOver(veiled.get(), own->dc.get(), size.cx, size.cy);
            own.reset();
        } else {
            LaySelectedRowBars(list, veiled.get());
            PassOn(list, message, reinterpret_cast<WPARAM>(veiled.get()), lParam);
        }
        RECT bar{};
        HWND header = kind == ListKind::ListView ? SelfPaintingHeader(list, bar) : nullptr;
        if (header) ExcludeClipRect(screen.get(), bar.left, bar.top, bar.right, bar.bottom);
        BitBlt(screen.get(), 0, 0, size.cx, size.cy, veiled.get(), 0, 0, SRCCOPY);
        // The copy covered the other children where it reached them: they
        // repaint there.
        InvalidateChildrenWithin(list, screen.info().rcPaint, header);
    }
    return true;
}

// WM_PAINT of an IP-address field: it fills its ground with the window
// colour and draws its dots on it; painted into a picture of its own, that
// ground is left out over the veil. Its four edits paint themselves on the
// veil the field answers their colour messages with.
void PaintFieldOverVeil(HWND field, UINT message, LPARAM lParam) {
    const ControlPlace place = PlaceOfControl(field);
    SnapshotDc veiled = VeiledClientBackground(place, field);
    if (!veiled) return;
    const SIZE size = ClientSize(field);
    SnapshotDc own = TakeBackgroundSnapshot(place, RECT{0, 0, size.cx, size.cy});
    if (!own) return;
    PassOn(field, message, reinterpret_cast<WPARAM>(own.get()), lParam);
    TransparentBlt(veiled.get(), 0, 0, size.cx, size.cy, own.get(), 0, 0, size.cx, size.cy,
                   GetSysColor(COLOR_WINDOW));
    const PaintDc screen(field);
    BitBlt(screen.get(), 0, 0, size.cx, size.cy, veiled.get(), 0, 0, SRCCOPY);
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
    if (static_cast<ListKind>(record.kind) == ListKind::ComboList || !HasFrame(control)) return;  // no ring of the skin's
    PaintFrameRing(control, box, RingMayHoldKeyColour(),
                   [&](Graphics& g) { DrawStateFrame(g, w, h, isFocused != 0, isHot != 0, kNeutralLine); });
}

void SkinListControls(std::int32_t windowPosition, HWND parent) {
    const auto accept = [](HWND) { return true; };
    const auto fill = [](ListRecord& record, HWND child) { record.kind = static_cast<std::int32_t>(KindOf(child)); };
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
    const ListKind kind = static_cast<ListKind>(record->kind);

    switch (message) {
    case WM_MOVE:
        if (ControlsTranslucent) InvalidateRect(control, nullptr, TRUE);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        record->hasFocus = message == WM_SETFOCUS ? 1 : 0;
        PaintListFrame(*record, std::nullopt, std::nullopt);
        break;
    case WM_COMMAND:
        // An IP-address field never has the focus itself: one of its four
        // edits does, and tells the field.
        if (lParam && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS) &&
            GetParent(reinterpret_cast<HWND>(lParam)) == control) {
            record->hasFocus = HIWORD(wParam) == EN_SETFOCUS ? 1 : 0;
            PaintListFrame(*record, std::nullopt, std::nullopt);
        }
        // Its edits draw their text over the veil: changed text repaints
        // the ground under it first.
        if (kind == ListKind::IpField && ControlsTranslucent && lParam && HIWORD(wParam) == EN_CHANGE)
            InvalidateRect(reinterpret_cast<HWND>(lParam), nullptr, TRUE);
        break;
    case WM_CTLCOLOREDIT:
        if (kind == ListKind::IpField && ControlsTranslucent)
            return PatternBrushAnswer(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_PAINT:
        // The frame lies outside the client area, so it is painted on
        // WM_NCPAINT (and on focus and hover), not again on every paint of
        // the rows.
        if (!ControlsTranslucent || wParam) break;  // a paint into a given DC is the caller's
        if (PaintsOverVeil(control, kind) && HoldPaint(control)) return 0;
        if (kind == ListKind::TreeView) {
            PaintTreeOverVeil(control, message, wParam, lParam);
        } else if (PaintsOverVeil(control, kind)) {
            // Its BeginPaint validated everything: no second round of
            // BeginPaint and EndPaint in the default handling.
            if (PaintItemsOverVeil(control, kind, message, lParam)) return 0;
        } else if (kind == ListKind::IpField) {
            PaintFieldOverVeil(control, message, lParam);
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
    case WM_MOUSEMOVE:
        if (TrackHoverMove(*window, control, kFamilyListControls)) {
            record->hot = 1;
            PaintListFrame(*record, 1, std::nullopt);
        }
        break;
    case WM_MOUSELEAVE:
        TrackHoverLeave(*window);
        record->hot = 0;
        PaintListFrame(*record, 0, std::nullopt);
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
    // window picture of their old place: what they moved over is painted
    // again. Rows that stayed where they were the control repaints itself,
    // as far as it changed them. Any message can scroll; the messages that
    // can move rows otherwise have the whole layout compared.
    const bool mayMove = MayMoveRows(message);
    const RowLayout before = ReadRowLayout(control, mayMove ? kind : ListKind::Other);
    HeldPaint held;
    if (HoldsPaints(message)) {
        held.control = control;
        held.outer = std::exchange(heldPaint, &held);
    }
    const LRESULT result = PassOn(control, message, wParam, lParam);
    if (held.control) heldPaint = held.outer;
    if (!IsWindow(control)) return result;
    const RowLayout after = ReadRowLayout(control, mayMove ? kind : ListKind::Other);
    if (!(after == before))
        InvalidateMovedRows(control, kind, before, after);
    else if (message == WM_NOTIFY && kind == ListKind::ListView)
        InvalidateShiftedColumns(control, lParam);
    if (held.region) InvalidateRgn(control, held.region.get(), TRUE);
    return result;
}
