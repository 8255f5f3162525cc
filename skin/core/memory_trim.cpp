/*
 * Asks the system to empty the current process's working set.
 */
#include "skin/core/memory_trim.h"

bool TrimWorkingSet() {
    return SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)) != FALSE;
}
