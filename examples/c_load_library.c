/* win32skin.dll used as a program in another language uses a DLL: loaded
   with LoadLibrary, its functions found by name with GetProcAddress, its
   records and constants written out here from the documentation. No
   header of the engine, no import library. A window is skinned as its
   frame suggests and runs until it is closed. */
#include <windows.h>

/* From docs/api.md: the calling convention, the results and values used. */
typedef int(__stdcall* StartFn)(void);
typedef int(__stdcall* StopFn)(void);
typedef int(__stdcall* GetVersionFn)(int* version);
typedef const wchar_t*(__stdcall* ResultTextFn)(int result);
typedef int(__stdcall* SetBackgroundFn)(const void* picture, UINT size, int layout, COLORREF colour);

/* The window options record: cbSize, then 13 fields of 4 bytes, all 0 for
   "as the window's frame suggests". */
typedef struct {
    UINT cbSize;
    int fields[13];
} WindowOptions;
typedef int(__stdcall* SkinWindowFn)(HWND window, const WindowOptions* options);

#define OK 0
#define LAYOUT_AUTO 0
#define LOWEST_VERSION 10100

static HMODULE skin;
static SkinWindowFn skinWindow;
static ResultTextFn resultText;

static FARPROC Find(const char* name) {
    FARPROC found = GetProcAddress(skin, name);
    if (!found) {
        MessageBoxA(NULL, name, "win32skin.dll lacks a function", MB_ICONERROR | MB_OK);
        ExitProcess(2);
    }
    return found;
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        WindowOptions options;
        int result;
        ZeroMemory(&options, sizeof options);
        options.cbSize = sizeof options;
        result = skinWindow(window, &options);
        if (result != OK) MessageBoxW(window, resultText(result), L"Skinning the window", MB_ICONWARNING | MB_OK);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    wchar_t path[MAX_PATH];
    DWORD length;
    WNDCLASSEXW windowClass;
    HWND window;
    MSG msg;
    int version = 0;
    (void)previous;
    (void)commandLine;

    /* The DLL beside this program, by its full path: no search order can
       put another file of that name in its place. */
    length = GetModuleFileNameW(NULL, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\') --length;
    if (length == 0 || length + 14 > MAX_PATH) return 2;
    lstrcpyW(path + length, L"win32skin.dll");
    skin = LoadLibraryW(path);
    if (!skin) {
        MessageBoxW(NULL, path, L"win32skin.dll cannot be loaded", MB_ICONERROR | MB_OK);
        return 2;
    }
    skinWindow = (SkinWindowFn)Find("win32skin_skin_window");
    resultText = (ResultTextFn)Find("win32skin_result_text");
    if (((GetVersionFn)Find("win32skin_get_version"))(&version) != OK || version < LOWEST_VERSION) return 2;
    if (((StartFn)Find("win32skin_start"))() != OK) return 2;
    ((SetBackgroundFn)Find("win32skin_set_background"))(NULL, 0, LAYOUT_AUTO, RGB(0x55, 0x6B, 0x2F));

    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    windowClass.lpszClassName = L"LoadedSkinWindow";
    RegisterClassExW(&windowClass);
    window = CreateWindowExW(0, L"LoadedSkinWindow", L"Skinned through LoadLibrary", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, 420, 280, NULL, NULL, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ((StopFn)Find("win32skin_stop"))();
    FreeLibrary(skin);
    return (int)msg.wParam;
}
