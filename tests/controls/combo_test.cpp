// Combo boxes: the three kinds' drop button, skin text and keyed-out
// children, the selection taken as text, focus and hover, and the inner
// edit's colour replies.
#include <functional>
#include <string>
#include <vector>

#include "skin/core/background_snapshot.h"
#include "tests/controls/edit_combo_fixture.h"

using namespace edit_test;
using skin_test::Brightness;
using skin_test::Near;
using skin_test::Point;
using skin_test::Pump;

namespace {

RECT ChildArea(HWND combo, HWND child) {
    RECT outer{}, r{};
    GetWindowRect(combo, &outer);
    GetWindowRect(child, &r);
    OffsetRect(&r, -outer.left, -outer.top);
    return r;
}

int DarkPixels(HWND control, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Brightness(WindowPixel(control, x, y)) < 200) ++count;
    return count;
}

class ComboWindow : public EditWindow {
protected:
    std::int32_t PositionOf(HWND combo) {
        for (int p = 1; p <= Window().ComboBoxes.Count(); ++p)
            if (Window().ComboBoxes[p].hwnd == combo) return p;
        return 0;
    }
};

}  // namespace

// What the painter draws for each kind, over a screen filled with a marker
// colour: marker left where the combo box's own children show through.
TEST_F(ComboWindow, EachKindHasItsButtonTextAndChildren) {
    SetTranslucent(true);
    struct Kind {
        const char* name;
        DWORD style;
        int buttonWidth;  // 0: no drop button
        bool skinText;
    };
    const Kind kinds[] = {
        {"drop-down list", CBS_DROPDOWNLIST, 17, true},
        {"drop-down combo", CBS_DROPDOWN, 18, false},
        {"simple combo", CBS_SIMPLE, 0, false},
    };
    HWND combos[3];
    for (int i = 0; i < 3; ++i) {
        combos[i] = AddCombo(kinds[i].style, 20 + i * 110, 20, 100, kinds[i].style == CBS_SIMPLE ? 120 : 200,
                             {"MMMM", "WWWW"});
        SendMessageA(combos[i], CB_SETCURSEL, 0, 0);
    }
    AttachSkin();
    const COLORREF ground = Ground(true);
    for (int i = 0; i < 3; ++i) {
        const Kind& k = kinds[i];
        HWND combo = combos[i];
        FillWindowArea(combo, kMarker);
        PaintComboBox(*SkinnedWindowAt(position_)->ComboBoxes.At(PositionOf(combo)), 0, 0);
        const SIZE size = WindowSize(combo);
        const int mid = size.cy / 2;
        EXPECT_TRUE(Near(WindowPixel(combo, 0, mid), Blend(0, 0x50, ground), 3)) << k.name << ": frame";
        if (k.buttonWidth) {
            const int bx = size.cx - k.buttonWidth - 2;
            EXPECT_LT(Brightness(WindowPixel(combo, bx, mid)), Brightness(ground) - 60) << k.name << ": button edge";
            // Left of the edge lies the ground or a keyed-out child, both lighter.
            EXPECT_GT(Brightness(WindowPixel(combo, bx - 1, mid)) - Brightness(WindowPixel(combo, bx, mid)), 40)
                << k.name << ": the button starts at " << bx;
            EXPECT_GT(DarkPixels(combo, RECT{bx + 4, mid - 3, size.cx - 6, mid + 3}), 3) << k.name << ": arrow";
        }
        const RECT textArea{3, 3, size.cx - 22, size.cy - 3};
        if (k.skinText) EXPECT_GT(DarkPixels(combo, textArea), 20) << k.name << ": the skin draws the text";
        int children = 0;
        for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(combo, child, nullptr, nullptr), ++children) {
            RECT r = ChildArea(combo, child);
            const bool list = ClassNameOf(child) == "ComboLBox";
            SCOPED_TRACE(std::string(k.name) + (list ? ", list" : ", edit"));
            // Keyed out: nothing of the skin's picture lands there.
            EXPECT_EQ(WindowPixel(combo, (r.left + r.right) / 2, r.top + 3), kMarker);
            if (list) {
                // The list shows through inset by 2: its outer 2 pixels are the skin's.
                EXPECT_EQ(WindowPixel(combo, r.left + 2, (r.top + r.bottom) / 2), kMarker);
                EXPECT_NE(WindowPixel(combo, r.left + 1, (r.top + r.bottom) / 2), kMarker);
                EXPECT_EQ(WindowPixel(combo, size.cx - 10, r.top + 5), kMarker) << "no drop button over the list";
            }
        }
        EXPECT_EQ(children, k.style == CBS_SIMPLE ? 2 : k.style == CBS_DROPDOWN ? 1 : 0) << k.name;
    }
}

// A selection made before the skin arrives becomes the window text; with no
// selection the text stays as it was.
TEST_F(ComboWindow, SelectionAtSetUpBecomesTheText) {
    struct Case {
        DWORD style;
        int selection;
        const char* expected;
    };
    const Case cases[] = {{CBS_DROPDOWNLIST, 1, "second"}, {CBS_DROPDOWN, 2, "third"}, {CBS_DROPDOWN, -1, "typed"}};
    std::vector<HWND> combos;
    for (const Case& c : cases) {
        HWND combo = AddCombo(c.style, 20, 20 + 30 * static_cast<int>(combos.size()), 120, 200,
                              {"first", "second", "third"});
        if (c.selection >= 0)
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(c.selection), 0);
        else
            SetWindowTextA(combo, "typed");
        combos.push_back(combo);
    }
    AttachSkin();
    for (std::size_t i = 0; i < combos.size(); ++i) {
        char text[32]{};
        GetWindowTextA(combos[i], text, sizeof text);
        EXPECT_STREQ(text, cases[i].expected);
    }
}

// Focus: the full-strength theme frame, neutral button. Hover: a light
// theme frame and a theme-coloured button; hovering a focused combo box
// keeps the focus frame.
TEST_F(ComboWindow, FocusAndHoverColours) {
    SetTranslucent(true);
    HWND combo = AddCombo(CBS_DROPDOWNLIST, 20, 20, 120, 200, {"one", "two"});
    AttachSkin();
    const COLORREF ground = Ground(true);
    const COLORREF neutral = Blend(0, 0x50, ground), focused = kTheme, hovered = Blend(kTheme, 120, ground);
    const SIZE size = WindowSize(combo);
    const int buttonEdge = size.cx - 17 - 2, mid = size.cy / 2;
    struct Step {
        const char* name;
        UINT message;
        COLORREF frame, buttonEdgeColour;
    };
    const COLORREF themedButton = Blend(kTheme, 200, ground);
    const Step steps[] = {
        {"hover", WM_MOUSEMOVE, hovered, themedButton},
        {"leave", WM_MOUSELEAVE, neutral, neutral},
        {"focus", WM_SETFOCUS, focused, neutral},
        {"hover, focused", WM_MOUSEMOVE, focused, themedButton},
        {"leave, focus stays", WM_MOUSELEAVE, focused, neutral},
    };
    for (const Step& s : steps) {
        FillWindowArea(combo, kMarker);
        SendMessageA(combo, s.message, 0, s.message == WM_MOUSEMOVE ? Point(5, 5) : 0);
        EXPECT_TRUE(Near(WindowPixel(combo, 0, mid), s.frame, 3)) << s.name;
        // The button's outline, on top of the ground, half-way down its left side.
        const COLORREF edge = WindowPixel(combo, buttonEdge, mid);
        EXPECT_TRUE(Near(edge, s.buttonEdgeColour, 12)) << s.name << ": " << std::hex << edge;
    }
    SendMessageA(combo, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Window().ComboBoxes[PositionOf(combo)].hasFocus, 0);
}

// The inner edit of a drop-down combo box is the skin's only with
// translucent controls; otherwise its colour message goes to the combo box's
// own procedure.
TEST_F(ComboWindow, InnerEditOnlyWhenTranslucent) {
    for (bool translucent : {true, false}) {
        SetTranslucent(translucent);
        HWND combo = AddCombo(CBS_DROPDOWN, 20, 20, 120, 200, {"one"});
        HWND inner = FindWindowExA(combo, nullptr, "Edit", nullptr);
        AttachSkin();
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        EXPECT_EQ(FindEditRecord(position_, inner) > 0, translucent);
        EXPECT_EQ(GetPropA(inner, "Hw_hProc") != nullptr, translucent);

        HDC dc = GetDC(inner);
        const LRESULT reply =
            SendMessageA(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(inner));
        if (translucent) {
            EXPECT_EQ(reinterpret_cast<HANDLE>(reply), GetPropA(inner, "Kj_dxjb"));
            EXPECT_EQ(GetObjectType(GetPropA(inner, "Kj_wtjb")), static_cast<DWORD>(OBJ_BITMAP));
        } else {
            const auto own = reinterpret_cast<WNDPROC>(GetPropA(combo, "Hw_hProc"));
            EXPECT_EQ(reply, CallWindowProcA(own, combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(inner)));
            EXPECT_EQ(GetPropA(inner, "Kj_dxjb"), nullptr);
        }
        ReleaseDC(inner, dc);
        DestroyWindow(window_);
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
}

// Choosing another item repaints the skin's text with the new one.
TEST_F(ComboWindow, ChoosingAnItemChangesTheSkinText) {
    SetTranslucent(true);
    HWND combo = AddCombo(CBS_DROPDOWNLIST, 20, 20, 140, 200, {".", "MMMMMMMM"});
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    AttachSkin();
    const SIZE size = WindowSize(combo);
    const RECT textArea{3, 3, size.cx - 22, size.cy - 3};
    const int before = DarkPixels(combo, textArea);
    // The keyboard's way: the arrow key moves the selection of a closed list.
    SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_GT(DarkPixels(combo, textArea), before + 20);
}

// Combo boxes and edits paint their kept picture again only when nothing
// they are drawn from has changed: after every change, what they show is
// exactly what a fresh drawing shows.
TEST_F(ComboWindow, KeptPicturesFollowEveryChange) {
    SetTranslucent(true);
    HWND list = AddCombo(CBS_DROPDOWNLIST, 20, 20, 120, 200, {"one", "two", "three"});
    HWND drop = AddCombo(CBS_DROPDOWN, 20, 60, 120, 200, {"alpha", "beta"});
    HWND simple = AddCombo(CBS_SIMPLE, 180, 20, 120, 120, {"x", "y"});
    HWND edit = AddEdit(ES_LEFT, 20, 110, 120, 24, "text");
    AttachSkin();
    skin_test::ExpectKeptPicturesFollow({
        {"nothing", list, [] {}},
        {"selection", list, [&] { SendMessageA(list, CB_SETCURSEL, 1, 0); }},
        {"focus", list, [&] {
             SetForegroundWindow(window_);
             SetFocus(list);
         }},
        {"another item while focused", list, [&] { SendMessageA(list, CB_SETCURSEL, 2, 0); }},
        {"hover", list, [&] { SendMessageA(list, WM_MOUSEMOVE, 0, Point(5, 5)); }},
        {"leave", list, [&] { SendMessageA(list, WM_MOUSELEAVE, 0, 0); }},
        {"text of the drop-down", drop, [&] { SetWindowTextA(drop, "gamma"); }},
        {"focus in the drop-down", drop, [&] { SetFocus(drop); }},
        {"simple combo resized", simple, [&] { SetWindowPos(simple, nullptr, 0, 0, 140, 100, SWP_NOMOVE | SWP_NOZORDER); }},
        {"edit focused", edit, [&] { SetFocus(edit); }},
        {"edit hovered", edit, [&] { SendMessageA(edit, WM_MOUSEMOVE, 0, Point(5, 5)); }},
        {"edit resized", edit, [&] { SetWindowPos(edit, nullptr, 0, 0, 150, 30, SWP_NOMOVE | SWP_NOZORDER); }},
        {"opaque controls", edit, [] { SetTranslucent(false); }},
        {"translucent again", list, [] { SetTranslucent(true); }},
        {"theme colour", list, [] { ::Skin->SetBackground("", {}, std::nullopt, RGB(20, 200, 40), std::nullopt); }},
        {"window picture", edit, [&] {
             ::Skin->SetBackground("", {}, RGB(200, 180, 40), std::nullopt, std::nullopt);
             ::Skin->PaintWindow(position_, std::nullopt);
         }},
    });
}
