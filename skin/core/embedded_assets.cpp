#include "skin/core/embedded_assets.h"

#include <cstddef>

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
SKIN_EMBEDDED(kCheckUncheckedPng)
SKIN_EMBEDDED(kCheckCheckedPng)
SKIN_EMBEDDED(kArrowUpPng)
SKIN_EMBEDDED(kArrowDownPng)
SKIN_EMBEDDED(kArrowLeftPng)
SKIN_EMBEDDED(kArrowRightPng)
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
