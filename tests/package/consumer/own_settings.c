/* A C program's own Windows-header settings, untouched by the package: it
   names its own Windows version, and uses windows.h's min() and max(),
   which NOMINMAX would take away. Prints "3 7 <version>" and exits 0. */
#if defined(_WIN32_WINNT) || defined(WINVER) || defined(NOMINMAX)
#error "the package put a Windows-header setting on this program's sources"
#endif
#define _WIN32_WINNT 0x0601
#include <windows.h>

#include <stdio.h>

#include <win32skin.h>

int main(void) {
    int version = 0;
    const int lowest = min(3, 7), highest = max(3, 7);
    if (win32skin_get_version(&version) != WIN32SKIN_OK) return 1;
    printf("%d %d %d\n", lowest, highest, version);
    return lowest == 3 && highest == 7 && version == WIN32SKIN_VERSION && _WIN32_WINNT == 0x0601 ? 0 : 1;
}
