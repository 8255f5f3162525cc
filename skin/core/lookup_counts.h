#pragma once
// How often the engine looks up where a window or control stands: each
// search of the registry of skinned windows (a window, an ancestor, a
// container, a position) and each step of finding a control's place in its
// window's picture (its location, its rectangles, a tinted container above
// it, a snapshot). A paint or a colour reply is meant to resolve the place
// once and hand it down; tests hold the paths to that by these counts.
// Plain counters of the one GUI thread that paints: an increment each.
#include <cstdint>

struct LookupCounts {
    std::uint32_t registry = 0;    // calls into the registry's lookups
    std::uint32_t placeSteps = 0;  // calls into the snapshot unit's place-finding steps
    std::uint32_t places = 0;      // whole places found (PlaceOfControl)
};

extern LookupCounts EngineLookups;

inline void CountRegistryLookup() { ++EngineLookups.registry; }
inline void CountPlaceStep() { ++EngineLookups.placeSteps; }
inline void CountPlace() { ++EngineLookups.places; }
