/*
 * Finds an RCDATA resource in the executable that started the process and copies its bytes into an
 * owned vector.
 */
#include "gallery/resource_data.h"

#include <windows.h>

std::vector<std::uint8_t> ResourceData(int id) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(self, found);
    const DWORD size = SizeofResource(self, found);
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    // A failed load and an empty resource both give an empty vector.
    if (!bytes || size == 0) return {};
    return std::vector<std::uint8_t>(bytes, bytes + size);
}
