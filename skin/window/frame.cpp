// The frame of a skinned window: the skin's bands around a framed window's
// client area, a popup's whole-window client area, the work area when
// maximised, the real show state, and the focus across activation.
#include "skin/window/frame.h"

#include <algorithm>

#include "skin/core/dpi.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/window_boundary.h"
#include "skin/core/window_helpers.h"

namespace {

// The client area's origin in window coordinates; nonzero, or a client area
// smaller than the window, means the system frame takes part of the window.
struct FrameExtent {
    POINT origin{};
    bool any = false;
};

FrameExtent MeasureFrame(HWND window) {
    RECT bounds{}, client{};
    GetWindowRect(window, &bounds);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    FrameExtent extent;
    extent.origin = POINT{origin.x - bounds.left, origin.y - bounds.top};
    extent.any = extent.origin.x != 0 || extent.origin.y != 0 || client.right != bounds.right - bounds.left ||
                 client.bottom != bounds.bottom - bounds.top;
    return extent;
}

bool CanTakeFocus(HWND top, HWND control) {
    return control && IsWindow(control) && IsChild(top, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

// Without this a desktop compositor draws its own frame over a window's
// non-client area and the skin's bands never show; a window region turns it
// off as well, but only once the region is set. dwmapi is a System32
// library, loaded from there only.
void LeaveNonClientToSkin(HWND window) {
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const SetAttribute set = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    constexpr DWORD kNonClientRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
    constexpr DWORD kDisabled = 1;                  // DWMNCRP_DISABLED
    if (set) set(window, kNonClientRenderingPolicy, &kDisabled, sizeof kDisabled);
}

bool IsSizingHit(LRESULT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

LRESULT HitCodeOf(const CaptionButton& b) {
    switch (b.kind) {
    case kCloseButton: return HTCLOSE;
    case kMaximizeButton: return HTMAXBUTTON;
    case kMinimizeButton: return HTMINBUTTON;
    case kHelpButton: return HTHELP;
    default: return HTOBJECT;  // the skin's own buttons: nothing the system acts on
    }
}

// The system's answer for a point of a framed window, corrected where the
// skin's bands differ from the system's frame: the caption band holds the
// skin's buttons and otherwise drags (its sizing edges stay); what the
// system knows nothing of (a status bar, a taller caption) is border.
LRESULT FrameHitTest(SkinEngine& skin, std::int32_t windowPosition, const SkinnedWindow& w, std::int32_t x,
                     std::int32_t y, LRESULT system) {
    switch (system) {
    case HTCLIENT:
    case HTMENU:
    case HTHSCROLL:
    case HTVSCROLL:
    case HTGROWBOX:
        return system;
    default:
        break;
    }
    // A program that turned resizing off keeps a border that does not size.
    if (IsSizingHit(system) && !w.resizable) system = HTBORDER;
    const RECT all = PictureRectOf(w);
    if (x < 0 || y < 0 || x >= all.right || y >= all.bottom) return system;
    if (y < w.frameBands.top && w.hasCaption) {
        if (std::int32_t b = skin.HitTestCaptionButton(windowPosition, x, y)) return HitCodeOf(w.CaptionButtons[b]);
        if (IsSizingHit(system)) return system;
        return HTCAPTION;
    }
    if (system == HTNOWHERE || system == HTCAPTION || system == HTSYSMENU || system == HTMINBUTTON ||
        system == HTMAXBUTTON || system == HTCLOSE || system == HTHELP)
        return HTBORDER;
    return system;
}

}  // namespace

bool HasSystemFrame(HWND window) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0;
}

RECT SystemFrameBands(HWND window) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ~(WS_VSCROLL | WS_HSCROLL);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & ~WS_EX_CLIENTEDGE;
    RECT r{0, 0, 0, 0};
    // The system lays a window's frame out this way itself (the client edge
    // comes inside it, with menu bar and scroll bars).
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return RECT{-r.left, -r.top, r.right, r.bottom};
}

void UpdateFrameBands(SkinnedWindow& w, std::int32_t border) {
    if (!w.framed) return;
    const RECT system = SystemFrameBands(w.hwnd);
    RECT bands = system;
    // The system places a menu bar right under its own caption: a taller
    // caption would lie over it.
    if (w.hasCaption && !GetMenu(w.hwnd)) bands.top = std::max<LONG>(bands.top, w.askedCaptionHeight);
    if (w.statusBarHeight > 0) bands.bottom = std::max<LONG>(bands.bottom, w.statusBarHeight + border + 1);
    w.frameBands = bands;
    if (w.hasCaption) w.captionHeight = bands.top;
}

void AdoptFrame(SkinnedWindow& w) {
    HWND window = w.hwnd;
    w.zoomedSeen = IsZoomed(window) ? 1 : 0;
    const UINT redraw = RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN;
    const UINT frameChanged =
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (w.framed) {
        LeaveNonClientToSkin(window);
        // The frame change sends WM_NCCALCSIZE, which now adds the skin's
        // bands where they are larger than the system's.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, frameChanged);
        RedrawWindow(window, nullptr, nullptr, redraw);
        return;
    }
    const FrameExtent frame = MeasureFrame(window);
    if (!frame.any) {  // a frameless popup: no frame to take over
        if (IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, redraw);
        return;
    }
    // The frame change sends WM_NCCALCSIZE, which the skinned procedure now
    // answers with the whole window.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, frameChanged);
    if (frame.origin.x != 0 || frame.origin.y != 0) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(child, &r);
            MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
            SetWindowPos(child, nullptr, r.left + frame.origin.x, r.top + frame.origin.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
    RedrawWindow(window, nullptr, nullptr, redraw);
}

std::optional<LRESULT> AnswerFrameMessage(SkinEngine& skin, std::int32_t windowPosition, WNDPROC previous,
                                          HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return std::nullopt;
    if (!w->framed) {
        switch (message) {
        case WM_NCCALCSIZE:
            // Leaving the proposed rectangle as it is makes the client area
            // the whole window, maximised or not: the maximised rectangle is
            // the work area itself (MaximisedPlacement), so nothing hangs
            // over the edge.
            return 0;
        case WM_NCPAINT:
            return 0;
        default:
            return std::nullopt;
        }
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = CallPreviousProc(previous, window, message, wParam, lParam);
        // The program's answer can reach the skin again: look the record up.
        w = SkinnedWindowAt(windowPosition);
        if (!w || w->hwnd != window || !lParam || IsIconic(window)) return result;
        UpdateFrameBands(*w, Scale(skin.resizeBorder, w->dpi));
        const RECT system = SystemFrameBands(window);
        auto* client = reinterpret_cast<RECT*>(lParam);  // NCCALCSIZE_PARAMS starts with it as well
        client->top += std::max<LONG>(0, w->frameBands.top - system.top);
        client->bottom -= std::max<LONG>(0, w->frameBands.bottom - system.bottom);
        if (client->bottom < client->top) client->bottom = client->top;
        return result;
    }
    case WM_NCHITTEST: {
        const LRESULT system = CallPreviousProc(previous, window, message, wParam, lParam);
        w = SkinnedWindowAt(windowPosition);
        if (!w || w->hwnd != window) return system;
        RECT bounds{};
        GetWindowRect(window, &bounds);
        const std::int32_t x = static_cast<std::int16_t>(LOWORD(lParam)) - bounds.left;
        const std::int32_t y = static_cast<std::int16_t>(HIWORD(lParam)) - bounds.top;
        return FrameHitTest(skin, windowPosition, *w, x, y, system);
    }
    default:
        return std::nullopt;
    }
}

LRESULT PaintFrameBands(const SkinnedWindow& w, WNDPROC previous, WPARAM updateRegion, LPARAM lParam) {
    HWND window = w.hwnd;
    ShowFrameBands(w);
    // What lies inside the bands and outside the client area is the
    // system's (menu bar, scroll bars, client edge): the program's
    // non-client handling paints it, clipped to it, in screen coordinates
    // as the message gives its region.
    RECT bounds{}, client{};
    GetWindowRect(window, &bounds);
    RECT inner = InnerFrameRect(w);
    OffsetRect(&inner, bounds.left, bounds.top);
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    UniqueRegion region(CreateRectRgnIndirect(&inner));
    UniqueRegion clientRegion(CreateRectRgnIndirect(&client));
    if (!region || !clientRegion) return CallPreviousProc(previous, window, WM_NCPAINT, updateRegion, lParam);
    CombineRgn(region.get(), region.get(), clientRegion.get(), RGN_DIFF);
    if (updateRegion > 1) CombineRgn(region.get(), region.get(), reinterpret_cast<HRGN>(updateRegion), RGN_AND);
    return CallPreviousProc(previous, window, WM_NCPAINT, reinterpret_cast<WPARAM>(region.get()), lParam);
}

POINT ClientOriginInPicture(const SkinnedWindow& w) {
    if (!w.framed) return POINT{0, 0};
    RECT bounds{};
    GetWindowRect(w.hwnd, &bounds);
    POINT origin{0, 0};
    ClientToScreen(w.hwnd, &origin);
    return POINT{origin.x - bounds.left, origin.y - bounds.top};
}

void MaximisedPlacement(HWND window, MINMAXINFO& info) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    info.ptMaxPosition = POINT{work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    info.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
}

bool FollowShowState(SkinnedWindow& w) {
    w.minimized = IsIconic(w.hwnd) ? 1 : 0;
    const std::int32_t zoomed = IsZoomed(w.hwnd) ? 1 : 0;
    if (zoomed == w.zoomedSeen) return false;
    w.zoomedSeen = zoomed;
    const bool changed = w.maximized != zoomed;
    w.maximized = zoomed;
    return changed;
}

void RememberFocus(SkinnedWindow& w) {
    HWND focus = GetFocus();
    if (focus && IsChild(w.hwnd, focus)) w.focusedChild = focus;
}

void RestoreFocus(const SkinnedWindow& w) {
    if (IsIconic(w.hwnd) || !CanTakeFocus(w.hwnd, w.focusedChild)) return;
    if (GetFocus() != w.focusedChild) SetFocus(w.focusedChild);
}
