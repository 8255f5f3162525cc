#pragma once
// The gallery window: one skinned, resizable window holding a control of
// every family the skin engine knows, wired so a person sees them work.
#include <windows.h>

#include <string>

struct GalleryOptions {
    // Where to write the layout report; empty for none.
    std::wstring layoutPath;
    // Leave the controls unskinned (the window itself is still skinned).
    bool plainControls = false;
    // The same window and controls with the skin off: an ordinary framed
    // window drawn by the system, to compare the skin against.
    bool plain = false;
};

// Creates the window, its controls and its skin. Null when the window could
// not be created.
HWND CreateGalleryWindow(HINSTANCE instance, const GalleryOptions& options);

// Writes the layout report (when one was asked for) once the window has been
// painted, and again whenever the layout changes.
void ScheduleLayoutReport(HWND window);

// Keys that belong to the window as a whole (Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PageDown, Ctrl+PageUp switch tab pages). True when `msg` was used.
bool HandleGalleryKey(HWND window, const MSG& msg);

// Keys of the modeless Find dialog the window menu opens.
bool HandleFindDialogMessage(MSG& msg);
