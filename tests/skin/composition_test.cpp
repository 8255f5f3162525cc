// Composition of the window picture on real windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/window_props.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

constexpr COLORREF kBackground = 0x70A050;  // a mid colour: frame lines show both ways
// Written straight into the buffer. It survives only if later steps copy or redraw parts of the
// buffer instead of composing the whole picture again.
constexpr COLORREF kMarker = RGB(255, 0, 255);

class Composition : public testing::Test {
protected:
    // Each test starts the skin with a plain background colour and an empty picture.
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, kBackground, std::nullopt, std::nullopt);
    }
    // Destroys every window made through Skinned, then pumps the messages that destruction posts.
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    // Creates a recording window, 294 by 186 by default, attaches the skin to it and returns the
    // position used with Record and BufferPixel.
    std::int32_t Skinned(const SkinOptions& options = {}, DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                         int width = 294, int height = 186) {
        HWND w = CreateRecordingWindow(style, width, height);
        windows_.push_back(w);
        return AttachSkin(w, options);
    }
    std::vector<HWND> windows_;
};

SkinOptions NoTitle() {
    SkinOptions o;
    o.showTitle = 0;
    return o;
}

}  // namespace

TEST_F(Composition, RoundedRegionHidesTheCornerAndTheBufferShowsTheBackground) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    ::Skin->PaintWindow(position, std::nullopt);
    // GetWindowRgn needs an existing region to copy into, so an empty one is made first.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    // 293 is the last column of a 294-wide window: both top corner pixels lie outside the rounded
    // region.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 293, 0));
    EXPECT_TRUE(PtInRegion(region, 3, 3));
    EXPECT_TRUE(PtInRegion(region, 150, 100));
    DeleteObject(region);
    EXPECT_TRUE(Near(BufferPixel(position, 150, 100), kBackground, 2));
    // A full PaintWindow leaves the background marked clean.
    EXPECT_EQ(Record(position).backgroundDirty, 0);
}

TEST_F(Composition, NoKeyColourShowsInsideTheWindowRegion) {
    const std::int32_t position = Skinned();
    ::Skin->PaintWindow(position, std::nullopt);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Record(position).hwnd, region), ERROR);
    int shown = 0;
    // 4 by 4 blocks in all four corners: cx 0 and 290 (294 − 4), cy 0 and 182 (186 − 4). Of these
    // 64 pixels, more than 40 must lie inside the region.
    for (int cx : {0, 290})
        for (int cy : {0, 182})
            for (int x = cx; x < cx + 4; ++x)
                for (int y = cy; y < cy + 4; ++y) {
                    if (!PtInRegion(region, x, y)) continue;
                    ++shown;
                    // 0xFF00FF is magenta both as a COLORREF and as an RGB value.
                    EXPECT_NE(BufferPixel(position, x, y), 0xFF00FFu) << "magenta at " << x << "," << y;
                }
    DeleteObject(region);
    EXPECT_GT(shown, 40);
}

TEST_F(Composition, DoubleFrameIsDarkOutsideAndLightInside) {
    const std::int32_t position = Skinned(NoTitle());
    ::Skin->PaintWindow(position, std::nullopt);
    // The frame lines must be more than 60 darker or brighter than the background, which is why a
    // mid colour is used.
    const int bg = Brightness(kBackground);
    for (int y : {60, 120}) {
        EXPECT_LT(Brightness(BufferPixel(position, 0, y)), bg - 60) << "outer line, left, y " << y;
        EXPECT_GT(Brightness(BufferPixel(position, 1, y)), bg + 60) << "inner line, left, y " << y;
        EXPECT_LT(Brightness(BufferPixel(position, 293, y)), bg - 60) << "outer line, right";
        EXPECT_TRUE(Near(BufferPixel(position, 5, y), kBackground, 2));
    }
    EXPECT_LT(Brightness(BufferPixel(position, 150, 185)), bg - 60);  // bottom outer line
}

TEST_F(Composition, CaptionCacheEqualsTheStripBeforeTitleAndButtons) {
    const std::int32_t position = Skinned(NoTitle());
    ::Skin->PaintWindow(position, std::nullopt);
    SkinnedWindow& w = Record(position);
    ASSERT_NE(w.captionCacheDc, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(w.captionCacheBitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 294);
    // The caption and the title's line below it, which a large title font
    // can reach into: border 3, line 5 + 32, halo 2.
    EXPECT_EQ(info.bmHeight, 3 + 5 + 32 + 2);
    for (int x : {0, 1, 40, 120, 200})
        for (int y : {0, 1, 12, 24, 41})
            EXPECT_EQ(GetPixel(w.captionCacheDc, x, y) & 0xFFFFFF, BufferPixel(position, x, y)) << x << "," << y;
    // Under the buttons the cache keeps the clean strip: restoring puts it back.
    const int bx = static_cast<int>(w.CaptionButtons[1].x) + 5;
    ::Skin->PaintCaptionButton(position, 1, nullptr, false, 1, std::nullopt);  // pressed: darker
    EXPECT_NE(BufferPixel(position, bx, 4), GetPixel(w.captionCacheDc, bx, 4) & 0xFFFFFF);
    ::Skin->RestoreCaptionArea(position, RECT{bx, 0, bx + 2, 10});
    EXPECT_EQ(BufferPixel(position, bx, 4), GetPixel(w.captionCacheDc, bx, 4) & 0xFFFFFF);
}

// The picture bitmap is drawn over again while the size stays; a new size
// gets a new one and the previous picture is deleted, never the buffer's own
// first bitmap.
TEST_F(Composition, APictureBitmapLastsWhileTheSizeStaysAndOnlyThePreviousOneIsDeleted) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    ::Skin->PaintWindow(position, std::nullopt);
    HGDIOBJ original = GetPropA(window, kPropBufferOriginalBitmap);
    HGDIOBJ first = GetPropA(window, kPropBufferBitmap);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(first, nullptr);
    // The picture bitmap is the one selected into the buffer DC.
    EXPECT_EQ(GetCurrentObject(Record(position).windowBuffer, OBJ_BITMAP), first);
    ::Skin->PaintWindow(position, std::nullopt);
    EXPECT_EQ(GetPropA(window, kPropBufferBitmap), first) << "same size: the same bitmap";
    RECT r{};
    GetWindowRect(window, &r);
    // Growing the window by 30 by 10 forces a picture bitmap of a new size.
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left + 30, r.bottom - r.top + 10,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::Skin->PaintWindow(FindSkinnedWindow(window), std::nullopt);
    HGDIOBJ second = GetPropA(window, kPropBufferBitmap);
    EXPECT_EQ(GetPropA(window, kPropBufferOriginalBitmap), original);
    EXPECT_NE(second, first);
    // GetObjectType returns 0 for a handle that has been deleted.
    EXPECT_EQ(GetObjectType(first), 0u) << "the previous picture is deleted";
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(original), static_cast<DWORD>(OBJ_BITMAP)) << "the buffer's own bitmap stays";
}

// A picture stretched over the window (mode 3) shows GDI+'s own bilinear
// stretch of it over the background colour, its fading right and bottom
// edges included, everywhere but in the rounded corners.
TEST_F(Composition, AStretchedPictureShowsGdiplusOwnStretch) {
    // 37 by 23 is not a whole fraction of the window, so the stretch must interpolate. Squares of
    // kCorner pixels at each corner are left out because the rounded region cuts them.
    constexpr int kWidth = 37, kHeight = 23, kCorner = 6;
    std::vector<std::uint32_t> noise = NoisePixels(kWidth, kHeight, 11u, false);
    ::Skin->SetBackground("", PixelsPng(noise, kWidth, kHeight), kBackground, std::nullopt, 3);
    // With caption, gloss and status bar off, the buffer must match the bare stretch at every
    // compared pixel.
    SkinOptions options;
    options.hasCaption = 0;
    options.gloss = 0;
    options.statusBarHeight = 0;
    const std::int32_t position = Skinned(options);
    ::Skin->PaintWindow(position, std::nullopt);
    BITMAP picture{};
    ASSERT_EQ(GetObjectA(GetCurrentObject(Record(position).windowBuffer, OBJ_BITMAP), sizeof picture, &picture),
              static_cast<int>(sizeof picture));
    // bmHeight is negative for a top-down bitmap, so its absolute value is used.
    const int w = picture.bmWidth, h = std::abs(picture.bmHeight);

    void* bits = nullptr;
    UniqueBitmap expected(NewArgbBitmap(w, h, &bits));
    MemoryDc dc(CreateCompatibleDC(nullptr));
    HGDIOBJ previous = SelectObject(dc.get(), expected.get());
    {
        // The background goes down first, because the picture's fading edges blend with it.
        UniqueBrush fill(CreateSolidBrush(kBackground));
        const RECT all{0, 0, w, h};
        FillRect(dc.get(), &all, fill.get());
        Bitmap source;
        ASSERT_TRUE(source.CreateBitmapFromScan0(kWidth, kHeight, kWidth * 4, PixelFormat32bppARGB,
                                                 reinterpret_cast<std::uint8_t*>(noise.data())));
        Graphics graphics;
        graphics.CreateFromHDC(dc.get());
        graphics.DrawImageRect(source, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        graphics.DeleteGraphics();
        source.DisposeImage();
    }
    // Flushes batched GDI drawing before the reference pixels are read.
    GdiFlush();
    int differing = 0, compared = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Skips a kCorner square in each of the four corners, where the rounded region cuts.
            if ((x < kCorner || x >= w - kCorner) && (y < kCorner || y >= h - kCorner)) continue;
            ++compared;
            const COLORREF shown = BufferPixel(position, x, y), stretched = GetPixel(dc.get(), x, y) & 0xFFFFFF;
            // A tolerance of 1 per channel; only the first difference is recorded for the message.
            if (!Near(shown, stretched, 1) && differing++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(shown) + " for " +
                        std::to_string(stretched);
        }
    SelectObject(dc.get(), previous);
    // Guards against the corner skip leaving too few pixels to compare.
    EXPECT_GT(compared, w * h / 2);
    EXPECT_EQ(differing, 0) << "first at " << first;
}

TEST_F(Composition, WithoutCaptionThereIsNoFrameTitleOrButtons) {
    SkinOptions options;
    options.hasCaption = 0;
    const std::int32_t position = Skinned(options);
    // A long title that would leave ink in the sampled strip if any title were drawn.
    SetWindowTextA(Record(position).hwnd, "WWWWWWWWWWWWWWWW");
    ::Skin->PaintWindow(position, std::nullopt);
    const SkinnedWindow& w = Record(position);
    // Without a caption, no caption cache is made.
    EXPECT_EQ(w.captionCacheDc, nullptr);
    EXPECT_NE(w.stripCacheDc, nullptr) << "the status strip cache is rebuilt all the same";
    for (int x : {2, 30, 60, 100, 240, 280})
        for (int y : {3, 8, 12, 20})
            EXPECT_TRUE(Near(BufferPixel(position, x, y), kBackground, 2)) << x << "," << y;
}

TEST_F(Composition, CaptionShowsTitleAndButtonsOverTheBackground) {
    const std::int32_t position = Skinned();
    SetWindowTextA(Record(position).hwnd, "WWWWWWWWWW");
    ::Skin->PaintWindow(position, std::nullopt);
    // The white title with its grey halo starts at x = 3 + 6 + 20.
    int titleInk = 0;
    // Counts near-white pixels in x 29..109, y 8..21, where the title is drawn.
    for (int x = 29; x < 110; ++x)
        for (int y = 8; y < 22; ++y) titleInk += Brightness(BufferPixel(position, x, y)) > 700 ? 1 : 0;
    EXPECT_GT(titleInk, 30);
    // Each caption button gets a light gloss at its top.
    const SkinnedWindow& w = Record(position);
    // CaptionButtons is one-based, running from 1 to Count.
    for (int p = 1; p <= w.CaptionButtons.Count(); ++p) {
        const int x = static_cast<int>(w.CaptionButtons[p].x) + 6;
        EXPECT_GT(Brightness(BufferPixel(position, x, 3)), Brightness(kBackground)) << "button " << p;
    }
}

TEST_F(Composition, SettingTheWindowTextRedrawsOnlyTheTitle) {
    const std::int32_t position = Skinned();
    HWND window = Record(position).hwnd;
    SetWindowTextA(window, "WWWWWWWWWW");
    ::Skin->PaintWindow(position, std::nullopt);
    auto titleInk = [&] {
        int ink = 0;
        for (int x = 29; x < 110; ++x)
            for (int y = 8; y < 22; ++y) ink += Brightness(BufferPixel(position, x, y)) > 700 ? 1 : 0;
        return ink;
    };
    ASSERT_GT(titleInk(), 30);
    SetPixel(Record(position).windowBuffer, 150, 100, kMarker);  // a recomposed picture would lose it
    // Clearing the text must erase the title while the marker stays, so only the caption was
    // redrawn.
    SetWindowTextA(window, "");  // the skinned caption redraws before the window stores the text
    EXPECT_EQ(titleInk(), 0) << "the old title is gone";
    EXPECT_EQ(BufferPixel(position, 150, 100), kMarker) << "without recomposing";
    SetWindowTextA(window, "WWWWWWWWWW");
    EXPECT_GT(titleInk(), 30);
    // With showTitle cleared, a change of text leaves the drawn title as it was.
    Record(position).showTitle = 0;
    SetWindowTextA(window, "");
    EXPECT_GT(titleInk(), 30) << "a window without title leaves its caption alone";
}

TEST_F(Composition, StatusBarItemOfWidthMinusOneTakesTheRest) {
    // Starts with no items, so the three appends become items 1 to 3.
    OneBasedList<StatusBarItem> items(OneBasedList<StatusBarItem>::StartEmpty{});
    items.Append(StatusBarItem{60, "one", {}, 0});
    items.Append(StatusBarItem{-1, "rest", {}, 0});
    items.Append(StatusBarItem{40, "late", {}, 0});
    SkinOptions options;
    options.statusBarHeight = 20;
    options.items = items;
    const std::int32_t position = Skinned(options, WS_POPUP | WS_SYSMENU, 300, 200);
    const SkinnedWindow& w = Record(position);
    EXPECT_EQ(w.statusBarHeight, 20);
    EXPECT_EQ(w.statusBarRect.left, 3);
    EXPECT_EQ(w.statusBarRect.top, 176);
    // In these rects right holds a width: 300 − 3 − 3 = 294.
    EXPECT_EQ(w.statusBarRect.right, 294);  // width
    ASSERT_EQ(w.statusBarItemRects.Count(), 3);
    // Width 60 at x 3, then the −1 item takes 294 − 60 = 234 at x 63, and the last item starts at
    // 63 + 234 = 297.
    const int expected[3][2] = {{3, 60}, {63, 234}, {297, 40}};  // x, width
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(w.statusBarItemRects[k].left, expected[k - 1][0]) << "item " << k;
        EXPECT_EQ(w.statusBarItemRects[k].right, expected[k - 1][1]) << "item " << k;
        EXPECT_EQ(w.statusBarItemRects[k].top, 176);
    }
    ::Skin->PaintWindow(position, std::nullopt);
    BITMAP strip{};
    ASSERT_EQ(GetObjectA(Record(position).stripCacheBitmap, sizeof strip, &strip), static_cast<int>(sizeof strip));
    // The strip cache is as wide and as tall as the status bar.
    EXPECT_EQ(strip.bmWidth, 294);
    EXPECT_EQ(strip.bmHeight, 20);
    // The items' white veil brightens the bar against the background above it.
    EXPECT_GT(Brightness(BufferPixel(position, 150, 178)), Brightness(BufferPixel(position, 150, 150)));
    // Indexes 4 and 0 are outside the three items and return 0; index 2 returns 1 and replaces its
    // text.
    EXPECT_EQ(::Skin->SetStatusBarItem(Record(position).hwnd, 4, "x", std::nullopt, std::nullopt), 0);
    EXPECT_EQ(::Skin->SetStatusBarItem(Record(position).hwnd, 0, "x", std::nullopt, std::nullopt), 0);
    EXPECT_EQ(::Skin->SetStatusBarItem(Record(position).hwnd, 2, "changed", std::nullopt, 0xFF), 1);
    EXPECT_EQ(Record(position).StatusBarItems[2].text, "changed");
}

// A status item too long for its width stays on one line, shortened with an
// ellipsis: with a bar tall enough to show a second line, the rows below the
// first are the same as under an empty item, and the first line shows ink.
TEST_F(Composition, ALongStatusItemStaysOnOneLine) {
    constexpr int kBar = 40, kWidth = 300, kHeight = 200;
    std::int32_t positions[2] = {};
    // The empty item is the reference: comparing the two windows pixel by pixel leaves only the
    // text.
    const char* texts[2] = {"", "A long help text that cannot fit in the item and would wrap onto a second line"};
    for (int k = 0; k < 2; ++k) {
        OneBasedList<StatusBarItem> items(OneBasedList<StatusBarItem>::StartEmpty{});
        items.Append(StatusBarItem{150, texts[k], {}, 0});
        SkinOptions options;
        options.statusBarHeight = kBar;
        options.items = items;
        positions[k] = Skinned(options, WS_POPUP | WS_SYSMENU, kWidth, kHeight);
        ::Skin->PaintWindow(positions[k], std::nullopt);
    }
    // right and bottom hold the width and height here.
    const RECT item = Record(positions[1]).statusBarItemRects[1];  // left, top, width, height
    int firstLineInk = 0, secondLineInk = 0;
    // The sampled area stays 4 pixels inside the item at each side.
    for (int x = item.left + 4; x < item.left + item.right - 4; ++x) {
        // Rows top+14..25 hold the first line and rows top+30..38 a possible second one; a pixel
        // differing by more than 24 counts as ink.
        for (int y = item.top + 14; y < item.top + 26; ++y)
            firstLineInk += !Near(BufferPixel(positions[0], x, y), BufferPixel(positions[1], x, y), 24);
        for (int y = item.top + 30; y < item.top + kBar - 1; ++y)
            secondLineInk += !Near(BufferPixel(positions[0], x, y), BufferPixel(positions[1], x, y), 24);
    }
    EXPECT_GT(firstLineInk, 40) << "the item's text is drawn";
    EXPECT_EQ(secondLineInk, 0) << "the text wrapped onto a second line";
}

TEST_F(Composition, PaintFromTheBufferCopiesWithoutRecomposing) {
    const std::int32_t position = Skinned();
    ::Skin->PaintWindow(position, std::nullopt);
    SetPixel(Record(position).windowBuffer, 150, 100, kMarker);  // a recomposed picture would lose it
    HDC target = CreateCompatibleDC(nullptr);
    // Same size as the window, so the whole buffer fits on the canvas.
    HBITMAP canvas = CreateCompatibleBitmap(Record(position).windowBuffer, 294, 186);
    HGDIOBJ old = SelectObject(target, canvas);
    ::Skin->PaintWindowFromBuffer(position, target);
    EXPECT_TRUE(Near(GetPixel(target, 100, 100) & 0xFFFFFF, kBackground, 2));
    EXPECT_EQ(GetPixel(target, 150, 100) & 0xFFFFFF, kMarker);
    // The buffer itself still holds the marker afterwards.
    EXPECT_EQ(BufferPixel(position, 150, 100), kMarker);
    SelectObject(target, old);
    DeleteObject(canvas);
    DeleteDC(target);
}
