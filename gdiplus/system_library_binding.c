/* Binds the engine's delay-loaded libraries (gdiplus, comctl32, msimg32) to
   the copies in System32, whatever the program's own library search is.

   The delay-loading libraries the build generates (cmake/system_libraries.cmake)
   call this function where they would call the runtime's __delayLoadHelper2.
   It loads the named library from System32 explicitly and records its handle
   where the runtime's helper looks first; the helper then binds the function
   without loading anything itself. The program's own library search and its
   own delay-load hook, if it has one, stay as the program set them. */
#include <windows.h>

#include <delayimp.h>

extern IMAGE_DOS_HEADER __ImageBase;
FARPROC WINAPI __delayLoadHelper2(PCImgDelayDescr descriptor, FARPROC* slot);

FARPROC WINAPI Win32SkinBindSystemLibrary(PCImgDelayDescr descriptor, FARPROC* slot) {
    if (descriptor->grAttrs & dlattrRva) {
        const char* base = (const char*)&__ImageBase;
        HMODULE* module = (HMODULE*)(base + descriptor->rvaHmod);
        if (!*module) {
            HMODULE loaded = LoadLibraryExA(base + descriptor->rvaDLLName, NULL, LOAD_LIBRARY_SEARCH_SYSTEM32);
            /* Another thread may have bound the library meanwhile: keep one reference. */
            if (loaded && InterlockedCompareExchangePointer((PVOID*)module, loaded, NULL) != NULL) FreeLibrary(loaded);
        }
    }
    return __delayLoadHelper2(descriptor, slot);
}
