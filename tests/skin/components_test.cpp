// Translucent components: a control's own painting merged over the window
// picture without its key colour, double registration, components with
// children, the text colour of a control and painting with the skin off.
#include <gtest/gtest.h>

#include <windows.h>

#include "skin/core/window_boundary.h"
#include "skin/core/window_props.h"
#include "skin/core/background_snapshot.h"
#include "tests/skin/translucency_fixture.h"

using namespace translucency_test;
using skin_test::Near;

namespace {

const char* const kLabelClass = "ComponentTestLabel";
// Private message that TestLabelProc counts and answers with 1, so a test can see that one sent
// message passes through every procedure in the chain and reaches the label exactly once.
constexpr UINT kCountMe = WM_USER + 7;
// Reset to 0 in each SetUp, so counts never carry over from an earlier test.
int countedMessages = 0;

// A label of its own class: fills its client area with the colour in its
// "Fill" property and draws a black bar in the middle as its "text". With
// "HonoursDc" it paints into a DC handed in wParam (as the system's labels
// do) and leaves its update region alone; without it, it paints on the
// screen through BeginPaint.
LRESULT CALLBACK TestLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before WM_PAINT and without DefWindowProcA; the returned 1 shows the sender that the
    // message reached this procedure.
    if (message == kCountMe) {
        ++countedMessages;
        return 1;
    }
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps{};
    // Needs both a nonzero wParam and the property: a WM_PAINT with wParam 0 always goes through
    // BeginPaint, even when "HonoursDc" is set.
    const bool own = wParam && GetPropA(window, "HonoursDc");
    // Only the BeginPaint path validates the update region. On the DC path, the GetUpdateRect
    // check in the key colour test passes only if whoever handed in the DC leaves the label
    // validated.
    HDC dc = own ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    // The colour is stored as a handle-sized property and cast back here. A missing property reads
    // as null, which is 0 and so gives black.
    HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropA(window, "Fill"))));
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    // A 20 by 8 bar centred in the client. For the usual 100 by 30 label it spans x 40..60 and y
    // 11..19, so (50, 15) lies on it and (5, 5) and (95, 25) lie beside it.
    const RECT bar{client.right / 2 - 10, client.bottom / 2 - 4, client.right / 2 + 10, client.bottom / 2 + 4};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // EndPaint is paired only with BeginPaint; a DC passed in wParam belongs to the sender.
    if (!own) EndPaint(window, &ps);
    return 0;
}

// Builds on the TranslucentWindow fixture, whose SetUp runs first, and adds the test label class
// and helpers to create and register labels.
class Components : public TranslucentWindow {
protected:
    void SetUp() override {
        TranslucentWindow::SetUp();
        // The class is registered once per process, because registering the same class name a
        // second time fails. If registration fails, the flag stays false and the next SetUp tries
        // again.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA cls{};
            cls.lpfnWndProc = TestLabelProc;
            cls.hInstance = GetModuleHandleA(nullptr);
            cls.lpszClassName = kLabelClass;
            registered = RegisterClassA(&cls) != 0;
        }
        countedMessages = 0;
    }
    // Creates a 100 by 30 child of the given parent, or of window_ if none is given, and stores
    // the two properties that TestLabelProc reads on every paint.
    HWND Label(COLORREF fill, bool honoursDc, int x = 20, int y = 60, HWND parent = nullptr) {
        HWND label = Child(parent ? parent : window_, kLabelClass, 0, x, y, 100, 30);
        SetPropA(label, "Fill", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(fill)));
        // False is stored as a null handle, which GetPropA returns just as it does for a missing
        // property.
        SetPropA(label, "HonoursDc", reinterpret_cast<HANDLE>(honoursDc ? 1 : 0));
        return label;
    }
    // The 50 passed here reappears as the container's tintAlpha in the children test.
    static void Translucent(HWND control) { ::Skin->MakeComponentTranslucent(control, std::nullopt, std::nullopt, 50); }
};

// Read once at static initialisation. A label filled with this colour is expected to show the
// window picture in its place.
const COLORREF kFace = GetSysColor(COLOR_BTNFACE);
constexpr COLORREF kRed = RGB(200, 0, 0);

}  // namespace

TEST_F(Components, TheKeyColourLetsTheWindowPictureShowAnyOtherColourStays) {
    struct Case {
        const char* what;
        COLORREF fill;
        bool honoursDc;
        COLORREF shown;  // around the bar
    };
    // Each fill colour is tried on both painting paths: the face colour gives way to the picture,
    // and red stays red.
    const Case cases[] = {
        {"face colour, painted into the given DC", kFace, true, kPicture},
        {"face colour, painted on the screen", kFace, false, kPicture},
        {"red, painted into the given DC", kRed, true, kRed},
        {"red, painted on the screen", kRed, false, kRed},
    };
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND label = Label(c.fill, c.honoursDc);
        Translucent(label);
        Repaint(label);
        // (5, 5) and (95, 25) lie outside the bar at x 40..60, y 11..19, so they show the fill or
        // the picture behind it; a tolerance of 2 allows for blending.
        EXPECT_TRUE(Near(ScreenPixel(label, 5, 5), c.shown, 2)) << std::hex << ScreenPixel(label, 5, 5);
        EXPECT_TRUE(Near(ScreenPixel(label, 95, 25), c.shown, 2));
        EXPECT_EQ(ScreenPixel(label, 50, 15), RGB(0, 0, 0)) << "its own painting stays";
        RECT left{};
        // GetUpdateRect returns FALSE when nothing is left to paint, which shows that painting
        // validated the label on both paths.
        EXPECT_FALSE(GetUpdateRect(label, &left, FALSE)) << "and it is not painted again and again";
        // Each case makes its label at the same place, so the previous one is destroyed first.
        DestroyWindow(label);
    }
}

TEST_F(Components, ASystemLabelShowsTheWindowPictureAroundItsText) {
    HWND label = Child(window_, "Static", SS_LEFT, 20, 60, 160, 24, "Label text here");
    // Same text and size as the registered label but never made translucent, to serve as the
    // comparison.
    HWND plain = Child(window_, "Static", SS_LEFT, 20, 120, 160, 24, "Label text here");
    Attach();
    Translucent(label);
    Repaint(label);
    Repaint(plain);
    // x 155 in a 160-wide label lies past the end of the text.
    EXPECT_TRUE(Near(ScreenPixel(label, 155, 20), kPicture, 2)) << "beside the text: the picture";
    // x 19 is one pixel left of the label, which starts at x 20, and y 70 lies within its rows
    // 60..84.
    EXPECT_TRUE(Near(ScreenPixel(window_, 19, 70), kPicture, 2)) << "as just outside the label";
    EXPECT_TRUE(Near(ScreenPixel(plain, 155, 20), kFace, 2)) << "an unregistered label keeps its face colour";
    HDC dc = GetDC(label);
    // More than 20 dark pixels shows that the text itself is still drawn over the picture.
    EXPECT_GT(DarkPixels(dc, RECT{0, 0, 160, 24}), 20) << "the text";
    ReleaseDC(label, dc);
}

TEST_F(Components, RegisteringTwiceAddsASecondEntryWhoseProcedureCallsTheFirst) {
    HWND label = Label(kFace, true);
    // The class procedure, read before Attach and before any registration, so it can be compared
    // with the first entry's previousProc.
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongA(label, GWL_WNDPROC));
    Attach();
    // Entries are one-based: after Attach the label already has one entry, which the first
    // registration fills instead of adding a second.
    ASSERT_EQ(Window().Components.Count(), 1);
    Translucent(label);
    EXPECT_EQ(Window().Components.Count(), 1) << "the empty entry is used first";
    // The engine's procedure, behind the entry that guards it.
    const auto installed = UnguardedProcedure(reinterpret_cast<WNDPROC>(GetWindowLongA(label, GWL_WNDPROC)));
    Translucent(label);
    ASSERT_EQ(Window().Components.Count(), 2);
    // The chain: entry 2 forwards to entry 1's engine procedure, and entry 1 forwards to the
    // label's class procedure.
    EXPECT_EQ(Window().Components[1].previousProc, original);
    EXPECT_EQ(Window().Components[2].previousProc, installed);
    EXPECT_EQ(Window().Components[2].keyColour, kFace);
    // The label's properties name the newest entry, 2, and the skinned window's position.
    EXPECT_EQ(GetPropA(label, kPropComponentPosition), reinterpret_cast<HANDLE>(2));
    EXPECT_EQ(GetPropA(label, kPropComponentWindow), reinterpret_cast<HANDLE>(position_));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetPropA(label, kPropComponentPreviousProc)), installed);
    // The 1 comes from TestLabelProc's kCountMe branch, so the message went through both engine
    // procedures.
    EXPECT_EQ(SendMessageA(label, kCountMe, 0, 0), 1);
    EXPECT_EQ(countedMessages, 1) << "through both procedures to the label's own, once";
    Repaint(label);
    EXPECT_TRUE(Near(ScreenPixel(label, 5, 5), kPicture, 2));
    EXPECT_EQ(ScreenPixel(label, 50, 15), RGB(0, 0, 0));
}

TEST_F(Components, AComponentWithChildrenBecomesAQuietContainerAndStillPaintsPlainly) {
    HWND picture = Label(kFace, false, 20, 60);
    // Enlarged to 200 by 80 so the check box at (5, 45) fits inside it; the bar is then centred at
    // (100, 40).
    SetWindowPos(picture, nullptr, 0, 0, 200, 80, SWP_NOMOVE | SWP_NOZORDER);
    HWND check = Child(picture, "BUTTON", BS_AUTOCHECKBOX, 5, 45, 90, 24, "check");
    HWND alone = Label(kFace, false, 20, 160);
    Attach();
    Translucent(picture);
    Translucent(alone);
    // Containers is one-based, and only the label with a child gets an entry.
    ASSERT_EQ(Window().Containers.Count(), 1);
    const ContainerRecord& c = Window().Containers[1];
    EXPECT_EQ(c.hwnd, picture);
    EXPECT_EQ(c.tintAlpha, 50);
    // A new container starts with tint colour 0 and disabled, and keeps the alpha given at
    // registration.
    EXPECT_EQ(c.tintColour, 0u);
    EXPECT_EQ(c.enabled, 0);
    EXPECT_EQ(FindContainer(position_, alone), 0) << "no children, no container";
    // The check box, a child of the component, carries the skinned window's position property.
    EXPECT_EQ(GetPropA(check, kPropWindowPosition), reinterpret_cast<HANDLE>(position_)) << "its children are skinned";
    Repaint(picture);
    EXPECT_TRUE(Near(ScreenPixel(picture, 5, 5), kPicture, 2)) << "painted through the component";
    EXPECT_EQ(ScreenPixel(picture, 100, 40), RGB(0, 0, 0));
}

TEST_F(Components, TheTextColourGoesToAComboBoxsEditOrToTheControlItself) {
    HWND combo = Child(window_, "ComboBox", CBS_DROPDOWN, 20, 40, 120, 100);
    HWND list = Child(window_, "ComboBox", CBS_DROPDOWNLIST, 160, 40, 120, 100);
    HWND label = Child(window_, "Static", 0, 20, 160, 100, 20, "label");
    // A drop-down combo box has an Edit child and a drop-down list does not, so the ASSERT
    // confirms the case table below makes sense.
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    struct Case {
        HWND control, target;
    };
    // Each case pairs a control with the window expected to hold the colour: the combo's edit,
    // nothing at all, or the label itself.
    const Case cases[] = {{combo, edit}, {list, nullptr}, {label, label}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ClassNameOf(c.control));
        ::Skin->SetControlTextColour(c.control, RGB(10, 20, 30));
        EXPECT_EQ(GetPropA(c.control, kPropTextColour),
                  c.control == c.target ? reinterpret_cast<HANDLE>(RGB(10, 20, 30)) : nullptr);
        if (c.target)
            EXPECT_EQ(GetPropA(c.target, kPropTextColour), reinterpret_cast<HANDLE>(RGB(10, 20, 30)));
    }
    // Walks every child of the list-only combo box.
    for (HWND child = FindWindowExA(list, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(list, child, nullptr, nullptr))
        EXPECT_EQ(GetPropA(child, kPropTextColour), nullptr) << "nothing inside a list-only combo box";
    ::Skin->SetControlTextColour(nullptr, 1);  // no control: nothing happens
}

TEST_F(Components, WithControlsUnskinnedAComponentPaintsExactlyAsItsOwn) {
    HWND label = Label(kFace, true, 20, 60);
    HWND twin = Label(kFace, true, 20, 120);
    Attach();
    Translucent(label);
    // Switched off after registration, so the component stays registered while controls are
    // unskinned.
    SkinControls = 0;
    Repaint(label);
    Repaint(twin);
    // Two points beside the bar and one on it, each compared with the unregistered twin at the
    // same client position.
    for (POINT p : {POINT{5, 5}, POINT{50, 15}, POINT{95, 25}})
        EXPECT_EQ(ScreenPixel(label, p.x, p.y), ScreenPixel(twin, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(Near(ScreenPixel(label, 5, 5), kFace, 2));
}

// The window picture behind a bordered component lines up with the picture
// around it: the client area starts inside the border, and so does the
// part of the picture it shows.
TEST_F(Components, ABorderedComponentShowsThePictureBehindItsClientArea) {
    // These two colours are the COLORREF forms of the two ARGB colours of the 360 by 260 picture,
    // which splits at x = 180; the last argument selects picture mode 4.
    constexpr COLORREF kLeft = RGB(0x20, 0x40, 0xC0), kRight = RGB(0xE0, 0xC0, 0x20);
    ::Skin->SetBackground("", skin_test::TwoColourPng(360, 260, 0xFF2040C0, 0xFFE0C020), kPicture, std::nullopt, 4);
    // The picture changes colour at x = 180; the client area starts at 172.
    HWND label = Label(kFace, false, 170, 60);
    // WS_EX_CLIENTEDGE adds a 2-pixel edge, which moves the client origin from 170 to 172.
    // SWP_FRAMECHANGED makes the new frame style take effect.
    SetWindowLongA(label, GWL_EXSTYLE, GetWindowLongA(label, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(label, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Attach();
    // Columns 179 and 180 of the buffer straddle the split, checked before the label is
    // registered.
    ASSERT_EQ(skin_test::BufferPixel(position_, 179, 70), kLeft);
    ASSERT_EQ(skin_test::BufferPixel(position_, 180, 70), kRight);
    POINT origin{0, 0};
    MapWindowPoints(label, window_, &origin, 1);
    ASSERT_EQ(origin.x, 172);
    Translucent(label);
    Repaint(label);
    // Client x 7 maps to window x 172 + 7 = 179, which is kLeft, and client x 8 maps to x 180,
    // which is kRight.
    EXPECT_TRUE(Near(ScreenPixel(label, 7, 5), kLeft, 2)) << std::hex << ScreenPixel(label, 7, 5);
    EXPECT_TRUE(Near(ScreenPixel(label, 8, 5), kRight, 2)) << std::hex << ScreenPixel(label, 8, 5);
    EXPECT_TRUE(Near(ScreenPixel(label, 9, 5), kRight, 2));
}

// A label over translucent controls is transparent: beside its glyphs the
// window picture shows unchanged, with no lighter box. A read-only edit,
// which asks for its colours with the same message, keeps the edits' veil.
TEST_F(Components, ATranslucentLabelShowsThePictureUnchangedAroundItsText) {
    // ControlAlpha is saved so it can be set back at the end.
    const std::int32_t alpha = ControlAlpha;
    ControlsTranslucent = 1;
    ControlAlpha = 120;
    HWND label = Child(window_, "Static", SS_LEFT, 20, 60, 160, 24, "Label text");
    HWND readOnly = Child(window_, "Edit", ES_READONLY, 20, 120, 160, 24, "read-only");
    Attach();
    Repaint(label);
    Repaint(readOnly);
    // This label is never passed to Translucent; its transparency comes only from
    // ControlsTranslucent.
    EXPECT_TRUE(Near(ScreenPixel(label, 155, 20), kPicture, 2)) << std::hex << ScreenPixel(label, 155, 20);
    EXPECT_TRUE(Near(ScreenPixel(label, 1, 1), kPicture, 2));
    HDC dc = GetDC(label);
    EXPECT_GT(DarkPixels(dc, RECT{0, 0, 160, 24}), 20) << "the text";
    ReleaseDC(label, dc);
    // The read-only edit must be more than 60 brighter than the picture behind it.
    EXPECT_GT(skin_test::Brightness(ScreenPixel(readOnly, 155, 20)), skin_test::Brightness(kPicture) + 60)
        << "the edit's veil";
    ControlAlpha = alpha;
}
