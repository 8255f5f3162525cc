#pragma once
// The system frame of a skinned top-level window. The skin draws the whole
// window rectangle, so the window answers the non-client messages itself:
// the client area is the whole window and nothing of the system caption or
// border is drawn. What the frame gives a person stays: maximising to the
// work area, the window menu, the taskbar title, minimise and restore. The
// skin's maximised state follows the window's real one, and the focus goes
// back to the control that had it when the window was deactivated.
#include <windows.h>

#include <optional>

#include "skin/core/records.h"

// Attach time, after the window procedure is replaced: a window that has a
// system caption or border gives its client area the whole window, and its
// children move by as much as the client area's origin moved, so they keep
// their place on the screen (the skin's caption takes the system caption's
// place).
void AdoptWholeWindow(SkinnedWindow& w);

// The answer to a non-client message, or nothing when the message is passed
// on as it is. WM_NCACTIVATE is passed on with lParam -1 (the window
// procedure does that), so the program still sees it and the activation
// state changes, but the default handling paints no caption.
std::optional<LRESULT> AnswerFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The work area of the window's monitor as a maximised window fills it:
// position relative to the monitor, and size.
void MaximisedPlacement(HWND window, MINMAXINFO& info);

// Brings `maximized` and `minimized` in step with the window's real state
// (IsZoomed / IsIconic), whatever changed it. True when the maximised state
// changed, so the caption's maximise button shows another glyph.
bool FollowShowState(SkinnedWindow& w);

// Keeps the focused descendant of the window (WM_ACTIVATE WA_INACTIVE, a
// minimise), and gives the focus back to it (activation, WM_SETFOCUS on the
// window itself), as the dialog manager does for dialogs.
void RememberFocus(SkinnedWindow& w);
void RestoreFocus(const SkinnedWindow& w);
