#pragma once
// The caption and status strips of a window picture as a composition left
// them: the clean copy with the title, the caption buttons at rest and the
// status items drawn on it. Drawing them costs GDI+ gradients and text on
// every composition; while nothing they are drawn from changes, a
// composition copies them back instead. The key holds every input of those
// painters, so a change to any of them (a text, a setting, a glyph, the
// layout, the clean copy under them) draws them again.
#include <windows.h>

#include <cstdint>
#include <string>

#include "skin/core/gdi_handles.h"
#include "skin/core/records.h"

// A picture of one strip, kept in a memory DC of its own.
class KeptStrip {
public:
    KeptStrip() = default;
    ~KeptStrip();
    KeptStrip(const KeptStrip&) = delete;
    KeptStrip& operator=(const KeptStrip&) = delete;

    // Copies `width` x `height` of `source` at (x, y); false when no bitmap
    // could be had for it (nothing is kept then).
    bool Take(HDC source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Copies the kept picture to (x, y) of `target`.
    void Put(HDC target, std::int32_t x, std::int32_t y) const;
    void Drop();

private:
    UniqueBitmap bitmap_;
    MemoryDc dc_;
    HGDIOBJ previous_ = nullptr;
    std::int32_t width_ = 0, height_ = 0;
};

struct FinishedStrips {
    std::string key;  // empty: nothing kept
    KeptStrip caption;
    KeptStrip status;
};

// Everything the title, the caption buttons at rest and the status items
// are drawn from, besides the clean copies under them. `title` is the text
// the composition draws; `plainClip` whether it draws under a rectangle
// rather than the rounded clip.
std::string FinishedStripsKey(const SkinnedWindow& w, std::int32_t width, std::int32_t captionCache,
                              std::int32_t resizeBorder, bool plainClip, const std::string& title);
