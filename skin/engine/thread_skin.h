#pragma once
// The thread-wide skin: once started, every top-level window and dialog the
// calling thread creates is skinned when it is ready, without the program
// holding its handle: its own windows and dialogs, message boxes and the
// common dialogs, which are created and run inside a single system call.
//
// A window is skinned once, at the first of:
// - its WM_INITDIALOG, after the dialog's procedure has handled it (a
//   message box has laid out its text and buttons, a common dialog has
//   filled its lists), before the dialog is shown and given the focus;
// - its first show (WM_SHOWWINDOW, or SWP_SHOWWINDOW), for other windows.
// Windows the program skinned itself, windows other threads create, child
// windows, and the system's own pop-ups (tooltips, menus, drop-down lists,
// IME windows, tool windows without a frame) are left as they are.
//
// The options are plain values and the callback a plain function pointer,
// so a C interface can pass both through unchanged.
#include <windows.h>

#include <cstddef>

struct ThreadSkinOptions {
    // The caption's height in 96-DPI pixels; 0 keeps the system's caption
    // band (a framed window) or the skin's default of 25 (a frameless one).
    int captionHeight = 0;
    // 1: a white gloss over the caption.
    int captionGloss = 0;
    // 1: the window's text in the caption.
    int showTitle = 1;
    // An image (the bytes of an encoded file) every window gets as its own
    // background; none (null or size 0) for the process-wide background.
    // The bytes are copied by StartThreadSkin.
    const unsigned char* windowImage = nullptr;
    std::size_t windowImageSize = 0;
    // The image's layout mode (docs/api.md); -1 for the process-wide mode.
    int imageMode = -1;
};

// Asked once per window, just before it is skinned, on the thread that
// created it: the window, its class name ("#32770" for dialogs and message
// boxes) and the context given to StartThreadSkin. 0 leaves the window
// unskinned; anything else skins it with the thread's options.
using ThreadSkinFilter = int (*)(HWND window, const wchar_t* className, void* context);

// Starts skinning the calling thread's new top-level windows. The skin
// object (`Skin`) must exist and GDI+ be started. A second call on the same
// thread replaces its options, filter and context. False when there is no
// skin object or the system refused the hook (nothing changed then).
bool StartThreadSkin(const ThreadSkinOptions& options, ThreadSkinFilter filter = nullptr, void* context = nullptr);
// Stops it for the calling thread: windows skinned so far stay skinned,
// windows created from now on are not. Does nothing when not started.
void StopThreadSkin();
// True while the calling thread's windows are being skinned.
bool ThreadSkinActive();
