#pragma once
#include <windows.h>

// Gives the process's working set back to the system, from inside the
// process: the documented call with (SIZE_T)-1 for both limits. It writes no
// file, starts no program and leaves no thread behind. False when the system
// refused.
bool TrimWorkingSet();
