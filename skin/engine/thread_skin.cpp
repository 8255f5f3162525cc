#include "skin/engine/thread_skin.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "skin/core/guarded_call.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"

namespace {

struct ThreadSkin {
    HHOOK hook = nullptr;
    ThreadSkinOptions options;
    ByteSet image;
    ThreadSkinFilter filter = nullptr;
    void* context = nullptr;
    // Top-level windows created since the start and not yet ready.
    std::vector<HWND> waiting;
};

// One record per thread; a plain pointer, so the thread's exit runs nothing
// of the engine's.
thread_local ThreadSkin* current = nullptr;

// The system's own pop-ups: they belong to a control or to the system, not
// to the program, and are drawn by their owner.
bool SystemPopupClass(const wchar_t* name) {
    static const wchar_t* const kClasses[] = {
        L"tooltips_class32", L"#32768", L"ComboLBox", L"IME", L"MSCTFIME UI", L"SysShadow",
        L"Auto-Suggest Dropdown", L"SysDragImage", L"DropDown", L"#32769", L"#32771", L"#32772"};
    for (const wchar_t* c : kClasses)
        if (_wcsicmp(name, c) == 0) return true;
    return false;
}

bool TopLevelOfThisThread(HWND window) {
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return false;
    // Message-only windows have a parent of their own, not the desktop.
    return GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

bool Waiting(const ThreadSkin& state, HWND window) {
    return std::find(state.waiting.begin(), state.waiting.end(), window) != state.waiting.end();
}

void Forget(ThreadSkin& state, HWND window) {
    state.waiting.erase(std::remove(state.waiting.begin(), state.waiting.end(), window), state.waiting.end());
}

void SkinWhenReady(ThreadSkin& state, HWND window) {
    // Taken off first: skinning sends the window messages of its own.
    Forget(state, window);
    if (!Skin || !TopLevelOfThisThread(window) || FindSkinnedWindow(window) >= 1) return;
    wchar_t className[256] = {};
    if (!GetClassNameW(window, className, 256) || SystemPopupClass(className)) return;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    const bool framed = (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME);
    // A frameless window that never takes the activation is a drop-down or
    // a floating tip of some control.
    if (!framed && (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))) return;
    if (state.filter && state.filter(window, className, state.context) == 0) return;
    // The callback may have stopped the thread's skin, or destroyed the window.
    if (current != &state || !IsWindow(window)) return;
    const ThreadSkinOptions& o = state.options;
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? 1 : 0;
    const int resizable = (style & WS_THICKFRAME) ? 1 : 0;
    OptInt captionHeight;
    if (o.captionHeight > 0) captionHeight = o.captionHeight;
    OptInt mode;
    if (o.imageMode >= 0) mode = o.imageMode;
    Skin->SkinWindow(window, captionHeight, caption, resizable, 0, 0, o.showTitle, o.captionGloss, std::nullopt,
                     std::nullopt, state.image, mode);
}

void Observe(ThreadSkin& state, const CWPRETSTRUCT& m) {
    switch (m.message) {
    case WM_CREATE:
        if (m.lResult != -1 && TopLevelOfThisThread(m.hwnd) && !Waiting(state, m.hwnd))
            state.waiting.push_back(m.hwnd);
        break;
    case WM_INITDIALOG:
        if (Waiting(state, m.hwnd)) SkinWhenReady(state, m.hwnd);
        break;
    case WM_SHOWWINDOW:
        if (m.wParam && Waiting(state, m.hwnd)) SkinWhenReady(state, m.hwnd);
        break;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
        if (pos && (pos->flags & SWP_SHOWWINDOW) && Waiting(state, m.hwnd)) SkinWhenReady(state, m.hwnd);
        break;
    }
    case WM_NCDESTROY:
        Forget(state, m.hwnd);
        break;
    default:
        break;
    }
}

// Sees each message after the window's procedure has answered it, so the
// program and the dialog manager have done their part when the skin comes.
LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current && lParam) {
        ThreadSkin* state = current;
        const CWPRETSTRUCT message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        GuardedCall([&] { Observe(*state, message); });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool StartThreadSkin(const ThreadSkinOptions& options, ThreadSkinFilter filter, void* context) {
    return GuardedCall(
        [&] {
            if (!Skin) return false;
            ByteSet image;
            if (options.windowImage && options.windowImageSize)
                image.assign(options.windowImage, options.windowImage + options.windowImageSize);
            ThreadSkin* state = current;
            if (!state) {
                auto fresh = std::make_unique<ThreadSkin>();
                fresh->hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProc, nullptr, GetCurrentThreadId());
                if (!fresh->hook) return false;
                state = current = fresh.release();
            }
            state->options = options;
            state->options.windowImage = nullptr;
            state->options.windowImageSize = 0;
            state->image = std::move(image);
            state->filter = filter;
            state->context = context;
            return true;
        },
        false);
}

void StopThreadSkin() {
    ThreadSkin* state = current;
    if (!state) return;
    current = nullptr;
    UnhookWindowsHookEx(state->hook);
    delete state;
}

bool ThreadSkinActive() { return current != nullptr; }
