/* A hello-world window, built plain and skinned (HELLO_SKINNED): the
   difference in size is what the skin adds to a program. */
#include <windows.h>

#ifdef HELLO_SKINNED
#include <win32skin.h>
#endif

/* In the skinned build, the window is skinned as it is created, with null options. WM_DESTROY
   posts the quit that ends the message loop. */
static LRESULT CALLBACK HelloProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
#ifdef HELLO_SKINNED
    if (message == WM_CREATE) win32skin_skin_window(window, NULL);
#endif
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

/* Skinning starts before the window class is registered and the window is created, because
   WM_CREATE skins the window. It stops only after the loop ends. */
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSW windowClass;
    MSG msg;
    (void)previous;
    (void)commandLine;
#ifdef HELLO_SKINNED
    win32skin_start();
#endif
    /* Zeroing leaves every class field not set below at zero. */
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = HelloProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Hello";
    RegisterClassW(&windowClass);
    ShowWindow(CreateWindowW(L"Hello", L"Hello", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200, NULL,
                             NULL, instance, NULL),
               show);
    /* The loop stops on WM_QUIT, where GetMessageW returns 0, and on an error, where it returns
       -1. */
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
#ifdef HELLO_SKINNED
    win32skin_stop();
#endif
    return 0;
}
