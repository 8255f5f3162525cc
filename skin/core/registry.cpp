/*
 * Keeps the global list of skinned-window records and the list of memory DCs with the bitmaps they
 * hold; lookups return 1-based positions and 0 for none. Removing a window frees its three cache
 * DCs and then rewrites the position properties of every remaining window and its controls. A
 * snapshot DC listed with its pixels and size can be given back into a fixed set of at most four
 * spares instead of being deleted; a spare is taken again only at exactly the same size, and all
 * spares go when the last window is removed.
 */
#include "skin/core/registry.h"

#include <array>

#include "skin/core/lookup_counts.h"
#include "skin/core/picture_memo.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_props.h"

OneBasedList<SkinnedWindow> SkinRegistry{OneBasedList<SkinnedWindow>::StartEmpty{}};
OneBasedList<MemoryDcEntry> MemoryDcList{OneBasedList<MemoryDcEntry>::StartEmpty{}};
LookupCounts EngineLookups;

// Linear scan; a null window gives 0 without scanning, though the lookup is still counted.
int FindSkinnedWindow(HWND window) {
    CountRegistryLookup();
    if (!window) return 0;
    for (int i = 1; i <= SkinRegistry.Count(); ++i)
        if (SkinRegistry[i].hwnd == window) return i;
    return 0;
}

// Starts at the parent, so the window itself is never matched; each step runs FindSkinnedWindow,
// which counts one more lookup.
int FindSkinnedAncestor(HWND window) {
    CountRegistryLookup();
    for (HWND h = GetParent(window); h; h = GetParent(h))
        if (int pos = FindSkinnedWindow(h)) return pos;
    return 0;
}

int FindContainer(int windowPosition, HWND window) {
    CountRegistryLookup();
    SkinnedWindow* w = SkinRegistry.At(windowPosition);
    if (!w || !window) return 0;
    for (int i = 1; i <= w->Containers.Count(); ++i)
        if (w->Containers[i].hwnd == window) return i;
    return 0;
}

SkinnedWindow* SkinnedWindowAt(int windowPosition) {
    CountRegistryLookup();
    return SkinRegistry.At(windowPosition);
}

int AddSkinnedWindow(const SkinnedWindow& record) { return SkinRegistry.Append(record); }

namespace {

// Puts the bitmap a memory DC was created with back, then deletes the DC and
// the bitmap it was holding. The held bitmap is read from the DC itself, so it
// is freed even when the original was never recorded.
void ReleaseCacheDc(HDC dc, HGDIOBJ original) {
    if (!dc) return;
    HGDIOBJ current = GetCurrentObject(dc, OBJ_BITMAP);
    if (original) SelectObject(dc, original);
    DeleteDC(dc);
    if (current && current != original) DeleteObject(current);
}

template <class List>
void SetOwnerProp(List& list, const char* name, int windowPosition) {
    for (auto& item : list)
        if (item.hwnd) SetIntProp(item.hwnd, name, windowPosition);
}

// Removing a record shifts every later position down by one, and windows and controls find their
// record through these properties, so all of them are rewritten. Components use their own property
// name.
void Renumber() {
    for (int j = 1; j <= SkinRegistry.Count(); ++j) {
        SkinnedWindow& w = SkinRegistry[j];
        SetIntProp(w.hwnd, kPropListPosition, j);
        SetOwnerProp(w.ListControls, kPropWindowPosition, j);
        SetOwnerProp(w.Buttons, kPropWindowPosition, j);
        SetOwnerProp(w.Edits, kPropWindowPosition, j);
        SetOwnerProp(w.ComboBoxes, kPropWindowPosition, j);
        SetOwnerProp(w.Headers, kPropWindowPosition, j);
        SetOwnerProp(w.UpDowns, kPropWindowPosition, j);
        SetOwnerProp(w.Trackbars, kPropWindowPosition, j);
        SetOwnerProp(w.ProgressBars, kPropWindowPosition, j);
        SetOwnerProp(w.Containers, kPropWindowPosition, j);
        SetOwnerProp(w.Components, kPropComponentWindow, j);
    }
}

}  // namespace

// Renumber runs even when the window was not found.
void RemoveSkinnedWindow(HWND window) {
    if (int pos = FindSkinnedWindow(window)) {
        SkinnedWindow& w = SkinRegistry[pos];
        // The window buffer's original bitmap is kept in a window property, not in the record.
        ReleaseCacheDc(w.windowBuffer, ReadWindowPropAs<HANDLE>(w.hwnd, kPropBufferOriginalBitmap));
        ReleaseCacheDc(w.captionCacheDc, w.captionCacheOldBitmap);
        ReleaseCacheDc(w.stripCacheDc, w.stripCacheOldBitmap);
        SkinRegistry.RemoveAt(pos);
    }
    Renumber();
    if (SkinRegistry.Count() == 0) ReleaseSpareMemoryDcs();
}

void ReleaseSkinRegistry() {
    ReleaseSpareMemoryDcs();
    SkinRegistry.Clear();
    MemoryDcList.Clear();
    BackgroundImage.clear();
    BackgroundImage.shrink_to_fit();
    ForgetAllWindowProps();
    ForgetAllPictures();
}

// At most one entry per DC: listing a DC again replaces its entry, which also clears any snapshot
// pixels and size it had.
void AddMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
    for (auto& e : MemoryDcList) {
        if (e.dc == dc) {
            e = MemoryDcEntry{dc, bitmap, previous};
            return;
        }
    }
    MemoryDcList.Append(MemoryDcEntry{dc, bitmap, previous});
}

// Deletes whatever bitmap is selected at release time, not necessarily the listed one; returns 1
// when the DC was listed.
std::int32_t ReleaseMemoryDc(HDC dc) {
    for (int i = 1; i <= MemoryDcList.Count(); ++i) {
        MemoryDcEntry e = MemoryDcList[i];
        if (e.dc != dc) continue;
        HGDIOBJ selected = SelectObject(e.dc, e.previous);
        if (selected) DeleteObject(selected);
        DeleteDC(e.dc);
        MemoryDcList.RemoveAt(i);
        return 1;
    }
    return 0;
}

namespace {

constexpr std::size_t kMostSpareMemoryDcs = 4;

// A fixed set: giving a DC back runs in a snapshot's destructor, where an
// allocation that fails would end the program.
struct SpareSet {
    std::array<MemoryDcEntry, kMostSpareMemoryDcs> entries{};
    std::size_t count = 0;
};

SpareSet& Spares() {
    static SpareSet spares;
    return spares;
}

void DeleteMemoryDc(const MemoryDcEntry& e) {
    HGDIOBJ selected = SelectObject(e.dc, e.previous);
    if (selected) DeleteObject(selected);
    DeleteDC(e.dc);
}

}  // namespace

void AddSnapshotMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous, std::uint32_t* pixels, std::int32_t width,
                         std::int32_t height) {
    AddMemoryDc(dc, bitmap, previous);
    // AddMemoryDc may have replaced an earlier entry instead of appending, so the last entry can
    // belong to another DC; the DC then stays a plain entry.
    MemoryDcEntry& e = MemoryDcList[MemoryDcList.Count()];
    if (e.dc != dc) return;
    // The state a spare goes back to when it is given back.
    if (!pixels || SaveDC(dc) == 0) return;
    e.pixels = pixels;
    e.width = width;
    e.height = height;
}

MemoryDcEntry TakeSpareMemoryDc(std::int32_t width, std::int32_t height) {
    SpareSet& spares = Spares();
    for (std::size_t i = 0; i < spares.count; ++i) {
        if (spares.entries[i].width != width || spares.entries[i].height != height) continue;
        const MemoryDcEntry e = spares.entries[i];
        // The last spare fills the freed slot, so order is not kept: with three spares, taking the
        // first moves the third into slot 0 and leaves two.
        spares.entries[i] = spares.entries[--spares.count];
        spares.entries[spares.count] = MemoryDcEntry{};
        // A fresh save so that the next give-back has a state to restore; if it fails the spare is
        // deleted and an empty entry returned.
        if (SaveDC(e.dc) == 0) {
            DeleteMemoryDc(e);
            return MemoryDcEntry{};
        }
        try {
            MemoryDcList.Append(e);
        } catch (...) {
            DeleteMemoryDc(e);
            throw;
        }
        return e;
    }
    return MemoryDcEntry{};
}

void GiveBackMemoryDc(HDC dc) {
    SpareSet& spares = Spares();
    for (int i = 1; i <= MemoryDcList.Count(); ++i) {
        const MemoryDcEntry e = MemoryDcList[i];
        if (e.dc != dc) continue;
        // Whatever a painter selected, clipped or set goes with the state
        // saved when the DC was listed; the bitmap is the snapshot's again.
        if (!e.pixels || spares.count >= kMostSpareMemoryDcs || !RestoreDC(dc, -1) ||
            GetCurrentObject(dc, OBJ_BITMAP) != e.bitmap)
            break;
        MemoryDcList.RemoveAt(i);
        spares.entries[spares.count++] = e;
        return;
    }
    ReleaseMemoryDc(dc);
}

void ReleaseSpareMemoryDcs() {
    SpareSet& spares = Spares();
    for (std::size_t i = 0; i < spares.count; ++i) DeleteMemoryDc(spares.entries[i]);
    // Clears every slot as well as the count, so no deleted DC is left behind.
    spares = SpareSet{};
}

std::size_t SpareMemoryDcs() { return Spares().count; }
