/* A dialog from a resource template, skinned from C through win32skin.h.
   The skin is attached in WM_INITDIALOG, when the dialog's controls exist,
   so they are skinned with it. The dialog still behaves as a plain one:
   Tab, Enter, Esc, the mnemonics and the texts read back are the system's.
   Built twice by examples/CMakeLists.txt: with the static engine
   (Win32Skin::skin) and with win32skin.dll (Win32Skin::dll). */
#include <windows.h>

#include <win32skin.h>

#include "c_dialog.h"

/* Tells the user why the skin is missing; the program goes on without it. */
static void Complain(HWND owner, const wchar_t* what, WIN32SKIN_RESULT result) {
    wchar_t message[256];
    wsprintfW(message, L"%s: %s (%d)", what, win32skin_result_text(result), result);
    MessageBoxW(owner, message, L"Skinned C dialog", MB_ICONWARNING | MB_OK);
}

static INT_PTR CALLBACK GreetingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: {
        /* Every option at its default: the dialog's frame decides. It has a
           title bar (WS_CAPTION), so the skin draws a caption with its
           title; it has no sizing border, so it stays its size. */
        WIN32SKIN_WINDOW_OPTIONS options = { sizeof options };
        WIN32SKIN_RESULT result;
        options.gloss = WIN32SKIN_ON;
        result = win32skin_skin_window(dialog, &options);
        if (result != WIN32SKIN_OK) {
            Complain(dialog, L"Skinning the dialog", result);
        } else {
            /* The group box shows the window's picture through a light tint. */
            win32skin_make_container_translucent(GetDlgItem(dialog, IDC_DETAILS), RGB(255, 255, 255), 60,
                                                 WIN32SKIN_AUTO);
        }
        SetDlgItemTextW(dialog, IDC_NAME, L"\x4E16\x754C");
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WIN32SKIN_RESULT result;
    INT_PTR answer;
    (void)previous;
    (void)commandLine;
    (void)show;

    result = win32skin_start();
    if (result != WIN32SKIN_OK) Complain(NULL, L"Starting the skin", result);
    /* A plain blue background, and controls drawn over it under a veil. */
    win32skin_set_background(NULL, 0, WIN32SKIN_LAYOUT_AUTO, RGB(0x3A, 0x6E, 0xA5));
    win32skin_set_control_options(WIN32SKIN_ON, 80, WIN32SKIN_AUTO);

    answer = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_GREETING), NULL, GreetingProc, 0);

    /* After the dialog is gone. */
    win32skin_stop();
    return answer == -1 ? 1 : 0;
}
