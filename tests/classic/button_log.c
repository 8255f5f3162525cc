/* A window with one button of every style, made with CreateWindow in
   WM_CREATE: the program keeps the states of the non-automatic ones itself
   and draws its owner-drawn button in its own colour. Its report counts
   every message of interest its window procedure receives. */
#include <windows.h>

#include "classic_ids.h"
#include "classic_report.h"
#ifdef SKINNED
#include "classic_skin.h"
#endif

/* One row per button, in client coordinates of the main window; WM_CREATE creates them in this
   order. WS_GROUP starts a new group, so Radio, Auto radio and Three state each begin their own
   group. */
static const struct {
    int id;
    const wchar_t *text;
    DWORD style;
    int x, y, width, height;
} kButtons[] = {
    {IDC_PUSH, L"&Push", BS_PUSHBUTTON, 20, 20, 110, 28},
    {IDC_DEFPUSH, L"&Default", BS_DEFPUSHBUTTON, 20, 56, 110, 28},
    {IDC_CHECK, L"Check", BS_CHECKBOX, 20, 96, 160, 20},
    {IDC_AUTOCHECK, L"Auto check", BS_AUTOCHECKBOX, 20, 122, 160, 20},
    {IDC_RADIO, L"Radio", BS_RADIOBUTTON | WS_GROUP, 20, 148, 160, 20},
    {IDC_AUTORADIO, L"Auto radio", BS_AUTORADIOBUTTON | WS_GROUP, 20, 174, 160, 20},
    {IDC_3STATE, L"Three state", BS_3STATE | WS_GROUP, 20, 200, 160, 20},
    {IDC_AUTO3STATE, L"Auto three state", BS_AUTO3STATE, 20, 226, 160, 20},
    {IDC_GROUPBOX, L"Group", BS_GROUPBOX, 210, 20, 170, 110},
    {IDC_OWNERDRAW, L"Owner", BS_OWNERDRAW, 210, 150, 120, 40},
};

/* ReportMessage comes first so every message is counted and a report request is answered before
   anything else sees it. */
static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReportMessage("main", window, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_CREATE: {
        /* The instance comes from the CREATESTRUCT, since this program keeps no global copy. */
        const HINSTANCE instance = ((LPCREATESTRUCTW)lParam)->hInstance;
        /* A stock object, so it is never deleted. */
        const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
        for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
            HWND button = CreateWindowW(L"BUTTON", kButtons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kButtons[i].style,
                                        kButtons[i].x, kButtons[i].y, kButtons[i].width, kButtons[i].height, window,
                                        (HMENU)(INT_PTR)kButtons[i].id, instance, NULL);
            /* Returning -1 from WM_CREATE makes CreateWindowW fail, and wWinMain then returns 1. */
            if (!button) return -1;
            /* FALSE skips the redraw; the button is painted later anyway. */
            SendMessageW(button, WM_SETFONT, (WPARAM)font, FALSE);
        }
        return 0;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
        /* Other owner-drawn items fall through to DefWindowProcW. */
        if (item->CtlID != IDC_OWNERDRAW) break;
        /* A darker blue while the button is held down. */
        HBRUSH fill = CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(20, 50, 130) : RGB(40, 90, 200));
        FillRect(item->hDC, &item->rcItem, fill);
        /* FillRect does not keep the brush, so it is freed at once. */
        DeleteObject(fill);
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, RGB(255, 255, 255));
        RECT text = item->rcItem;
        DrawTextW(item->hDC, L"Owner", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (item->itemState & ODS_FOCUS) {
            /* The focus rectangle sits 4 pixels inside the button: the 120 by 40 button gets a 112
               by 32 rectangle. */
            InflateRect(&text, -4, -4);
            DrawFocusRect(item->hDC, &text);
        }
        return TRUE;
    }
    case WM_COMMAND:
        /* The non-automatic styles do not change their own state when clicked, so the program sets
           it here; the automatic ones are left alone. */
        if (HIWORD(wParam) == BN_CLICKED) {
            HWND button = (HWND)lParam;
            switch (LOWORD(wParam)) {
            case IDC_CHECK:
                /* Toggles between checked and unchecked. */
                SendMessageW(button, BM_SETCHECK, SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
                break;
            case IDC_RADIO:
                /* Only sets the check; nothing in this program clears it. */
                SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
                break;
            case IDC_3STATE:
                /* Cycles 0, 1, 2, 0: unchecked, checked, indeterminate. */
                SendMessageW(button, BM_SETCHECK, (SendMessageW(button, BM_GETCHECK, 0, 0) + 1) % 3, 0);
                break;
            }
        }
        /* Every WM_COMMAND is answered with 0, so none reaches DefWindowProcW. */
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
#ifdef SKINNED
    ClassicSkinStart();
#endif
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    /* The system colour index plus one, which is how a class background names a system colour
       instead of a brush handle. */
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ClassicButtons";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowW(L"ClassicButtons", L"Classic buttons", WS_OVERLAPPEDWINDOW, 100, 80, 420, 340, NULL,
                                NULL, instance, NULL);
    if (!window) return 1;
    ReportStart(window);
#ifdef SKINNED
    ClassicSkinWindow(window);
#endif
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    /* A plain loop with no IsDialogMessage or accelerator table. */
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return (int)msg.wParam;
}
