#include "skin/core/window_boundary.h"

#include <cstring>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/picture_memo.h"
#include "skin/core/registry.h"
#include "skin/core/window_props.h"

namespace {

constexpr std::intptr_t kAnsiForm = 1;
constexpr std::intptr_t kUnicodeForm = 2;

}  // namespace

WNDPROC SubclassKeepingForm(HWND window, WNDPROC procedure) {
    // A window the engine subclassed before keeps the form it found then:
    // its earlier procedure still takes messages in that form.
    const std::intptr_t known = GetIntProp(window, kPropUnicode);
    const bool unicode = known ? known == kUnicodeForm : IsWindowUnicode(window) != FALSE;
    if (!known) SetIntProp(window, kPropUnicode, unicode ? kUnicodeForm : kAnsiForm);
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    // The A form only for a window that is ANSI already: setting a procedure
    // with the W form would turn it Unicode, and its program would get its
    // text translated. A Unicode window is always subclassed with the W form.
    return reinterpret_cast<WNDPROC>(unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                             : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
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
