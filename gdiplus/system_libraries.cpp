// Where a program that opts in (Win32Skin::system32_only) takes its
// libraries from: System32 only. The tool runs with administrator rights and
// is often started from a downloads folder, so a library of a system name
// lying beside it must never be loaded in place of the system's.
//
// This changes the whole process: its own LoadLibrary calls no longer search
// its folder, and the delay-load hook below is the process's one hook. That
// is the program's choice to make, so the engine alone never links it; the
// engine binds its own libraries from System32 without it
// (system_library_binding.c).
#include <windows.h>

#include <delayimp.h>

namespace {

// Runs as a TLS callback of the executable: after the loader has mapped the
// always-system libraries the program imports, and before the C runtime's
// start-up, static constructors and main. Its callback slot sorts ahead of
// the runtime's own.
void NTAPI RestrictLibrarySearch(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH) SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

__attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK restrictLibrarySearch = RestrictLibrarySearch;

// The delay-load helper would call plain LoadLibraryA; bind from System32
// explicitly so the rule does not rest on the process-wide setting alone.
FARPROC WINAPI LoadDelayedFromSystem(unsigned note, PDelayLoadInfo info) {
    if (note != dliNotePreLoadLibrary) return nullptr;
    return reinterpret_cast<FARPROC>(LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

PfnDliHook __pfnDliNotifyHook2 = LoadDelayedFromSystem;
