// Translucent containers: registration, the group-box caption and tint, the
// tint alpha, the colour replies to the children and the guarded pointers.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "skin/core/window_props.h"
#include "skin/controls/framework.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/picture_memo.h"
#include "skin/core/skin_font.h"
#include "skin/controls/containers.h"
#include "tests/skin/translucency_fixture.h"

using namespace translucency_test;
using skin_test::Near;

namespace {

// Fixture helpers over the translucent test window: GroupBox makes a BS_GROUPBOX child of window_,
// and RecordOf looks a container up through FindContainer and indexes Containers with the result,
// so it relies on that container having been registered by MakeContainerTranslucent first.
class Containers : public TranslucentWindow {
protected:
    // The defaults make a centred box, since BS_CENTER is both BS_LEFT and BS_RIGHT, captioned
    // "Caption" at 20,40 and 200 by 100 pixels.
    HWND GroupBox(DWORD alignment = BS_CENTER, const char* text = "Caption", int x = 20, int y = 40, int w = 200,
                  int h = 100) {
        return Child(window_, "BUTTON", BS_GROUPBOX | alignment, x, y, w, h, text);
    }
    ContainerRecord& RecordOf(HWND container) {
        return Window().Containers[FindContainer(position_, container)];
    }
};

// Reserves and commits a page, then releases it at once, so the returned value is an address that
// was mapped a moment ago and is no longer backed; it stands for a pointer that cannot be read.
LPARAM UnreadableAddress() {
    void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    return reinterpret_cast<LPARAM>(page);
}

}  // namespace

// Attach leaves Containers with one entry before any container is registered, so the list is
// 1-based and its first entry starts empty: the first registration fills it, the repeat finds the
// window already there, and only the second box appends.
TEST_F(Containers, FirstRegistrationFillsTheEmptyEntryTheNextAppendsARepeatAddsNothing) {
    HWND first = GroupBox(), second = GroupBox(BS_CENTER, "Two", 20, 150, 200, 60);
    // Read before Attach and registration, so it is the class's own procedure, which the container
    // must keep both as a property and in its record.
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongA(first, GWL_WNDPROC));
    Attach();
    ASSERT_EQ(Window().Containers.Count(), 1);
    ::Skin->MakeContainerTranslucent(first, std::nullopt, std::nullopt, 50, std::nullopt);
    ::Skin->MakeContainerTranslucent(first, std::nullopt, std::nullopt, 50, std::nullopt);
    EXPECT_EQ(Window().Containers.Count(), 1) << "the empty entry is reused and a repeat ignored";
    ::Skin->MakeContainerTranslucent(second, 0, 0x0000FF, 300, 1);
    ASSERT_EQ(Window().Containers.Count(), 2);

    // The list position stored on each container is its 1-based index in Containers: the first box
    // fills entry 1 and the second appends as entry 2.
    EXPECT_EQ(GetPropA(first, kPropListPosition), reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(GetPropA(second, kPropListPosition), reinterpret_cast<HANDLE>(2));
    EXPECT_EQ(GetPropA(first, kPropWindowPosition), reinterpret_cast<HANDLE>(position_));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetPropA(first, kPropPreviousProc)), original);
    // A group box gets no kPropOwnPictureWindow property.
    EXPECT_EQ(GetPropA(first, kPropOwnPictureWindow), nullptr);
    const ContainerRecord& a = Window().Containers[1];
    EXPECT_EQ(a.hwnd, first);
    EXPECT_EQ(a.previousProc, original);
    // With every optional left empty, the record is enabled, untinted (colour 0) and borderless,
    // while the second call's explicit 0 and 1 give enabled 0 and border 1.
    EXPECT_EQ(a.enabled, 1);
    EXPECT_EQ(a.tintColour, 0u);
    EXPECT_EQ(a.tintAlpha, 50);
    EXPECT_EQ(a.border, 0);
    EXPECT_EQ(a.isGroupBox, 1);
    // Font size and face are filled in at registration, so later caption painting and measuring
    // have a font to use.
    EXPECT_GT(a.fontSize, 0);
    EXPECT_FALSE(a.fontFace.empty());
    const ContainerRecord& b = Window().Containers[2];
    EXPECT_EQ(b.enabled, 0);
    EXPECT_EQ(b.tintColour, 0x0000FFu);
    // 300 is 0x12C, so only 0x2C, that is 44, is kept.
    EXPECT_EQ(b.tintAlpha, 300 & 0xFF) << "the low byte of the alpha";
    EXPECT_EQ(b.border, 1);
}

// Setting up the controls in a container reaches them with messages, and
// the program's answer may destroy the window: the set-up then stops, with
// nothing left half made.
WNDPROC checkBoxProc = nullptr;
// One-shot trigger: the hook destroys this window on the first WM_GETFONT and then clears it, so
// later font reads pass straight through.
HWND windowToDestroy = nullptr;
// Subclass procedure for the check box: on a font read it destroys the whole skinned top-level
// window in the middle of the container's set-up, then forwards every message to the check box's
// previous procedure.
LRESULT CALLBACK DestroysTheWindowOnFontRead(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETFONT && windowToDestroy) {
        HWND window = windowToDestroy;
        windowToDestroy = nullptr;
        DestroyWindow(window);
    }
    return CallWindowProcA(checkBoxProc, control, message, wParam, lParam);
}

// The check box sits inside the group box, so setting up the box's controls reaches it with
// WM_GETFONT, and the hook then destroys window_ together with the box.
TEST_F(Containers, ASetUpWhoseWindowGoesMeanwhileStops) {
    HWND box = GroupBox();
    HWND check = Child(box, "BUTTON", BS_AUTOCHECKBOX, 10, 30, 120, 24, "check");
    Attach();
    checkBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(check, GWL_WNDPROC, reinterpret_cast<LONG>(DestroysTheWindowOnFontRead)));
    windowToDestroy = window_;
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    // After the set-up call the box must be gone, and no registry entry may still point at the
    // destroyed window.
    EXPECT_FALSE(IsWindow(box));
    for (int p = 1; p <= SkinRegistry.Count(); ++p) EXPECT_NE(SkinRegistry[p].hwnd, window_);
    // Cleared so the global hook state cannot act on a later test's window.
    windowToDestroy = nullptr;
}

// Attach is never called, so no skinned window owns the box: its procedure must stay the same and
// it gets no list position.
TEST_F(Containers, AContainerUnderNoSkinnedWindowIsNotRegistered) {
    HWND box = GroupBox();
    const auto original = GetWindowLongA(box, GWL_WNDPROC);
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    EXPECT_EQ(GetWindowLongA(box, GWL_WNDPROC), original);
    EXPECT_EQ(GetPropA(box, kPropListPosition), nullptr);
}

// Each case checks the computed caption x and where the painted caption's ink lands. For a box 300
// wide and a caption 50 wide at 96 DPI: centred gives (300 - 50) / 2 = 125; left gives 10; right
// gives 300 - 50 - 10 = 240. A style with neither bit is treated as left.
TEST_F(Containers, TheGroupBoxCaptionSitsWhereItsAlignmentBitsSay) {
    struct Case {
        DWORD bits;
        float x;    // for a box 300 wide and a caption 50 wide
        // The box is split into thirds at 100 and 200. Centred ink spans 125 to 175 (middle
        // third), left ink 10 to 60 (first third) and right ink 240 to 290 (last third).
        int third;  // 0 left, 1 centre, 2 right: where the caption's ink is
    };
    const Case cases[] = {
        {BS_LEFT | BS_RIGHT, 125.0f, 1},
        {BS_LEFT, 10.0f, 0},
        {BS_RIGHT, 240.0f, 2},
        {0, 10.0f, 0},  // neither bit (every GROUPBOX of a dialog template): left, as the system draws it
    };
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_FLOAT_EQ(GroupBoxCaptionX(static_cast<LONG>(c.bits), 300, 50, 96), c.x);
        HWND box = GroupBox(c.bits, "Caption", 20, 40, 300, 100);
        ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
        const std::int32_t k = FindContainer(position_, box);
        ASSERT_GT(k, 0);
        RECT client{};
        GetClientRect(box, &client);
        HDC dc = BackgroundSnapshot(box, client);
        ASSERT_NE(dc, nullptr);
        PaintGroupBox(RecordOf(box), dc);
        // Only the top fontSize + 4 rows are searched, the band where the caption is drawn, so
        // frame lines lower down are not counted.
        const int band = RecordOf(box).fontSize + 4;
        int ink[3];
        for (int t = 0; t < 3; ++t) ink[t] = DarkPixels(dc, RECT{t * 100, 0, (t + 1) * 100, band});
        for (int t = 0; t < 3; ++t) {
            if (t == c.third) EXPECT_GT(ink[t], 5) << "caption in third " << t;
            else EXPECT_EQ(ink[t], 0) << "nothing in third " << t;

        }
        // Each case makes, registers and destroys its own box, so every alignment is tested on a
        // fresh record.
        ReleaseMemoryDc(dc);
        DestroyWindow(box);
    }
}

// Both boxes are left-aligned, so a caption starts at x 10. Rows 4 to 8 of a span one pixel inside
// the caption's measured width are checked for pixels brighter than the picture, which would be
// the frame line.
TEST_F(Containers, TheFrameLinesAreTakenOutUnderTheCaptionOnly) {
    HWND bare = GroupBox(BS_LEFT, "");
    HWND captioned = GroupBox(BS_LEFT, "Caption", 20, 150, 200, 60);
    Attach();
    for (HWND b : {bare, captioned}) ::Skin->MakeContainerTranslucent(b, std::nullopt, std::nullopt, 50, std::nullopt);
    const ContainerRecord& r = RecordOf(captioned);
    // The width is measured with the record's own font, so the span matches the caption that
    // PaintGroupBox draws.
    const int textWidth = MeasureTextWidth("Caption", r.fontFace, r.fontSize, r.fontStyle);
    // The inner frame line is lighter than the picture; caption ink is darker.
    auto lighterPixels = [&](HWND b) {
        RECT client{};
        GetClientRect(b, &client);
        HDC dc = BackgroundSnapshot(b, client);
        PaintGroupBox(RecordOf(b), dc);
        int count = 0;
        for (int y = 4; y <= 8; ++y)
            for (int x = 11; x < 10 + textWidth - 1; ++x)
                if (skin_test::Brightness(DcPixel(dc, x, y)) > skin_test::Brightness(kPicture) + 30) ++count;
        ReleaseMemoryDc(dc);
        return count;
    };
    EXPECT_GT(lighterPixels(bare), 5) << "without a caption the frame runs through";
    EXPECT_EQ(lighterPixels(captioned), 0) << "under the caption it is taken out";
}

// With alpha 255 a tinted pixel is the tint itself, so each sample is either kTint or the
// untouched kPicture, with no blend in between.
TEST_F(Containers, AGroupBoxIsTintedOnlyInsideItsRoundedRectangleOtherContainersAllOver) {
    HWND box = GroupBox(BS_CENTER, "", 20, 40, 160, 100);
    HWND tab = Child(window_, WC_TABCONTROLA, 0, 200, 40, 140, 100);
    Attach();
    constexpr COLORREF kTint = RGB(200, 0, 0);
    ::Skin->MakeContainerTranslucent(box, std::nullopt, kTint, 255, std::nullopt);
    ::Skin->MakeContainerTranslucent(tab, std::nullopt, kTint, 255, std::nullopt);
    struct Case {
        HWND container;
        RECT area;  // snapshot rectangle in the container's coordinates
        int x, y;   // pixel of the snapshot
        bool tinted;
    };
    // Partial snapshots are offset by the area's corner: pixel 0,0 of the area starting at 50,3 is
    // box row 3 (above the frame, untinted), and pixel 0,5 is box row 8 (inside, tinted). So the
    // group box's top edge lies between those rows, while the tab is tinted to both corners.
    const Case cases[] = {
        {box, {0, 0, 160, 100}, 80, 2, false},  // above the frame's top
        {box, {0, 0, 160, 100}, 80, 50, true},
        {box, {0, 0, 160, 100}, 0, 6, false},   // outside the rounded corner
        {box, {50, 3, 100, 20}, 0, 0, false},   // part of the box: its row 3
        {box, {50, 3, 100, 20}, 0, 5, true},    // its row 8
        {tab, {0, 0, 140, 100}, 0, 0, true},
        {tab, {0, 0, 140, 100}, 139, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.container == box ? "group box " : "tab ") << c.area.left << ","
                                        << c.area.top << " at " << c.x << "," << c.y);
        HDC dc = BackgroundSnapshot(c.container, c.area);
        ASSERT_NE(dc, nullptr);
        EXPECT_TRUE(Near(DcPixel(dc, c.x, c.y), c.tinted ? kTint : kPicture, 3)) << std::hex << DcPixel(dc, c.x, c.y);
        ReleaseMemoryDc(dc);
    }
}

// SetContainerAlpha only changes a record that has a tint, keeping the low byte: 0x178 becomes
// 0x78 (120), while the untinted box keeps its 50 even though 120 was asked for.
TEST_F(Containers, SetContainerAlphaChangesOnlyATintedContainer) {
    HWND plain = GroupBox(), tinted = GroupBox(BS_CENTER, "Two", 20, 150, 200, 60);
    Attach();
    ::Skin->MakeContainerTranslucent(plain, std::nullopt, std::nullopt, 50, std::nullopt);
    ::Skin->MakeContainerTranslucent(tinted, std::nullopt, RGB(0, 0, 200), 50, std::nullopt);
    ::Skin->SetContainerAlpha(plain, 120);
    ::Skin->SetContainerAlpha(tinted, 0x178);
    EXPECT_EQ(RecordOf(plain).tintAlpha, 50);
    EXPECT_EQ(RecordOf(tinted).tintAlpha, 0x78);
    ::Skin->SetContainerAlpha(window_, 10);  // not a container: nothing happens
    EXPECT_EQ(RecordOf(tinted).tintAlpha, 0x78);
}

// The tab control gets two labelled items so that its tab strip has something dark to find. A
// complete paint must clear redrawPending, and the window picture must show inside both containers
// and in the column just left of the box at x 19.
TEST_F(Containers, PaintingShowsTheWindowPictureInsideAndKeepsATabControlsTabs) {
    HWND box = GroupBox(BS_LEFT, "Caption", 20, 40, 160, 100);
    HWND tab = Child(window_, WC_TABCONTROLA, 0, 200, 40, 140, 100);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("One");
    SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.pszText = const_cast<char*>("Two");
    SendMessageA(tab, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
    Attach();
    for (HWND c : {box, tab}) ::Skin->MakeContainerTranslucent(c, std::nullopt, std::nullopt, 50, std::nullopt);
    for (HWND c : {box, tab}) {
        Repaint(c);
        EXPECT_EQ(RecordOf(c).redrawPending, 0) << "painted whole";
    }
    EXPECT_TRUE(Near(ScreenPixel(box, 80, 50), kPicture, 2)) << "inside the group box";
    EXPECT_TRUE(Near(ScreenPixel(window_, 19, 90), kPicture, 2)) << "and just outside it ";
    EXPECT_TRUE(Near(ScreenPixel(tab, 70, 70), kPicture, 2)) << "inside the tab page";
    HDC dc = GetDC(tab);
    // The top 24 rows of the tab control must still hold dark pixels from the tabs and their
    // labels, so the translucent page does not paint over the strip.
    EXPECT_GT(DarkPixels(dc, RECT{0, 0, 140, 24}, 300), 10) << "the tabs and their labels";
    ReleaseDC(tab, dc);

    // A WM_SIZE marks the box as needing a redraw. The first repaint after it is the full one, and
    // the second takes the refresh path, which must look the same.
    SendMessageA(box, WM_SIZE, 0, MAKELPARAM(160, 100));
    EXPECT_EQ(RecordOf(box).redrawPending, 1);
    Repaint(box);  // the refresh path after a full paint keeps the same look
    Repaint(box);
    EXPECT_TRUE(Near(ScreenPixel(box, 80, 50), kPicture, 2));
}

// Windows: a click on a tab selects it, however the selection moved before.
// Wine's tab control moves the selection by the arrow keys without releasing
// the tab pressed before, and a later click then only releases that one and
// keeps the page; the skinned tab control must select as Windows does.
TEST_F(Containers, AClickSelectsATabAfterTheArrowKeysMovedTheSelection) {
    HWND tab = Child(window_, WC_TABCONTROLA, WS_TABSTOP, 20, 40, 300, 100);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    for (const char* text : {"One", "Two", "Three"}) {
        item.pszText = const_cast<char*>(text);
        // Each item is inserted at the current count, so they end up in order One, Two, Three.
        SendMessageA(tab, TCM_INSERTITEMA, SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
    Attach();
    ::Skin->MakeContainerTranslucent(tab, std::nullopt, std::nullopt, 50, std::nullopt);
    // Clicks the middle of an item's rectangle with a down and an up message sent directly to the
    // control.
    const auto click = [tab](int index) {
        RECT r{};
        SendMessageA(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(tab, WM_LBUTTONUP, 0, at);
    };
    const auto key = [tab](WPARAM vk) {
        SendMessageA(tab, WM_KEYDOWN, vk, 1);
        // 0xC0000001 is a key-up's lParam: a repeat count of 1 with the previous-state and
        // transition bits set.
        SendMessageA(tab, WM_KEYUP, vk, 0xC0000001);
    };
    // Each round: a click on the first tab, Right twice, a click on the
    // second, a click on the first (a person's round; the second round is
    // where the stray pressed tab bit).
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        click(0);
        // Each round checks that a click selects the first tab, two Right presses move the
        // selection to the third, and a click on the second tab selects it.
        ASSERT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
        key(VK_RIGHT);
        key(VK_RIGHT);
        ASSERT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2) << "Right twice from the first tab";
        click(1);
        EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 1) << "a click on the second tab";
        for (int i : {0, 2}) {
            item.mask = TCIF_STATE;
            item.dwStateMask = TCIS_BUTTONPRESSED;
            // Cleared before each query, so a query that fills nothing cannot report a stale
            // pressed bit. After the click only the second tab may be pressed, so tabs 0 and 2
            // must both read as not pressed.
            item.dwState = 0;
            SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(item.dwState & TCIS_BUTTONPRESSED, 0u) << "tab " << i << " still drawn pressed";
        }
    }
}

// With ControlsTranslucent 0 every colour message is passed on. With 1, edits and statics get a
// pattern brush, plain list boxes and buttons get the hollow brush, and the combo box's inner edit
// and the owner-drawn list box are still passed on.
TEST_F(Containers, ColourRepliesFollowTheChildsClassAndAreAllPassedOnWhenControlsAreOpaque) {
    HWND box = GroupBox(BS_LEFT, "Box", 10, 30, 340, 220);
    HWND edit = Child(box, "Edit", WS_BORDER, 10, 20, 100, 22);
    HWND label = Child(box, "Static", 0, 10, 50, 100, 20, "label");
    HWND list = Child(box, "ListBox", 0, 10, 80, 100, 60);
    HWND ownerList = Child(box, "ListBox", LBS_OWNERDRAWFIXED, 120, 80, 100, 60);
    HWND check = Child(box, "BUTTON", BS_AUTOCHECKBOX, 120, 20, 100, 22, "check");
    HWND combo = Child(box, "ComboBox", CBS_DROPDOWN, 230, 20, 100, 120);
    // A CBS_DROPDOWN combo box has an Edit child; its colour message carries that child, which
    // must be told apart from a standalone edit.
    HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(comboEdit, nullptr);
    Attach();
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    ::Skin->PaintWindow(position_, std::nullopt);

    enum Reply { kPassedOn, kPattern, kHollow };
    struct Case {
        UINT message;
        HWND control;
        Reply reply;
    };
    const Case cases[] = {
        {WM_CTLCOLOREDIT, edit, kPattern},      {WM_CTLCOLOREDIT, comboEdit, kPassedOn},
        {WM_CTLCOLORSTATIC, label, kPattern},   {WM_CTLCOLORLISTBOX, list, kHollow},
        {WM_CTLCOLORLISTBOX, ownerList, kPassedOn}, {WM_CTLCOLORBTN, check, kHollow},
    };
    HDC dc = GetDC(box);
    for (int translucent : {0, 1}) {
        ControlsTranslucent = translucent;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "translucent " << translucent << " message " << std::hex << c.message
                                            << " class " << ClassNameOf(c.control));
            // The brush and bitmap properties are reset before each message so the assertions see
            // only this reply's effect, and the text colour property is set to an unusual value so
            // its use on the DC can be checked.
            SetIntProp(c.control, kPropBackgroundBrush, 0);
            SetIntProp(c.control, kPropBackgroundBitmap, 0);
            SetIntProp(c.control, kPropTextColour, RGB(1, 2, 3));
            const auto brush = reinterpret_cast<HGDIOBJ>(
                SendMessageA(box, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.control)));
            const Reply expected = translucent ? c.reply : kPassedOn;
            if (expected == kPassedOn) {
                // A passed-on reply must store no background brush on the control.
                EXPECT_EQ(GetPropA(c.control, kPropBackgroundBrush), nullptr);
                continue;
            }
            // A reply stores the returned brush on the control, sets the DC's text colour from
            // kPropTextColour and makes its background mode transparent.
            EXPECT_EQ(GetPropA(c.control, kPropBackgroundBrush), brush);
            EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
            EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
            if (expected == kHollow) {
                EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
            } else {
                // A pattern reply is a real brush with a bitmap kept beside it on the control. A
                // hollow reply is the stock NULL_BRUSH.
                EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
                EXPECT_EQ(GetObjectType(GetPropA(c.control, kPropBackgroundBitmap)), static_cast<DWORD>(OBJ_BITMAP));
            }
            // Frees what this reply stored, so the next case starts from empty properties.
            DeleteObject(GetPropA(c.control, kPropBackgroundBrush));
            DeleteObject(GetPropA(c.control, kPropBackgroundBitmap));
        }
    }
    ReleaseDC(box, dc);
}

// Repeated replies over the same picture return the same brush and bitmap. Once the window's
// background changes and is repainted, the next reply deletes the old pair; a hollow reply then
// deletes the pattern brush and bitmap and clears the bitmap property.
TEST_F(Containers, EachReplyDeletesTheBrushAndBitmapItReplaces) {
    HWND box = GroupBox(BS_LEFT, "Box", 10, 30, 340, 220);
    HWND label = Child(box, "Static", 0, 10, 50, 100, 20, "label");
    Attach();
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    ControlsTranslucent = 1;
    HDC dc = GetDC(label);
    auto reply = [&](UINT message) {
        return reinterpret_cast<HGDIOBJ>(
            SendMessageA(box, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    };
    HGDIOBJ firstBrush = reply(WM_CTLCOLORSTATIC);
    HGDIOBJ firstBitmap = GetPropA(label, kPropBackgroundBitmap);
    ASSERT_EQ(GetObjectType(firstBitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(reply(WM_CTLCOLORSTATIC), firstBrush) << "over the same picture, the same pair";
    EXPECT_EQ(GetPropA(label, kPropBackgroundBitmap), firstBitmap);
    // Over a changed picture, a new pair replaces it.
    ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
    ::Skin->PaintWindow(position_, std::nullopt);
    HGDIOBJ secondBrush = reply(WM_CTLCOLORSTATIC);
    HGDIOBJ secondBitmap = GetPropA(label, kPropBackgroundBitmap);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, so these check that
    // the first pair was deleted.
    EXPECT_EQ(GetObjectType(firstBrush), 0u);
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);
    EXPECT_EQ(reply(WM_CTLCOLORBTN), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetObjectType(secondBrush), 0u) << "a hollow reply deletes the pattern brush";
    EXPECT_EQ(GetObjectType(secondBitmap), 0u) << "and its bitmap";
    EXPECT_EQ(GetPropA(label, kPropBackgroundBitmap), nullptr);
    ReleaseDC(label, dc);
}

TEST_F(Containers, BadDrawItemAndNotifyPointersAreIgnored) {
    HWND box = GroupBox(BS_LEFT, "Box", 10, 30, 340, 220);
    HWND tree = Child(box, WC_TREEVIEWA, 0, 10, 20, 100, 100);
    Attach();
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, 50, std::nullopt);
    // Painted and then validated, so the tree's update region starts empty and any invalidation
    // later can be seen.
    UpdateWindow(tree);
    ValidateRect(tree, nullptr);
    // Values 1 and 0x10 and the released page are passed as WM_DRAWITEM and WM_NOTIFY pointers:
    // the box must survive and must not invalidate the tree.
    for (LPARAM bad : {LPARAM{1}, LPARAM{0x10}, UnreadableAddress()}) {
        SendMessageA(box, WM_DRAWITEM, 0, bad);
        SendMessageA(box, WM_NOTIFY, 0, bad);
    }
    EXPECT_TRUE(IsWindow(box));
    RECT r{};
    EXPECT_FALSE(GetUpdateRect(tree, &r, FALSE));
    // A well-formed header from the tree with TVN_ITEMEXPANDINGA must invalidate the tree so its
    // background is drawn again.
    NMHDR expanding{tree, 0, static_cast<UINT>(TVN_ITEMEXPANDINGA)};
    SendMessageA(box, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&expanding));
    EXPECT_TRUE(GetUpdateRect(tree, &r, FALSE)) << "an expanding tree repaints its background";
}

// A group box paints its kept picture again only when nothing it is drawn
// from has changed: after every change, what it shows is exactly what a
// fresh drawing shows.
TEST_F(Containers, AGroupBoxsKeptPictureFollowsEveryChange) {
    // The ampersand gives the caption an accelerator prefix, so the "cues shown" change alters
    // what is drawn.
    HWND box = GroupBox(BS_LEFT, "&Box", 10, 30, 200, 120);
    Attach();
    ::Skin->MakeContainerTranslucent(box, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(RecordOf(box).isGroupBox);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Each change touches one input of the group box's drawing: caption text, alignment bits
    // (BS_LEFT cleared and BS_CENTER set), keyboard cues, size, or the window picture. "nothing"
    // checks that the kept picture is reused unchanged.
    const Change changes[] = {
        {"nothing", [] {}},
        {"caption", [&] { SetWindowTextA(box, "Another caption"); }},
        {"alignment", [&] { SetWindowLongA(box, GWL_STYLE, (GetWindowLongA(box, GWL_STYLE) & ~BS_LEFT) | BS_CENTER); }},
        {"cues shown", [&] { SendMessageA(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0); }},
        {"size", [&] { SetWindowPos(box, nullptr, 0, 0, 180, 110, SWP_NOMOVE | SWP_NOZORDER); }},
        {"window picture", [&] {
             ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
             ::Skin->PaintWindow(position_, std::nullopt);
         }},
    };
    // The first repaint keeps a picture, which is why kept bytes must then be above zero.
    skin_test::RepaintedPixels(box);
    EXPECT_GT(KeptPictureBytes(), 0u);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        skin_test::Pump();
        // After a change, the repaint must equal a fresh drawing, and a second repaint, which may
        // reuse what was kept, must equal the first.
        const std::vector<COLORREF> shown = skin_test::RepaintedPixels(box);
        EXPECT_TRUE(shown == skin_test::FreshlyDrawnPixels(box));
        EXPECT_TRUE(skin_test::RepaintedPixels(box) == shown);
    }
}
