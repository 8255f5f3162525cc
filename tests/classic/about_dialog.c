/* A main window with two dialogs of its own: a modal About box at its
   template position (two radio groups, one of them kept by the program, a
   group box, check boxes of two and three states, an owner-drawn colour
   swatch) on F1, and a modeless window with scroll bars (its own and a
   scroll-bar control) on F2. */
#include <windows.h>

#include "classic_ids.h"
#include "classic_report.h"
#ifdef SKINNED
#include "classic_skin.h"
#endif

/* Set in wWinMain before the main window exists, because WndProc needs it to load both dialog
   templates. */
static HINSTANCE instance;
/* The modeless scroll dialog, or NULL while none exists; WndProc creates it, ScrollProc clears it
   when it destroys the dialog, and the message loop hands messages to IsDialogMessage only while
   it is non-NULL. */
static HWND scrollDialog;

/* Runs inside the modal loop of DialogBoxParamW; it returns TRUE for each message it has handled
   and FALSE to leave the message to the dialog manager. */
static INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReportMessage("about", dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        ReportName(dialog, "about");
#ifdef SKINNED
        ClassicSkinWindow(dialog);
#endif
        /* CheckRadioButton checks IDC_MEDIUM and clears every other button from IDC_SMALL to
           IDC_LARGE (421 to 423), so the size group opens on the middle choice. */
        CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
        CheckRadioButton(dialog, IDC_LEFT, IDC_RIGHT, IDC_LEFT);
        return TRUE;
    case WM_DRAWITEM: {
        /* The swatch and the colour button are the program's own drawing. */
        const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
        /* Returning FALSE leaves any other owner-drawn item to the dialog manager. */
        if (item->CtlID != IDC_SWATCH && item->CtlID != IDC_COLOUR) return FALSE;
        /* The swatch is always green; the colour button is a darker orange while pressed
           (ODS_SELECTED) and a lighter one otherwise. */
        const COLORREF colour = item->CtlID == IDC_SWATCH ? RGB(30, 160, 60)
                                : (item->itemState & ODS_SELECTED) ? RGB(170, 80, 10) : RGB(230, 120, 20);
        HBRUSH fill = CreateSolidBrush(colour);
        FillRect(item->hDC, &item->rcItem, fill);
        /* FillRect does not keep the brush, so it is deleted at once and no GDI object is left
           behind per paint. */
        DeleteObject(fill);
        if (item->CtlID == IDC_COLOUR) {
            /* A copy, because rcItem is const and InflateRect below shrinks the rectangle in
               place. */
            RECT text = item->rcItem;
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, RGB(255, 255, 255));
            /* Without DT_NOPREFIX the '&' is not drawn; it underlines the C instead. */
            DrawTextW(item->hDC, L"&Colour", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (item->itemState & ODS_FOCUS) {
                /* The focus rectangle sits 3 pixels inside the fill on every side, so a 100 by 30
                   button gets a 94 by 24 rectangle. */
                InflateRect(&text, -3, -3);
                DrawFocusRect(item->hDC, &text);
            }
        }
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_LEFT:
        case IDC_RIGHT:
            /* This is the group the program keeps itself: each click checks the clicked button and
               clears the other, since the range IDC_LEFT..IDC_RIGHT holds just these two ids. */
            CheckRadioButton(dialog, IDC_LEFT, IDC_RIGHT, LOWORD(wParam));
            return TRUE;
        case IDC_TRI:
            /* IsDlgButtonChecked returns 0, 1 or 2, so each click moves unchecked to checked to
               indeterminate and back to unchecked. */
            CheckDlgButton(dialog, IDC_TRI, (IsDlgButtonChecked(dialog, IDC_TRI) + 1) % 3);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            /* The id becomes the return value of DialogBoxParamW, which WndProc ignores. */
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

/* Moves one scroll bar by 1 for a line request and by 5 for a page request; every other request,
   such as thumb tracking, writes the current position back unchanged. From position 3, SB_PAGEDOWN
   gives 8 and SB_LINEUP gives 2. */
static void Scroll(HWND window, int bar, WORD request) {
    /* With SB_CTL the window is the scroll-bar control itself, so its position is read with
       SBM_GETPOS; otherwise it is the standard bar of the window. */
    const int now = bar == SB_CTL ? (int)SendMessageW(window, SBM_GETPOS, 0, 0) : GetScrollPos(window, bar);
    int to = now;
    if (request == SB_LINEDOWN || request == SB_PAGEDOWN) to = now + (request == SB_LINEDOWN ? 1 : 5);
    if (request == SB_LINEUP || request == SB_PAGEUP) to = now - (request == SB_LINEUP ? 1 : 5);
    if (bar == SB_CTL) SendMessageW(window, SBM_SETPOS, to, TRUE);
    else SetScrollPos(window, bar, to, TRUE);
}

static INT_PTR CALLBACK ScrollProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReportMessage("scroll", dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        ReportName(dialog, "scroll");
#ifdef SKINNED
        ClassicSkinWindow(dialog);
#endif
        /* FALSE skips the redraw, because the dialog is not yet shown when WM_INITDIALOG arrives. */
        SetScrollRange(dialog, SB_VERT, 0, 20, FALSE);
        SetScrollRange(dialog, SB_HORZ, 0, 20, FALSE);
        /* SBM_SETRANGE takes the minimum in wParam and the maximum in lParam, so the control gets
           the range 0 to 10. */
        SendDlgItemMessageW(dialog, IDC_HBAR, SBM_SETRANGE, 0, 10);
        return TRUE;
    case WM_VSCROLL:
        Scroll(dialog, SB_VERT, LOWORD(wParam));
        return TRUE;
    case WM_HSCROLL:
        /* A non-zero lParam is the handle of the scroll-bar control that sent the message; zero
           means the dialog's own horizontal bar. */
        if (lParam) Scroll((HWND)lParam, SB_CTL, LOWORD(wParam));
        else Scroll(dialog, SB_HORZ, LOWORD(wParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            /* A modeless dialog is ended with DestroyWindow, not EndDialog; clearing the handle
               lets the next request create a fresh dialog and stops the loop from passing messages
               to a dead window. */
            DestroyWindow(dialog);
            scrollDialog = NULL;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReportMessage("main", window, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_SHOW_ABOUT:
            /* Blocks in its own modal loop, with the main window disabled as owner, until
               AboutProc calls EndDialog. */
            DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUT), window, AboutProc, 0);
            break;
        case IDM_SHOW_SCROLL:
            /* Created only once; later requests just show the existing dialog again. */
            if (!scrollDialog) scrollDialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_SCROLL), window, ScrollProc, 0);
            if (scrollDialog) ShowWindow(scrollDialog, SW_SHOW);
            break;
        case IDM_AB_EXIT:
            /* Destroying the window brings WM_DESTROY, which posts the quit message that ends the
               loop. */
            DestroyWindow(window);
            break;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE current, HINSTANCE previous, PWSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    /* Stored first, because WndProc reads it to load the dialogs. */
    instance = current;
#ifdef SKINNED
    ClassicSkinStart();
#endif
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_ABOUT_MENU);
    windowClass.lpszClassName = L"ClassicAbout";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowW(L"ClassicAbout", L"Classic about", WS_OVERLAPPEDWINDOW, 40, 50, 520, 420, NULL, NULL,
                                instance, NULL);
    if (!window) return 1;
    /* From here on the window answers report requests, and its destruction writes the exit
       section. */
    ReportStart(window);
#ifdef SKINNED
    ClassicSkinWindow(window);
#endif
    ShowWindow(window, show);
    UpdateWindow(window);

    /* The accelerator table has the same resource id as the menu. */
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ABOUT_MENU));
    MSG msg;
    /* GetMessageW returns -1 on error, so "> 0" ends the loop on an error as well as on WM_QUIT. */
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        /* The modeless dialog gets the first look so Tab, Enter and Escape work inside it; a
           message it takes must not be translated or dispatched again. */
        if (scrollDialog && IsDialogMessageW(scrollDialog, &msg)) continue;
        if (TranslateAcceleratorW(window, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    /* The wParam of WM_QUIT is the exit code given to PostQuitMessage, here 0. */
    return (int)msg.wParam;
}
