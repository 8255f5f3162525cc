// A framed main window with a menu and a status bar, skinned in WM_CREATE:
// the skin draws the caption, the frame and the status bar; the menu and
// every message the program handles stay its own.
#include <windows.h>

#include "skin/skin.h"

namespace {

// Ids of skin_main_window.rc.
constexpr int kMainMenu = 200;
constexpr int kHelloCommand = 201;
constexpr int kExitCommand = 202;

constexpr int kStatusBarHeight = 24;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const WIN32SKIN_STATUS_ITEM items[] = {{.width = 160, .text = L"Ready", .textColour = RGB(255, 255, 255)},
                                               {.width = WIN32SKIN_REST_OF_BAR, .textColour = RGB(255, 255, 255)}};
        // Caption and resizing as the frame suggests, a main-menu button,
        // and a status bar of two items along the bottom.
        const WIN32SKIN_WINDOW_OPTIONS options{.cbSize = sizeof options,
                                               .menuButton = WIN32SKIN_ON,
                                               .statusBarHeight = kStatusBarHeight,
                                               .statusItems = items,
                                               .statusItemCount = 2};
        win32skin_skin_window(window, &options);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kHelloCommand) Skin->SetStatusBarItem(window, 2, "Hello", std::nullopt, std::nullopt);
        if (LOWORD(wParam) == kExitCommand) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    Skin = SkinEngine::Create();
    StartGdiplus();
    ResetSkinSettings();
    Skin->SetBackground("", ByteSet{}, RGB(0x2E, 0x5C, 0x8A), std::nullopt, std::nullopt);

    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(kMainMenu);
    windowClass.lpszClassName = L"SkinnedMainWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"SkinnedMainWindow", L"Skinned main window", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 520, 360, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Skin->Destroy();
    ReleaseSkinRegistry();
    return static_cast<int>(msg.wParam);
}
