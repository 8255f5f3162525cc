// The window procedure of every skinned top-level window: keeps the window
// record in step with what the system does to the window, decides between
// recomposing and copying the picture, runs the caption buttons' hover fade
// and actions, and answers the control-colour messages so standard controls
// look translucent.
#include <windows.h>

#include <commctrl.h>
#include <shlwapi.h>

#include "skin/controls/buttons.h"
#include "skin/controls/framework.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colour_replies.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/memory_trim.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_props.h"
#include "skin/window/dpi_change.h"
#include "skin/window/frame.h"

namespace {

constexpr UINT kFadeInterval = 20;  // ms per fade step
constexpr std::int32_t kFadeSteps = 8;
constexpr std::int32_t kFadeAlphaStep = 30;

std::int32_t XOf(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(lParam)); }
std::int32_t YOf(LPARAM lParam) { return static_cast<std::int16_t>(HIWORD(lParam)); }

UINT_PTR FadeTimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

bool InCaptionButtonStrip(const SkinnedWindow& w, LPARAM lParam) {
    const std::int32_t x = XOf(lParam), y = YOf(lParam);
    return x >= w.buttonStripLeft - 2 && x <= w.buttonStripLeft + w.buttonStripWidth && y >= 0 &&
           y <= w.buttonStripHeight;
}

// Screen size less the taskbar's height (whatever edge it is docked at).
SIZE WorkAreaSize() {
    SIZE size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr)) {
        RECT r{};
        GetWindowRect(taskbar, &r);
        size.cy -= r.bottom - r.top;
    }
    return size;
}

void OnMouseMove(SkinEngine& skin, std::int32_t windowPosition, LPARAM lParam) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    HWND window = w->hwnd;
    RECT client{};
    GetClientRect(window, &client);
    if (!w->mouseInside) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, window, 1};
        TrackMouseEvent(&track);
    }
    if (!w->hasCaption) return;
    if (InCaptionButtonStrip(*w, lParam)) {
        if (!w->fadeTimerRunning) {
            SetTimer(window, FadeTimerId(window), kFadeInterval, nullptr);
            w->fadeTimerRunning = 1;
        }
    } else {
        w->fadeTimerRunning = 0;  // the next tick stops the timer
    }
    skin.pointerCaptionButton = skin.HitTestCaptionButton(windowPosition, XOf(lParam), YOf(lParam));
    if (w->hotCaptionButton >= 1 && w->hotCaptionButton != skin.pointerCaptionButton) {
        if (w->fadeOut.step < kFadeSteps) skin.PaintCaptionButton(windowPosition, w->fadeOut.button, nullptr, false, 0, 0);
        w->fadeOut = FadeState{w->hotCaptionButton, 0};
    }
    if (skin.pointerCaptionButton >= 1 && w->hotCaptionButton != skin.pointerCaptionButton)
        w->fadeIn = FadeState{skin.pointerCaptionButton, 0};
    w->hotCaptionButton = skin.pointerCaptionButton;
    if (!w->maximized) skin.CaptionMouseMove(windowPosition, lParam, client);
}

void FadeTick(SkinEngine& skin, std::int32_t windowPosition) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    if (w->fadeIn.button >= 1 && w->fadeIn.step <= kFadeSteps - 1) {
        ++w->fadeIn.step;
        skin.PaintCaptionButton(windowPosition, w->fadeIn.button, nullptr, false, 0, w->fadeIn.step * kFadeAlphaStep);
    }
    if (w->fadeOut.button >= 1 && w->fadeOut.step <= kFadeSteps - 1) {
        ++w->fadeOut.step;
        skin.PaintCaptionButton(windowPosition, w->fadeOut.button, nullptr, false, 0,
                           kFadeSteps * kFadeAlphaStep - w->fadeOut.step * kFadeAlphaStep);
    }
    if (w->mouseInside && w->fadeTimerRunning) return;
    if (w->fadeOut.step > kFadeSteps - 1 || w->fadeOut.button == 0) {
        w->fadeTimerRunning = 0;
        KillTimer(w->hwnd, FadeTimerId(w->hwnd));
        w->hotCaptionButton = 0;
        w->fadeIn = FadeState{};
        w->fadeOut = FadeState{};
    }
}

}  // namespace

LRESULT SkinEngine::SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = ReadWindowPropAs<WNDPROC>(window, kPropPreviousProc);
    auto passOn = [&]() { return CallPreviousProc(previous, window, message, wParam, lParam); };
    auto windowPosition = static_cast<std::int32_t>(GetIntProp(window, kPropListPosition));
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || w->hwnd != window) return passOn();
    if (std::optional<LRESULT> frame = AnswerFrameMessage(window, message, wParam, lParam)) return *frame;

    switch (message) {
    case WM_QUIT:
        ShutdownGdiplusOnce();
        break;
    case WM_NCDESTROY:
        RemoveSkinnedWindow(window);
        KillTimer(window, FadeTimerId(window));
        break;
    case WM_SHOWWINDOW:
        if (wParam == 1) {
            if (w->minimized) {
                w->minimized = 0;
            } else {
                PaintDc paint(window);
                PaintWindow(windowPosition, paint.get());
            }
        }
        break;
    case WM_NCACTIVATE:
        // The system's caption is not drawn (-1), whoever handles this.
        lParam = -1;
        break;
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_PAINT: {
        {
            PaintDc paint(window);
            if (!w->minimized) {
                if (w->backgroundDirty) {
                    PaintWindow(windowPosition, paint.get());
                    // Composition can re-enter this procedure (SetWindowRgn sends
                    // messages), so the record is looked up again.
                    if (SkinnedWindow* again = SkinnedWindowAt(windowPosition)) again->backgroundDirty = 0;
                } else {
                    PaintWindowFromBuffer(windowPosition, paint.get());
                }
            }
        }  // EndPaint before the default handling
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    case WM_LBUTTONDBLCLK:
        if (YOf(lParam) <= w->captionHeight && w->resizable) {
            if (std::int32_t k = FindMaximizeButton(windowPosition)) ClickCaptionButton(windowPosition, k);
        }
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(*this, windowPosition, lParam);
        break;
    case WM_MOUSEHOVER:
        w->mouseInside = 1;
        break;
    case WM_MOUSELEAVE:
        w->mouseInside = 0;
        if (w->hotCaptionButton >= 1 && w->hasCaption) {
            if (w->fadeOut.step <= 7 && w->fadeIn.step <= 7) {
                PaintCaptionButton(windowPosition, w->fadeOut.button, nullptr, false, 0, std::nullopt);
                w->fadeIn = FadeState{};
            }
            w->fadeOut = FadeState{w->hotCaptionButton, 0};
            w->hotCaptionButton = 0;
        }
        break;
    case WM_TIMER:
        if (wParam == FadeTimerId(window)) FadeTick(*this, windowPosition);
        break;
    case WM_GETMINMAXINFO:
        if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
            const SIZE largest = w->maximized ? WorkAreaSize() : SIZE{w->maxTrackWidth, w->maxTrackHeight};
            info->ptMinTrackSize = POINT{w->minTrackWidth, w->minTrackHeight};
            info->ptMaxTrackSize = POINT{largest.cx, largest.cy};
            MaximisedPlacement(window, *info);
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        if (FollowShowState(*w)) w->backgroundDirty = 1;
        // A window the program sized to the screen itself is treated as
        // maximised. A window the system maximised is already in the work
        // area (WM_GETMINMAXINFO); moving it again there would reach a window
        // manager as a second, competing request while it maximises the
        // window, and it would keep that size as the one to restore.
        if (w->showMaximizeButton == 1 && !IsZoomed(window)) {
            RECT client{};
            GetClientRect(window, &client);
            if (client.right == GetSystemMetrics(SM_CXSCREEN) && client.bottom == GetSystemMetrics(SM_CYSCREEN)) {
                const SIZE area = WorkAreaSize();
                SetWindowPos(window, nullptr, 0, 0, area.cx, area.cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
                // Set after the move, whose own position change follows the
                // real show state (not zoomed).
                if (SkinnedWindow* again = SkinnedWindowAt(windowPosition)) again->maximized = 1;
            }
        }
        LayoutCaption(windowPosition);
        // SetWindowPos above sends messages that can reach other windows'
        // procedures and renumber the registry: look the record up again.
        if (SkinnedWindow* again = SkinnedWindowAt(windowPosition); again && again->statusBarHeight > 0) LayoutStatusBar(windowPosition);
        break;
    }
    case WM_DPICHANGED: {
        // Everything kept is rescaled first, so the move's own WM_SIZE and
        // position change lay the caption and status bar out at the new
        // scale; the program's procedure then re-lays its children.
        RescaleSkinnedWindow(*w, HIWORD(wParam));
        if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // The move ran our own handlers, which may renumber the registry.
        windowPosition = static_cast<std::int32_t>(GetIntProp(window, kPropListPosition));
        if (SkinnedWindow* again = SkinnedWindowAt(windowPosition); again && again->hwnd == window) {
            LayoutCaption(windowPosition);
            LayoutStatusBar(windowPosition);
            again->backgroundDirty = 1;
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        passOn();
        return 0;
    }
    case WM_SIZE:
        FollowShowState(*w);
        w->hotCaptionButton = 0;
        // The process's first WM_SIZE normally follows the picture composed
        // on show, at the same size. A window skinned after it was sized
        // first sees a size change here (a maximise), which needs a picture.
        if (FirstSizePending && (w->regionWidth == 0 || (LOWORD(lParam) == w->regionWidth &&
                                                          HIWORD(lParam) == w->regionHeight))) {
            w->backgroundDirty = 0;
            FirstSizePending = 0;
        } else {
            FirstSizePending = 0;
            w->backgroundDirty = 1;
            // A window that shrinks (a restore from maximised) exposes
            // nothing, so the system asks for no paint; the old, larger
            // picture would stay on show.
            if (wParam != SIZE_MINIMIZED) InvalidateRect(window, nullptr, FALSE);
        }
        ResizeChildren(windowPosition);
        break;
    case WM_ENTERSIZEMOVE:
        w->liveResize = 1;
        break;
    case WM_EXITSIZEMOVE:
        w->liveResize = 0;
        if (w->draftPicture) {
            // The drag composed drafts: compose the picture at full quality
            // and let every control paint over it again.
            w->backgroundDirty = 1;
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        break;
    case WM_LBUTTONDOWN: {
        RECT client{};
        GetClientRect(window, &client);
        w->fadeIn.button = 0;
        if (w->hasCaption) {
            if (!w->maximized && !w->minimized) {
                CaptionMouseDown(windowPosition, lParam, client);
                // A drag or resize runs a modal loop; other windows may have
                // been removed meanwhile, so look the record up again.
                windowPosition = static_cast<std::int32_t>(GetIntProp(window, kPropListPosition));
                w = SkinnedWindowAt(windowPosition);
                if (!w || w->hwnd != window) return passOn();
            }
            pointerCaptionButton = HitTestCaptionButton(windowPosition, XOf(lParam), YOf(lParam));
            if (pointerCaptionButton > 0) PaintCaptionButton(windowPosition, pointerCaptionButton, nullptr, false, 1, std::nullopt);
        }
        break;
    }
    case WM_LBUTTONUP:
        if (pointerCaptionButton > 0 && pointerCaptionButton <= w->CaptionButtons.Count() && w->hasCaption)
            ClickCaptionButton(windowPosition, pointerCaptionButton);
        break;
    case WM_SYSCOMMAND:
        if (wParam == SC_MAXIMIZE) {
            w->maximized = 1;
            w->backgroundDirty = 1;
        } else if (wParam == SC_RESTORE) {
            w->backgroundDirty = 1;
            w->minimized = 0;
        } else if (wParam == SC_MINIMIZE) {
            w->backgroundDirty = 1;
            w->minimized = 1;
            RememberFocus(*w);
        }
        if ((wParam & 0xFFF0) == SC_MAXIMIZE || (wParam & 0xFFF0) == SC_RESTORE) {
            // The program or the system may refuse or change the command:
            // afterwards the record follows what the window really is.
            const LRESULT result = passOn();
            if (SkinnedWindow* again = SkinnedWindowAt(windowPosition); again && again->hwnd == window)
                if (FollowShowState(*again)) {
                    again->backgroundDirty = 1;
                    InvalidateRect(window, nullptr, FALSE);
                }
            return result;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            RememberFocus(*w);
        } else {
            const LRESULT result = passOn();
            if (SkinnedWindow* again = SkinnedWindowAt(windowPosition); again && again->hwnd == window && !HIWORD(wParam))
                RestoreFocus(*again);
            return result;
        }
        break;
    case WM_SETFOCUS: {
        // The window itself takes the focus when it is restored or clicked
        // on an empty spot; its control gets it back, as in a dialog.
        const LRESULT result = passOn();
        if (SkinnedWindow* again = SkinnedWindowAt(windowPosition); again && again->hwnd == window && GetFocus() == window)
            RestoreFocus(*again);
        return result;
    }
    case WM_QUERYOPEN:
        w->minimized = 0;
        break;
    case WM_SETTEXT:
        if (w->showTitle && w->hasCaption) {
            const char* text = reinterpret_cast<const char*>(lParam);
            RedrawCaptionText(windowPosition, nullptr, false, std::string(text ? text : ""));
        }
        break;
    case WM_DRAWITEM: {
        DRAWITEMSTRUCT item{};
        if (SafeCopy(lParam, item)) DrawItemDispatch(windowPosition, item);
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (std::optional<LRESULT> brush = AnswerControlColour(message, wParam, lParam)) return *brush;
        break;
    case WM_ACTIVATEAPP:
        // Another application is being activated: a good moment to give the
        // working set back.
        if (wParam == 0) TrimWorkingSet();
        break;
    case WM_COMMAND:
        if (ControlsTranslucent && SkinControls) InvalidateOnCommand(wParam, lParam);
        break;
    case WM_NOTIFY:
        InvalidateOnNotify(lParam);
        break;
    default:
        break;
    }
    return passOn();
}

void SkinEngine::ClickCaptionButton(std::int32_t windowPosition, std::int32_t button) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w || !w->CaptionButtons.Contains(button)) return;
    HWND window = w->hwnd;
    switch (w->CaptionButtons[button].kind) {
    case kCloseButton:
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case kMaximizeButton:
        w->backgroundDirty = 1;
        w->minimized = 0;
        // The real show state decides: the record may not have seen a
        // change made by the window manager or the program.
        if (w->maximized || IsZoomed(window)) {
            w->maximized = 0;
            SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        } else {
            w->maximized = 1;
            SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        }
        break;
    case kMinimizeButton:
        w->minimized = 1;
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case kMenuButton:
        if (w->menuHandler) w->menuHandler();
        break;
    case kHelpButton:
        if (w->helpHandler) w->helpHandler();
        break;
    case kCustomButton:
        if (Handler h = w->CaptionButtons[button].handler) h();
        break;
    default:
        break;
    }
}
