#pragma once
// The RCDATA resources the gallery carries.
#include <cstdint>
#include <vector>

// The bytes of RCDATA resource `id` of this module; empty when it is absent.
std::vector<std::uint8_t> ResourceData(int id);
