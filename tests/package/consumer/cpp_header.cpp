// The C++ interface under a program's own settings: its own (older)
// Windows version, and NOMINMAX or not, as the target says.
#define _WIN32_WINNT 0x0601
#include <windows.h>

#include "skin/skin.h"

int RecordOfTheCppInterface(HWND window) {
    const WIN32SKIN_WINDOW_OPTIONS options{.cbSize = sizeof options, .gloss = WIN32SKIN_ON};
    return Skin ? win32skin_skin_window(window, &options) : static_cast<int>(kSkinSlotCount);
}
