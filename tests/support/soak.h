#pragma once
// Soak runs: how many rounds (short by default, the full count on demand),
// and what the process holds before and after them.
#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/leak_probe.h"

namespace test_support {

// The full count when SKIN_SOAK=full is set, otherwise the short one.
inline int SoakRounds(int shortCount, int fullCount) {
    const char* mode = std::getenv("SKIN_SOAK");
    return mode && std::strcmp(mode, "full") == 0 ? fullCount : shortCount;
}

struct Holdings {
    int gdiObjects = 0;
    long long heapBytes = 0;
    long long privateBytes = 0;
};

inline Holdings Measure() {
    Holdings h;
    h.gdiObjects = CountGdiObjects();
    h.heapBytes = static_cast<long long>(HeapBytesInUse());
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters))
        // Wine reports the private bytes only as the page-file usage, which
        // Windows keeps equal to them.
        h.privateBytes = static_cast<long long>(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage);
    return h;
}

// The bounds a soak must end within, whatever its length:
// - GDI objects: none more. Every object the engine makes per paint is
//   released in that paint, so after the warm-up any growth is a leak.
// - Heap bytes in use: 64 KiB. The C++ runtime and GDI+ keep small caches
//   (font and string lookups, the allocator's free lists) that settle during
//   the warm-up but may still move by a few blocks; a leak of even 4 bytes a
//   round passes this only below 16 000 rounds, so the full run catches it.
// - Private bytes: 4 MiB. They move in whole pages as the heap grows and
//   trims, and the window system's shared buffers are counted in them.
constexpr int kGdiBound = 0;
constexpr long long kHeapBound = 64 * 1024;
constexpr long long kPrivateBound = 4 * 1024 * 1024;

inline std::string Describe(const Holdings& before, const Holdings& after) {
    return "GDI objects " + std::to_string(before.gdiObjects) + " -> " + std::to_string(after.gdiObjects) +
           ", heap bytes " + std::to_string(before.heapBytes) + " -> " + std::to_string(after.heapBytes) +
           ", private bytes " + std::to_string(before.privateBytes) + " -> " + std::to_string(after.privateBytes);
}

}  // namespace test_support
