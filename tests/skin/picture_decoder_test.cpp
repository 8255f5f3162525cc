// The engine's own PNG and JPEG decoder gives exactly GDI+'s pixels for
// every picture it takes on, and leaves every other one to GDI+.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/embedded_assets.h"
#include "skin/core/picture_decoder.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What GDI+ makes of the bytes, read back as 32-bit ARGB.
std::optional<DecodedPicture> GdiplusPixels(const Bytes& bytes) {
    // Returns nullopt if GDI+ cannot decode the bytes or lock them. Otherwise it copies each row
    // out of a 32-bit ARGB read lock into one packed vector.
    Bitmap bitmap;
    if (!bitmap.CreateBitmapFromBytes(bytes)) return std::nullopt;
    DecodedPicture picture;
    picture.width = static_cast<std::int32_t>(bitmap.GetImageWidth());
    picture.height = static_cast<std::int32_t>(bitmap.GetImageHeight());
    Gdiplus::BitmapData data{};
    if (!bitmap.BitmapLockBits(RectRecordI{0, 0, picture.width, picture.height}, Gdiplus::ImageLockModeRead,
                               PixelFormat32bppARGB, data))
        return std::nullopt;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        // The row offset uses a ptrdiff_t product, so a negative Stride steps backward through
        // memory correctly.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * data.Stride);
        picture.argb.insert(picture.argb.end(), row, row + picture.width);
    }
    // The lock is released only after every row has been copied.
    bitmap.BitmapUnlockBits(data);
    return picture;
}

// Decodes with both and compares every pixel.
void ExpectSameAsGdiplus(const Bytes& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(bytes.empty());
    const std::optional<DecodedPicture> own = DecodePicture(bytes);
    const std::optional<DecodedPicture> gdiplus = GdiplusPixels(bytes);
    // An ASSERT here returns only from this helper, so a failure ends this case while the caller's
    // loop goes on to the next one.
    ASSERT_TRUE(own.has_value()) << "declined";
    ASSERT_TRUE(gdiplus.has_value());
    ASSERT_EQ(own->width, gdiplus->width);
    ASSERT_EQ(own->height, gdiplus->height);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < own->argb.size(); ++i)
        if (own->argb[i] != gdiplus->argb[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "first at " << first % own->width << "," << first / own->width << ": " << std::hex
                             << own->argb[first] << " instead of " << gdiplus->argb[first];
}

// Builds a path on drive Z: from the TEST_FIXTURES directory, falling back to an empty prefix when
// the variable is unset.
std::string FixturePath(const std::string& relative) {
    const char* fixtures = std::getenv("TEST_FIXTURES");
    return std::string("Z:") + (fixtures ? fixtures : "") + "/" + relative;
}

Bytes Fixture(const std::string& relative) { return test_support::ReadFileBytes(FixturePath(relative)); }

// ---- a small PNG writer: stored deflate blocks, every row filter in turn

void Put32(Bytes& out, std::uint32_t v) {
    // Writes the value most significant byte first, as PNG lengths, sizes and checksums require.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// CRC-32 with the reflected polynomial that PNG uses, starting from all ones and inverting the
// result.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The length field counts only the data, while the CRC covers the type and the data; start marks
// where the type begins.
void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, Crc(png.data() + start, png.size() - start));
}

// Defaults give a 13x7, 8-bit RGBA, non-interlaced PNG. Aggregate order matters: {3, 8, 0, 13, 7,
// 40, 9} means palette type, 8 bits, not interlaced, 13x7, 40 entries and 9 alphas.
struct PngShape {
    int colourType = 6, depth = 8, interlace = 0;
    std::int32_t width = 13, height = 7;
    int paletteSize = 0, alphas = 0;  // tRNS entries for a palette
    bool gamma = false;
};

Bytes MakePng(const PngShape& s) {
    // Colour type 6 has 4 channels, 2 has 3 and 4 has 2; grey (0) and palette (3) have one sample
    // each.
    const int channels = s.colourType == 6 ? 4 : s.colourType == 2 ? 3 : s.colourType == 4 ? 2 : 1;
    // Row size rounds bits up: 13 one-bit pixels take (13 + 7) / 8 = 2 bytes, the last one only
    // partly used.
    const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * channels * s.depth + 7) / 8;
    // The filter step is at least one byte even for depths below 8, and 16-bit RGBA gives 8.
    const std::size_t bpp = std::max<std::size_t>(1, channels * s.depth / 8);
    // Pseudo-random samples; palette indices stay inside the palette.
    std::uint32_t seed = 12345;
    // A linear congruential step with a fixed seed, so every run builds the same bytes.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::vector<Bytes> rows(s.height, Bytes(rowBytes));
    for (Bytes& row : rows) {
        if (s.colourType == 3) {
            const int perByte = 8 / s.depth;
            for (std::int32_t x = 0; x < s.width; ++x) {
                const std::uint32_t index = next() % static_cast<std::uint32_t>(s.paletteSize);
                // Pixels pack from the high bits down. At depth 2, x = 5 goes into byte 1 at shift
                // 8 - 2 * 2 = 4.
                row[x / perByte] |= static_cast<std::uint8_t>(index << (8 - s.depth * (x % perByte + 1)));
            }
        } else {
            for (auto& b : row) b = static_cast<std::uint8_t>(next());
        }
    }
    Bytes raw;
    for (std::int32_t y = 0; y < s.height; ++y) {
        // Rows cycle through filters 0 to 4, so seven rows use all five filters and repeat 0 and
        // 1.
        const int filter = y % 5;
        raw.push_back(static_cast<std::uint8_t>(filter));
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int x = rows[y][i];
            // a is the byte one step to the left, b the byte above and c the byte above-left; each
            // reads as 0 outside the image.
            const int a = i >= bpp ? rows[y][i - bpp] : 0;
            const int b = y > 0 ? rows[y - 1][i] : 0;
            const int c = (y > 0 && i >= bpp) ? rows[y - 1][i - bpp] : 0;
            int predicted = 0;
            switch (filter) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // The Paeth predictor breaks ties in the order a, then b, then c.
                predicted = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                break;
            }
            default: break;
            }
            // The cast keeps the difference modulo 256, and the decoder adds the prediction back
            // to undo it.
            raw.push_back(static_cast<std::uint8_t>(x - predicted));
        }
    }
    Bytes zlib = {0x78, 0x01};
    // The at == 0 test forces one block even for empty data. Forty-byte blocks split default RGBA
    // data of 7 * 53 = 371 bytes into ten blocks, the last holding 11 bytes.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 40);  // several blocks
        const bool last = at + n >= raw.size();
        // The first header byte sets only the final-block bit; a block type of 0 marks a stored,
        // uncompressed block.
        zlib.push_back(last ? 1 : 0);
        // LEN follows, then NLEN, its one's complement, both least significant byte first.
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) break;
    }
    // The zlib stream ends with an Adler-32 sum of the uncompressed bytes, written big-endian.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(zlib, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(s.width));
    Put32(header, static_cast<std::uint32_t>(s.height));
    // After width and height come depth, colour type, compression 0, filter method 0 and
    // interlace.
    header.insert(header.end(), {static_cast<std::uint8_t>(s.depth), static_cast<std::uint8_t>(s.colourType), 0, 0,
                                 static_cast<std::uint8_t>(s.interlace)});
    Chunk(png, "IHDR", header);
    if (s.gamma) Chunk(png, "gAMA", {0, 0, 0xB1, 0x8F});
    if (s.paletteSize) {
        Bytes palette;
        // Palette colours come from the same generator after the samples, so they depend on the
        // order of these calls.
        for (int i = 0; i < s.paletteSize * 3; ++i) palette.push_back(static_cast<std::uint8_t>(next()));
        Chunk(png, "PLTE", palette);
    }
    if (s.alphas) {
        Bytes alphas;
        for (int i = 0; i < s.alphas; ++i) alphas.push_back(static_cast<std::uint8_t>(i * 37));
        Chunk(png, "tRNS", alphas);
    }
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace

// Checks every asset from CaptionHelp up to, but not including, TrimTool at three DPI values.
TEST(PictureDecoder, DecodesTheEnginesGlyphsAtEveryScaleAsGdiplusDoes) {
    for (int asset = static_cast<int>(EmbeddedAsset::CaptionHelp); asset < static_cast<int>(EmbeddedAsset::TrimTool);
         ++asset)
        for (std::int32_t dpi : {96, 144, 192})
            ExpectSameAsGdiplus(AssetBytesForDpi(static_cast<EmbeddedAsset>(asset), dpi),
                                "asset " + std::to_string(asset) + " at " + std::to_string(dpi));
}

TEST(PictureDecoder, DecodesEveryPngKindItTakesOnAsGdiplusDoes) {
    struct Case {
        const char* what;
        PngShape shape;
    };
    const Case cases[] = {
        {"RGBA", {6, 8}},
        {"RGB", {2, 8}},
        {"grey", {0, 8}},
        {"grey and alpha", {4, 8}},
        {"palette of 8 bits", {3, 8, 0, 13, 7, 200}},
        {"palette with alphas for some entries", {3, 8, 0, 13, 7, 40, 9}},
        {"palette of 4 bits", {3, 4, 0, 13, 7, 16, 16}},
        {"palette of 2 bits", {3, 2, 0, 13, 7, 4}},
        {"palette of 1 bit, rows ending inside a byte", {3, 1, 0, 13, 7, 2, 1}},
        {"one pixel", {6, 8, 0, 1, 1}},
    };
    for (const Case& c : cases) ExpectSameAsGdiplus(MakePng(c.shape), c.what);
}

TEST(PictureDecoder, DecodesTheProgramsPicturesAsGdiplusDoes) {
    // The tool's and the gallery's background, JPEGs made from it, and the
    // gallery's own PNGs (compressed by ImageMagick: fixed and dynamic
    // codes).
    for (const char* path :
         {"../../resources/background.jpg", "odd_size_444.jpg", "quality40_444.jpg", "quality100_444.jpg",
          "../../gallery/images/caption_star.png", "../../gallery/images/status_icon.png",
          "../../gallery/images/image_button.png", "../../gallery/images/switch_on_hot.png"})
        ExpectSameAsGdiplus(Fixture(path), path);
}

TEST(PictureDecoder, LeavesOtherKindsAndDamagedBytesToGdiplus) {
    // The unchanged default PNG must decode, so each decline below comes from its single change.
    const Bytes good = MakePng({});
    ASSERT_TRUE(DecodePicture(good).has_value());
    Bytes badCrc = good;
    badCrc[30] ^= 0x01;  // inside IHDR's data
    Bytes badData = good;
    badData[badData.size() - 20] ^= 0x5A;  // a stored byte: the checksum no longer holds
    const Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const Bytes jpeg = Fixture("quality40_444.jpg");
    // The intact JPEG is accepted, so cutting it short is the only reason its two-thirds copy must
    // be declined.
    ASSERT_TRUE(DecodePicture(jpeg).has_value());
    Bytes jpegCut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() * 2 / 3));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"16 bits per channel", MakePng({6, 16})},
        {"interlaced", MakePng({6, 8, 1})},
        {"a gamma chunk", MakePng({6, 8, 0, 13, 7, 0, 0, true})},
        {"a damaged chunk checksum", badCrc},
        {"damaged image data", badData},
        {"half a PNG", truncated},
        {"progressive JPEG", Fixture("progressive.jpg")},
        {"subsampled chroma", Fixture("subsampled_420.jpg")},
        {"grey JPEG", Fixture("grey.jpg")},
        {"two thirds of a JPEG", jpegCut},
        {"a BMP", Fixture("../../gallery/images/landscape.bmp")},
        {"nothing", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case except "nothing" must have bytes, so a fixture that failed to load cannot
        // pass the decline check trivially.
        ASSERT_TRUE(c.what == std::string("nothing") || !c.bytes.empty());
        EXPECT_FALSE(DecodePicture(c.bytes).has_value());
    }
}
