#include "skin/core/embedded_assets.h"

#include <cstddef>
#include <cstring>

#include "skin/core/dpi.h"

// Defined by the sources the build generates from skin/assets/
// (cmake/embed_picture.cmake).
#define SKIN_EMBEDDED(symbol)                       \
    extern const std::uint8_t symbol[];             \
    extern const std::size_t symbol##Size;          \
    extern const std::uint32_t symbol##Pixels[];    \
    extern const std::int32_t symbol##Width;        \
    extern const std::int32_t symbol##Height;
SKIN_EMBEDDED(kCaptionHelpPng)
SKIN_EMBEDDED(kCaptionMenuPng)
SKIN_EMBEDDED(kCaptionMinimizePng)
SKIN_EMBEDDED(kCaptionMaximizePng)
SKIN_EMBEDDED(kCaptionRestorePng)
SKIN_EMBEDDED(kCaptionClosePng)
SKIN_EMBEDDED(kCheckUncheckedPng)
SKIN_EMBEDDED(kCheckCheckedPng)
SKIN_EMBEDDED(kArrowUpPng)
SKIN_EMBEDDED(kArrowDownPng)
SKIN_EMBEDDED(kArrowLeftPng)
SKIN_EMBEDDED(kArrowRightPng)
SKIN_EMBEDDED(kCaptionHelp150Png)
SKIN_EMBEDDED(kCaptionMenu150Png)
SKIN_EMBEDDED(kCaptionMinimize150Png)
SKIN_EMBEDDED(kCaptionMaximize150Png)
SKIN_EMBEDDED(kCaptionRestore150Png)
SKIN_EMBEDDED(kCaptionClose150Png)
SKIN_EMBEDDED(kCheckUnchecked150Png)
SKIN_EMBEDDED(kCheckChecked150Png)
SKIN_EMBEDDED(kArrowUp150Png)
SKIN_EMBEDDED(kArrowDown150Png)
SKIN_EMBEDDED(kArrowLeft150Png)
SKIN_EMBEDDED(kArrowRight150Png)
SKIN_EMBEDDED(kCaptionHelp200Png)
SKIN_EMBEDDED(kCaptionMenu200Png)
SKIN_EMBEDDED(kCaptionMinimize200Png)
SKIN_EMBEDDED(kCaptionMaximize200Png)
SKIN_EMBEDDED(kCaptionRestore200Png)
SKIN_EMBEDDED(kCaptionClose200Png)
SKIN_EMBEDDED(kCheckUnchecked200Png)
SKIN_EMBEDDED(kCheckChecked200Png)
SKIN_EMBEDDED(kArrowUp200Png)
SKIN_EMBEDDED(kArrowDown200Png)
SKIN_EMBEDDED(kArrowLeft200Png)
SKIN_EMBEDDED(kArrowRight200Png)
#undef SKIN_EMBEDDED

namespace {

#define Copy(symbol) ByteSet(symbol, symbol + symbol##Size)

struct Picture {
    const std::uint8_t* bytes;
    std::size_t size;
    EmbeddedPixels pixels;
};

#define PICTURE(symbol) {symbol, symbol##Size, {symbol##Width, symbol##Height, symbol##Pixels}}
const Picture kPictures[] = {
    PICTURE(kCaptionHelpPng),
    PICTURE(kCaptionMenuPng),
    PICTURE(kCaptionMinimizePng),
    PICTURE(kCaptionMaximizePng),
    PICTURE(kCaptionRestorePng),
    PICTURE(kCaptionClosePng),
    PICTURE(kCheckUncheckedPng),
    PICTURE(kCheckCheckedPng),
    PICTURE(kArrowUpPng),
    PICTURE(kArrowDownPng),
    PICTURE(kArrowLeftPng),
    PICTURE(kArrowRightPng),
    PICTURE(kCaptionHelp150Png),
    PICTURE(kCaptionMenu150Png),
    PICTURE(kCaptionMinimize150Png),
    PICTURE(kCaptionMaximize150Png),
    PICTURE(kCaptionRestore150Png),
    PICTURE(kCaptionClose150Png),
    PICTURE(kCheckUnchecked150Png),
    PICTURE(kCheckChecked150Png),
    PICTURE(kArrowUp150Png),
    PICTURE(kArrowDown150Png),
    PICTURE(kArrowLeft150Png),
    PICTURE(kArrowRight150Png),
    PICTURE(kCaptionHelp200Png),
    PICTURE(kCaptionMenu200Png),
    PICTURE(kCaptionMinimize200Png),
    PICTURE(kCaptionMaximize200Png),
    PICTURE(kCaptionRestore200Png),
    PICTURE(kCaptionClose200Png),
    PICTURE(kCheckUnchecked200Png),
    PICTURE(kCheckChecked200Png),
    PICTURE(kArrowUp200Png),
    PICTURE(kArrowDown200Png),
    PICTURE(kArrowLeft200Png),
    PICTURE(kArrowRight200Png),
};
#undef PICTURE

}  // namespace

ByteSet EmbeddedAssetBytes(EmbeddedAsset asset) {
    switch (asset) {
    case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelpPng);
    case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenuPng);
    case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimizePng);
    case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximizePng);
    case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestorePng);
    case EmbeddedAsset::CaptionClose: return Copy(kCaptionClosePng);
    case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUncheckedPng);
    case EmbeddedAsset::CheckChecked: return Copy(kCheckCheckedPng);
    case EmbeddedAsset::ArrowUp: return Copy(kArrowUpPng);
    case EmbeddedAsset::ArrowDown: return Copy(kArrowDownPng);
    case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeftPng);
    case EmbeddedAsset::ArrowRight: return Copy(kArrowRightPng);
    }
    return {};
}

ByteSet AssetBytesForDpi(EmbeddedAsset asset, std::int32_t dpi) {
    // The nearest of the three drawn sizes; a window between two gets the
    // smaller rather than a glyph wider than its button.
    if (dpi >= kDpi200) {
        switch (asset) {
        case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelp200Png);
        case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenu200Png);
        case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimize200Png);
        case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximize200Png);
        case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestore200Png);
        case EmbeddedAsset::CaptionClose: return Copy(kCaptionClose200Png);
        case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUnchecked200Png);
        case EmbeddedAsset::CheckChecked: return Copy(kCheckChecked200Png);
        case EmbeddedAsset::ArrowUp: return Copy(kArrowUp200Png);
        case EmbeddedAsset::ArrowDown: return Copy(kArrowDown200Png);
        case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeft200Png);
        case EmbeddedAsset::ArrowRight: return Copy(kArrowRight200Png);
        }
    } else if (dpi >= kDpi150) {
        switch (asset) {
        case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelp150Png);
        case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenu150Png);
        case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimize150Png);
        case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximize150Png);
        case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestore150Png);
        case EmbeddedAsset::CaptionClose: return Copy(kCaptionClose150Png);
        case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUnchecked150Png);
        case EmbeddedAsset::CheckChecked: return Copy(kCheckChecked150Png);
        case EmbeddedAsset::ArrowUp: return Copy(kArrowUp150Png);
        case EmbeddedAsset::ArrowDown: return Copy(kArrowDown150Png);
        case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeft150Png);
        case EmbeddedAsset::ArrowRight: return Copy(kArrowRight150Png);
        }
    }
    return EmbeddedAssetBytes(asset);
}

std::optional<EmbeddedPixels> EmbeddedPicturePixels(const ByteSet& bytes) {
    for (const Picture& picture : kPictures)
        if (bytes.size() == picture.size && std::memcmp(bytes.data(), picture.bytes, picture.size) == 0)
            return picture.pixels;
    return std::nullopt;
}
