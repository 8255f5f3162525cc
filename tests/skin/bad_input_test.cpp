// Every public operation of the skin object, called with inputs it must
// refuse: a null, a foreign and a destroyed window; registry, button and
// item positions 0, -1 and one past the end; byte sets that are empty,
// undecodable, a 0 x 0 image and a 10 000 x 10 000 image; and optional
// arguments left out. None may crash, change the registry, the windows'
// properties or the settings, or keep a GDI object, and each answers "not
// found" where it has such an answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/leak_probe.h"

using namespace skin_test;

namespace {

// Empty callback passed wherever an operation takes a handler; only its address is used.
void Handle() {}

// A hand-made PNG whose header declares 0 x 0 pixels: no decoder accepts it.
ByteSet ZeroSizePng() {
    // CRC-32 as PNG chunks use it, with the reflected polynomial 0xEDB88320; 0u - (c & 1u) is all
    // ones when the low bit is set and zero otherwise, so the polynomial is XORed in without a
    // branch.
    auto crc = [](const std::uint8_t* p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // The eight-byte PNG signature.
    ByteSet png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Chunk type followed by its 13 data bytes; the width and height fields, four bytes each, are
    // all zero, which is what makes the image 0 x 0.
    const std::uint8_t header[] = {'I', 'H', 'D', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0};
    // Big-endian length of the data alone, 13, not counting the four type bytes.
    const std::uint8_t length[] = {0, 0, 0, 13};
    png.insert(png.end(), length, length + 4);
    png.insert(png.end(), header, header + sizeof header);
    // The checksum covers the type and data, the 17 bytes of header, but not the length.
    const std::uint32_t c = crc(header, sizeof header);
    // Written most significant byte first, with shifts of 24, 16, 8 and 0.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(c >> shift));
    // A closing IEND chunk of length 0 with its checksum.
    const std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    png.insert(png.end(), end, end + sizeof end);
    return png;
}

// A real 10 000 x 10 000 image, one bit a pixel so that making it is cheap;
// decoding it for drawing needs some 400 MB.
ByteSet HugePng() {
    // Kept across calls so the costly bitmap is made once; if creation fails the set stays empty
    // and the next call tries again.
    static ByteSet png;
    if (png.empty()) {
        Bitmap bitmap;
        // The 10^8 pixels take about 12.5 MB at one bit each, against 10^8 x 4 bytes once expanded
        // to 32 bits a pixel.
        if (bitmap.CreateBlankBitmap(10000, 10000, PixelFormat1bppIndexed)) png = bitmap.SaveImageToBytes(kPngFormat);
        // Disposed whether or not creation worked; only the encoded bytes are kept.
        bitmap.DisposeImage();
    }
    return png;
}

// One input for ByteSetsThatAreNoImage; name labels the trace.
struct BadBytes {
    const char* name;
    ByteSet bytes;
    bool tooLarge;  // more pixels than the engine draws
};

// Only the huge image is marked too large; its bytes come from HugePng's cache and are empty if
// the bitmap could not be made.
std::vector<BadBytes> BadByteSets() {
    return {{"empty", {}, false},
            {"undecodable", ByteSet{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, false},
            {"0x0", ZeroSizePng(), false},
            {"10000x10000", HugePng(), true}};
}

// EnumPropsExA callback: names that are atoms rather than strings (IS_INTRESOURCE) cannot be read
// as text, so they are written as '#' and the atom number; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CollectProp(HWND, LPSTR name, HANDLE value, ULONG_PTR param) {
    auto& out = *reinterpret_cast<std::ostringstream*>(param);
    if (IS_INTRESOURCE(name)) out << '#' << reinterpret_cast<std::uintptr_t>(name);
    else out << name;
    out << '=' << value << ';';
    return TRUE;
}

// Lists every property of the window as name=value; pairs.
std::string PropsOf(HWND window) {
    std::ostringstream out;
    EnumPropsExA(window, CollectProp, reinterpret_cast<LPARAM>(&out));
    return out.str();
}

// What an operation must leave as it was.
std::string Fingerprint(const std::vector<HWND>& windows) {
    std::ostringstream out;
    out << "registry " << SkinRegistry.Count() << '\n';
    // Registry positions run from 1 to Count.
    for (int p = 1; p <= SkinRegistry.Count(); ++p) {
        const SkinnedWindow& w = SkinRegistry[p];
        out << w.hwnd << " caption " << w.captionHeight << '/' << w.hasCaption << '/' << w.showTitle
            << " buttons " << w.CaptionButtons.Count() << " strip " << w.buttonStripLeft << ',' << w.buttonStripTop
            << ',' << w.buttonStripWidth << ',' << w.buttonStripHeight << " title " << w.titleFontFace << '/'
            << w.titleFontSize << '/' << w.titleColour << '/' << w.titleShadowColour << '/' << w.titleFontStyle
            << " own " << w.ownImage.size() << '/' << w.ownMode << '/' << w.ownColour << " handlers "
            << reinterpret_cast<void*>(w.helpHandler) << ',' << reinterpret_cast<void*>(w.menuHandler) << " status "
            << w.statusBarHeight << '/' << w.StatusBarItems.Count() << '/' << w.statusInverse << '/' << w.statusGlow
            << '/' << w.statusFontFace << '/' << w.statusFontSize << " families " << w.Buttons.Count() << ','
            << w.Edits.Count() << ',' << w.ListControls.Count() << ',' << w.Trackbars.Count() << ','
            << w.ProgressBars.Count() << ',' << w.ComboBoxes.Count() << ',' << w.UpDowns.Count() << ','
            << w.Headers.Count() << ',' << w.Components.Count() << ',' << w.Containers.Count() << " hot "
            << w.hotCaptionButton << " layout " << w.childLayout.Count() << '\n';
        for (int i = 1; i <= w.StatusBarItems.Count(); ++i)
            out << "  item " << w.StatusBarItems[i].width << '/' << w.StatusBarItems[i].text << '/'
                << w.StatusBarItems[i].icon.size() << '/' << w.StatusBarItems[i].colour << '\n';
        for (int i = 1; i <= w.CaptionButtons.Count(); ++i)
            out << "  button " << w.CaptionButtons[i].kind << '/' << w.CaptionButtons[i].image.size() << '/'
                << w.CaptionButtons[i].x << '\n';
    }
    out << "settings " << SkinControls << ',' << ControlAlpha << ',' << ControlsTranslucent << ',' << TrackbarFrame
        << ',' << ThemeColour << ',' << BackgroundColour << ',' << BackgroundMode << ',' << BackgroundImage.size()
        << '\n';
    for (HWND h : windows) out << "props " << h << ' ' << PropsOf(h) << '\n';
    return out.str();
}

class BadInput : public testing::Test {
protected:
    // Builds a skinned popup with a child push button, a 20-pixel status bar of two items and one
    // extra caption button, plus a foreign window and child that are never skinned, a window
    // destroyed without being skinned and one destroyed after being skinned.
    void SetUp() override {
        StartSkin();
        skinned_ = CreateRecordingWindow(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 300, 200);
        button_ = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 80, 24, skinned_,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        SkinOptions options;
        options.statusBarHeight = 20;
        OneBasedList<StatusBarItem> items(OneBasedList<StatusBarItem>::StartEmpty{});
        items.Append(StatusBarItem{60, "one", {}, 0});
        items.Append(StatusBarItem{-1, "rest", {}, 0});
        options.items = items;
        position_ = AttachSkin(skinned_, options);
        // Failing here ends the test, so later steps never run with position 0.
        ASSERT_GE(position_, 1);
        ASSERT_GE(::Skin->AddCaptionButton(skinned_, SolidPng(16, 16, 0xFF3060A0), "extra", Handle), 1);
        foreign_ = CreateRecordingWindow(WS_OVERLAPPEDWINDOW, 200, 150);
        foreignButton_ = CreateWindowExA(0, "Button", "f", WS_CHILD | BS_PUSHBUTTON, 5, 5, 60, 20, foreign_, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
        destroyed_ = CreateRecordingWindow(WS_POPUP, 50, 50);
        DestroyWindow(destroyed_);
        // A window that was skinned and is gone: its handle may still be held.
        destroyedSkinned_ = CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 120, 80);
        AttachSkin(destroyedSkinned_);
        DestroyWindow(destroyedSkinned_);
        ::Skin->PaintWindow(position_, std::nullopt);
        // A memory DC with a 320 x 260 bitmap selected, wrapped by graphics_, gives painters that
        // take a DC or a graphics object an off-screen target.
        memoryDc_ = CreateCompatibleDC(nullptr);
        memoryBitmap_ = CreateCompatibleBitmap(GetDC(nullptr), 320, 260);
        // The previous object is kept so TearDown can select it back before deleting the bitmap.
        previous_ = SelectObject(memoryDc_, memoryBitmap_);
        graphics_.CreateFromHDC(memoryDc_);
        HugePng();  // made once, before any count
        // The title, status and caption-button painters fill their font and
        // glyph caches on first use; fill them before anything is counted.
        ::Skin->RedrawCaptionText(position_, nullptr, false, std::nullopt);
        ::Skin->PaintStatusBarItem(position_, nullptr, false, std::nullopt);
        // Each caption button is painted once so its glyph cache is filled as well.
        for (int b = 1; b <= Buttons(); ++b) ::Skin->PaintCaptionButton(position_, b, nullptr, false, 0, std::nullopt);
        Pump();
    }
    void TearDown() override {
        // Undone in reverse order: the graphics object goes before its DC, and the bitmap is
        // deselected first since a bitmap still selected into a DC cannot be deleted.
        graphics_.DeleteGraphics();
        SelectObject(memoryDc_, previous_);
        DeleteObject(memoryBitmap_);
        DeleteDC(memoryDc_);
        DestroyTestWindow(foreign_);
        DestroyTestWindow(skinned_);
        Pump();
    }

    // The destroyed windows are left out because their handles no longer name windows.
    std::vector<HWND> Watched() const { return {skinned_, button_, foreign_, foreignButton_}; }
    int Buttons() const { return SkinRegistry[position_].CaptionButtons.Count(); }
    int Items() const { return SkinRegistry[position_].StatusBarItems.Count(); }

    // Runs one call and checks that it changed nothing and kept no GDI object.
    void Expect(const std::string& what, const std::function<void()>& call) {
        SCOPED_TRACE(what);
        // Pumping before the fingerprint lets messages left by earlier calls settle outside the
        // measured span, and pumping after the call lets any work the call posted be counted.
        Pump();
        const std::string before = Fingerprint(Watched());
        const int objects = test_support::CountGdiObjects();
        call();
        Pump();
        EXPECT_EQ(Fingerprint(Watched()), before);
        // An equal GDI count means the call made and freed the same number of objects, not that it
        // touched none.
        EXPECT_EQ(test_support::CountGdiObjects(), objects);
    }

    HWND skinned_ = nullptr, button_ = nullptr, foreign_ = nullptr, foreignButton_ = nullptr, destroyed_ = nullptr,
         destroyedSkinned_ = nullptr;
    // Registry position of skinned_, counted from 1.
    std::int32_t position_ = 0;
    HDC memoryDc_ = nullptr;
    HBITMAP memoryBitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    Graphics graphics_;
};

struct NamedWindow {
    const char* name;
    HWND window;
};

// Every setter must give its failure answer (0, or nullptr for the handler setters) and the strip
// query an empty rectangle; the operations without an answer are checked only for leaving
// everything unchanged.
TEST_F(BadInput, OperationsOnWindowsThatAreNotSkinned) {
    const ByteSet png = SolidPng(16, 16, 0xFF00FF00);
    const NamedWindow windows[] = {{"null", nullptr},
                                   {"foreign", foreign_},
                                   {"foreign child", foreignButton_},
                                   {"destroyed", destroyed_},
                                   {"destroyed skinned", destroyedSkinned_}};
    for (const NamedWindow& w : windows) {
        const std::string n = w.name;
        HWND h = w.window;
        // The lambdas capture h and png by reference; Expect runs each at once within the
        // iteration, so the references are still alive.
        Expect(n + " AddCaptionButton", [&] { EXPECT_EQ(::Skin->AddCaptionButton(h, png, "t", Handle), 0); });
        Expect(n + " SetTitleOptions", [&] {
            EXPECT_EQ(::Skin->SetTitleOptions(h, std::string("Arial"), 12, RGB(1, 2, 3), RGB(4, 5, 6), 1), 0);
        });
        Expect(n + " SetWindowBackground", [&] { EXPECT_EQ(::Skin->SetWindowBackground(h, png, 1), 0); });
        Expect(n + " SetHelpHandler", [&] { EXPECT_EQ(::Skin->SetHelpHandler(h, Handle), nullptr); });
        Expect(n + " SetMenuHandler", [&] { EXPECT_EQ(::Skin->SetMenuHandler(h, Handle), nullptr); });
        Expect(n + " SetStatusBarItem", [&] {
            EXPECT_EQ(::Skin->SetStatusBarItem(h, 1, "x", png, RGB(9, 9, 9)), 0);
        });
        Expect(n + " SetStatusBarOptions", [&] {
            EXPECT_EQ(::Skin->SetStatusBarOptions(h, 1, 1, RGB(1, 1, 1), RGB(2, 2, 2), std::string("Arial"), 9), 0);
        });
        Expect(n + " MakeImageButton", [&] { EXPECT_EQ(::Skin->MakeImageButton(h, png, 1, "t"), 0); });
        Expect(n + " MakeToggleImageButton",
               [&] { EXPECT_EQ(::Skin->MakeToggleImageButton(h, png, png, png, png, "t"), 0); });
        Expect(n + " MakeContainerTranslucent",
               [&] { ::Skin->MakeContainerTranslucent(h, 1, RGB(1, 2, 3), 50, 1); });
        Expect(n + " SetContainerAlpha", [&] { ::Skin->SetContainerAlpha(h, 80); });
        Expect(n + " GetCaptionButtonStrip", [&] {
            const RECT r = ::Skin->GetCaptionButtonStrip(h);
            EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
        });
        Expect(n + " MakeComponentTranslucent",
               [&] { ::Skin->MakeComponentTranslucent(h, RGB(0, 0, 0), RGB(1, 2, 3), 50); });
        // The text colour may be given to any control, skinned or not.
        if (h != foreign_ && h != foreignButton_)
            Expect(n + " SetControlTextColour", [&] { ::Skin->SetControlTextColour(h, RGB(1, 2, 3)); });
        Expect(n + " SetSystemButtonImages",
               [&] { EXPECT_EQ(::Skin->SetSystemButtonImages(h, png, png, png, png), 0); });
    }
}

TEST_F(BadInput, OperationsOnPositionsOutsideTheRegistry) {
    const RECT client{0, 0, 300, 200};
    const RECT area{0, 0, 50, 20};
    // Registry positions start at 1, so 0, -1 and Count() + 1 lie just outside both ends; Count()
    // is read once, before any call.
    const int positions[] = {0, -1, SkinRegistry.Count() + 1};
    for (int p : positions) {
        const std::string n = "position " + std::to_string(p);
        Expect(n + " PaintWindow", [&] { ::Skin->PaintWindow(p, std::nullopt); });
        Expect(n + " PaintWindow with a DC", [&] { ::Skin->PaintWindow(p, memoryDc_); });
        Expect(n + " PaintWindowFromBuffer", [&] { ::Skin->PaintWindowFromBuffer(p, memoryDc_); });
        Expect(n + " PaintBackground", [&] { ::Skin->PaintBackground(graphics_, p); });
        Expect(n + " PaintFrame", [&] { ::Skin->PaintFrame(p, graphics_); });
        Expect(n + " PaintCaptionSeparators", [&] { ::Skin->PaintCaptionSeparators(p, 1, graphics_); });
        Expect(n + " RestoreCaptionArea", [&] { ::Skin->RestoreCaptionArea(p, area); });
        Expect(n + " RestoreStatusArea", [&] { ::Skin->RestoreStatusArea(p, area); });
        Expect(n + " PaintCaptionButton", [&] { ::Skin->PaintCaptionButton(p, 1, nullptr, false, 0, std::nullopt); });
        Expect(n + " PaintCaptionButtonGlow", [&] { ::Skin->PaintCaptionButtonGlow(graphics_, p, 1, 128); });
        Expect(n + " LayoutCaption", [&] { ::Skin->LayoutCaption(p); });
        // Queries answer 0 for not found.
        Expect(n + " HitTestCaptionButton", [&] { EXPECT_EQ(::Skin->HitTestCaptionButton(p, 280, 10), 0); });
        Expect(n + " FindMaximizeButton", [&] { EXPECT_EQ(::Skin->FindMaximizeButton(p), 0); });
        Expect(n + " CaptionMouseDown", [&] { ::Skin->CaptionMouseDown(p, Point(280, 10), client); });
        Expect(n + " CaptionMouseMove", [&] { ::Skin->CaptionMouseMove(p, Point(280, 10), client); });
        Expect(n + " RedrawCaptionText", [&] { ::Skin->RedrawCaptionText(p, nullptr, false, std::nullopt); });
        Expect(n + " SetStatusBar", [&] {
            ::Skin->SetStatusBar(p, 30, OneBasedList<StatusBarItem>(OneBasedList<StatusBarItem>::StartEmpty{}), false);
        });
        Expect(n + " LayoutStatusBar", [&] { ::Skin->LayoutStatusBar(p); });
        Expect(n + " PaintStatusBarItem", [&] { ::Skin->PaintStatusBarItem(p, nullptr, false, std::nullopt); });
        Expect(n + " ResizeChildren", [&] { ::Skin->ResizeChildren(p); });
    }
}

// A graphics object that was never made stands for a graphics argument left out.
TEST_F(BadInput, GraphicsNeverMade) {
    // Default-constructed and never given a DC.
    Graphics none;
    Expect("PaintBackground", [&] { ::Skin->PaintBackground(none, position_); });
    Expect("PaintFrame", [&] { ::Skin->PaintFrame(position_, none); });
    Expect("PaintCaptionSeparators", [&] { ::Skin->PaintCaptionSeparators(position_, 1, none); });
    Expect("PaintCaptionButtonGlow", [&] { ::Skin->PaintCaptionButtonGlow(none, position_, 1, 128); });
    Expect("PaintCaptionButton", [&] { ::Skin->PaintCaptionButton(position_, 1, &none, true, 0, std::nullopt); });
    Expect("RedrawCaptionText", [&] { ::Skin->RedrawCaptionText(position_, &none, true, std::nullopt); });
    Expect("PaintStatusBarItem", [&] { ::Skin->PaintStatusBarItem(position_, &none, true, 1); });
}

TEST_F(BadInput, ButtonAndItemPositionsOutsideTheirLists) {
    // Caption buttons are numbered from 1 too; SetUp added one, so Buttons() + 1 is past the end.
    const int buttons[] = {0, -1, Buttons() + 1};
    for (int b : buttons) {
        const std::string n = "button " + std::to_string(b);
        Expect(n + " PaintCaptionSeparators", [&] { ::Skin->PaintCaptionSeparators(position_, b, graphics_); });
        Expect(n + " PaintCaptionButton",
               [&] { ::Skin->PaintCaptionButton(position_, b, nullptr, false, 1, std::nullopt); });
        Expect(n + " PaintCaptionButton with graphics",
               [&] { ::Skin->PaintCaptionButton(position_, b, &graphics_, true, 0, 200); });
        Expect(n + " PaintCaptionButtonGlow", [&] { ::Skin->PaintCaptionButtonGlow(graphics_, position_, b, 128); });
    }
    // With SetUp's two status items these are 0, -1 and 3.
    const int items[] = {0, -1, Items() + 1};
    for (int i : items) {
        const std::string n = "item " + std::to_string(i);
        Expect(n + " SetStatusBarItem", [&] {
            // Icon and colour are left out, so the item position alone must cause the refusal.
            EXPECT_EQ(::Skin->SetStatusBarItem(skinned_, i, "x", std::nullopt, std::nullopt), 0);
        });
        Expect(n + " PaintStatusBarItem", [&] { ::Skin->PaintStatusBarItem(position_, nullptr, false, i); });
    }
}

// An image that cannot be decoded is no reason to refuse: the operations
// store the bytes as given and their painters draw nothing for them. One
// with more pixels than the engine draws is refused by the operations that
// have a failure answer, and stored but not drawn by the others. What must
// hold is that nothing crashes, no GDI object stays behind and the window
// and its controls still paint.
TEST_F(BadInput, ByteSetsThatAreNoImage) {
    // taken is the answer expected from the operations that refuse too-large images: 0 for the
    // huge image, 1 for the rest.
    auto exercise = [&](const ByteSet& bytes, bool tooLarge) {
        const std::int32_t taken = tooLarge ? 0 : 1;
        const int buttons = Buttons();
        // Adding a caption button and setting the system images accept every byte set, so the
        // button count grows with each run.
        EXPECT_EQ(::Skin->AddCaptionButton(skinned_, bytes, "t", Handle), 1);
        EXPECT_EQ(Buttons(), buttons + 1);
        EXPECT_EQ(::Skin->SetSystemButtonImages(skinned_, bytes, bytes, bytes, bytes), 1);
        EXPECT_EQ(::Skin->MakeImageButton(button_, bytes, 1, "t"), taken);
        HWND toggle = CreateWindowExA(0, "Button", "t", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 40, 80, 24,
                                      skinned_, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_EQ(::Skin->MakeToggleImageButton(toggle, bytes, bytes, bytes, bytes, "t"), taken);
        // An empty byte set is refused as a background even though it is not too large.
        EXPECT_EQ(::Skin->SetWindowBackground(skinned_, bytes, 1), bytes.empty() ? 0 : taken);
        EXPECT_EQ(::Skin->SetStatusBarItem(skinned_, 1, "icon", bytes, std::nullopt), taken);
        ::Skin->SetBackground("", bytes, std::nullopt, std::nullopt, 1);
        ::Skin->SetBackground("no such file.png", bytes, std::nullopt, std::nullopt, std::nullopt);
        ::Skin->PaintWindow(position_, std::nullopt);
        ::Skin->PaintCaptionButton(position_, 1, nullptr, false, 1, 200);
        // Repainting the window and all its children runs every painter over the stored bytes.
        RedrawWindow(skinned_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SendMessageA(button_, WM_MOUSEMOVE, 0, Point(4, 4));
        // BM_SETSTATE puts the toggle in its pressed state and UpdateWindow paints that look at
        // once.
        SendMessageA(toggle, BM_SETSTATE, TRUE, 0);
        UpdateWindow(toggle);
        // Destroying the toggle must release what it held, or the count check fails.
        DestroyWindow(toggle);
        ::Skin->SetWindowBackground(skinned_, SolidPng(4, 4, 0xFF808080), std::nullopt);
        ::Skin->SetStatusBarItem(skinned_, 1, "one", ByteSet{}, std::nullopt);
        ::Skin->SetBackground("", {}, RGB(0x50, 0x80, 0xB0), std::nullopt, std::nullopt);
        ::Skin->PaintWindow(position_, std::nullopt);
        // Pumping lets the destruction and the last repaints finish before the caller counts
        // again.
        Pump();
    };
    // The warm-up leaves one more caption button and the caches filled before the first count.
    exercise(SolidPng(16, 16, 0xFF00FF00), false);  // warm-up: the tooltips' and image painters' first use
    // Composed again over the bottom it left: the window's finished strips.
    ::Skin->PaintWindow(position_, std::nullopt);
    for (const BadBytes& b : BadByteSets()) {
        SCOPED_TRACE(b.name);
        Pump();
        // Counted after the pump, so each byte set is measured on its own.
        const int objects = test_support::CountGdiObjects();
        exercise(b.bytes, b.tooLarge);
        EXPECT_EQ(test_support::CountGdiObjects(), objects);
        // Only skinned_ stays registered, since destroyedSkinned_ left the registry; the item
        // count stays 2 because the calls above only replace item 1.
        EXPECT_EQ(SkinRegistry.Count(), 1);
        EXPECT_EQ(Items(), 2);
    }
}

// A picture button's tooltip goes with the button, not with its window.
TEST_F(BadInput, PictureButtonsMadeAndDestroyedKeepNothing) {
    const ByteSet png = SolidPng(8, 8, 0xFF00FF00);
    // Makes a picture button on skinned_, paints it and destroys it.
    auto cycle = [&](bool toggle) {
        HWND b = CreateWindowExA(0, "Button", "p", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 40, 80, 24, skinned_,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        if (toggle) ::Skin->MakeToggleImageButton(b, png, png, png, png, "tip");
        else ::Skin->MakeImageButton(b, png, 1, "tip");
        UpdateWindow(b);
        DestroyWindow(b);
        Pump();
    };
    for (bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "toggle image button" : "image button");
        // The first cycle fills the caches; the five after it must leave the GDI count where that
        // one left it.
        cycle(toggle);
        const int objects = test_support::CountGdiObjects();
        for (int i = 0; i < 5; ++i) cycle(toggle);
        EXPECT_EQ(test_support::CountGdiObjects(), objects);
    }
}

TEST_F(BadInput, OptionalArgumentsAllLeftOut) {
    // With nothing given, the setters keep what the window had.
    Expect("SetTitleOptions", [&] {
        ::Skin->SetTitleOptions(skinned_, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    });
    // Left out, the status options take their defaults; face and size keep theirs.
    {
        const std::string face = SkinRegistry[position_].statusFontFace;
        const std::int32_t size = SkinRegistry[position_].statusFontSize;
        // Non-default colours go in first so that the call below, with everything left out,
        // visibly resets them.
        EXPECT_EQ(::Skin->SetStatusBarOptions(skinned_, 0, 1, RGB(1, 1, 1), RGB(2, 2, 2), std::nullopt, std::nullopt),
                  1);
        EXPECT_EQ(::Skin->SetStatusBarOptions(skinned_, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt),
                  1);
        // After that call the flags and colours hold their defaults, while face and size, also
        // left out, keep their earlier values.
        const SkinnedWindow& after = SkinRegistry[position_];
        EXPECT_EQ(after.statusInverse, 1);
        EXPECT_EQ(after.statusGlow, 0);
        EXPECT_EQ(after.statusGlowTextColour, 0u);
        EXPECT_EQ(after.statusGlowColour, 0xFFFFFFu);
        EXPECT_EQ(after.statusFontFace, face);
        EXPECT_EQ(after.statusFontSize, size);
    }
    Expect("SetSystemButtonImages", [&] {
        ::Skin->SetSystemButtonImages(skinned_, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    });
    Expect("PaintStatusBarItem", [&] { ::Skin->PaintStatusBarItem(position_, nullptr, false, std::nullopt); });
    Expect("RedrawCaptionText", [&] { ::Skin->RedrawCaptionText(position_, nullptr, false, std::nullopt); });
    Expect("PaintCaptionButton", [&] { ::Skin->PaintCaptionButton(position_, 1, nullptr, false, 0, std::nullopt); });
    // The getter reports the global setting as it stands.
    Expect("GetBackgroundColour", [&] { EXPECT_EQ(::Skin->GetBackgroundColour(), BackgroundColour); });
}

}  // namespace
