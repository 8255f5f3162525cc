#pragma once
// The engine's window properties, read through a copy the engine keeps.
//
// A message to a skinned control reads two to five of the engine's
// properties, and every GetProp is a round trip to the window server under
// some systems. The engine writes its properties through here (the window
// keeps them as well, for any other code that reads them) and reads them
// back from its own copy; a property it never wrote is read from the window
// once. The copy of a window is dropped when the window is destroyed under
// an engine procedure (ForgetWindowProps), since a destroyed window's
// handle can come back for a new window.
//
// The engine's names are written by the engine only: other code may read
// them from the window, but writing one behind the engine's back is not
// seen once the engine has read it.
#include <windows.h>

#include <cstddef>
#include <cstdint>

std::intptr_t ReadWindowProp(HWND window, const char* name);
// The same read as the handle or procedure the property holds.
template <class T>
T ReadWindowPropAs(HWND window, const char* name) {
    return reinterpret_cast<T>(ReadWindowProp(window, name));
}
void WriteWindowProp(HWND window, const char* name, std::intptr_t value);
// Removes the property from the window and the copy; returns what it held.
std::intptr_t TakeWindowProp(HWND window, const char* name);
void ForgetWindowProps(HWND window);
// Drops every copy (the engine's exit).
void ForgetAllWindowProps();
// How many windows the engine keeps a copy for.
std::size_t WindowPropCopies();
