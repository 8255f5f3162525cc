/*
 * Finds a window's DPI: the window's own answer first, then the screen DC's vertical DPI, then 96.
 */
#include "skin/core/dpi.h"

std::int32_t WindowDpi(HWND window) {
    if (window) {
        if (const UINT dpi = GetDpiForWindow(window); dpi > 0) return static_cast<std::int32_t>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDefaultDpi;
}
