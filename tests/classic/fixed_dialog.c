/* A calculator-like main window that is a dialog: a fixed-size template
   (caption, system menu, minimise box, no sizing frame) narrower than 200
   pixels, run with DialogBox, with three rows of digit buttons and OK and
   Cancel. */
#include <windows.h>

#include "classic_ids.h"
#include "classic_report.h"
#ifdef SKINNED
#include "classic_skin.h"
#endif

static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (ReportMessage("main", dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        ReportStart(dialog);
#ifdef SKINNED
        ClassicSkinWindow(dialog);
#endif
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) > IDC_DIGIT && LOWORD(wParam) <= IDC_DIGIT + 9) {
            wchar_t title[32];
            wsprintfW(title, L"Classic fixed %d", LOWORD(wParam) - IDC_DIGIT);
            SetWindowTextW(dialog, title);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    (void)show;
#ifdef SKINNED
    ClassicSkinStart();
#endif
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_FIXED), NULL, DialogProc, 0) == IDOK ? 0 : 1;
}
