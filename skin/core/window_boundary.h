#pragma once
// The engine meets the program's windows here: subclassing them, passing
// their messages on, reading and setting their texts.
//
// A window keeps its form. A Unicode window (IsWindowUnicode) is subclassed
// with the W functions and its messages go on with CallWindowProcW; an ANSI
// window stays ANSI. Otherwise the system would turn every text message of a
// Unicode window into the ANSI code page and back, and whatever that code
// page cannot hold (Chinese on 1252, typed characters alike) would come out
// as "?". Texts cross into the engine as UTF-16 and live there as UTF-8.
#include <windows.h>

#include <string>

// Replaces the window's procedure with `procedure` in the window's own form
// and returns the procedure it had, to be called through CallPreviousProc.
// The form is kept in the window's kPropUnicode property, so the messages go
// on in the form they came in even if other code subclasses the window later
// in the other form.
//
// The window gets an entry that calls `procedure` and catches whatever it
// throws (the message then goes on as if the window were not skinned), so
// GetWindowLongPtr(GWLP_WNDPROC) reads that entry: UnguardedProcedure turns
// it back into the engine's procedure. A previous procedure is returned as
// the engine's own when it was one.
WNDPROC SubclassKeepingForm(HWND window, WNDPROC procedure);
// The engine procedure an installed entry calls; any other procedure as it is.
WNDPROC UnguardedProcedure(WNDPROC installed);

// True when the engine's procedures of `window` take Unicode messages: the
// form it had when the engine subclassed it, or its form now if it never did.
bool TakesUnicode(HWND window);

// Passes a message to `previous` in the form the window's procedures take
// it; with no previous procedure, to DefWindowProc in that form.
LRESULT CallPreviousProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// DefWindowProc in the window's form.
LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Where a message goes when the engine failed on it: the procedure the
// engine replaced ("Hw_hProc" or "Kj_hProc"), or DefWindowProc, as if the
// window were not skinned.
LRESULT PassOnAsIfUnskinned(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window's text (UTF-8), read as UTF-16.
std::string WindowText(HWND window);
// The text a WM_SETTEXT for `window` carries (UTF-8): UTF-16 when the window
// takes Unicode messages, the ANSI code page otherwise.
std::string MessageText(HWND window, LPARAM text);
