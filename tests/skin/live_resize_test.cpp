// The window picture through a live resize: draft steps that always show the
// new size, and full quality back when the resize ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

// Over a kept bottom, the caption and status strips finished by an earlier
// composition are copied back while everything they are drawn from is the
// same. A change to any one input, made where nothing else repaints, must
// show in the next composition exactly as in a composition from scratch.
TEST_F(LiveResize, FinishedStripsFollowEveryInputTheyAreDrawnFrom) {
    struct Case {
        const char* name;
        std::function<void(HWND, SkinnedWindow&)> change;
    };
    // The engine destroys AppIcon when it goes: an icon of the test's own.
    const HICON icon = CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    ASSERT_NE(icon, nullptr);
    const Case cases[] = {
        {"window text", [](HWND window, SkinnedWindow&) { SetWindowTextA(window, "WWWWWW"); }},
        {"title colour", [](HWND, SkinnedWindow& w) { w.titleColour = RGB(255, 0, 0); }},
        {"title halo colour", [](HWND, SkinnedWindow& w) { w.titleShadowColour = RGB(0, 0, 255); }},
        {"title font size", [](HWND, SkinnedWindow& w) { w.titleFontSize += 6; }},
        {"title style", [](HWND, SkinnedWindow& w) { w.titleFontStyle = w.titleFontStyle ? 0 : 1; }},
        {"application icon", [icon](HWND, SkinnedWindow&) { AppIcon = icon; }},
        {"maximised glyph", [](HWND, SkinnedWindow& w) { w.maximized = 1; }},
        {"button glyph",
         [](HWND, SkinnedWindow& w) { w.CaptionButtons[2].image = w.CaptionButtons[1].image; }},
        {"status item text", [](HWND, SkinnedWindow& w) { w.StatusBarItems[1].text = "另一段文字"; }},
        {"status item colour",
         [](HWND, SkinnedWindow& w) {
             w.statusInverse = 0;
             w.StatusBarItems[1].colour = RGB(255, 0, 0);
         }},
        {"inverse status text", [](HWND, SkinnedWindow& w) { w.statusInverse = 1 - w.statusInverse; }},
        {"status glow", [](HWND, SkinnedWindow& w) { w.statusGlow = 1; }},
        {"status font size", [](HWND, SkinnedWindow& w) { w.statusFontSize += 6; }},
    };
    for (const Case& c : cases) {
        const std::int32_t position = Skinned(kStartWidth, kStartHeight);
        HWND window = Record(position).hwnd;
        ::Skin->PaintWindow(position, std::nullopt);
        ::Skin->PaintWindow(position, std::nullopt);  // over the kept bottom: the strips are kept
        const Picture before = PictureOf(position);
        c.change(window, Record(FindSkinnedWindow(window)));
        const std::int32_t p = FindSkinnedWindow(window);
        ::Skin->PaintWindow(p, std::nullopt);
        const Picture changed = PictureOf(p);
        Record(p).baseLayer.inPicture = false;
        ::Skin->PaintWindow(p, std::nullopt);
        EXPECT_NE(Differences(changed, before), 0u) << c.name << ": the change shows";
        EXPECT_EQ(Differences(changed, PictureOf(p)), 0u) << c.name;
        AppIcon = nullptr;
    }
    DestroyIcon(icon);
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
