// The skin object's life (Create, Copy, Destroy), the two entries the system
// calls it through, and the start and reset of GDI+ and the settings.
#include "skin/core/skin_engine.h"

#include "skin/core/colours.h"
#include "skin/core/fpu_guard.h"
#include "skin/core/guarded_call.h"
#include "skin/engine/guarded_engine.h"
#include "skin/core/registry.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_boundary.h"

namespace {

bool gdiplusShutDown = false;


// Both entries catch whatever the engine throws: the system's code between
// them and the program would end the program for it.
LRESULT CALLBACK WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    FpuGuard fpu;
    return GuardedCall(
        [&] {
            if (!Skin) return DefaultWindowProc(window, message, wParam, lParam);
            return Skin->SkinnedWindowProc(window, message, wParam, lParam);
        },
        [&] { return PassOnAsIfUnskinned(window, message, wParam, lParam); });
}

void __stdcall CaptionButtonEntry(std::int32_t windowPosition, std::int32_t button) {
    FpuGuard fpu;
    GuardedCall([&] {
        if (Skin) Skin->ClickCaptionButton(windowPosition, button);
    });
}

}  // namespace

void ResetSkinSettings() {
    FirstSizePending = 1;
    SkinControls = 1;
    ControlAlpha = 160;
    ThemeColour = kDefaultThemeColour;
    TrackbarFrame = 1;
}

bool StartGdiplus() {
    Gdiplus::GdiplusStartupInput input{};
    input.GdiplusVersion = 1;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    GdiplusToken = token;
    gdiplusShutDown = false;
    return true;
}

void ShutdownGdiplusOnce() {
    if (gdiplusShutDown || !GdiplusToken) return;
    gdiplusShutDown = true;
    Gdiplus::GdiplusShutdown(GdiplusToken);
}

SkinEngine* SkinEngine::Create() {
    SkinEngine* engine = GuardedCall([] { return NewGuardedSkinEngine(); }, nullptr);
    if (!engine) return nullptr;
    engine->windowProcEntry = WindowProcEntry;
    engine->captionButtonEntry = CaptionButtonEntry;
    BackgroundColour = GetSysColor(COLOR_BTNFACE);
    return engine;
}

void SkinEngine::Destroy() {
    if (AppIcon) {
        DestroyIcon(AppIcon);
        AppIcon = nullptr;
    }
    ReleaseBackgroundLayer();
    ShutdownGdiplusOnce();
    windowProcEntry = nullptr;
    captionButtonEntry = nullptr;
    if (Skin == this) Skin = nullptr;
    DeleteGuardedSkinEngine(this);
}

SkinEngine* SkinEngine::Copy() {
    // The entries are plain functions that reach the one skin object, so the
    // copy's entries still call the first object.
    return CopyGuardedSkinEngine(*this);
}

COLORREF SkinEngine::GetBackgroundColour() { return BackgroundColour; }

void SkinEngine::ResizeChildren(std::int32_t windowPosition) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    RECT client{};
    GetClientRect(w->hwnd, &client);
    for (const auto& entry : w->childLayout) {
        if (!entry.hwnd) continue;
        MoveWindow(entry.hwnd, 2, entry.top, client.right - 4,
                   client.bottom - entry.top - w->statusBarHeight - 3, TRUE);
    }
}
