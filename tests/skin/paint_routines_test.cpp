// Colour conversion, the two path shapes, the image routines and the font
// fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/picture_scaling.h"
#include "skin/core/skin_state.h"
#include "skin/core/skin_font.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

// ColourToArgb turns a COLORREF (0x00BBGGRR) into ARGB (0xAARRGGBB). For example, 0xDDCA22 has red
// 0x22, green 0xCA and blue 0xDD, and alpha 120 is 0x78, so the result is 0x7822CADD.
TEST(ColourRoutines, ColourToArgbSwapsRedAndBlueAndSetsAlpha) {
    // When given is false, the expected result is opaque whatever the alpha field holds, as the
    // 0x808080 case shows.
    struct Case {
        COLORREF colour;
        std::int32_t alpha;
        bool given;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0xDDCA22, 120, true, 0x7822CADD},
        {0x808080, 0, false, 0xFF808080},  // alpha not given: opaque
        {0xFFFFFF, 0, true, 0x00FFFFFF},   // alpha 0 given: clear
        {0x0000FF, 255, true, 0xFFFF0000}, // COLORREF red
        {0xFF0000, 7, true, 0x070000FF},   // COLORREF blue
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourToArgb(c.colour, c.alpha, c.given), c.argb) << std::hex << c.colour;
}

// ArgbToColour undoes the swap and hands the alpha byte back through the pointer. For example,
// 0x00123456 has red 0x12, green 0x34 and blue 0x56, so it gives COLORREF 0x563412 and alpha 0.
TEST(ColourRoutines, ArgbToColourReturnsColourRefAndAlpha) {
    struct Case {
        std::uint32_t argb;
        COLORREF colour;
        std::int32_t alpha;
    };
    const Case cases[] = {{0x7822CADD, 0xDDCA22, 0x78}, {0xFF0000FF, 0xFF0000, 0xFF}, {0x00123456, 0x563412, 0}};
    for (const Case& c : cases) {
        // Seeding alpha with -1, a value no case expects, proves the routine wrote the out
        // parameter.
        std::int32_t alpha = -1;
        EXPECT_EQ(ArgbToColour(c.argb, &alpha), c.colour) << std::hex << c.argb;
        EXPECT_EQ(alpha, c.alpha);
        // The round trip passes given as true, because an alpha that is not given would turn the
        // 0x78 and 0x00 cases into 0xFF.
        EXPECT_EQ(ColourToArgb(c.colour, c.alpha, true), c.argb);  // round trip
    }
}

namespace {

// Holds the points copied out of a built path, one type byte per point, and the bounding box that
// ShapeOf computes from those points.
struct PathShape {
    std::vector<PointRecord> points;
    std::vector<std::uint8_t> types;
    RectRecord bounds;
};

// Creates an empty path, lets the callback add its figure, copies out points and types, and
// deletes the path before any check can fail, so no path outlives the call.
template <class Build>
PathShape ShapeOf(Build build) {
    GraphicsPath path;
    path.CreatePath(0);
    build(path);
    PathShape shape;
    path.GetPathPoints(shape.points);
    path.GetPathTypes(shape.types);
    path.DeletePath();
    // An empty path leaves bounds default-constructed, so each test asserts that points is
    // non-empty before it reads them.
    if (shape.points.empty()) return shape;
    // Min and max are seeded from the first point, not from zero, so a shape away from the origin
    // gets its true left and top.
    float left = shape.points[0].x, top = shape.points[0].y, right = left, bottom = top;
    for (const PointRecord& p : shape.points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Width and height are extents, not far corners: points spanning x 10 to 110 give width 100.
    shape.bounds = RectRecord{left, top, right - left, bottom - top};
    return shape;
}

// The flag bit in a point's type byte that marks the end of a closed figure; the tests check it on
// the last type byte.
constexpr std::uint8_t kCloseSubpath = 0x80;

}  // namespace

TEST(PathRoutines, RoundedRectFillsItsBoundsAndIsClosed) {
    const PathShape s = ShapeOf([](GraphicsPath& p) { RoundedRectPath(p, 10, 20, 100, 50, 8); });
    ASSERT_FALSE(s.points.empty());
    EXPECT_NEAR(s.bounds.x, 10, 0.01);
    EXPECT_NEAR(s.bounds.y, 20, 0.01);
    EXPECT_NEAR(s.bounds.width, 100, 0.01);
    EXPECT_NEAR(s.bounds.height, 50, 0.01);
    // A closed figure carries the flag on its final point; an open one leaves it clear.
    EXPECT_TRUE(s.types.back() & kCloseSubpath);
    // Starts at the top of the top-right arc: x + w - r/2.
    EXPECT_NEAR(s.points.front().x, 106, 0.01);
    EXPECT_NEAR(s.points.front().y, 20, 0.01);
}

// Corners of 0 and -5 clamp up to 1, giving 300 - 0.5 = 299.5. Corners of 100 and 250 clamp down
// to 100, giving 300 - 50 = 250. The corner of 1 checks the lower bound exactly.
TEST(PathRoutines, RoundedRectCornerSizeIsClampedTo1Through100) {
    struct Case {
        std::int32_t corner;
        float startX;  // x + w - clamped / 2
    };
    const Case cases[] = {{0, 299.5f}, {-5, 299.5f}, {1, 299.5f}, {100, 250.0f}, {250, 250.0f}};
    for (const Case& c : cases) {
        // Capturing by reference is enough because ShapeOf runs the callback before the loop moves
        // on.
        const PathShape s = ShapeOf([&](GraphicsPath& p) { RoundedRectPath(p, 0, 0, 300, 300, c.corner); });
        ASSERT_FALSE(s.points.empty());
        EXPECT_NEAR(s.points.front().x, c.startX, 0.01) << "corner " << c.corner;
    }
}

// With x 5, y 7, width 26 and height 18, the bottom is at y = 25 and the right side at x = 31. The
// path runs from (5,25) to (31,25) and is left open, so no bottom edge is drawn.
TEST(PathRoutines, TopRoundedIsOpenFromBottomLeftToBottomRight) {
    const PathShape s = ShapeOf([](GraphicsPath& p) { TopRoundedPath(p, 5, 7, 26, 18, 4); });
    // At least four points make sure the front and back reads below are two different ends of the
    // outline.
    ASSERT_GE(s.points.size(), 4u);
    EXPECT_NEAR(s.points.front().x, 5, 0.01);
    EXPECT_NEAR(s.points.front().y, 25, 0.01);
    EXPECT_NEAR(s.points.back().x, 31, 0.01);
    EXPECT_NEAR(s.points.back().y, 25, 0.01);
    EXPECT_FALSE(s.types.back() & kCloseSubpath);
    // A top of 7 and a width of 26 show that the arcs reach the top edge and that both sides are
    // present.
    EXPECT_NEAR(s.bounds.y, 7, 0.01);  // the top edge
    EXPECT_NEAR(s.bounds.width, 26, 0.01);
}

// SolidPng's ARGB 0xFF336699 reads back with alpha 0xFF on top of COLORREF 0x996633 (red 0x33,
// green 0x66, blue 0x99). A one-colour image must average to exactly that, whatever the other
// arguments are.
TEST(ImageRoutines, AverageOfAOneColourImageIsThatColour) {
    const ByteSet png = SolidPng(40, 30, 0xFF336699);
    EXPECT_EQ(ImageAverageColour(png, 2000), 0xFF996633u);
    EXPECT_EQ(ImageAverageColour(png, 50, 3, 2), 0xFF996633u);  // with margins
}

TEST(ImageRoutines, AverageWithAMarginSamplesOnlyThoseColumns) {
    // Left half red, right half blue: the rightmost 10 columns are all blue.
    const ByteSet png = TwoColourPng(100, 20, 0xFFFF0000, 0xFF0000FF);
    EXPECT_EQ(ImageAverageColour(png, 300, 10), 0xFFFF0000u);  // COLORREF blue
    // Over the whole image both halves count, so both red and blue exceed 60. Masking with
    // 0xFFFFFF drops the alpha byte before the channel macros read it.
    const COLORREF whole = ImageAverageColour(png, 2000) & 0xFFFFFF;
    EXPECT_GT(GetRValue(whole), 60);
    EXPECT_GT(GetBValue(whole), 60);
}

// Eight bytes that form no picture make averaging fall back to the opaque button-face system
// colour, and make the blend return an empty vector.
TEST(ImageRoutines, UndecodableBytesGiveTheFaceColourAndNoBlend) {
    const ByteSet garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ImageAverageColour(garbage, 2000), GetSysColor(COLOR_BTNFACE) | 0xFF000000u);
    EXPECT_TRUE(ImageEdgeBlend(garbage, std::nullopt, 0xFF0000).empty());
    // Empty bytes paired with a path that does not exist take the same fallback, so a failed file
    // read is handled like undecodable bytes.
    EXPECT_EQ(ImageAverageColour({}, 10, {}, {}, "Z:\\no\\such\\file.png"), GetSysColor(COLOR_BTNFACE) | 0xFF000000u);
}

namespace {

// Decodes the PNG into a fresh bitmap on each call, reads one pixel as a COLORREF and disposes of
// the bitmap, so checks on the same bytes do not depend on each other.
COLORREF PixelOfPng(const ByteSet& png, int x, int y) {
    Bitmap bitmap;
    bitmap.CreateBitmapFromBytes(png);
    const COLORREF c = ArgbToColour(bitmap.BitmapGetPixel(x, y));
    bitmap.DisposeImage();
    return c;
}

}  // namespace

TEST(ImageRoutines, EdgeBlendFadesTheRightAndBottomEdgesOverA30PercentBand) {
    const ByteSet red = SolidPng(100, 60, 0xFFFF0000);
    // COLORREF 0xFF0000 is blue. The red source, ARGB 0xFFFF0000, reads back as COLORREF 0x0000FF,
    // the value the untouched checks use.
    const COLORREF blue = 0xFF0000;
    const ByteSet blended = ImageEdgeBlend(red, std::nullopt, blue);
    ASSERT_FALSE(blended.empty());
    Bitmap check;
    ASSERT_TRUE(check.CreateBitmapFromBytes(blended));
    // The blend must keep the picture's 100 by 60 size.
    EXPECT_EQ(check.GetImageWidth(), 100u);
    EXPECT_EQ(check.GetImageHeight(), 60u);
    check.DisposeImage();
    // Untouched pixels get the tight tolerance of 8; pixels at the faded edges get 40.
    EXPECT_TRUE(Near(PixelOfPng(blended, 20, 10), 0x0000FF, 8));  // untouched red
    EXPECT_TRUE(Near(PixelOfPng(blended, 65, 10), 0x0000FF, 8));  // left of the 30-pixel band
    EXPECT_TRUE(Near(PixelOfPng(blended, 99, 10), blue, 40));     // right edge: the colour
    EXPECT_TRUE(Near(PixelOfPng(blended, 99, 59), blue, 40));     // bottom-right corner
    // At x = 95, 25 of the band's 30 columns lie to the left, so blue must already outweigh red
    // there.
    const COLORREF inBand = PixelOfPng(blended, 95, 10);
    EXPECT_GT(GetBValue(inBand), GetRValue(inBand));              // mostly faded
    // A band of 10 leaves x = 85 untouched.
    EXPECT_TRUE(Near(PixelOfPng(ImageEdgeBlend(red, 10, blue), 85, 10), 0x0000FF, 8));
}

// Passing 0 as the last argument moves the fade to the left edge: x = 0 nears blue, and x = 60
// lies outside a 30-column band and stays red.
TEST(ImageRoutines, EdgeBlendVariant0FadesTheLeftEdge) {
    const ByteSet blended = ImageEdgeBlend(SolidPng(100, 60, 0xFFFF0000), std::nullopt, 0xFF0000, 0);
    ASSERT_FALSE(blended.empty());
    EXPECT_TRUE(Near(PixelOfPng(blended, 0, 10), 0xFF0000, 40));
    EXPECT_TRUE(Near(PixelOfPng(blended, 60, 10), 0x0000FF, 8));
}

// The missing face must resolve to a different name, and CreateSkinFont must still succeed with
// it. Drawing mixed Latin and CJK text with that font must then leave visible ink.
TEST(SkinFont, AMissingFaceFallsBackToOneThatDrawsText) {
    const std::string resolved = ResolveFontFace("NoSuchFace-Skin-Test");
    EXPECT_NE(resolved, "NoSuchFace-Skin-Test");
    Font font;
    ASSERT_TRUE(CreateSkinFont(font, "NoSuchFace-Skin-Test", 14.0f, 1, 0));

    Bitmap canvas;
    canvas.CreateBlankBitmap(80, 24, PixelFormat32bppARGB);
    Graphics graphics;
    graphics.GetImageGraphicsContext(canvas);
    SolidBrush black;
    black.CreateSolidFill(0xFF000000);
    StringFormat format;
    format.CreateStringFormat(0, 0);
    EXPECT_TRUE(graphics.DrawString("Skin 关闭", font, black, RectRecord{0, 0, 80, 24}, format));
    // Everything except the canvas is released before the canvas pixels are read.
    black.DeleteBrush();
    format.DeleteStringFormat();
    graphics.DeleteGraphics();
    font.DeleteFont();
    int inked = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 24; ++y) inked += (canvas.BitmapGetPixel(x, y) >> 24) > 128 ? 1 : 0;
    canvas.DisposeImage();
    EXPECT_GT(inked, 20) << "text drawn with the fallback face is visible";
}

// The controls' veil is laid without GDI+ where it can be; the pixels must be
// those of the GDI+ fill, for every channel value, at any strength, and on a
// picture with translucent pixels (where the fill itself is used).
TEST(VeilRoutine, LaysExactlyTheGdiplusFill) {
    // A width of 256 lets x cover every byte value. The three rows put that ramp into a different
    // channel each.
    constexpr int kWidth = 256, kHeight = 3;
    // A 32-bit ARGB DIB selected into its own memory DC. The destructor body selects the previous
    // object back in before the dc and bitmap members are destroyed.
    struct Picture {
        void* bits = nullptr;
        UniqueBitmap bitmap;
        MemoryDc dc{CreateCompatibleDC(nullptr)};
        HGDIOBJ previous = nullptr;
        explicit Picture(bool translucentCorner) : bitmap(NewArgbBitmap(kWidth, kHeight, &bits)) {
            previous = SelectObject(dc.get(), bitmap.get());
            auto* p = static_cast<std::uint32_t*>(bits);
            // Every value in every channel, in three different mixes.
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (std::uint32_t x = 0; x < kWidth; ++x)
                    p[y * kWidth + x] = 0xFF000000u | x << (8 * y) | ((x * 7 + 13) & 0xFF) << (8 * ((y + 1) % 3)) |
                                        ((255 - x) & 0xFF) << (8 * ((y + 2) % 3));
            // Alpha byte 0x80 makes the first pixel translucent, so that case also exercises the
            // path where the veil uses the GDI+ fill.
            if (translucentCorner) p[0] = 0x80402010u;
        }
        ~Picture() { SelectObject(dc.get(), previous); }
        std::uint32_t At(int i) const { return static_cast<const std::uint32_t*>(bits)[i]; }
    };
    // ControlAlpha is shared state. It is saved here and restored at the end so that later tests
    // see the original value.
    const std::int32_t saved = ControlAlpha;
    // The strengths cover both extremes, 1 and 255, and two values in between.
    for (std::int32_t alpha : {160, 1, 77, 255}) {
        for (bool translucentCorner : {false, true}) {
            ControlAlpha = alpha;
            // Two identical pictures: LayVeil draws on one, and a GDI+ solid fill of kVeilColour
            // at the same alpha draws on the other.
            Picture laid(translucentCorner), filled(translucentCorner);
            LayVeil(laid.dc.get(), kWidth, kHeight);
            {
                Graphics graphics;
                graphics.CreateFromHDC(filled.dc.get());
                SolidBrush veil;
                veil.CreateSolidFill(ColourToArgb(kVeilColour, alpha, true));
                graphics.FillRectangle(veil, 0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight));
            }
            // GdiFlush completes any batched GDI drawing before the DIB bits are read directly.
            GdiFlush();
            int differing = 0, first = -1;
            for (int i = 0; i < kWidth * kHeight; ++i)
                if (laid.At(i) != filled.At(i) && differing++ == 0) first = i;
            EXPECT_EQ(differing, 0) << "alpha " << alpha << (translucentCorner ? ", translucent corner" : "")
                                    << ": first at " << first << std::hex << " laid " << laid.At(first)
                                    << " filled " << filled.At(first);
            // A fresh, unveiled picture gives the middle pixel's original value. This check fails
            // if LayVeil left the pixels unchanged.
            EXPECT_NE(laid.At(kWidth / 2), Picture(false).At(kWidth / 2)) << "the veil changed nothing";
        }
    }
    ControlAlpha = saved;
}

// A stretched picture is sampled by the engine itself (GDI+'s own stretch
// takes a few hundred milliseconds for a window-sized one under Wine); laid
// on at its own size, the result must be GDI+'s bilinear stretch of the
// picture to within a unit of rounding: enlarged, reduced, by different
// factors across and down, unscaled, and with translucent pixels, whose
// colour counts by their alpha, past whose last column and row the picture
// fades into what lies under it. (Under Wine the two are equal. Windows'
// GDI+ takes its samples from pixel centres, a fraction of a pixel away, so
// there the engine's stretch differs from it by more than rounding.)
TEST(StretchRoutine, GivesGdiplusBilinearStretch) {
    // Cases: enlarging 7x5 to 23x17; reducing 50x31 to 20x13; 9x40 to 61x7, enlarged across and
    // reduced down; 12x10 unscaled; and a translucent enlargement.
    struct Case {
        int sourceWidth, sourceHeight, width, height;
        bool translucent;
    };
    const Case cases[] = {{7, 5, 23, 17, false},  {50, 31, 20, 13, false}, {9, 40, 61, 7, false},
                          {12, 10, 12, 10, false}, {13, 11, 40, 29, true}};
    // The opaque colour that each canvas is filled with first, so translucent pixels and the edge
    // fade blend over a known background.
    constexpr std::uint32_t kUnder = 0xFF3060A0u;
    for (const Case& c : cases) {
        std::vector<std::uint32_t> source = NoisePixels(c.sourceWidth, c.sourceHeight, 7u, c.translucent);
        // Makes a DIB at the target size, fills it with kUnder, runs the draw callback, flushes
        // and copies the pixels out. Both renderings therefore start from identical backgrounds.
        auto canvas = [&](auto draw) {
            void* bits = nullptr;
            UniqueBitmap bitmap(NewArgbBitmap(c.width, c.height, &bits));
            MemoryDc dc(CreateCompatibleDC(nullptr));
            HGDIOBJ previous = SelectObject(dc.get(), bitmap.get());
            std::fill_n(static_cast<std::uint32_t*>(bits), c.width * c.height, kUnder);
            {
                Graphics graphics;
                graphics.CreateFromHDC(dc.get());
                draw(graphics);
            }
            GdiFlush();
            std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                              static_cast<const std::uint32_t*>(bits) + c.width * c.height);
            SelectObject(dc.get(), previous);
            return pixels;
        };
        Bitmap picture;
        // The bitmap wraps the source vector's memory with a stride of width * 4, so the source
        // must stay alive until picture is disposed below.
        ASSERT_TRUE(picture.CreateBitmapFromScan0(c.sourceWidth, c.sourceHeight, c.sourceWidth * 4,
                                                  PixelFormat32bppARGB, reinterpret_cast<std::uint8_t*>(source.data())));
        const std::vector<std::uint32_t> byGdiplus = canvas([&](Graphics& g) {
            g.DrawImageRect(picture, 0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height));
        });
        // The engine's path scales into a buffer at the target size and then draws it unscaled
        // with DrawImageRectI. GDI+ therefore only composites this result and does no scaling of
        // its own.
        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(c.width) * c.height);
        ASSERT_TRUE(ScaleBilinear(reinterpret_cast<const std::uint8_t*>(source.data()), c.sourceWidth, c.sourceHeight,
                                  c.sourceWidth * 4, scaled.data(), c.width, c.height));
        Bitmap laid;
        ASSERT_TRUE(laid.CreateBitmapFromScan0(c.width, c.height, c.width * 4, PixelFormat32bppARGB,
                                               reinterpret_cast<std::uint8_t*>(scaled.data())));
        const std::vector<std::uint32_t> byEngine =
            canvas([&](Graphics& g) { g.DrawImageRectI(laid, 0, 0, c.width, c.height); });
        laid.DisposeImage();
        picture.DisposeImage();
        int differing = 0, first = -1;
        for (int i = 0; i < c.width * c.height; ++i) {
            int most = 0;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(static_cast<int>(byEngine[i] >> shift & 0xFF) -
                                               static_cast<int>(byGdiplus[i] >> shift & 0xFF)));
            // A pixel differs only if some channel, alpha included, is more than 1 apart, which
            // allows a unit of rounding.
            if (most > 1 && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0) << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height
                                << (c.translucent ? ", translucent" : "") << ": first at (" << first % c.width << ","
                                << first / c.width << ")" << std::hex << " engine " << byEngine[std::max(first, 0)]
                                << " GDI+ " << byGdiplus[std::max(first, 0)];
    }
    std::uint32_t out = 0, in = 0xFF000000u;
    // ScaleBilinear must return false for a zero source width and for a negative target height.
    EXPECT_FALSE(ScaleBilinear(reinterpret_cast<const std::uint8_t*>(&in), 0, 1, 4, &out, 1, 1));
    EXPECT_FALSE(ScaleBilinear(reinterpret_cast<const std::uint8_t*>(&in), 1, 1, 4, &out, 1, -3));
}
