/* A main window as the books write one: it paints its own client area in
   WM_PAINT (a red block, a line of text, a blue block in the bottom-right
   corner of the client area), has a menu bar with a disabled and a checked
   item, an accelerator table, and renames itself at run time (Edit > Rename
   window, Ctrl+R). */
#include <windows.h>

#include "classic_ids.h"
#include "classic_report.h"
#ifdef SKINNED
#include "classic_skin.h"
#endif

/* Set as the caption by Edit > Rename window; it mixes several scripts and is longer than the
   "Classic paint" title the window starts with. */
static const wchar_t kLongTitle[] = L"Classic paint — Überschrift mit Umlauten, 中文标题 and a long tail";

static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    /* When ReportMessage returns nonzero, the message is treated as handled and never reaches the
       cases below or DefWindowProcW. */
    if (ReportMessage("main", window, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        RECT client, block = {20, 20, 140, 80};
        HDC dc = BeginPaint(window, &ps);
        GetClientRect(window, &client);
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
        FillRect(dc, &block, red);
        DeleteObject(red);
        HBRUSH blue = CreateSolidBrush(RGB(30, 60, 200));
        /* A 50 by 30 block ending 10 pixels in from the right and bottom edges; a 400 by 300
           client area gives {340, 260, 390, 290}. */
        SetRect(&block, client.right - 60, client.bottom - 40, client.right - 10, client.bottom - 10);
        FillRect(dc, &block, blue);
        DeleteObject(blue);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        /* 22 is the character count of the string, since TextOutW takes an explicit length. */
        TextOutW(dc, 20, 100, L"Painted by the program", 22);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_RENAME:
            SetWindowTextW(window, kLongTitle);
            break;
        case IDM_WRAP: {
            HMENU menu = GetMenu(window);
            /* The item's check mark is flipped by reading its current state and setting the
               opposite. */
            const UINT state = GetMenuState(menu, IDM_WRAP, MF_BYCOMMAND);
            CheckMenuItem(menu, IDM_WRAP, MF_BYCOMMAND | ((state & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED));
            break;
        }
        case IDM_EXIT:
            /* Destroying the window leads to WM_DESTROY, whose PostQuitMessage(0) ends the message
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
    /* The system colour index plus one stands for that colour's brush. */
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_PAINT_MENU);
    windowClass.lpszClassName = L"ClassicPaintMenu";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowW(L"ClassicPaintMenu", L"Classic paint", WS_OVERLAPPEDWINDOW, 60, 60, 460, 340, NULL,
                                NULL, instance, NULL);
    if (!window) return 1;
    ReportStart(window);
#ifdef SKINNED
    ClassicSkinWindow(window);
#endif
    ShowWindow(window, show);
    UpdateWindow(window);

    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_PAINT_MENU));
    MSG msg;
    /* GetMessageW returns 0 on WM_QUIT and -1 on error, so both end the loop. */
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        /* A translated accelerator has already been sent as WM_COMMAND, so it is not dispatched a
           second time. */
        if (TranslateAcceleratorW(window, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    /* This is the 0 passed to PostQuitMessage. */
    return (int)msg.wParam;
}
