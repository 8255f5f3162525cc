// Where this program takes its libraries from. It runs with administrator
// rights and is often started from a downloads folder, so a library of a
// system name lying beside it must never be loaded in place of the system's.
//
// Linked into every program that uses the GDI+ layer, and into the trimming
// tool. Libraries that the system does not always take from System32 are
// delay-loaded (see cmake/system_libraries.cmake); this file makes sure both
// that and every later LoadLibrary stay inside System32.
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
