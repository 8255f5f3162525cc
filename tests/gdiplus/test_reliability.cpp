// What the layer holds and frees, and the arguments it refuses before they
// can make GDI+ read past the caller's memory.

#include "tests/gdiplus/gdip_test_support.h"
#include "tests/gdiplus/png_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/leak_probe.h"

#include <cstring>
#include <functional>

using namespace gdip_test;
using test_support::CountGdiObjects;
using test_support::HeapBytesInUse;

namespace {

constexpr const char* kTiffFormat = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* kPageDimension = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";
constexpr const char* kSaveFlag = "{292266FC-AC40-47BF-8CFC-A85B89A655DE}";
constexpr const char* kQuality = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
constexpr std::uint32_t kLongType = 4;

// Source bytes large enough that whether the layer still holds them shows
// plainly in the heap: the test image followed by padding after its end.
constexpr std::size_t kPadding = 4u << 20;
// Built once, on the first call, through a function-local static. Zero bytes follow the PNG's end,
// so the image still decodes as 26x18 while the whole buffer is 4 MiB larger than the image.
const ByteSet& PaddedPng() {
    static const ByteSet bytes = [] {
        ByteSet b = kRedBluePng26x18;
        b.resize(b.size() + kPadding, 0);
        return b;
    }();
    return bytes;
}

// HoldsPadding is true while the heap has grown by at least the whole padding since `before`.
// FreedPadding allows up to half the padding to stay, which leaves slack for small allocations the
// test or layer keep. For example, with before = 10,000,000 bytes, holding needs at least
// 14,194,304 bytes in use, and freed means under 12,097,152.
bool HoldsPadding(std::size_t before) { return HeapBytesInUse() >= before + kPadding; }
bool FreedPadding(std::size_t before) { return HeapBytesInUse() < before + kPadding / 2; }

// Packs each 32-bit value into r.values as raw bytes, four per value, and sets numberOfValues to
// the number of values. A byteCount then truncates or grows the byte buffer, so a record can claim
// more values than its bytes hold. For example, {80, 90} with byteCount 4 gives numberOfValues 2
// but only 4 bytes.
EncoderParamRecord LongParam(const char* guid, std::vector<std::uint32_t> values,
                             std::optional<std::size_t> byteCount = {}) {
    EncoderParamRecord r;
    r.guid = guid;
    r.numberOfValues = static_cast<std::uint32_t>(values.size());
    r.type = kLongType;
    r.values.resize(values.size() * 4);
    // Skipped for an empty list, because data() may then be null and memcpy must not be given a
    // null pointer.
    if (!values.empty()) std::memcpy(r.values.data(), values.data(), r.values.size());
    if (byteCount) r.values.resize(*byteCount);
    return r;
}

// The count is kept apart from the list's size, so a case can set a count larger or smaller than
// the array it sends.
EncoderParamsRecord Params(std::uint32_t count, std::vector<EncoderParamRecord> list) {
    return {count, std::move(list)};
}

// One save-flag parameter with count 1, the form each save step in the multi-frame test uses.
EncoderParamsRecord SaveFlag(std::uint32_t value) { return Params(1, {LongParam(kSaveFlag, {value})}); }

// A face this system really has: the first GDI+ lists.
std::string AnInstalledFace() {
    // On any failure, it returns an empty string, and the tests' font creation from that name then
    // fails its ASSERT.
    Gdiplus::GpFontCollection* handle = nullptr;
    if (Gdiplus::DllExports::GdipNewInstalledFontCollection(&handle) != Gdiplus::Ok) return {};
    FontCollection installed;
    installed.SetNativeHandle(handle);
    std::vector<FontFamily> families;
    // Asks for at most one family; fewer than one means the system listed no face.
    if (installed.GetFontCollectionFamilyList(1, families) < 1) return {};
    return families[0].GetFamilyName();
}

// Compares the format id string with each installed encoder's formatId.
bool HasEncoder(const char* format) {
    for (const auto& e : GetImageEncoders())
        if (e.formatId == format) return true;
    return false;
}

// The screen DC is taken before any count, so only the object each case makes changes the number.
TEST(LeakProbe, TheGdiCountSeesALeakedBitmapAndALeakedDc) {
    const HDC screen = GetDC(nullptr);
    struct Case {
        const char* what;
        std::function<HGDIOBJ()> make;
        std::function<void(HGDIOBJ)> release;
    };
    // Each maker comes with its own release, because a memory DC is freed with DeleteDC, not
    // DeleteObject.
    const Case cases[] = {
        {"bitmap", [&] { return HGDIOBJ(CreateCompatibleBitmap(screen, 20, 20)); },
         [](HGDIOBJ h) { DeleteObject(h); }},
        {"memory DC", [&] { return HGDIOBJ(CreateCompatibleDC(screen)); },
         [](HGDIOBJ h) { DeleteDC(static_cast<HDC>(h)); }},
    };
    for (const Case& c : cases) {
        const int before = CountGdiObjects();
        EXPECT_GT(before, 0) << c.what;
        const HGDIOBJ leaked = c.make();
        ASSERT_NE(leaked, nullptr) << c.what;
        EXPECT_EQ(CountGdiObjects(), before + 1) << c.what;
        c.release(leaked);
        EXPECT_EQ(CountGdiObjects(), before) << c.what;
    }
    ReleaseDC(nullptr, screen);
}

TEST(GdipMemoryHeld, ClosingAStreamFreesItsBlock) {
    const std::size_t before = HeapBytesInUse();
    MemoryStream stream;
    ASSERT_NE(stream.CreateFromBytes(PaddedPng()), nullptr);
    EXPECT_TRUE(HoldsPadding(before));
    stream.Close();
    EXPECT_TRUE(FreedPadding(before));
    // A new stream over the same object frees the old block first.
    ASSERT_NE(stream.CreateFromBytes(PaddedPng()), nullptr);
    // Re-creating over three bytes must first free the padded block, so the heap falls although a
    // stream is still open.
    ASSERT_NE(stream.CreateFromBytes({1, 2, 3}), nullptr);
    EXPECT_TRUE(FreedPadding(before));
}

// A disposed image lets go of its source bytes at once, not when the
// wrapper itself is destroyed.
TEST(GdipMemoryHeld, DisposingAnImageFreesItsSourceBytes) {
    struct Case {
        const char* what;
        std::function<bool(Bitmap&)> load;
    };
    const Case cases[] = {
        {"image from bytes", [](Bitmap& b) { return b.LoadImageFromBytes(PaddedPng()); }},
        {"bitmap from bytes", [](Bitmap& b) { return b.CreateBitmapFromBytes(PaddedPng()); }},
    };
    // Both load paths keep the source bytes alive until DisposeImage, which must free them while
    // the Bitmap object still exists.
    for (const Case& c : cases) {
        const std::size_t before = HeapBytesInUse();
        Bitmap bitmap;
        ASSERT_TRUE(c.load(bitmap)) << c.what;
        EXPECT_EQ(bitmap.GetImageWidth(), 26u) << c.what;
        EXPECT_TRUE(HoldsPadding(before)) << c.what;
        EXPECT_TRUE(bitmap.DisposeImage()) << c.what;
        EXPECT_TRUE(FreedPadding(before)) << c.what;
    }
    // A plain Image is a different type from Bitmap, so it gets its own check outside the Bitmap
    // cases.
    const std::size_t before = HeapBytesInUse();
    Image image;
    ASSERT_TRUE(image.LoadImageFromBytes(PaddedPng()));
    EXPECT_TRUE(image.DisposeImage());
    EXPECT_TRUE(FreedPadding(before)) << "plain image";
}

TEST(GdipImageMoves, AMovedBitmapWorksThroughItsOwnOperations) {
    Bitmap source;
    ASSERT_TRUE(source.CreateBitmapFromBytes(kRedBluePng26x18));
    Bitmap moved(std::move(source));
    // The moved-from bitmap must give up its handle, so destroying it cannot free what `moved` now
    // uses.
    EXPECT_EQ(source.GetNativeHandle(), nullptr);
    // Column 2 lies at the image's red left side, and column 23 lies near the blue right edge of
    // its 26 columns.
    EXPECT_COLOUR(moved.BitmapGetPixel(2, 9), kRed);
    Bitmap assigned;
    assigned = std::move(moved);
    EXPECT_COLOUR(assigned.BitmapGetPixel(23, 9), kBlue);
}

// An Image made by moving a Bitmap keeps the bitmap's source bytes for as
// long as it lives, and frees them when disposed.
TEST(GdipImageMoves, AnImageMovedFromABitmapCarriesItsBytes) {
    struct Case {
        const char* what;
        std::function<void(std::optional<Image>&, Bitmap&&)> move;
    };
    const Case cases[] = {
        {"construct", [](std::optional<Image>& image, Bitmap&& b) { image.emplace(std::move(b)); }},
        {"assign", [](std::optional<Image>& image, Bitmap&& b) { image.emplace(), *image = std::move(b); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = HeapBytesInUse();
        std::optional<Image> image;
        {
            Bitmap bitmap;
            ASSERT_TRUE(bitmap.CreateBitmapFromBytes(PaddedPng())) << c.what;
            c.move(image, std::move(bitmap));
        }
        EXPECT_TRUE(HoldsPadding(before)) << c.what;
        EXPECT_EQ(image->GetImageWidth(), 26u) << c.what;
        // The 30x20 canvas is larger than the 26x18 image, so drawing at 0,0 fits the whole image.
        Canvas canvas(30, 20);
        EXPECT_TRUE(canvas.graphics.DrawImage(*image, 0, 0)) << c.what;
        EXPECT_COLOUR(canvas.Pixel(2, 9), kRed);
        EXPECT_TRUE(image->DisposeImage()) << c.what;
        EXPECT_TRUE(FreedPadding(before)) << c.what;
    }
}

// Each step hands the encoder-parameter record as a temporary: its values
// must reach GDI+ all the same.
TEST(GdipEncoderParameters, FramesAddedToAMultiFrameFileAllArrive) {
    if (!HasEncoder(kTiffFormat)) GTEST_SKIP() << "no TIFF encoder installed";
    const std::string path = test_support::ScratchDir("gdiplus_save_add") + "\\frames.tif";
    Bitmap first, second;
    ASSERT_TRUE(first.CreateBlankBitmap(6, 4));
    ASSERT_TRUE(second.CreateBlankBitmap(6, 4));
    ASSERT_TRUE(first.BitmapSetPixel(0, 0, kRed));
    ASSERT_TRUE(second.BitmapSetPixel(0, 0, kBlue));

    std::optional<std::string> format = kTiffFormat;
    // Opens a multi-frame TIFF holding the first bitmap. Each later step must reach GDI+ with its
    // flag intact even though SaveFlag's record is a temporary. With the two page adds, three
    // pages are expected, and the flush finishes the file.
    ASSERT_TRUE(first.SaveImageToFile(path, format, SaveFlag(Gdiplus::EncoderValueMultiFrame)));
    EXPECT_TRUE(first.SaveAddImage(second, SaveFlag(Gdiplus::EncoderValueFrameDimensionPage)))
        << "status " << GdipLastStatus;
    EXPECT_TRUE(first.SaveAdd(SaveFlag(Gdiplus::EncoderValueFrameDimensionPage))) << "status " << GdipLastStatus;
    EXPECT_TRUE(first.SaveAdd(SaveFlag(Gdiplus::EncoderValueFlush))) << "status " << GdipLastStatus;

    Bitmap reread;
    ASSERT_TRUE(reread.CreateBitmapFromFile(path));
    EXPECT_EQ(reread.ImageGetFrameCount(kPageDimension), 3u);
    // Frames are counted from zero, so frame 1 is the second page, which came from the blue
    // `second` bitmap.
    ASSERT_TRUE(reread.ImageSelectActiveFrame(kPageDimension, 1));
    EXPECT_COLOUR(reread.BitmapGetPixel(0, 0), kBlue);
}

// The record's count says how many parameters are sent, never more than the
// array holds; each one sent must carry its values' bytes. (The encoders of
// Windows and Wine ignore a quality setting for PNG.)
TEST(GdipEncoderParameters, TheRecordsCountIsSentAndEveryValueIsChecked) {
    const EncoderParamRecord quality = LongParam(kQuality, {80});
    struct Case {
        const char* what;
        EncoderParamsRecord params;
        bool accepted;
    };
    // The count decides what is sent. Count 0 sends nothing, so the zero element is never checked.
    // Count 1 leaves the short second record unsent. Count 5 over one element sends only that one.
    // The refusals are 2 bytes where one 4-byte value needs 4, 4 bytes where two values need 8,
    // and type 42, whose size is not known.
    const Case cases[] = {
        {"count 0 over one zero element", Params(0, {EncoderParamRecord{}}), true},
        {"count 1: a short second one is not sent", Params(1, {quality, LongParam(kQuality, {80}, 2)}), true},
        {"count beyond the array", Params(5, {quality}), true},
        {"fewer bytes than one value", Params(1, {LongParam(kQuality, {80}, 2)}), false},
        {"bytes for one of two values", Params(1, {LongParam(kQuality, {80, 90}, 4)}), false},
        {"a type without a published size", Params(1, {[&] {
                                                   EncoderParamRecord r = quality;
                                                   r.type = 42;
                                                   return r;
                                               }()}),
         false},
    };
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBlankBitmap(4, 4));
    for (const Case& c : cases) {
        // SaveImageToBytes gives an empty set on failure, which is why emptiness stands for
        // refusal here.
        const ByteSet png = bitmap.SaveImageToBytes(std::string(kPngFormat), c.params);
        EXPECT_EQ(!png.empty(), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(GdipLastStatus, Gdiplus::InvalidParameter) << c.what;
        }
    }
}

TEST(GdipDriverStrings, FewerPositionsThanTheTextNeedsAreRefused) {
    Font font;
    ASSERT_TRUE(font.CreateFontFromName(AnInstalledFace(), 14));
    SolidBrush ink;
    ASSERT_TRUE(ink.CreateSolidFill(kBlack));
    const int cmap = Gdiplus::DriverStringOptionsCmapLookup;
    const int realized = cmap | Gdiplus::DriverStringOptionsRealizedAdvance;
    struct Case {
        int options;
        std::size_t positions;
        bool accepted;
    };
    // The text "abc" has three characters. With plain cmap lookup, each character needs its own
    // position, so 2 positions are refused and 3 are accepted. With realized advance, one starting
    // position is enough. Zero positions are refused in both modes.
    const Case cases[] = {
        {cmap, 0, false}, {cmap, 2, false}, {cmap, 3, true}, {realized, 0, false}, {realized, 1, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 30);
        // Every position is the same point, because only the number of positions matters to the
        // check.
        const std::vector<PointRecord> positions(c.positions, PointRecord{10, 20});
        EXPECT_EQ(canvas.graphics.DrawDriverString("abc", font, ink, positions, c.options, Matrix{}), c.accepted)
            << "options " << c.options << ", " << c.positions << " positions";
        if (!c.accepted) {
            EXPECT_EQ(GdipLastStatus, Gdiplus::InvalidParameter);
        }
    }
}

// Win32's function-like macros must not rename the layer's operations.
TEST(GdipConventions, NoWin32MacroRenamesALayerOperation) {
#if defined(CreateFont) || defined(DeleteFont) || defined(DeletePen) || defined(DeleteBrush)
    // Compiled in only when one of the macros exists, so the failure reports the macro even where
    // the calls below would still build.
    ADD_FAILURE() << "a Win32 macro still renames a font, pen or brush operation";
#endif
    FontFamily family;
    ASSERT_TRUE(family.CreateFontFamilyFromName(AnInstalledFace(), FontCollection{}));
    Font font;
    // These calls compile only under their own names, so a macro that renamed them would already
    // have broken the build or hit the check above.
    EXPECT_TRUE(font.CreateFont(family, 12));
    EXPECT_TRUE(font.DeleteFont());
    family.DeleteFontFamily();
}

}  // namespace
