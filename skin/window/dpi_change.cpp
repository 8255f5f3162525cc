#include "skin/window/dpi_change.h"

#include <optional>

#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"

namespace {

// The engine's own glyph for a caption button, or nothing for a program's
// custom button, whose picture is the program's.
std::optional<EmbeddedAsset> OwnGlyph(std::int32_t kind) {
    switch (kind) {
    case kCloseButton: return EmbeddedAsset::CaptionClose;
    case kMaximizeButton: return EmbeddedAsset::CaptionMaximize;
    case kMinimizeButton: return EmbeddedAsset::CaptionMinimize;
    case kMenuButton: return EmbeddedAsset::CaptionMenu;
    case kHelpButton: return EmbeddedAsset::CaptionHelp;
    default: return std::nullopt;
    }
}

}  // namespace

void RescaleSkinnedWindow(SkinnedWindow& w, std::int32_t dpi) {
    const std::int32_t from = w.dpi;
    if (dpi <= 0 || dpi == from) return;
    // Through the 96-DPI value the size was scaled from, so a window moved
    // across several monitors gets exactly the size it would have been
    // given at each.
    auto resize = [&](std::int32_t value) { return Scale(Rescale(value, from, kDefaultDpi), dpi); };
    auto to = [&](std::int32_t& value) { value = resize(value); };
    to(w.captionHeight);
    to(w.askedCaptionHeight);
    to(w.titleFontSize);
    to(w.statusFontSize);
    to(w.statusBarHeight);
    to(w.minTrackWidth);
    to(w.minTrackHeight);
    for (CaptionButton& b : w.CaptionButtons) {
        to(b.width);
        to(b.height);
        if (const std::optional<EmbeddedAsset> glyph = OwnGlyph(b.kind)) {
            b.image = AssetBytesForDpi(*glyph, dpi);
            if (b.kind == kMaximizeButton) b.altImage = AssetBytesForDpi(EmbeddedAsset::CaptionRestore, dpi);
        }
    }
    to(w.buttonStripWidth);
    to(w.buttonStripHeight);
    // Status items keep their widths in the scale of the window (x, y,
    // width, height); the one that takes the rest is re-laid with the bar.
    for (RECT& r : w.statusBarItemRects) {
        r.right = resize(r.right);
        r.bottom = w.statusBarHeight;
    }
    w.statusBarRect.bottom = w.statusBarHeight;
    w.dpi = dpi;
    w.backgroundDirty = 1;
}
