// The window picture through a live resize: draft steps that always show the
// new size, and full quality back when the resize ends.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int kStartWidth = 300, kStartHeight = 200;

// The picture's pixels, read from the bitmap selected into the window buffer.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Picture PictureOf(std::int32_t position) {
    Picture p;
    HDC buffer = Record(position).windowBuffer;
    if (!buffer) return p;
    DIBSECTION section{};
    HGDIOBJ bitmap = GetCurrentObject(buffer, OBJ_BITMAP);
    if (GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits) return p;
    p.width = section.dsBm.bmWidth;
    p.height = section.dsBm.bmHeight;
    GdiFlush();
    const auto* base = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * section.dsBm.bmWidthBytes);
        p.pixels.insert(p.pixels.end(), row, row + p.width);
    }
    return p;
}

// Number of pixels that differ; every pixel differs when the sizes do.
std::size_t Differences(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(-1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

class LiveResize : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        FirstSizePending = 0;  // long past in a running program
        // A stretched two-colour image: resampling shows along its middle,
        // so a draft step and a full-quality picture differ there.
        ::Skin->SetBackground("", TwoColourPng(64, 40, 0xFFC04020, 0xFF2060C0), std::nullopt, std::nullopt, 3);
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
        ::Skin->SetBackground("", {}, 0x70A050, std::nullopt, std::nullopt);
    }
    // A shown, resizable skinned window with a glossy caption and a status bar.
    std::int32_t Skinned(int width, int height) {
        HWND w = CreateRecordingWindow(kStyle, width, height, true);
        windows_.push_back(w);
        SkinOptions o;
        o.resizable = 1;
        o.gloss = 1;
        o.statusBarHeight = 22;
        OneBasedList<StatusBarItem> items{OneBasedList<StatusBarItem>::StartEmpty{}};
        items.Append({120, "状态", {}, 0});
        items.Append({-1, "第二项", {}, 0});
        o.items = items;
        const std::int32_t position = AttachSkin(w, o);
        SetWindowTextA(w, "标题");
        // The first picture, as a window gets it when it is first shown.
        Record(position).backgroundDirty = 1;
        InvalidateRect(w, nullptr, FALSE);
        UpdateWindow(w);
        Pump();
        return position;
    }
    // One step of a drag: the system sizes the window and it repaints.
    static void Step(HWND window, int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(window);
    }
    // A fresh window of this size composed once, in draft quality or not.
    Picture Fresh(int width, int height, bool draft) {
        const std::int32_t position = Skinned(width, height);
        HWND window = Record(position).hwnd;
        if (draft) SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
        const std::int32_t again = FindSkinnedWindow(window);
        ::Skin->PaintWindow(again, std::nullopt);
        Picture p = PictureOf(again);
        if (draft) SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
        return p;
    }
    std::vector<HWND> windows_;
};

TEST_F(LiveResize, EachStepShowsAPictureComposedForTheNewSize) {
    const std::int32_t position = Skinned(kStartWidth, kStartHeight);
    HWND window = Record(position).hwnd;
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    for (int step = 1; step <= 4; ++step) {
        const int width = kStartWidth + 7 * step, height = kStartHeight + 5 * step;
        Step(window, width, height);
        const std::int32_t p = FindSkinnedWindow(window);
        ASSERT_GE(p, 1);
        EXPECT_EQ(Record(p).backgroundDirty, 0) << "step " << step << " was not repainted";
        const Picture shown = PictureOf(p);
        ASSERT_EQ(shown.width, width) << "step " << step;
        ASSERT_EQ(shown.height, height) << "step " << step;
        // Nothing of the previous size is left over: the step equals a draft
        // composed from nothing at this size.
        EXPECT_EQ(Differences(shown, Fresh(width, height, true)), 0u) << "step " << step;
        // The rounded region follows the window.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(window, region), ERROR);
        EXPECT_TRUE(PtInRegion(region, width - 10, height - 10)) << "step " << step;
        EXPECT_FALSE(PtInRegion(region, width - 1, height - 1)) << "step " << step;
        DeleteObject(region);
    }
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
}

TEST_F(LiveResize, TheEndOfTheResizeEqualsAFreshComposition) {
    const std::int32_t position = Skinned(kStartWidth, kStartHeight);
    HWND window = Record(position).hwnd;
    const int width = kStartWidth + 40, height = kStartHeight + 24;
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    for (int step = 1; step <= 8; ++step) Step(window, kStartWidth + 5 * step, kStartHeight + 3 * step);
    const Picture draft = PictureOf(FindSkinnedWindow(window));
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    UpdateWindow(window);
    Pump();

    const std::int32_t p = FindSkinnedWindow(window);
    EXPECT_EQ(Record(p).draftPicture, 0);
    const Picture fresh = Fresh(width, height, false);
    ASSERT_EQ(fresh.width, width);
    EXPECT_EQ(Differences(PictureOf(p), fresh), 0u);
    // The draft really was a draft, so the test tells the two apart.
    EXPECT_GT(Differences(draft, fresh), 0u);
}

TEST_F(LiveResize, AMoveWithoutResizingKeepsThePicture) {
    const std::int32_t position = Skinned(kStartWidth, kStartHeight);
    HWND window = Record(position).hwnd;
    const Picture before = PictureOf(position);
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(window, nullptr, 140, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    const std::int32_t p = FindSkinnedWindow(window);
    EXPECT_EQ(Record(p).backgroundDirty, 0);
    EXPECT_EQ(Differences(PictureOf(p), before), 0u);
}

// A composition at an unchanged size draws only the caption and status
// layers again, over strips restored from their clean copies: however often
// that happens, and whatever the caption buttons and status items showed in
// between, the picture is the one a fresh composition makes.
TEST_F(LiveResize, ComposingAgainAtTheSameSizeGivesTheSamePicture) {
    const std::int32_t position = Skinned(kStartWidth, kStartHeight);
    HWND window = Record(position).hwnd;
    // A title font larger than the caption: its halo reaches below it.
    ::Skin->SetTitleOptions(window, std::nullopt, 24, std::nullopt, std::nullopt, std::nullopt);
    ::Skin->PaintWindow(position, std::nullopt);
    const Picture first = PictureOf(position);
    for (int round = 0; round < 6; ++round) {
        ::Skin->PaintCaptionButton(position, 1, nullptr, false, round % 3, std::nullopt);
        ::Skin->SetStatusBarItem(window, 1, round % 2 ? "很长的一段状态文字" : "状态", std::nullopt, std::nullopt);
        ::Skin->SetStatusBarItem(window, 1, "状态", std::nullopt, std::nullopt);
        ::Skin->PaintWindow(position, std::nullopt);
    }
    const Picture again = PictureOf(position);
    EXPECT_EQ(Differences(again, first), 0u);
    // Drawn whole once more, from the background up.
    Record(position).baseLayer.inPicture = false;
    ::Skin->PaintWindow(position, std::nullopt);
    EXPECT_EQ(Differences(again, PictureOf(position)), 0u);
}

// A composition at an unchanged size reuses the kept background and frame
// only while what they were drawn from is unchanged.
TEST_F(LiveResize, AKeptBackgroundGivesWayToNewSettings) {
    const std::int32_t position = Skinned(kStartWidth, kStartHeight);
    ::Skin->PaintWindow(position, std::nullopt);
    ::Skin->SetBackground("", {}, RGB(20, 200, 40), std::nullopt, std::nullopt);
    ::Skin->PaintWindow(position, std::nullopt);
    EXPECT_TRUE(Near(BufferPixel(position, 150, 100), RGB(20, 200, 40), 2));
    Record(position).captionGloss = 0;
    const COLORREF glossy = BufferPixel(position, 150, 4);
    ::Skin->PaintWindow(position, std::nullopt);
    EXPECT_LT(Brightness(BufferPixel(position, 150, 4)), Brightness(glossy));
}

}  // namespace
