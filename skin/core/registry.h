#pragma once
// The registry of skinned windows and the list of memory DCs. Positions are
// 1-based; 0 means "not found".
#include <windows.h>

#include <cstdint>

#include "skin/core/prop_cache.h"
#include "skin/core/records.h"

extern OneBasedList<SkinnedWindow> SkinRegistry;

struct MemoryDcEntry {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    // A snapshot's 32-bit DIB section: its pixels and size, so that the DC
    // can be kept as a spare when it is given back (GiveBackMemoryDc).
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0, height = 0;
};
extern OneBasedList<MemoryDcEntry> MemoryDcList;

int FindSkinnedWindow(HWND window);
int FindSkinnedAncestor(HWND window);
int FindContainer(int windowPosition, HWND window);
SkinnedWindow* SkinnedWindowAt(int windowPosition);

// Appends a deep copy of a filled record; returns its position.
int AddSkinnedWindow(const SkinnedWindow& record);
void RemoveSkinnedWindow(HWND window);
// Exit: frees every record without touching windows or GDI objects, then the
// memory DC list and the prepared background image.
void ReleaseSkinRegistry();

void AddMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous);
std::int32_t ReleaseMemoryDc(HDC dc);

// Snapshots come and go several times in every paint, and under Wine making
// and deleting a DIB section and a DC costs more than the copy they hold.
// A DC listed with the pixels and size of its 32-bit DIB section is kept,
// as a spare, when it is given back (its state as it was listed, its pixels
// as they are); a few spares at most, all let go with the last skinned
// window and by ReleaseSkinRegistry.
void AddSnapshotMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous, std::uint32_t* pixels, std::int32_t width,
                         std::int32_t height);
// A spare of exactly width x height, listed again and its state saved, or
// an empty entry when there is none.
MemoryDcEntry TakeSpareMemoryDc(std::int32_t width, std::int32_t height);
// Gives a listed DC back: kept as a spare when it can be, released
// (ReleaseMemoryDc) otherwise.
void GiveBackMemoryDc(HDC dc);
void ReleaseSpareMemoryDcs();
std::size_t SpareMemoryDcs();

// Window properties hold plain integers stored as the property handle; the
// engine reads them through its own copy (skin/core/prop_cache.h).
inline void SetIntProp(HWND window, const char* name, std::intptr_t value) { WriteWindowProp(window, name, value); }
inline std::intptr_t GetIntProp(HWND window, const char* name) { return ReadWindowProp(window, name); }
