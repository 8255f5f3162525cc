// High DPI: the scaling unit, what a skinned window draws at its DPI, and a
// window taken to another DPI (WM_DPICHANGED).
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"
#include "skin/controls/trackbars.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_state.h"
#include "tests/dpi/dpi_support.h"
#include "tests/support/fixtures.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

TEST(DpiScale, IsExactAt96AndRoundsToTheNearestPixelElsewhere) {
    struct Case {
        std::int32_t value, dpi, scaled;
    };
    const Case cases[] = {
        {25, 96, 25},  {25, 144, 38}, {25, 192, 50},  {25, 120, 31},  // 31.25
        {12, 144, 18}, {13, 144, 20}, {38, 144, 57},  {3, 144, 5},    // 4.5 rounds up
        {0, 144, 0},   {-3, 144, -5}, {27, 0, 27},    {7, 96, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(Scale(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
    EXPECT_FLOAT_EQ(ScaleF(5.0f, 96), 5.0f);
    EXPECT_FLOAT_EQ(ScaleF(5.0f, 144), 7.5f);
    // A size scaled up and taken back comes back exactly.
    for (std::int32_t v : {12, 13, 18, 25, 26, 38, 150, 200})
        for (std::int32_t dpi : {120, 144, 168, 192}) EXPECT_EQ(Rescale(Scale(v, dpi), dpi, 96), v) << v << " " << dpi;
}

TEST(DpiAssets, EachGlyphComesDrawnAtTheNearestSizeNotLarger) {
    struct Case {
        EmbeddedAsset asset;
        int width, height;
    };
    const Case cases[] = {{EmbeddedAsset::CaptionClose, 38, 18},
                          {EmbeddedAsset::CaptionMinimize, 26, 18},
                          {EmbeddedAsset::CaptionRestore, 26, 18},
                          {EmbeddedAsset::CheckChecked, 13, 13},
                          {EmbeddedAsset::CheckUnchecked, 13, 13}};
    struct Step {
        std::int32_t dpi;
        double factor;
    };
    const Step steps[] = {{96, 1.0}, {120, 1.0}, {144, 1.5}, {168, 1.5}, {192, 2.0}, {288, 2.0}};
    for (const Step s : steps) {
        for (const Case& c : cases) {
            const PictureSize size = EncodedImageSize(AssetBytesForDpi(c.asset, s.dpi));
            EXPECT_NEAR(size.width, c.width * s.factor, 0.5) << s.dpi;
            EXPECT_NEAR(size.height, c.height * s.factor, 0.5) << s.dpi;
        }
        // The arrows are whole-pixel triangles: 4 rows deep at 1x, 6 and 8
        // at the larger sizes, with a one-pixel tip (so an odd width).
        const PictureSize down = EncodedImageSize(AssetBytesForDpi(EmbeddedAsset::ArrowDown, s.dpi));
        const PictureSize right = EncodedImageSize(AssetBytesForDpi(EmbeddedAsset::ArrowRight, s.dpi));
        EXPECT_NEAR(down.height, 4 * s.factor, 0.5) << s.dpi;
        EXPECT_EQ(down.width, 2 * down.height - 1) << s.dpi;
        EXPECT_EQ(right.width, down.height) << s.dpi;
        EXPECT_EQ(right.height, down.width) << s.dpi;
    }
}

class DpiWindow : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, 0x303030, std::nullopt, std::nullopt);
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    std::int32_t Skinned(int showTitle, std::optional<int> statusBar = std::nullopt) {
        HWND w = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                       Scale(320, ExpectedDpi()), Scale(200, ExpectedDpi()));
        windows_.push_back(w);
        SkinOptions options;
        options.showTitle = showTitle;
        options.statusBarHeight = statusBar;
        AttachSkin(w, options);
        SetWindowTextW(w, L"Title Hg");
        ::Skin->PaintWindow(FindSkinnedWindow(w), std::nullopt);
        return FindSkinnedWindow(w);
    }
    // Skins `window` with the default options and shows it, painted.
    static std::int32_t ShowSkinned(HWND window) {
        AttachSkin(window);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        Pump();
        return FindSkinnedWindow(window);
    }
    std::vector<HWND> windows_;
};

// Rows of the caption band where two pictures differ: the title's ink and
// its halo.
std::pair<int, int> DifferingRows(std::int32_t a, std::int32_t b, int width, int height) {
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 1) {
            if (!Near(BufferPixel(a, x, y), BufferPixel(b, x, y), 8)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(DpiWindow, CaptionButtonsGlyphsAndFontsAreTheirSizeTimesTheScale) {
    const std::int32_t position = Skinned(1, 24);
    const SkinnedWindow& w = Record(position);
    ASSERT_EQ(WindowDpi(w.hwnd), ExpectedDpi()) << "the prefix is not at the DPI this run is for";
    EXPECT_EQ(w.dpi, ExpectedDpi());
    EXPECT_NEAR(w.captionHeight, Expected(25), 1.0);
    EXPECT_NEAR(w.buttonStripHeight, Expected(22), 1.0);
    EXPECT_NEAR(w.titleFontSize, Expected(12), 1.0);
    EXPECT_NEAR(w.statusFontSize, Expected(12), 1.0);
    EXPECT_NEAR(w.statusBarHeight, Expected(24), 1.0);
    EXPECT_NEAR(w.minTrackWidth, Expected(200), 1.0);
    ASSERT_EQ(w.CaptionButtons.Count(), 3);
    for (const CaptionButton& b : w.CaptionButtons) {
        const double width = b.kind == kCloseButton ? 38 : 26;
        EXPECT_NEAR(b.width, Expected(width), 1.0) << b.kind;
        EXPECT_NEAR(b.height, Expected(18), 1.0) << b.kind;
        EXPECT_NEAR(b.w, Expected(b.kind == kCloseButton ? 40 : 26), 1.0) << b.kind;
        // The glyph is drawn at the button's size, never enlarged.
        const PictureSize glyph = EncodedImageSize(b.image);
        EXPECT_NEAR(glyph.width, Expected(width), 1.0) << b.kind;
        EXPECT_NEAR(glyph.height, Expected(18), 1.0) << b.kind;
    }
    const CaptionButton& minimise = w.CaptionButtons[1];
    const CaptionButton& maximise = w.CaptionButtons[2];
    EXPECT_NEAR(maximise.x - minimise.x, Expected(27), 1.0);
    EXPECT_NEAR(EncodedImageSize(maximise.altImage).width, Expected(26), 1.0);
    // The strip ends at the window's right edge whatever the scale.
    const CaptionButton& close = w.CaptionButtons[3];
    RECT client{};
    GetClientRect(w.hwnd, &client);
    EXPECT_NEAR(close.x + close.w, client.right + 1, Expected(3) + 1);
}

TEST_F(DpiWindow, TheTitleIsTheFontsHeightAndStaysInsideTheCaption) {
    const std::int32_t titled = Skinned(1);
    const std::int32_t bare = Skinned(0);
    const SkinnedWindow& w = Record(titled);
    RECT client{};
    GetClientRect(w.hwnd, &client);
    const auto [first, last] =
        DifferingRows(titled, bare, client.right - w.buttonStripWidth, w.captionHeight + Scale(12, w.dpi));
    ASSERT_GE(first, 0) << "no title drawn";
    // Ink and halo: at least the font's cap height, never cut off by or
    // running past the caption's bottom.
    EXPECT_GE(last - first + 1, Expected(9));
    EXPECT_LT(last, w.captionHeight + Scale(4, w.dpi));
    EXPECT_GT(first, 0);
}

TEST_F(DpiWindow, TheCheckGlyphIsAsTallAsItsCaption) {
    const int dpi = ExpectedDpi();
    // A light window, so the box's dark border stands out from it.
    ::Skin->SetBackground("", {}, 0xF0F0F0, std::nullopt, std::nullopt);
    HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, Scale(240, dpi), Scale(120, dpi));
    windows_.push_back(window);
    // The caption's font: 9 points, as the system sizes it at this DPI.
    HFONT font = CreateFontW(-MulDiv(9, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                             L"Tahoma");
    HWND check = test_support::CreateChild(window, "BUTTON", BS_AUTOCHECKBOX | WS_VISIBLE, Scale(10, dpi),
                                           Scale(40, dpi), Scale(150, dpi), Scale(24, dpi), "Check");
    SendMessageW(check, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowSkinned(window);
    // The box's dark border, top and bottom, down a column through its middle.
    HDC dc = GetDC(check);
    RECT r{};
    GetClientRect(check, &r);
    int top = -1, bottom = -1;
    for (int y = 0; y < r.bottom; ++y) {
        if (Brightness(GetPixel(dc, Scale(6, dpi), y)) < 0x80) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ReleaseDC(check, dc);
    DeleteObject(font);
    ASSERT_GE(top, 0) << "no check box drawn";
    const int box = bottom - top + 1;
    EXPECT_NEAR(box, Expected(13), 1.0);
    // As tall as the caption's em height (9 points), within a pixel or two.
    EXPECT_NEAR(box, MulDiv(9, dpi, 72), Expected(2));
}

TEST_F(DpiWindow, TheResizeBorderFrameAndRoundedCornersAreTheirSizeTimesTheScale) {
    const int dpi = ExpectedDpi();
    const std::int32_t position = Skinned(0);
    HWND window = Record(position).hwnd;
    RECT client{};
    GetClientRect(window, &client);
    const int W = client.right, H = client.bottom;
    const int border = Scale(3, dpi), corner = Scale(10, dpi);
    // Presses as far in as the border (and the corner square) reach size the
    // window; one pixel further in, they do not.
    struct Press {
        int x, y;
        WPARAM command;  // 0 = no resize
    };
    const Press presses[] = {
        {border, H / 2, SC_SIZE | WMSZ_LEFT},          {border + 1, H / 2, 0},
        {W - border, H / 2, SC_SIZE | WMSZ_RIGHT},     {W - border - 1, H / 2, 0},
        {W / 2, H - border, SC_SIZE | WMSZ_BOTTOM},    {W / 2, H - border - 1, 0},
        {corner, corner, SC_SIZE | WMSZ_TOPLEFT},      {corner + 1, 1, SC_SIZE | WMSZ_TOP},
        {W - corner, H - corner, SC_SIZE | WMSZ_BOTTOMRIGHT},
    };
    for (const Press& p : presses) {
        Seen().clear();
        ::Skin->CaptionMouseDown(position, Point(p.x, p.y), client);
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        if (p.command) EXPECT_TRUE(SawMessage(window, WM_SYSCOMMAND, p.command));
        else EXPECT_FALSE(SawMessage(window, WM_SYSCOMMAND));
    }

    // The frame: a dark outline, then a light one, each one line wide (one
    // pixel at 96 DPI, a whole number of pixels at the scale), then the
    // window's ground (0x303030; brightness is the sum of the channels).
    const int line = Scale(1, dpi);
    for (int x = 0; x < 2 * line + 1; ++x) {
        const int b = Brightness(BufferPixel(position, x, H / 2));
        SCOPED_TRACE(x);
        if (x < line) EXPECT_LT(b, 3 * 0x20);
        else if (x < 2 * line) EXPECT_GT(b, 3 * 0x90);
        else EXPECT_NEAR(b, 3 * 0x30, 12);
    }

    // The window's region cuts each corner by about the scaled amount: at
    // 96 DPI the top row loses 2 pixels at either end and the region's first
    // full row is the third.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    int cut = 0;
    while (cut < W / 2 && !PtInRegion(region, cut, 0)) ++cut;
    int firstFull = 0;
    while (firstFull < H / 2 && !PtInRegion(region, 0, firstFull)) ++firstFull;
    EXPECT_TRUE(PtInRegion(region, W / 2, 0));
    DeleteObject(region);
    EXPECT_NEAR(cut, Expected(2), 1.0);
    EXPECT_NEAR(firstFull, Expected(2), 1.0);
}

// The box around a control's near-black pixels (the skin's arrows are
// opaque black; nothing else it draws on a light window is that dark) in
// the columns from `left` on; empty when there are none.
RECT DarkBox(HWND control, int left, int top, int bottom) {
    HDC dc = GetWindowDC(control);
    RECT r{};
    GetWindowRect(control, &r);
    RECT box{r.right, r.bottom, -1, -1};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < r.right - r.left; ++x) {
            if (Brightness(GetPixel(dc, x, y)) >= 3 * 0x18) continue;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
        }
    }
    ReleaseDC(control, dc);
    return box.right < 0 ? RECT{} : box;
}

TEST_F(DpiWindow, UpDownAndDropDownArrowsAreDrawnForTheScaleAndTheDropButtonIsTheSystemsWidth) {
    const int dpi = ExpectedDpi();
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    ::Skin->SetBackground("", {}, 0xF0F0F0, std::nullopt, std::nullopt);
    HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, Scale(240, dpi), Scale(140, dpi));
    windows_.push_back(window);
    HWND upDown = test_support::CreateChild(window, UPDOWN_CLASSA, WS_VISIBLE, Scale(10, dpi), Scale(40, dpi),
                                            Scale(17, dpi), Scale(30, dpi));
    HWND combo = test_support::CreateChild(window, "COMBOBOX", WS_VISIBLE | CBS_DROPDOWNLIST, Scale(50, dpi),
                                           Scale(40, dpi), Scale(120, dpi), Scale(100, dpi));
    ShowSkinned(window);
    const int rows = Scale(4, dpi);  // 4, 6, 8: drawn at this size, never enlarged

    RECT u{};
    GetWindowRect(upDown, &u);
    const RECT up = DarkBox(upDown, 0, 0, (u.bottom - u.top) / 2);
    EXPECT_EQ(up.bottom - up.top, rows);
    EXPECT_EQ(up.right - up.left, 2 * rows - 1);

    RECT c{};
    GetWindowRect(combo, &c);
    const int width = c.right - c.left;
    const int button = Scale(17, dpi);
    const RECT down = DarkBox(combo, width - button - Scale(4, dpi), 0, c.bottom - c.top);
    EXPECT_EQ(down.bottom - down.top, rows);
    EXPECT_EQ(down.right - down.left, 2 * rows - 1);
    // Centred on the drop button, which is as wide as the system's at this
    // DPI and ends two pixels in from the frame.
    const double centre = (down.left + down.right) / 2.0;
    EXPECT_NEAR(centre, width - 2 - button / 2.0, 1.0);
}

TEST_F(DpiWindow, TheTrackbarBallAndTheGroupBoxFrameAreTheirSizeTimesTheScale) {
    const int dpi = ExpectedDpi();
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    TrackbarFrame = 0;  // no glassy well: the ball is the only light thing in the control
    HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, Scale(300, dpi), Scale(200, dpi));
    windows_.push_back(window);
    HWND trackbar = test_support::CreateChild(window, TRACKBAR_CLASSA, WS_VISIBLE | TBS_NOTICKS, Scale(20, dpi),
                                              Scale(40, dpi), Scale(200, dpi), Scale(30, dpi));
    HWND box = test_support::CreateChild(window, "BUTTON", WS_VISIBLE | BS_GROUPBOX | BS_LEFT, Scale(20, dpi),
                                         Scale(90, dpi), Scale(200, dpi), Scale(80, dpi), "G");
    const std::int32_t position = AttachSkin(window);
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    Pump();

    // The ball under the pointer: 11 pixels across at 96 DPI.
    RECT thumb{};
    SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    ASSERT_EQ(Record(position).Trackbars.Count(), 1);
    Record(position).Trackbars[1].hot = 1;
    PaintTrackbar(Record(position).Trackbars[1]);
    HDC dc = GetWindowDC(trackbar);
    RECT t{};
    GetWindowRect(trackbar, &t);
    // On the dark window the ball is the only light thing about the thumb
    // (white, shaded to about two thirds at its foot).
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < t.bottom - t.top; ++y) {
        for (int x = std::max<int>(0, thumb.left - 3); x < thumb.left + Expected(11) + 3; ++x) {
            if (Brightness(GetPixel(dc, x, y)) < 3 * 0x70) continue;
            if (top < 0) top = y;
            bottom = y;
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x);
        }
    }
    ReleaseDC(trackbar, dc);
    ASSERT_GE(top, 0) << "no ball drawn";
    EXPECT_NEAR(bottom - top + 1, Expected(11), 1.5);
    EXPECT_NEAR(right - left + 1, Expected(11), 1.5);
    EXPECT_NEAR(left, thumb.left, 1.0);

    // The group box's frame: its top line Scale(5) rows down, away from
    // the caption.
    HDC boxDc = GetDC(box);
    RECT b{};
    GetClientRect(box, &b);
    const int column = b.right * 3 / 4;
    const int ground = Brightness(GetPixel(boxDc, column, 0));
    int line = -1;
    for (int y = 0; y < b.bottom / 2 && line < 0; ++y)
        if (std::abs(Brightness(GetPixel(boxDc, column, y)) - ground) > 20) line = y;
    ReleaseDC(box, boxDc);
    EXPECT_EQ(line, Scale(5, dpi));
}

// A push button's rounded corner grows with the scale: along the diagonal
// from its corner, the light body begins a scaled distance in.
TEST_F(DpiWindow, APushButtonsCornerIsItsSizeTimesTheScale) {
    const int dpi = ExpectedDpi();
    HWND window = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, Scale(300, dpi), Scale(200, dpi));
    windows_.push_back(window);
    HWND button = test_support::CreateChild(window, "BUTTON", WS_VISIBLE | BS_PUSHBUTTON, Scale(20, dpi),
                                            Scale(40, dpi), Scale(100, dpi), Scale(30, dpi), "OK");
    ShowSkinned(window);
    HDC dc = GetDC(button);
    RECT c{};
    GetClientRect(button, &c);
    int in = 0;
    while (in < c.bottom / 2 && Brightness(GetPixel(dc, in, in)) < 3 * 0x50) ++in;
    const int body = Brightness(GetPixel(dc, c.right / 4, c.bottom / 2));  // clear of the caption
    ReleaseDC(button, dc);
    ASSERT_GT(body, 3 * 0x80) << "no button drawn";
    EXPECT_NEAR(in, Expected(1), 0.6);
}

TEST_F(DpiWindow, ATipKeptClearOfItsToolSitsTheScaledGapBelowIt) {
    const int dpi = ExpectedDpi();
    HWND window = CreateRecordingWindow(WS_POPUP, Scale(300, dpi), Scale(200, dpi), true, 100, 100);
    windows_.push_back(window);
    HWND tool = test_support::CreateChild(window, "BUTTON", WS_VISIBLE | BS_PUSHBUTTON, Scale(10, dpi),
                                          Scale(40, dpi), Scale(96, dpi), Scale(62, dpi), "Tool");
    ToolTip tip;
    HWND tipWindow = tip.Create(tool);
    ASSERT_NE(tipWindow, nullptr);
    tip.KeepClearOf(tool);
    RECT toolRect{};
    GetWindowRect(tool, &toolRect);
    // Laid across the tool, as the system would lay it under the pointer.
    SetWindowPos(tipWindow, HWND_TOPMOST, toolRect.left + 10, toolRect.top + 10, Scale(140, dpi), Scale(19, dpi),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RECT tipRect{};
    GetWindowRect(tipWindow, &tipRect);
    DestroyWindow(tipWindow);
    EXPECT_EQ(tipRect.top - toolRect.bottom, Scale(2, dpi));
}

TEST_F(DpiWindow, AProgramsCaptionPictureGrowsWithTheButtonSharpAtWholeFactors) {
    const int dpi = ExpectedDpi();
    const std::int32_t position = Skinned(0);
    HWND window = Record(position).hwnd;
    // A 96-DPI picture for a 26 x 18 button: its left 13 columns white.
    ASSERT_EQ(::Skin->AddCaptionButton(window, TwoColourPng(26, 18, 0xFFFFFFFF, 0x00000000), "x", nullptr), 1);
    ::Skin->PaintWindow(position, std::nullopt);
    const CaptionButton& b = Record(position).CaptionButtons[1];
    const int y = static_cast<int>(b.y) + b.height / 2;
    int white = 0, between = 0;
    for (int x = static_cast<int>(b.x) - 1; x < static_cast<int>(b.x) - 1 + b.width; ++x) {
        const int v = Brightness(BufferPixel(position, x, y));
        if (v >= 3 * 0xF0) ++white;
        else if (v > 3 * 0x60) ++between;
    }
    EXPECT_NEAR(white, Expected(13), 1.0);
    // At 100 % and 200 % every picture pixel is whole: no soft edge. (At
    // 150 % it is resampled smoothly, so its edge may blend.)
    if (dpi % kDefaultDpi == 0) EXPECT_EQ(between, 0);
    else EXPECT_LE(between, 2);
}

// Rows of a control's text area holding dark ink: the text's height.
int InkHeight(HWND control, int left, int right) {
    HDC dc = GetDC(control);
    RECT r{};
    GetClientRect(control, &r);
    int top = -1, bottom = -1;
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (Brightness(GetPixel(dc, x, y)) < 0xC8) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    ReleaseDC(control, dc);
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(DpiWindow, TheComboTextIsAsTallAsTheUnskinnedCombos) {
    const int dpi = ExpectedDpi();
    ::Skin->SetBackground("", {}, 0xF0F0F0, std::nullopt, std::nullopt);
    HFONT font = CreateFontW(-Scale(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                             L"宋体");
    auto comboIn = [&](HWND parent) {
        HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Scale(10, dpi),
                                     Scale(40, dpi), Scale(130, dpi), Scale(200, dpi), parent, nullptr, nullptr,
                                     nullptr);
        SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"国Hg国"));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        return combo;
    };
    HWND plainWindow = CreateRecordingWindow(WS_POPUP, Scale(200, dpi), Scale(120, dpi), true, 100, 100);
    windows_.push_back(plainWindow);
    HWND plain = comboIn(plainWindow);
    HWND skinnedWindow =
        CreateRecordingWindow(WS_POPUP | WS_SYSMENU, Scale(200, dpi), Scale(120, dpi), false, 400, 100);
    windows_.push_back(skinnedWindow);
    HWND skinned = comboIn(skinnedWindow);
    AttachSkin(skinnedWindow);
    ShowWindow(skinnedWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(skinnedWindow);
    UpdateWindow(plainWindow);
    Pump();
    const int textRight = Scale(130 - 24, dpi);
    const int plainInk = InkHeight(plain, Scale(3, dpi), textRight);
    const int skinnedInk = InkHeight(skinned, Scale(3, dpi), textRight);
    DeleteObject(font);
    std::printf("combo text ink at %d DPI: unskinned %d, skinned %d\n", dpi, plainInk, skinnedInk);
    // The skin's text: the 12-pixel em at this DPI ("国" fills it).
    EXPECT_NEAR(skinnedInk, Expected(12), Expected(1) + 1);
    // Beside the system's. In Wine's 96-DPI prefix the unskinned combo's
    // 12-pixel text reads only 6 rows dark (its anti-aliased strokes stay
    // light), which says nothing of the scale; where the system scales
    // (144, 192) both must match.
    if (dpi != kDefaultDpi) {
        ASSERT_GT(plainInk, 0) << "no unskinned text found";
        EXPECT_NEAR(skinnedInk, plainInk, 2.0);
    }
}

TEST_F(DpiWindow, DpiChangedTakesTheSuggestedRectangleRescalesAndLeavesNoHandle) {
    const std::int32_t position = Skinned(1, 24);
    HWND window = Record(position).hwnd;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();
    const int from = ExpectedDpi();
    const int to = from == 192 ? 96 : from + 48;
    const DWORD handlesBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    RECT suggested{140, 120, 140 + Scale(320, to), 120 + Scale(200, to)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
    EXPECT_TRUE(SawMessage(window, WM_DPICHANGED)) << "the program's procedure re-lays its children";
    {
        const SkinnedWindow& w = Record(FindSkinnedWindow(window));
        EXPECT_EQ(w.dpi, to);
        EXPECT_NEAR(w.captionHeight, Scale(25, to), 1.0);
        EXPECT_NEAR(w.titleFontSize, Scale(12, to), 1.0);
        EXPECT_NEAR(w.statusBarHeight, Scale(24, to), 1.0);
        const CaptionButton& close = w.CaptionButtons[w.CaptionButtons.Count()];
        EXPECT_NEAR(close.width, Scale(38, to), 1.0);
        const ByteSet glyph = AssetBytesForDpi(EmbeddedAsset::CaptionClose, to);
        EXPECT_EQ(EncodedImageSize(close.image).width, EncodedImageSize(glyph).width);
        // The strip and the status bar were laid out again for the new size.
        EXPECT_NEAR(close.x + close.w, Scale(320, to) + 1, Scale(3, to) + 1);
        EXPECT_EQ(w.statusBarRect.top + w.statusBarRect.bottom, Scale(200, to) - Scale(3, to) - 1);
    }
    // The window's picture is composed anew at the new size and scale.
    ::Skin->PaintWindow(FindSkinnedWindow(window), std::nullopt);
    {
        const SkinnedWindow& w = Record(FindSkinnedWindow(window));
        EXPECT_EQ(w.baseLayer.dpi, to);
        EXPECT_EQ(w.baseLayer.width, Scale(320, to));
        EXPECT_EQ(w.backgroundDirty, 0);
    }

    // And back: every layer, cache and font of the other scale is released.
    RECT back{100, 100, 100 + Scale(320, from), 100 + Scale(200, from)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(from, from), reinterpret_cast<LPARAM>(&back));
    Pump();
    ::Skin->PaintWindow(FindSkinnedWindow(window), std::nullopt);
    Pump();
    const SkinnedWindow& w = Record(FindSkinnedWindow(window));
    EXPECT_EQ(w.captionHeight, Scale(25, from));
    EXPECT_EQ(w.CaptionButtons[1].width, Scale(26, from));
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), handlesBefore);
}

}  // namespace
