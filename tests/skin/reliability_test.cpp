// Faults that lose or shift data quietly: status-bar positions, null
// windows reaching desktop-wide calls, the decoded-image cache's bound and
// what the control-font fallback keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "skin/controls/framework.h"
#include "skin/core/paint_routines.h"
#include "skin/core/window_helpers.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

class Reliability : public testing::Test {
protected:
    void SetUp() override { StartSkin(); }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    HWND Window(bool show = false) {
        HWND w = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 300, 200, show, 20, 20);
        windows_.push_back(w);
        return w;
    }
    std::vector<HWND> windows_;
};

// Only the list's unused first element is left out; a later empty item is
// the caller's, and SetStatusBarItem(k) names the caller's k-th item.
TEST_F(Reliability, EmptyStatusBarItemsAfterTheFirstKeepTheirPositions) {
    OneBasedList<StatusBarItem> items;  // starts with its one empty element
    items.Append(StatusBarItem{60, "one", {}, 0});
    items.Append(StatusBarItem{0, "", {}, 0});  // an empty spacer of the caller's
    items.Append(StatusBarItem{40, "three", {}, 0});
    SkinOptions options;
    options.statusBarHeight = 20;
    options.items = items;
    const std::int32_t position = AttachSkin(Window(), options);
    const SkinnedWindow& w = Record(position);
    ASSERT_EQ(w.StatusBarItems.Count(), 3);
    EXPECT_EQ(w.StatusBarItems[1].text, "one");
    EXPECT_EQ(w.StatusBarItems[3].text, "three");
    EXPECT_EQ(w.statusBarItemRects[3].left, w.statusBarItemRects[1].left + 60);
    EXPECT_EQ(::Skin->SetStatusBarItem(w.hwnd, 3, "changed", std::nullopt, std::nullopt), 1);
    EXPECT_EQ(Record(position).StatusBarItems[3].text, "changed");
    EXPECT_EQ(Record(position).StatusBarItems[2].text, "");
}

TEST_F(Reliability, NullWindowsReachNoOtherWindow) {
    HWND shown = Window(true);
    Pump();
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(memory, 400, 300);
    HGDIOBJ old = SelectObject(memory, canvas);

    EXPECT_EQ(ExcludeChildrenDc(nullptr, nullptr, false), nullptr);
    EXPECT_EQ(ExcludeChildrenDc(nullptr, memory, true), memory);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(memory, clip), 0) << "the given DC was clipped around top-level windows";
    DeleteObject(clip);

    ValidateRect(shown, nullptr);
    InvalidateVisibleChildren(nullptr);
    EXPECT_FALSE(GetUpdateRect(shown, nullptr, FALSE)) << "a top-level window was invalidated";

    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
}

TEST(DecodedImageCache, ManyDistinctImagesKeepTheCacheBounded) {
    Bitmap target;
    ASSERT_TRUE(target.CreateBlankBitmap(16, 16));
    Graphics graphics;
    ASSERT_TRUE(graphics.GetImageGraphicsContext(target));
    std::size_t most = 0;
    for (std::uint32_t i = 0; i < 100; ++i) {
        DrawEncodedImage(graphics, SolidPng(8, 8, 0xFF000000 | i), 0, 0, 8, 8);
        most = std::max(most, DecodedImageCacheCount());
    }
    EXPECT_GE(most, 2u);  // it does keep images
    EXPECT_LE(most, 32u);
    // The image drawn last is still drawn right.
    EXPECT_EQ(target.BitmapGetPixel(4, 4), 0xFF000000u | 99u);
    graphics.DeleteGraphics();
}

// What the fallback keeps when GDI+ refuses the control's face.
TEST(ControlFontFallback, KeepsTheFaceTheEmSizeAndTheWholeStyle) {
    struct Case {
        LONG height;
        LONG weight;
        BYTE italic, underline, strikeOut;
        std::int32_t style;
    };
    const Case cases[] = {
        {-14, FW_NORMAL, 0, 0, 0, 0}, {-14, FW_BOLD, 1, 0, 0, 3}, {20, FW_NORMAL, 0, 1, 1, 12},
        {16, FW_HEAVY, 1, 1, 1, 15},  {0, FW_NORMAL, 1, 0, 0, 2},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        LOGFONTW logFont{};
        logFont.lfHeight = c.height;
        logFont.lfWeight = c.weight;
        logFont.lfItalic = c.italic;
        logFont.lfUnderline = c.underline;
        logFont.lfStrikeOut = c.strikeOut;
        lstrcpyW(logFont.lfFaceName, L"Not-TrueType-Face");
        HFONT font = CreateFontIndirectW(&logFont);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA cell{};
        GetTextMetricsA(dc, &cell);
        const ControlFont kept = ControlFontFromLogFont(dc, logFont);
        SelectObject(dc, old);
        DeleteObject(font);

        EXPECT_EQ(kept.face, "Not-TrueType-Face");
        EXPECT_EQ(kept.style, c.style) << c.height;
        // The em size asked for as a (negative) em height gives back the
        // font's cell: it is the em size, not the cell height.
        if (c.height < 0) {
            EXPECT_EQ(kept.size, -c.height);
        }
        LOGFONTW asEm = logFont;
        asEm.lfHeight = -kept.size;
        HFONT again = CreateFontIndirectW(&asEm);
        old = SelectObject(dc, again);
        TEXTMETRICA emCell{};
        GetTextMetricsA(dc, &emCell);
        SelectObject(dc, old);
        DeleteObject(again);
        EXPECT_NEAR(emCell.tmHeight, cell.tmHeight, 1) << "height " << c.height << " kept as " << kept.size;
        if (c.height > 0 && cell.tmInternalLeading > 0) {
            EXPECT_LT(kept.size, c.height);
        }
    }
    DeleteDC(dc);
}

}  // namespace
