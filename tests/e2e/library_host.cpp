// A program on the skin engine that loads a library of its own by name, as a
// program loads its plug-ins: `library_host.exe NAME`. Built twice: linked
// with Win32Skin::skin alone, where it also has a delay-load hook of its own
// (OWN_DELAY_HOOK), and with Win32Skin::system32_only as well.
//
// It skins a window with a caption and a check box (which binds gdiplus,
// comctl32 and msimg32 and draws the engine's own glyphs), paints it, then
// loads NAME and prints one line per fact:
//   skinned 1|0, codecs 1|0 (whether the image codecs' library is loaded),
//   loaded 1|0, hook N (notifications its hook had; -1 without one)
// and exits with 0 once it has said all that.
#include <windows.h>

#include <commctrl.h>
#include <delayimp.h>

#include <cstdio>

#include "skin/skin.h"

#ifdef OWN_DELAY_HOOK
namespace {
int notifications = 0;
FARPROC WINAPI CountNotifications(unsigned, PDelayLoadInfo) {
    ++notifications;
    return nullptr;  // the helper goes on as usual
}
}  // namespace
PfnDliHook __pfnDliNotifyHook2 = CountNotifications;
#endif

namespace {
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    Skin = SkinEngine::Create();
    if (!Skin || !StartGdiplus()) return 2;
    ResetSkinSettings();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LibraryHost";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"LibraryHost", L"library host", WS_POPUP | WS_SYSMENU, 0, 0, 240, 160, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 60, 80, 24, window, nullptr,
                    windowClass.hInstance, nullptr);
    HWND check = CreateWindowExW(0, L"Button", L"on", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 120, 60, 80, 24,
                                 window, nullptr, windowClass.hInstance, nullptr);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    Skin->SkinWindow(window, std::nullopt, 1, 0, 0, 0, 1, 0, std::nullopt, std::nullopt, ByteSet{}, std::nullopt);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool skinned = FindSkinnedWindow(window) >= 1;
    // The engine draws its own glyphs from pixels it carries: a program that
    // hands it no picture never needs the image codecs.
    const bool codecs = GetModuleHandleA("windowscodecs.dll") != nullptr;
    const bool loaded = LoadLibraryA(argv[1]) != nullptr;
#ifdef OWN_DELAY_HOOK
    const int hook = notifications;
#else
    const int hook = -1;
#endif
    std::printf("skinned %d\ncodecs %d\nloaded %d\nhook %d\n", skinned ? 1 : 0, codecs ? 1 : 0, loaded ? 1 : 0, hook);
    std::fflush(stdout);
    DestroyWindow(window);
    Skin->Destroy();
    ReleaseSkinRegistry();
    return 0;
}
