/*
 * Keeps the finished caption and status strip pictures, and builds the key that says when they may
 * be copied back. KeptStrip owns a memory DC with its own bitmap selected into it. Take copies a
 * region of the window picture into it, reusing the bitmap while the size stays the same, and Put
 * copies it out again. Drop hands the DC back its previous bitmap before freeing both.
 * FinishedStripsKey feeds the painters' inputs through KeyWriter, whose byte-wise appends make the
 * key a plain string to compare.
 */
#include "skin/window/finished_strips.h"

#include <cstring>
#include <type_traits>

#include "skin/core/paint_routines.h"
#include "skin/core/skin_state.h"

namespace {

// Appends each input as its bytes; texts and pictures carry their length,
// so no two different sequences of inputs give the same key.
class KeyWriter {
public:
    template <class T>
    KeyWriter& Add(const T& value) {
        // Only raw bytes are appended, so handles such as the icon are compared by their handle
        // value.
        static_assert(std::is_trivially_copyable_v<T>);
        key_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    KeyWriter& Add(const std::string& text) {
        // The length prefix keeps "ab" then "c" apart from "a" then "bc", because their first size
        // bytes differ.
        Add(text.size());
        key_ += text;
        return *this;
    }
    KeyWriter& Add(const ByteSet& bytes) {
        Add(bytes.size());
        key_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return *this;
    }
    std::string Take() { return std::move(key_); }

private:
    std::string key_;
};

}  // namespace

KeptStrip::~KeptStrip() { Drop(); }

void KeptStrip::Drop() {
    // The kept bitmap is selected out before the DC goes, so it is never deleted while selected.
    if (dc_ && previous_) SelectObject(dc_.get(), previous_);
    previous_ = nullptr;
    dc_.reset();
    bitmap_.reset();
    width_ = height_ = 0;
}

bool KeptStrip::Take(HDC source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        Drop();
        // Returns true so that a composition with no caption or status bar can still record its
        // key.
        return true;  // an empty strip is kept as nothing to copy
    }
    // At the same size, the existing bitmap is simply overwritten.
    if (!dc_ || width != width_ || height != height_) {
        Drop();
        MemoryDc dc(CreateCompatibleDC(nullptr));
        UniqueBitmap bitmap(dc ? NewArgbBitmap(width, height) : nullptr);
        // On failure after Drop nothing is kept, and the locals free whatever was made.
        if (!bitmap) return false;
        previous_ = SelectObject(dc.get(), bitmap.get());
        if (!previous_) return false;
        dc_ = std::move(dc);
        bitmap_ = std::move(bitmap);
        width_ = width;
        height_ = height;
    }
    return BitBlt(dc_.get(), 0, 0, width, height, source, x, y, SRCCOPY) != FALSE;
}

void KeptStrip::Put(HDC target, std::int32_t x, std::int32_t y) const {
    if (dc_) BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

std::string FinishedStripsKey(const SkinnedWindow& w, std::int32_t width, std::int32_t captionCache,
                              std::int32_t resizeBorder, bool plainClip, const std::string& title) {
    KeyWriter key;
    key.Add(width).Add(captionCache).Add(resizeBorder).Add(plainClip).Add(w.dpi).Add(w.hasCaption);
    // Settings of hidden parts are left out, so changing them does not force a redraw.
    if (w.hasCaption) {
        key.Add(w.showTitle);
        if (w.showTitle) {
            key.Add(title).Add(w.titleColour).Add(w.titleShadowColour).Add(w.titleFontFace).Add(w.titleFontStyle);
            key.Add(w.titleFontSize).Add(AppIcon).Add(w.buttonStripWidth);
        }
        key.Add(w.buttonStripLeft).Add(w.buttonStripTop).Add(w.buttonStripHeight).Add(w.maximized);
        key.Add(w.CaptionButtons.Count());
        for (const CaptionButton& b : w.CaptionButtons) {
            key.Add(b.kind).Add(b.x).Add(b.y).Add(b.w).Add(b.h).Add(b.width).Add(b.height);
            key.Add(b.image).Add(b.altImage);
        }
    }
    key.Add(w.statusBarHeight).Add(w.statusBarRect);
    if (w.statusBarHeight > 0) {
        key.Add(w.statusInverse).Add(BackgroundColour).Add(w.statusGlow).Add(w.statusGlowTextColour);
        key.Add(w.statusGlowColour).Add(w.statusFontFace).Add(w.statusFontSize);
        key.Add(w.StatusBarItems.Count()).Add(w.statusBarItemRects.Count());
        for (const StatusBarItem& item : w.StatusBarItems) key.Add(item.text).Add(item.icon).Add(item.colour).Add(item.width);
        for (const RECT& r : w.statusBarItemRects) key.Add(r);
    }
    return key.Take();
}
