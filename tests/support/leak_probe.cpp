#include "tests/support/leak_probe.h"

namespace test_support {

namespace {

// GDI handle values carry the table index in their low 16 bits.
constexpr ULONG_PTR kHandleIndices = 0x10000;

int WalkGdiTable() {
    int count = 0;
    for (ULONG_PTR index = 1; index < kHandleIndices; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    return count;
}

}  // namespace

int CountGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // A process with a GDI+ session always holds some GDI objects, so 0 is
    // the stub speaking.
    if (reported != 0) return static_cast<int>(reported);
    return WalkGdiTable();
}

std::size_t HeapBytesInUse() {
    const HANDLE heap = GetProcessHeap();
    std::size_t total = 0;
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    HeapUnlock(heap);
    return total;
}

}  // namespace test_support
