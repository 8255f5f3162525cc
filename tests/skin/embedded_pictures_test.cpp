// The engine's own pictures are drawn from pixels converted when it was
// built: they must be exactly what GDI+ makes of the same PNG files, and only
// those exact bytes may be taken for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"
#include "skin/core/paint_routines.h"

namespace {

// Decoded picture in row-major order, width times height ARGB values. It stays 0 by 0 and empty
// when decoding fails.
struct Pixels {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// What GDI+ makes of the bytes, read back as 32-bit ARGB.
Pixels GdiplusPixels(const ByteSet& bytes) {
    // Decodes the bytes, locks them read-only as 32bpp ARGB and copies width pixels from each row
    // found at Scan0 plus y times Stride, since Stride can be larger than the row's pixel bytes.
    // If decoding or locking fails, it returns an empty picture.
    Pixels picture;
    Bitmap bitmap;
    if (!bitmap.CreateBitmapFromBytes(bytes)) return picture;
    const auto w = static_cast<std::int32_t>(bitmap.GetImageWidth());
    const auto h = static_cast<std::int32_t>(bitmap.GetImageHeight());
    Gdiplus::BitmapData data{};
    if (!bitmap.BitmapLockBits(RectRecordI{0, 0, w, h}, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data))
        return picture;
    picture.width = w;
    picture.height = h;
    for (std::int32_t y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * data.Stride);
        picture.argb.insert(picture.argb.end(), row, row + w);
    }
    bitmap.BitmapUnlockBits(data);
    return picture;
}

}  // namespace

// Every embedded asset, taken at 96 DPI and at the 150% and 200% values, must decode to exactly
// the same size and ARGB values as GDI+ gives for the same bytes.
TEST(EmbeddedPictures, AreGdiplusOwnPixelsOfTheSameFilesAtEveryScale) {
    for (int asset = 0; asset < kEmbeddedAssetCount; ++asset) {
        for (std::int32_t dpi : {96, kDpi150, kDpi200}) {
            SCOPED_TRACE("asset " + std::to_string(asset) + " at " + std::to_string(dpi));
            const ByteSet bytes = AssetBytesForDpi(static_cast<EmbeddedAsset>(asset), dpi);
            const std::optional<EmbeddedPixels> built = EmbeddedPicturePixels(bytes);
            ASSERT_TRUE(built.has_value());
            const Pixels gdiplus = GdiplusPixels(bytes);
            ASSERT_EQ(built->width, gdiplus.width);
            ASSERT_EQ(built->height, gdiplus.height);
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < gdiplus.argb.size(); ++i)
                if (built->argb[i] != gdiplus.argb[i] && differing++ == 0) first = i;
            EXPECT_EQ(differing, 0u) << "first at " << first % gdiplus.width << "," << first / gdiplus.width
                                     << ": " << std::hex << built->argb[first] << " instead of "
                                     << gdiplus.argb[first];
            // The painters get the same size from them as from GDI+.
            const PictureSize size = EncodedImageSize(bytes);
            EXPECT_EQ(size.width, gdiplus.width);
            EXPECT_EQ(size.height, gdiplus.height);
        }
    }
}

// Only the exact bytes of an asset are accepted. A single bit flipped in the middle byte, one
// extra zero, one byte fewer, or no bytes at all must each yield no pixels.
TEST(EmbeddedPictures, OnlyTheExactBytesStandForThem) {
    const ByteSet close = EmbeddedAssetBytes(EmbeddedAsset::CaptionClose);
    ASSERT_TRUE(EmbeddedPicturePixels(close).has_value());
    ByteSet changed = close;
    changed[changed.size() / 2] ^= 0x01;
    ByteSet longer = close;
    longer.push_back(0);
    const ByteSet shorter(close.begin(), close.end() - 1);
    for (const ByteSet& bytes : {changed, longer, shorter, ByteSet{}})
        EXPECT_FALSE(EmbeddedPicturePixels(bytes).has_value()) << bytes.size() << " bytes";
}
