#pragma once
// How a skinned window and a translucent container answer their children:
// the control-colour messages (so standard controls draw over the window
// picture), the notifications after which a translucent child must repaint,
// and reading the structures such messages point to.
#include <windows.h>

#include <cstddef>
#include <cstring>

#include <optional>

// Text colour "Kj_Ztys", transparent text background and a pattern brush of
// the window picture behind the control under the white veil (or bare, when
// not `veiled`). The brush and bitmap of the previous reply are deleted; the
// new pair is kept in "Kj_dxjb" / "Kj_wtjb".
LRESULT PatternBrushAnswer(HDC dc, HWND control, bool veiled = true);
// The same with the stock hollow brush; the previous brush and bitmap are
// deleted.
LRESULT HollowBrushAnswer(HDC dc, HWND control);

// The reply to a WM_CTLCOLOR* message when the skin answers it itself, by the
// control's class and the skin settings; nothing when the message goes on to
// the previous procedure.
std::optional<LRESULT> AnswerControlColour(UINT message, WPARAM wParam, LPARAM lParam);

// Edits, list boxes and combo boxes repaint their translucent background
// when their content scrolls or changes (WM_COMMAND).
void InvalidateOnCommand(WPARAM wParam, LPARAM lParam);
// A tree view repaints its translucent background when an item expands
// (WM_NOTIFY); a pointer that cannot be read is ignored.
void InvalidateOnNotify(LPARAM lParam);

// True when the `size` bytes at `address` lie in committed memory this
// process may read. Asked of the process's own address map: reading
// through the system's cross-process call would cost a trip to the kernel
// or the window server on every notification.
bool ReadableMemory(const void* address, std::size_t size);

// Copies a structure a message points to without trusting the pointer: the
// sender may hand anything, and a bad pointer must not take the window down.
template <class T>
bool SafeCopy(LPARAM lParam, T& copy) {
    const void* from = reinterpret_cast<const void*>(lParam);
    if (!from || !ReadableMemory(from, sizeof copy)) return false;
    std::memcpy(&copy, from, sizeof copy);
    return true;
}
