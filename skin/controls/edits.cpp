// Edit boxes keep their own text drawing and editing. The skin paints their
// frame ring (what lies outside the client area and the scroll bars) and,
// with translucent controls, their client ground as a veil over the window
// picture. Text is drawn transparently over that ground, so whatever moves
// or removes text must have the edit repaint its ground first: that is what
// the invalidations below are for.
#include <cmath>
#include <utility>

#include "skin/controls/edits_and_combo_boxes.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/window_props.h"

namespace {

constexpr std::uint32_t kNeutralLine = 0x50000000;

bool HasScrollBars(HWND edit) { return (GetWindowLongW(edit, GWL_STYLE) & kEditScrollBits) != 0; }

void InvalidateIfTranslucent(HWND edit) {
    if (ControlsTranslucent) InvalidateRect(edit, nullptr, TRUE);
}

EditRecord* EditRecordOf(HWND edit, SkinnedWindow** window = nullptr) {
    return FindControlRecord(edit, &SkinnedWindow::Edits, window);
}

RECT ScrollBarRect(HWND edit, LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(edit, object, &info)) return RECT{};
    return info.rcScrollBar;
}

std::int32_t FloorHalf(std::int32_t v) { return static_cast<std::int32_t>(std::floor(v / 2.0)); }

void TrackEditHover(SkinnedWindow& window, const EditRecord& record) {
    HWND edit = record.hwnd;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, edit, 0};
    TrackMouseEvent(&track);
    window.pointerIndex = static_cast<std::int32_t>(GetIntProp(edit, kPropListPosition));
    // Edits of different parents (the window, a container, a combo box) share
    // positions in one list, so the parent tells them apart as well.
    HWND parent = GetParent(edit);
    if (window.hotIndex != window.pointerIndex || window.hotFamily != kFamilyEdits || window.hotParent != parent)
        PaintEditFrame(record, std::nullopt, 1);
    window.hotIndex = window.pointerIndex;
    window.hotFamily = kFamilyEdits;
    window.hotParent = parent;
}

LRESULT NonClientPaint(const EditRecord& record, LPARAM lParam) {
    HWND edit = record.hwnd;
    PaintEditFrame(record, std::nullopt, std::nullopt);
    if (!HasScrollBars(edit))
        // A region handle that names nothing: the system draws none of the
        // frame the skin has just painted.
        return DefaultWindowProc(edit, WM_NCPAINT, static_cast<WPARAM>(0xFFFFFFFF), lParam);
    const UniqueRegion bars = ScrollBarsRegion(edit);
    return DefaultWindowProc(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(bars.get()), lParam);
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    EditRecord* record = EditRecordOf(edit, &window);
    if (!record) return PassOn(edit, message, wParam, lParam);

    switch (message) {
    case WM_MOVE:
        InvalidateIfTranslucent(edit);
        break;
    case WM_SIZE:
        if (HasScrollBars(edit)) {
            // The system draws the bars at their new place at once, but
            // where they stood before (now the edit's ground, or the parent's
            // beside a narrower edit) waits for later paints; during a live
            // resize those come after the next step, and a second bar shows.
            // Both are painted now, once the edit has laid itself out anew.
            const LRESULT result = PassOn(edit, message, wParam, lParam);
            if (HWND parent = GetParent(edit)) RedrawWindow(parent, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
            RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
            return result;
        }
        break;
    case WM_SETFOCUS: {
        record->hasFocus = 1;
        const LRESULT result = PassOn(edit, message, wParam, lParam);
        // The frame is the focus cue; show it at once, also when focus
        // arrives by keyboard and nothing else repaints the edit. The edit
        // told its parent (EN_SETFOCUS), and the program's answer can
        // destroy windows and renumber the registry: the record is found
        // anew.
        if (const EditRecord* again = EditRecordOf(edit)) PaintEditFrame(*again, std::nullopt, std::nullopt);
        return result;
    }
    case WM_KILLFOCUS:
        record->hasFocus = 0;
        if (ClassNameOf(GetParent(edit)) == "ComboBox")
            PaintEditFrame(*record, std::nullopt, 0);
        else
            // The ring, outside the client area, shows the focus too.
            RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        break;
    case WM_PAINT:
        // The edit paints its text itself; the ring is painted with the
        // frame (WM_NCPAINT) and whenever focus or hover change it, so a
        // paint of the client area leaves it alone.
        break;
    case WM_ERASEBKGND:
        if (!ControlsTranslucent) break;
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        PaintEditBackground(edit, reinterpret_cast<HDC>(wParam), true);
        return 1;
    case WM_NCPAINT:
        return NonClientPaint(*record, lParam);
    case WM_KEYDOWN:
        if (!HasScrollBars(edit)) InvalidateIfTranslucent(edit);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        InvalidateIfTranslucent(edit);
        break;
    case WM_MOUSEMOVE:
        TrackEditHover(*window, *record);
        if (record->mouseDown == 1 && !HasScrollBars(edit)) InvalidateRect(edit, nullptr, TRUE);
        break;
    case WM_LBUTTONDOWN:
        record->mouseDown = 1;
        if (!HasScrollBars(edit)) InvalidateIfTranslucent(edit);
        break;
    case WM_LBUTTONUP:
        record->mouseDown = 0;
        break;
    case WM_MOUSELEAVE:
        window->hotIndex = 0;
        PaintEditFrame(*record, record->hasFocus != 0 ? 1 : 0, std::nullopt);
        break;
    default:
        break;
    }
    return PassOn(edit, message, wParam, lParam);
}

void PaintEditFrame(const EditRecord& record, std::optional<std::int32_t> focus, std::optional<std::int32_t> hot) {
    HWND edit = record.hwnd;
    if (!edit) return;
    const bool focused = focus.value_or(record.hasFocus) != 0;
    const bool isHot = hot.value_or(record.hotFlag) != 0;
    RECT client{}, outer{};
    GetClientRect(edit, &client);
    GetWindowRect(edit, &outer);
    const std::int32_t width = outer.right - outer.left, height = outer.bottom - outer.top;
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    const RECT hbar = ScrollBarRect(edit, OBJID_HSCROLL);
    const RECT vbar = ScrollBarRect(edit, OBJID_VSCROLL);
    const std::int32_t cw = client.right + ((style & WS_VSCROLL) ? vbar.right - vbar.left : 0);
    const std::int32_t ch = client.bottom + ((style & WS_HSCROLL) ? hbar.bottom - hbar.top : 0);
    const std::int32_t left = FloorHalf(width - cw), top = FloorHalf(height - ch);

    // Only the ring between the window edge and the inner box is the skin's.
    PictureKey key = SettingsPictureKey(edit);
    key.Add(focused ? 1 : 0).Add(isHot ? 1 : 0).Add(width).Add(height);
    PaintFrameRing(edit, RECT{left, top, left + cw, top + ch}, false,
                   [&](Graphics& g) { DrawEditBorder(edit, focused, isHot, g); }, &key);
}

void DrawEditBorder(HWND edit, bool focus, bool hot, Graphics& graphics) {
    RECT outer{};
    GetWindowRect(edit, &outer);
    const std::int32_t width = outer.right - outer.left, height = outer.bottom - outer.top;
    DrawStateFrame(graphics, width, height, focus, hot, kNeutralLine);
}

void PaintEditBackground(HWND edit, HDC dc, bool intoGivenDc) {
    const RECT area = ClientRectInWindow(edit);
    const SnapshotDc veiled = VeiledClientBackground(edit);
    if (!veiled) return;
    const std::int32_t w = area.right - area.left, h = area.bottom - area.top;
    if (intoGivenDc)
        BitBlt(dc, 0, 0, w, h, veiled.get(), 0, 0, SRCCOPY);
    else
        BitBlt(WindowDc(edit, WindowDc::Whole).get(), area.left, area.top, w, h, veiled.get(), 0, 0, SRCCOPY);
}

UniqueRegion ScrollBarsRegion(HWND edit) {
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    UniqueRegion horizontal, vertical;
    if (style & WS_HSCROLL) {
        const RECT r = ScrollBarRect(edit, OBJID_HSCROLL);
        horizontal = UniqueRegion(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    }
    if (style & WS_VSCROLL) {
        RECT r = ScrollBarRect(edit, OBJID_VSCROLL);
        // With both bars the square between them is the system's too.
        if (style & WS_HSCROLL) r.bottom += r.right - r.left;
        vertical = UniqueRegion(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    }
    if (horizontal && vertical) {
        UniqueRegion both(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(both.get(), horizontal.get(), vertical.get(), RGN_OR);
        return both;
    }
    return horizontal ? std::move(horizontal) : std::move(vertical);
}
