// Where win32skin.dll takes the libraries it binds on first use (gdiplus,
// comctl32, msimg32) from: System32, whatever folder the program runs from.
//
// A program linked with the static engine also gets a start-up callback
// that restricts the whole process's library search; the DLL leaves that
// to the program that loads it, whose search order is its own business,
// and restricts only its own delayed loads.
#include <windows.h>

#include <delayimp.h>

namespace {

FARPROC WINAPI LoadDelayedFromSystem(unsigned note, PDelayLoadInfo info) {
    if (note != dliNotePreLoadLibrary) return nullptr;
    return reinterpret_cast<FARPROC>(LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

PfnDliHook __pfnDliNotifyHook2 = LoadDelayedFromSystem;
