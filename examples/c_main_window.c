/* A framed main window with a menu and a status bar, skinned from C in
   WM_CREATE: the skin draws the caption, the frame and the status bar; the
   menu and every message the program handles stay its own. A main-menu
   button in the caption opens the File menu through a callback.
   Built with the static engine and with win32skin.dll, and compiled as C++
   too (examples/CMakeLists.txt). */
#include <windows.h>

#include <win32skin.h>

#include "c_main_window.h"

#define STATUS_BAR_HEIGHT 24

/* The main-menu caption button: the File menu, under the pointer. */
static void WIN32SKIN_CALL ShowFileMenu(HWND window, void* context) {
    POINT at;
    (void)context;
    GetCursorPos(&at);
    TrackPopupMenu(GetSubMenu(GetMenu(window), 0), TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window, NULL);
}

static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        /* Two status items: a fixed one and one taking the rest. */
        WIN32SKIN_STATUS_ITEM items[2] = {
            { 160, L"Ready", NULL, 0, RGB(255, 255, 255) },
            { WIN32SKIN_REST_OF_BAR, L"", NULL, 0, RGB(255, 255, 255) }
        };
        /* Caption and resizing as the frame says (WS_OVERLAPPEDWINDOW has
           both), plus a main-menu button and the status bar. */
        WIN32SKIN_WINDOW_OPTIONS options = { sizeof options };
        options.menuButton = WIN32SKIN_ON;
        options.statusBarHeight = STATUS_BAR_HEIGHT;
        options.statusItems = items;
        options.statusItemCount = 2;
        if (win32skin_skin_window(window, &options) == WIN32SKIN_OK)
            win32skin_set_menu_callback(window, ShowFileMenu, NULL);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_HELLO) win32skin_set_status_item(window, 2, L"Hello", WIN32SKIN_AUTO_COLOUR);
        if (LOWORD(wParam) == IDM_EXIT) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSEXW windowClass;
    HWND window;
    MSG msg;
    WIN32SKIN_RESULT result;
    (void)previous;
    (void)commandLine;

    result = win32skin_start();
    if (result != WIN32SKIN_OK)
        MessageBoxW(NULL, win32skin_result_text(result), L"Skinned C main window", MB_ICONWARNING | MB_OK);
    win32skin_set_background(NULL, 0, WIN32SKIN_LAYOUT_AUTO, RGB(0x2E, 0x5C, 0x8A));

    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDM_MAIN);
    windowClass.lpszClassName = L"SkinnedCMainWindow";
    RegisterClassExW(&windowClass);
    window = CreateWindowExW(0, L"SkinnedCMainWindow", L"Skinned C main window", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, 520, 360, NULL, NULL, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    /* The window is gone: the engine may stop. */
    win32skin_stop();
    return (int)msg.wParam;
}
