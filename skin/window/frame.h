#pragma once
// The frame of a skinned top-level window.
//
// A window made with a system frame (a caption or a sizing border) keeps its
// client area: the system lays out the frame, the menu bar, the scroll bars
// and the client edge as it would unskinned, and the skin paints its
// caption, rounded frame and status bar in the bands around them, answers
// hit-testing on them as the system frame would, and leaves the menu bar,
// scroll bars and everything the program paints to the system and the
// program. A frameless popup gives the skin the whole window as its client
// area instead, with the skin's caption inside it.
//
// Either way the window keeps its window menu (Alt+Space), its taskbar
// title, minimise and restore; the skin's maximised state follows the
// window's real one, and the focus goes back to the control that had it
// when the window was deactivated.
#include <windows.h>

#include <optional>

#include "skin/core/records.h"

class SkinEngine;

// A caption (WS_CAPTION) or a sizing border (WS_THICKFRAME).
bool HasSystemFrame(HWND window);

// The thickness of the frame the system gives the window (left, top with
// its caption, right, bottom), without menu bar, scroll bars or client
// edge, as the system's own non-client layout computes it.
RECT SystemFrameBands(HWND window);

// Brings a framed window's bands (and its caption height, the top band) in
// step with its style, menu bar and status bar; `border` is the skin's
// resize border at the window's DPI.
void UpdateFrameBands(SkinnedWindow& w, std::int32_t border);

// Attach time, after the window procedure is replaced. A framed window's
// frame is laid out again with the skin's bands (the client area stays
// where it was, unless the program asked for a taller caption or a status
// bar). A frameless window with a thin border or a dialog frame gives its
// client area the whole window, and its children move by as much as the
// client area's origin moved, so they keep their place on the screen.
void AdoptFrame(SkinnedWindow& w);

// The answer to a non-client message that lays out the frame or hit-tests
// it (WM_NCCALCSIZE, WM_NCHITTEST), or nothing when the window procedure
// handles the message. `previous` is the program's procedure: a framed
// window's program and the system answer first, the skin adjusts.
std::optional<LRESULT> AnswerFrameMessage(SkinEngine& skin, std::int32_t windowPosition, WNDPROC previous,
                                          HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints a framed window's non-client area: the skin's bands from the
// window's picture, then the program's own non-client handling clipped to
// what lies inside them (menu bar, scroll bars, client edge).
LRESULT PaintFrameBands(const SkinnedWindow& w, WNDPROC previous, WPARAM updateRegion, LPARAM lParam);

// The client area's origin in the window picture's coordinates.
POINT ClientOriginInPicture(const SkinnedWindow& w);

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
