#include "skin/core/embedded_assets.h"

#include <cstddef>

#include "skin/core/dpi.h"

// Defined by the sources the build generates from skin/assets/ and from the
// built trimming tool.
#define SKIN_EMBEDDED(symbol)                 \
    extern const std::uint8_t symbol[];       \
    extern const std::size_t symbol##Size;
SKIN_EMBEDDED(kCaptionHelpPng)
SKIN_EMBEDDED(kCaptionMenuPng)
SKIN_EMBEDDED(kCaptionMinimizePng)
SKIN_EMBEDDED(kCaptionMaximizePng)
SKIN_EMBEDDED(kCaptionRestorePng)
SKIN_EMBEDDED(kCaptionClosePng)
SKIN_EMBEDDED(kCaptionHelp150Png)
SKIN_EMBEDDED(kCaptionMenu150Png)
SKIN_EMBEDDED(kCaptionMinimize150Png)
SKIN_EMBEDDED(kCaptionMaximize150Png)
SKIN_EMBEDDED(kCaptionRestore150Png)
SKIN_EMBEDDED(kCaptionClose150Png)
SKIN_EMBEDDED(kCaptionHelp200Png)
SKIN_EMBEDDED(kCaptionMenu200Png)
SKIN_EMBEDDED(kCaptionMinimize200Png)
SKIN_EMBEDDED(kCaptionMaximize200Png)
SKIN_EMBEDDED(kCaptionRestore200Png)
SKIN_EMBEDDED(kCaptionClose200Png)
SKIN_EMBEDDED(kCheckUncheckedPng)
SKIN_EMBEDDED(kCheckCheckedPng)
SKIN_EMBEDDED(kCheckUnchecked150Png)
SKIN_EMBEDDED(kCheckChecked150Png)
SKIN_EMBEDDED(kCheckUnchecked200Png)
SKIN_EMBEDDED(kCheckChecked200Png)
SKIN_EMBEDDED(kArrowUpPng)
SKIN_EMBEDDED(kArrowDownPng)
SKIN_EMBEDDED(kArrowLeftPng)
SKIN_EMBEDDED(kArrowRightPng)
SKIN_EMBEDDED(kArrowUp150Png)
SKIN_EMBEDDED(kArrowDown150Png)
SKIN_EMBEDDED(kArrowLeft150Png)
SKIN_EMBEDDED(kArrowRight150Png)
SKIN_EMBEDDED(kArrowUp200Png)
SKIN_EMBEDDED(kArrowDown200Png)
SKIN_EMBEDDED(kArrowLeft200Png)
SKIN_EMBEDDED(kArrowRight200Png)
SKIN_EMBEDDED(kTrimToolExe)
#undef SKIN_EMBEDDED

namespace {

ByteSet Copy(const std::uint8_t* bytes, std::size_t size) { return ByteSet(bytes, bytes + size); }

}  // namespace

ByteSet EmbeddedAssetBytes(EmbeddedAsset asset) {
    switch (asset) {
    case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelpPng, kCaptionHelpPngSize);
    case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenuPng, kCaptionMenuPngSize);
    case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimizePng, kCaptionMinimizePngSize);
    case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximizePng, kCaptionMaximizePngSize);
    case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestorePng, kCaptionRestorePngSize);
    case EmbeddedAsset::CaptionClose: return Copy(kCaptionClosePng, kCaptionClosePngSize);
    case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUncheckedPng, kCheckUncheckedPngSize);
    case EmbeddedAsset::CheckChecked: return Copy(kCheckCheckedPng, kCheckCheckedPngSize);
    case EmbeddedAsset::ArrowUp: return Copy(kArrowUpPng, kArrowUpPngSize);
    case EmbeddedAsset::ArrowDown: return Copy(kArrowDownPng, kArrowDownPngSize);
    case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeftPng, kArrowLeftPngSize);
    case EmbeddedAsset::ArrowRight: return Copy(kArrowRightPng, kArrowRightPngSize);
    case EmbeddedAsset::TrimTool: return Copy(kTrimToolExe, kTrimToolExeSize);
    }
    return {};
}

ByteSet AssetBytesForDpi(EmbeddedAsset asset, std::int32_t dpi) {
    // The nearest of the three drawn sizes; a window between two gets the
    // smaller rather than a glyph wider than its button.
    if (dpi >= kDpi200) {
        switch (asset) {
        case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelp200Png, kCaptionHelp200PngSize);
        case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenu200Png, kCaptionMenu200PngSize);
        case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimize200Png, kCaptionMinimize200PngSize);
        case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximize200Png, kCaptionMaximize200PngSize);
        case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestore200Png, kCaptionRestore200PngSize);
        case EmbeddedAsset::CaptionClose: return Copy(kCaptionClose200Png, kCaptionClose200PngSize);
        case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUnchecked200Png, kCheckUnchecked200PngSize);
        case EmbeddedAsset::CheckChecked: return Copy(kCheckChecked200Png, kCheckChecked200PngSize);
        case EmbeddedAsset::ArrowUp: return Copy(kArrowUp200Png, kArrowUp200PngSize);
        case EmbeddedAsset::ArrowDown: return Copy(kArrowDown200Png, kArrowDown200PngSize);
        case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeft200Png, kArrowLeft200PngSize);
        case EmbeddedAsset::ArrowRight: return Copy(kArrowRight200Png, kArrowRight200PngSize);
        default: break;
        }
    } else if (dpi >= kDpi150) {
        switch (asset) {
        case EmbeddedAsset::CaptionHelp: return Copy(kCaptionHelp150Png, kCaptionHelp150PngSize);
        case EmbeddedAsset::CaptionMenu: return Copy(kCaptionMenu150Png, kCaptionMenu150PngSize);
        case EmbeddedAsset::CaptionMinimize: return Copy(kCaptionMinimize150Png, kCaptionMinimize150PngSize);
        case EmbeddedAsset::CaptionMaximize: return Copy(kCaptionMaximize150Png, kCaptionMaximize150PngSize);
        case EmbeddedAsset::CaptionRestore: return Copy(kCaptionRestore150Png, kCaptionRestore150PngSize);
        case EmbeddedAsset::CaptionClose: return Copy(kCaptionClose150Png, kCaptionClose150PngSize);
        case EmbeddedAsset::CheckUnchecked: return Copy(kCheckUnchecked150Png, kCheckUnchecked150PngSize);
        case EmbeddedAsset::CheckChecked: return Copy(kCheckChecked150Png, kCheckChecked150PngSize);
        case EmbeddedAsset::ArrowUp: return Copy(kArrowUp150Png, kArrowUp150PngSize);
        case EmbeddedAsset::ArrowDown: return Copy(kArrowDown150Png, kArrowDown150PngSize);
        case EmbeddedAsset::ArrowLeft: return Copy(kArrowLeft150Png, kArrowLeft150PngSize);
        case EmbeddedAsset::ArrowRight: return Copy(kArrowRight150Png, kArrowRight150PngSize);
        default: break;
        }
    }
    return EmbeddedAssetBytes(asset);
}
