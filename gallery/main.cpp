#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "gallery/gallery_resources.h"
#include "gallery/gallery_window.h"
#include "skin/skin.h"

namespace {

const char* const kUsage =
    "用法：SkinGallery.exe [--layout 文件] [--plain-controls] [--plain] [--first-frame-event 名称]\n\n"
    "--layout 文件：窗口画好后把每个控件的编号、类名、屏幕位置和数值写入该文件，布局或数值改变时重写。\n"
    "--plain-controls：控件保持系统外观，只给窗口加皮肤，便于对照。\n"
    "--plain：完全不加皮肤，显示普通的系统窗口，用于对比。\n"
    "--first-frame-event 名称：第一帧画完后置位这个已有的命名事件（供计时工具使用）。";

// Reads the command line; false (with the reason in `error`) when it is not
// understood.
bool ParseOptions(GalleryOptions& options, std::wstring& firstFrameEvent, std::string& error) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return true;
    bool ok = true;
    for (int i = 1; i < count && ok; ++i) {
        const std::wstring arg = args[i];
        if (arg == L"--layout") {
            if (i + 1 < count && args[i + 1][0] != 0) {
                options.layoutPath = args[++i];
            } else {
                error = "--layout 后面缺少文件名。";
                ok = false;
            }
        } else if (arg == L"--plain-controls") {
            options.plainControls = true;
        } else if (arg == L"--plain") {
            options.plain = true;
        } else if (arg == L"--first-frame-event") {
            if (i + 1 < count && args[i + 1][0] != 0) {
                firstFrameEvent = args[++i];
            } else {
                error = "--first-frame-event 后面缺少事件名称。";
                ok = false;
            }
        } else {
            error = "不认识的参数。";
            ok = false;
        }
    }
    LocalFree(args);
    return ok;
}

// Tells a waiting timing tool that the first frame is on the screen: every
// paint the start queued has been done.
void SignalFirstFrame(const std::wstring& name) {
    if (name.empty()) return;
    GdiFlush();
    if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
        SetEvent(event);
        CloseHandle(event);
    } else {
        OutputDebugStringA("SkinGallery: the first-frame event could not be opened\n");
    }
}

// The skin object, GDI+ and the settings' start values, as the tool starts
// them.
void StartSkin(HINSTANCE instance) {
    Skin = SkinEngine::Create();
    StartGdiplus();
    AppIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_GALLERY_ICON));
    ResetSkinSettings();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    GalleryOptions options;
    std::wstring firstFrameEvent;
    std::string error;
    if (!ParseOptions(options, firstFrameEvent, error)) {
        MessageBoxW(nullptr, Utf8ToWide(error + "\n\n" + kUsage).c_str(), L"皮肤控件画廊", MB_OK | MB_ICONERROR);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!options.plain) StartSkin(instance);

    HWND window = CreateGalleryWindow(instance, options);
    if (!window) return 1;
    // The message boxes and common dialogs the window menu opens wear the
    // skin too.
    if (!options.plain) StartThreadSkin(ThreadSkinOptions{});
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    ScheduleLayoutReport(window);

    MSG msg;
    bool firstFrameShown = false;
    for (;;) {
        // Paint messages come only once nothing else is queued, so an empty
        // queue means the whole window, children included, has been drawn.
        if (!firstFrameShown && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            SignalFirstFrame(firstFrameEvent);
            firstFrameShown = true;
        }
        // The wide forms throughout: a character typed in any script reaches
        // the Unicode controls whole.
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
        if (HandleFindDialogMessage(msg)) continue;
        if (HandleGalleryKey(window, msg)) continue;
        if (IsWindow(window) && IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    StopThreadSkin();
    if (Skin) Skin->Destroy();
    ReleaseSkinRegistry();
    return static_cast<int>(msg.wParam);
}
