#include "skin/core/embedded_assets.h"

#include <cstring>

#include "skin/core/dpi.h"

// Defined by the sources the build generates from skin/assets/
// (cmake/embed_picture.cmake).
extern const EmbeddedPicture kCaptionHelpPng, kCaptionMenuPng, kCaptionMinimizePng, kCaptionMaximizePng,
    kCaptionRestorePng, kCaptionClosePng, kCheckUncheckedPng, kCheckCheckedPng, kArrowUpPng, kArrowDownPng,
    kArrowLeftPng, kArrowRightPng;
extern const EmbeddedPicture kCaptionHelp150Png, kCaptionMenu150Png, kCaptionMinimize150Png, kCaptionMaximize150Png,
    kCaptionRestore150Png, kCaptionClose150Png, kCheckUnchecked150Png, kCheckChecked150Png, kArrowUp150Png,
    kArrowDown150Png, kArrowLeft150Png, kArrowRight150Png;
extern const EmbeddedPicture kCaptionHelp200Png, kCaptionMenu200Png, kCaptionMinimize200Png, kCaptionMaximize200Png,
    kCaptionRestore200Png, kCaptionClose200Png, kCheckUnchecked200Png, kCheckChecked200Png, kArrowUp200Png,
    kArrowDown200Png, kArrowLeft200Png, kArrowRight200Png;

namespace {

// Each drawn size in the order of EmbeddedAsset: 96 DPI, 1.5x, 2x.
const EmbeddedPicture* const kPictures[3][kEmbeddedAssetCount] = {
    {&kCaptionHelpPng, &kCaptionMenuPng, &kCaptionMinimizePng, &kCaptionMaximizePng, &kCaptionRestorePng,
     &kCaptionClosePng, &kCheckUncheckedPng, &kCheckCheckedPng, &kArrowUpPng, &kArrowDownPng, &kArrowLeftPng,
     &kArrowRightPng},
    {&kCaptionHelp150Png, &kCaptionMenu150Png, &kCaptionMinimize150Png, &kCaptionMaximize150Png,
     &kCaptionRestore150Png, &kCaptionClose150Png, &kCheckUnchecked150Png, &kCheckChecked150Png, &kArrowUp150Png,
     &kArrowDown150Png, &kArrowLeft150Png, &kArrowRight150Png},
    {&kCaptionHelp200Png, &kCaptionMenu200Png, &kCaptionMinimize200Png, &kCaptionMaximize200Png,
     &kCaptionRestore200Png, &kCaptionClose200Png, &kCheckUnchecked200Png, &kCheckChecked200Png, &kArrowUp200Png,
     &kArrowDown200Png, &kArrowLeft200Png, &kArrowRight200Png},
};

ByteSet Bytes(std::size_t scale, EmbeddedAsset asset) {
    const auto index = static_cast<std::size_t>(asset);
    if (index >= static_cast<std::size_t>(kEmbeddedAssetCount)) return {};
    const EmbeddedPicture& picture = *kPictures[scale][index];
    return ByteSet(picture.bytes, picture.bytes + picture.size);
}

// The runs laid out again as rows of pixels. The build checked that they
// cover the picture exactly; the checks here only keep a damaged table from
// writing past the rows.
std::optional<EmbeddedPixels> Unpacked(const EmbeddedPicture& picture) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    EmbeddedPixels pixels{picture.width, picture.height, {}};
    pixels.argb.reserve(count);
    for (std::size_t run = 0; run < picture.runCount; ++run) {
        const std::size_t colour = picture.runs[2 * run];
        const std::size_t length = picture.runs[2 * run + 1];
        if (colour >= picture.colours || length > count - pixels.argb.size()) return std::nullopt;
        pixels.argb.insert(pixels.argb.end(), length, picture.palette[colour]);
    }
    if (pixels.argb.size() != count) return std::nullopt;
    return pixels;
}

}  // namespace

ByteSet EmbeddedAssetBytes(EmbeddedAsset asset) { return Bytes(0, asset); }

ByteSet AssetBytesForDpi(EmbeddedAsset asset, std::int32_t dpi) {
    // The nearest of the three drawn sizes; a window between two gets the
    // smaller rather than a glyph wider than its button.
    return Bytes(dpi >= kDpi200 ? 2 : dpi >= kDpi150 ? 1 : 0, asset);
}

std::optional<EmbeddedPixels> EmbeddedPicturePixels(const ByteSet& bytes) {
    for (const auto& scale : kPictures)
        for (const EmbeddedPicture* picture : scale)
            if (bytes.size() == picture->size && std::memcmp(bytes.data(), picture->bytes, picture->size) == 0)
                return Unpacked(*picture);
    return std::nullopt;
}
