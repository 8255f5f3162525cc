#include "skin/core/window_boundary.h"

#include <array>
#include <atomic>
#include <cstring>
#include <utility>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/guarded_call.h"
#include "skin/core/picture_memo.h"
#include "skin/core/registry.h"
#include "skin/core/window_props.h"

namespace {

constexpr std::intptr_t kAnsiForm = 1;
constexpr std::intptr_t kUnicodeForm = 2;

// The system calls the engine's window procedures through entries that
// catch whatever they throw, since an exception that reached the system's
// code would end the program. There is one entry per engine procedure (the
// families, containers, components and the skinned window number about a
// dozen), each made by the template below for one slot of the table.
constexpr std::size_t kGuardedSlots = 32;
std::array<std::atomic<WNDPROC>, kGuardedSlots> guardedTargets{};

bool IsGuardedTarget(WNDPROC procedure) {
    for (const std::atomic<WNDPROC>& target : guardedTargets)
        if (target.load() == procedure) return true;
    return false;
}

template <std::size_t Slot>
LRESULT CALLBACK GuardedEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&] { return guardedTargets[Slot].load()(window, message, wParam, lParam); },
                       [&] { return PassOnAsIfUnskinned(window, message, wParam, lParam); });
}

template <std::size_t... Slots>
constexpr std::array<WNDPROC, kGuardedSlots> MakeGuardedEntries(std::index_sequence<Slots...>) {
    return {GuardedEntry<Slots>...};
}
constexpr std::array<WNDPROC, kGuardedSlots> guardedEntries =
    MakeGuardedEntries(std::make_index_sequence<kGuardedSlots>{});

// The entry that calls `procedure`; the procedure itself once every slot is
// taken (the engine has far fewer procedures).
WNDPROC GuardedEntryFor(WNDPROC procedure) {
    for (std::size_t i = 0; i < kGuardedSlots; ++i) {
        WNDPROC expected = nullptr;
        if (guardedTargets[i].compare_exchange_strong(expected, procedure) || expected == procedure)
            return guardedEntries[i];
    }
    return procedure;
}

}  // namespace

// The properties are read from the window itself, which allocates nothing;
// a procedure of the engine's own is never called again from here.
LRESULT PassOnAsIfUnskinned(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPropPreviousProc));
    if (!previous) previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPropComponentPreviousProc));
    if (previous && IsGuardedTarget(previous)) previous = nullptr;
    return CallPreviousProc(previous, window, message, wParam, lParam);
}

WNDPROC UnguardedProcedure(WNDPROC procedure) {
    for (std::size_t i = 0; i < kGuardedSlots; ++i)
        if (guardedEntries[i] == procedure) return guardedTargets[i].load();
    return procedure;
}

WNDPROC SubclassKeepingForm(HWND window, WNDPROC procedure) {
    // A window the engine subclassed before keeps the form it found then:
    // its earlier procedure still takes messages in that form.
    const std::intptr_t known = GetIntProp(window, kPropUnicode);
    const bool unicode = known ? known == kUnicodeForm : IsWindowUnicode(window) != FALSE;
    if (!known) SetIntProp(window, kPropUnicode, unicode ? kUnicodeForm : kAnsiForm);
    const auto value = reinterpret_cast<LONG_PTR>(GuardedEntryFor(procedure));
    // The A form only for a window that is ANSI already: setting a procedure
    // with the W form would turn it Unicode, and its program would get its
    // text translated. A Unicode window is always subclassed with the W form.
    return UnguardedProcedure(reinterpret_cast<WNDPROC>(unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                                : SetWindowLongPtrA(window, GWLP_WNDPROC, value)));
}

bool TakesUnicode(HWND window) {
    const std::intptr_t known = GetIntProp(window, kPropUnicode);
    return known ? known == kUnicodeForm : IsWindowUnicode(window) != FALSE;
}

namespace {

// Every engine procedure ends in one of the two calls below. Once the last
// message of a window has been through, the engine's copy of its
// properties and its kept pictures go, since its handle may come back for a
// new window; a window being hidden lets go of its kept pictures, which
// would only hold memory until it shows again (a page of a tab control
// hidden for another).
LRESULT ForgettingAfterDestroy(HWND window, UINT message, WPARAM wParam, LRESULT result) {
    if (message == WM_NCDESTROY) {
        ForgetWindowProps(window);
        ForgetPictures(window);
    } else if (message == WM_SHOWWINDOW && !wParam) {
        ForgetPictures(window);
    }
    return result;
}

}  // namespace

LRESULT CallPreviousProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages go on in the form the window's earlier procedure takes them.
    if (TakesUnicode(window))
        return ForgettingAfterDestroy(window, message, wParam,
                                      previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                                               : DefWindowProcW(window, message, wParam, lParam));
    return ForgettingAfterDestroy(window, message, wParam,
                                  previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                                           : DefWindowProcA(window, message, wParam, lParam));
}

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ForgettingAfterDestroy(window, message, wParam,
                                  TakesUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                                       : DefWindowProcA(window, message, wParam, lParam));
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return WideToUtf8(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string MessageText(HWND window, LPARAM text) {
    if (!text) return {};
    if (TakesUnicode(window)) {
        const auto* wide = reinterpret_cast<const wchar_t*>(text);
        return WideToUtf8(wide, std::wcslen(wide));
    }
    const auto* ansi = reinterpret_cast<const char*>(text);
    const int size = static_cast<int>(std::strlen(ansi));
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi, size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, size, wide.data(), n);
    return WideToUtf8(wide.data(), wide.size());
}
