#pragma once
// Counters for leak tests: the process's live GDI objects and the bytes in
// use on its heap. Both are read before and after the code under test; only
// the difference means anything (the GDI count includes the stock objects
// on some systems and not on others).
#include <windows.h>

#include <cstddef>

namespace test_support {

// Live GDI objects of this process. GetGuiResources where it answers; where
// it is a stub that answers 0 (Wine), every possible handle-table index is
// asked for its object type instead: Wine accepts a handle given by its
// index alone, and an index names no object once that object is deleted.
int CountGdiObjects();

// Bytes of the process heap's blocks in use, large blocks included. Global
// memory blocks (the memory stream's) come from this heap.
std::size_t HeapBytesInUse();

}  // namespace test_support
