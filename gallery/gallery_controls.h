#pragma once
// The controls of the gallery window: creating them with their content,
// placing them for a client size, and showing one tab page at a time.
#include <windows.h>

#include <vector>

// One child window of the gallery. `page` is the tab page that holds it
// (0-based), or -1 for controls that sit on the window itself.
struct GalleryControl {
    int id = 0;
    HWND hwnd = nullptr;
    int page = -1;
};

// Creates every control of the gallery on `window`; returns them in creation
// (and tab) order. The holders (group boxes, tab control) pass their
// children's notifications on to `window`.
std::vector<GalleryControl> CreateGalleryControls(HWND window, HINSTANCE instance);

// The window of the control with gallery id `id`, wherever it sits; null
// when there is none.
HWND GalleryControlWindow(int id);

// The controls as created.
const std::vector<GalleryControl>& GalleryControls();

// Places every control for a client area of `width` x `height`.
void LayoutGalleryControls(HWND window, int width, int height);

// Shows the controls of tab page `page` and hides the others'. Focus that was
// on a hidden control moves to the tab control.
void ShowGalleryPage(HWND window, int page);

// The DPI the controls' fonts and places are scaled to (96 until set): the
// layout's sizes are 96-DPI pixels.
void SetGalleryDpi(int dpi);
int GalleryDpi();

// The client size the window opens with.
constexpr int kGalleryDesignWidth = 800;
constexpr int kGalleryDesignHeight = 580;

// The smallest client size the layout fits into.
constexpr int kGalleryMinWidth = 720;
constexpr int kGalleryMinHeight = 540;

// Height of the skin's status bar and the widths of its items (the last one
// takes the rest).
constexpr int kStatusBarHeight = 24;
constexpr int kStatusItemWidths[] = {170, 300, -1};

// The tab pages' names, in order.
extern const char* const kGalleryPageNames[];
