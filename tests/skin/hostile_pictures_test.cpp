// The operations that take a picture, fed pictures made to hurt: cut short,
// declaring a huge size over a few bytes, declaring no size, no picture at
// all, and a real picture of 8192 x 8192. Each call returns its failure
// answer or takes the picture and the window still paints; none may end the
// process, and the process's private bytes may never grow by more than the
// pixels the picture really has. The table is printed.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "skin/core/paint_routines.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/fixtures.h"

using namespace skin_test;

namespace {

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(ByteSet& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(ByteSet& png, const char* type, const ByteSet& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    ByteSet body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc(body.data(), body.size()));
}

// A PNG whose header declares width x height RGBA pixels, followed by a
// few bytes of image data (a zlib stream that ends at once).
ByteSet DeclaredPng(std::uint32_t width, std::uint32_t height) {
    ByteSet png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ByteSet header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    Chunk(png, "IEND", {});
    return png;
}

// The tool's own background JPEG with its frame header changed to declare
// 8192 x 8192, cut a little after the start of its scan.
ByteSet DeclaredHugeJpeg() {
    ByteSet jpeg = test_support::ReadFileBytes(std::string("Z:") + TEST_JPEG);
    bool declared = false;
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF) continue;
        if (jpeg[i + 1] == 0xC0 && !declared) {  // start of a baseline frame
            jpeg[i + 5] = 0x20, jpeg[i + 6] = 0x00;  // height 8192
            jpeg[i + 7] = 0x20, jpeg[i + 8] = 0x00;  // width 8192
            declared = true;
        } else if (jpeg[i + 1] == 0xDA && declared) {  // start of the scan
            jpeg.resize(std::min(jpeg.size(), i + 64));
            return jpeg;
        }
    }
    return {};
}

// A real picture of width x height, one bit a pixel so that making it is cheap.
ByteSet OneBitPng(int width, int height) {
    Bitmap bitmap;
    ByteSet png;
    if (bitmap.CreateBlankBitmap(width, height, PixelFormat1bppIndexed)) png = bitmap.SaveImageToBytes(kPngFormat);
    bitmap.DisposeImage();
    return png;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// The private bytes: Wine reports them as the page-file usage (the resident
// anonymous pages), Windows as PrivateUsage.
long long PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return static_cast<long long>(UnderWine() ? counters.PagefileUsage : counters.PrivateUsage);
}

void Handle() {}

struct Hostile {
    const char* name;
    ByteSet bytes;
    long long realPixels;  // what the picture really holds
    bool refused;          // larger than the engine draws: the operations that can refuse must
};

struct Operation {
    const char* name;
    bool canRefuse;
    std::function<std::int32_t(const ByteSet&)> call;  // 1 taken, 0 refused
};

class HostilePictures : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        window_ = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 320, 240, true);
        SkinOptions options;
        options.statusBarHeight = 20;
        OneBasedList<StatusBarItem> items(OneBasedList<StatusBarItem>::StartEmpty{});
        items.Append(StatusBarItem{60, "one", {}, 0});
        items.Append(StatusBarItem{-1, "rest", {}, 0});
        options.items = items;
        position_ = AttachSkin(window_, options);
        ASSERT_GE(position_, 1);
    }
    void TearDown() override {
        DestroyTestWindow(window_);
        ::Skin->SetBackground("", {}, RGB(0x50, 0x80, 0xB0), std::nullopt, std::nullopt);
        Pump();
    }
    HWND NewButton() {
        return CreateWindowExA(0, "Button", "p", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 90, 30, window_,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    HWND window_ = nullptr;
    std::int32_t position_ = 0;
};

}  // namespace

TEST_F(HostilePictures, EachIsRefusedOrDrawnAndCostsNoMoreThanItsPixels) {
    const ByteSet small = SolidPng(64, 48, 0xFF3080C0);
    const ByteSet cut(small.begin(), small.begin() + static_cast<std::ptrdiff_t>(small.size() / 2));
    std::vector<Hostile> hostile = {
        {"truncated PNG", cut, 0, false},
        {"PNG declaring 8192 x 8192", DeclaredPng(8192, 8192), 0, false},
        {"JPEG declaring 8192 x 8192", DeclaredHugeJpeg(), 0, false},
        {"PNG declaring 0 x 0", DeclaredPng(0, 0), 0, false},
        {"garbage", ByteSet{'G', 'I', 'F', '8', '9', 'a', 0xFF, 0x00, 0x13, 0x37, 'n', 'o', 'n', 'e'}, 0, false},
        {"valid 8192 x 8192 PNG", OneBitPng(8192, 8192), 8192LL * 8192, true},
        {"valid 1000 x 1000 PNG", OneBitPng(1000, 1000), 1000LL * 1000, false},
    };
    for (const Hostile& h : hostile) ASSERT_FALSE(h.bytes.empty()) << h.name;

    const std::vector<Operation> operations = {
        {"SetBackground", true,
         [&](const ByteSet& b) {
             const std::size_t before = BackgroundImage.size();
             ::Skin->SetBackground("", b, std::nullopt, std::nullopt, 2);
             return BackgroundImage.size() == before && BackgroundImage != b ? 0 : 1;
         }},
        {"SetWindowBackground", true, [&](const ByteSet& b) { return ::Skin->SetWindowBackground(window_, b, 2); }},
        {"MakeImageButton", true,
         [&](const ByteSet& b) { return ::Skin->MakeImageButton(NewButton(), b, 1, "picture"); }},
        {"MakeToggleImageButton", true,
         [&](const ByteSet& b) { return ::Skin->MakeToggleImageButton(NewButton(), b, b, b, b, "picture"); }},
        {"SetStatusBarItem", true,
         [&](const ByteSet& b) { return ::Skin->SetStatusBarItem(window_, 1, "icon", b, std::nullopt); }},
        {"AddCaptionButton", false,
         [&](const ByteSet& b) { return ::Skin->AddCaptionButton(window_, b, "extra", Handle) >= 1 ? 1 : 0; }},
        {"SetSystemButtonImages", false,
         [&](const ByteSet& b) { return ::Skin->SetSystemButtonImages(window_, b, b, b, b); }},
    };

    // Warm-up: every painter and cache has been used once.
    for (const Operation& op : operations) op.call(SolidPng(16, 16, 0xFF00FF00));
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    std::printf("%-28s %9s  %-22s %-8s %12s\n", "picture", "bytes", "operation", "result", "growth KiB");
    constexpr long long kSlack = 8LL << 20;  // pages the heap and the window system move anyway
    for (const Hostile& h : hostile) {
        for (const Operation& op : operations) {
            SCOPED_TRACE(std::string(h.name) + ", " + op.name);
            const long long before = PrivateBytes();
            const std::int32_t result = op.call(h.bytes);
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Pump();
            const long long growth = PrivateBytes() - before;
            std::printf("%-28s %9zu  %-22s %-8s %12lld\n", h.name, h.bytes.size(), op.name,
                        result ? "taken" : "refused", growth / 1024);
            EXPECT_TRUE(IsWindow(window_));
            EXPECT_EQ(Record(position_).backgroundDirty, 0) << "the window painted";
            if (op.canRefuse && (h.refused || h.realPixels > 0)) {
                EXPECT_EQ(result, h.refused ? 0 : 1) << "refused only when larger than the engine draws";
            }
            EXPECT_LE(growth, h.realPixels * 4 + kSlack);
        }
    }
    std::fflush(stdout);
}

TEST(PictureBounds, PicturesAreReadBeforeTheirPixelsAndRefusedBeyondTheBound) {
    StartSkin();
    EXPECT_EQ(CheckPicture(OneBitPng(4000, 4000)), PictureCheck::Drawable);
    EXPECT_EQ(CheckPicture(OneBitPng(4001, 4000)), PictureCheck::TooLarge);
    EXPECT_EQ(CheckPicture(DeclaredPng(0, 0)), PictureCheck::Unreadable);
    EXPECT_EQ(CheckPicture(ByteSet{'x'}), PictureCheck::Unreadable);
    EXPECT_EQ(CheckPicture({}), PictureCheck::Unreadable);
    // Drawn pictures report their size; refused ones none.
    EXPECT_EQ(EncodedImageSize(OneBitPng(300, 200)).width, 300);
    EXPECT_EQ(EncodedImageSize(OneBitPng(8192, 8192)).width, 0);
}
