// Looks a person must not misread: captions show mnemonics as the system
// shows them ("&" never drawn, the next character underlined while keyboard
// cues show, "&&" as "&"); the default push button stands out; a disabled
// button reads as unavailable (lighter, flatter, greyed text), never as
// pressed.
#include "tests/buttons/button_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "skin/controls/containers.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/text_effects.h"

using namespace button_test;
using skin_test::Brightness;

namespace {

// Ink of a caption: pixels of `area` darker than `limit`, and their extent.
struct Ink {
    int left = 1 << 20, right = -1, bottom = -1, count = 0;
    std::vector<POINT> pixels;
    int Width() const { return right - left + 1; }
    int BelowRow(int row) const {
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [row](POINT p) { return p.y > row; }));
    }
    // The glyphs alone: the ink down to `row`, without an underline below.
    Ink DownTo(int row) const {
        Ink glyphs;
        for (POINT p : pixels)
            if (p.y <= row) glyphs.Add(p);
        return glyphs;
    }
    void Add(POINT p) {
        left = std::min(left, static_cast<int>(p.x));
        right = std::max(right, static_cast<int>(p.x));
        bottom = std::max(bottom, static_cast<int>(p.y));
        pixels.push_back(p);
        ++count;
    }
};

Ink InkOf(const std::function<COLORREF(int, int)>& pixel, const RECT& area, int limit) {
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Brightness(pixel(x, y)) < limit) ink.Add(POINT{x, y});
    return ink;
}

// What the control shows on the screen, copied once into a surface.
std::shared_ptr<Surface> ScreenCopy(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    auto copy = std::make_shared<Surface>(client.right, client.bottom);
    HDC dc = GetDC(control);
    BitBlt(copy->Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(control, dc);
    return copy;
}

// The keyboard-cue state as Windows keeps it per window: a window that was
// told UIS_SET for UISF_HIDEACCEL answers WM_QUERYUISTATE with it. Wine
// answers 0 to every query (cues always shown), so the tests give each
// control the published behaviour with this layer.
LRESULT CALLBACK HidesAccelerators(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR hidden) {
    if (message == WM_QUERYUISTATE) return *reinterpret_cast<bool*>(hidden) ? UISF_HIDEACCEL : 0;
    return DefSubclassProc(control, message, wParam, lParam);
}

// Each caption the engine draws for a control, drawn with a given text.
struct CaptionKind {
    const char* name;
    DWORD style;
    RECT place;     // in the test window
    RECT textArea;  // where the caption's ink may be, away from marks and outlines
};

class Captions : public ButtonWindow {
protected:
    // Creates a control of each kind and skins them; the caption is then
    // set with SetWindowText before each drawing.
    template <std::size_t N>
    std::vector<HWND> Make(const CaptionKind (&kinds)[N]) {
        std::vector<HWND> controls;
        for (const CaptionKind& kind : kinds) {
            const RECT& r = kind.place;
            controls.push_back(Add(kind.style, r.left, r.top, r.right - r.left, r.bottom - r.top, ""));
            SendMessageA(controls.back(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        }
        AttachSkin();
        for (HWND control : controls) {
            if ((GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
                ::Skin->MakeContainerTranslucent(control, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            SetWindowSubclass(control, HidesAccelerators, 1, reinterpret_cast<DWORD_PTR>(&hidden_));
        }
        return controls;
    }
    Ink Draw(HWND control, const CaptionKind& kind, const char* text) {
        SetWindowTextA(control, text);
        const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_OWNERDRAW) {
            Surface surface(kind.place.right - kind.place.left, kind.place.bottom - kind.place.top);
            PaintPushButton(*ButtonRecordOf(control), surface.Dc(), 0, surface.Rect());
            return InkOf([&](int x, int y) { return surface.At(x, y); }, kind.textArea, 150);
        }
        if (type == BS_GROUPBOX) {
            const ContainerRecord& record = Window().Containers[FindContainer(position_, control)];
            RECT client{};
            GetClientRect(control, &client);
            const SnapshotDc dc = TakeBackgroundSnapshot(control, client);
            PaintGroupBox(record, dc.get());
            return InkOf([&](int x, int y) { return GetPixel(dc.get(), x, y) & 0xFFFFFF; }, kind.textArea, 150);
        }
        if (type == BS_AUTORADIOBUTTON)
            PaintRadioButton(*ButtonRecordOf(control), 0);
        else
            PaintCheckBox(*ButtonRecordOf(control), 0);
        const auto shown = ScreenCopy(control);
        return InkOf([&](int x, int y) { return shown->At(x, y); }, kind.textArea, 150);
    }
    static HFONT Font() {
        static HFONT font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                                        "Tahoma");
        return font;
    }
    bool hidden_ = false;
};

const CaptionKind kCaptionKinds[] = {
    {"push button", BS_PUSHBUTTON, {10, 10, 130, 40}, {4, 4, 116, 27}},
    {"check box", BS_AUTOCHECKBOX, {10, 50, 150, 74}, {17, 0, 140, 24}},
    {"radio button", BS_AUTORADIOBUTTON, {10, 80, 150, 104}, {18, 0, 140, 24}},
    {"group box", BS_GROUPBOX, {10, 110, 210, 170}, {0, 0, 200, 20}},
};

}  // namespace

TEST_F(Captions, MnemonicsAreShownAsTheSystemShowsThem) {
    const std::vector<HWND> controls = Make(kCaptionKinds);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const CaptionKind& kind = kCaptionKinds[i];
        HWND control = controls[i];
        SCOPED_TRACE(kind.name);
        hidden_ = false;
        const Ink plain = Draw(control, kind, "Bold");
        const Ink marked = Draw(control, kind, "&Bold");
        ASSERT_GT(plain.count, 10) << "the caption is drawn";
        // The "&" takes no room: the glyphs span what "Bold" spans (the
        // underline may start at the "B"'s cell, left of its ink).
        EXPECT_NEAR(marked.DownTo(plain.bottom).left, plain.left, 1);
        EXPECT_NEAR(marked.DownTo(plain.bottom).right, plain.right, 1);
        // While cues show, a line runs under the "B", below the glyphs.
        const int underline = marked.BelowRow(plain.bottom);
        EXPECT_GE(underline, 4) << "underline pixels below row " << plain.bottom;
        EXPECT_LE(underline, marked.Width()) << "only under one character";

        // "&&" is one "&", drawn; a lone "&" is none.
        const int bothShown = Draw(control, kind, "x&&y").Width();
        const int prefixed = Draw(control, kind, "x&y").Width();
        EXPECT_GE(bothShown, prefixed + 4);
        EXPECT_NEAR(prefixed, Draw(control, kind, "xy").Width(), 1);

        // Cues hidden (UISF_HIDEACCEL): no underline either.
        hidden_ = true;
        const Ink hiddenCues = Draw(control, kind, "&Bold");
        EXPECT_EQ(hiddenCues.BelowRow(plain.bottom), 0);
        EXPECT_NEAR(hiddenCues.left, plain.left, 1);
        EXPECT_NEAR(hiddenCues.right, plain.right, 1);
    }
}

TEST_F(Captions, TheUnderlineGoesWhenTheWindowHidesItsCuesAndComesBack) {
    const std::vector<HWND> controls = Make(kCaptionKinds);
    // What each control shows on the screen, after the message loop ran.
    auto shown = [&](std::size_t i) {
        skin_test::Pump();
        const auto copy = ScreenCopy(controls[i]);
        return InkOf([&](int x, int y) { return copy->At(x, y); }, kCaptionKinds[i].textArea, 150);
    };
    std::vector<int> glyphBottom;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SetWindowTextA(controls[i], "Bold");
        glyphBottom.push_back(shown(i).bottom);
        SetWindowTextA(controls[i], "&Bold");
    }
    // As the system tells each control of a cue change (WM_CHANGEUISTATE
    // at the top-level window ends in WM_UPDATEUISTATE to every child).
    auto tell = [&](WORD action) {
        hidden_ = action == UIS_SET;
        for (HWND control : controls)
            SendMessageA(control, WM_UPDATEUISTATE, MAKEWPARAM(action, UISF_HIDEACCEL), 0);
    };
    for (WORD action : {UIS_SET, UIS_CLEAR}) {
        tell(action);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(testing::Message() << kCaptionKinds[i].name << (action == UIS_SET ? ", hidden" : ", shown"));
            const Ink ink = shown(i);
            ASSERT_GT(ink.count, 10);
            if (action == UIS_SET)
                EXPECT_EQ(ink.BelowRow(glyphBottom[i]), 0);
            else
                EXPECT_GE(ink.BelowRow(glyphBottom[i]), 4);
        }
    }
}

namespace {

class ButtonLooks : public ButtonWindow {
protected:
    static constexpr int kW = 90, kH = 30;
    // A push button painted into a fresh surface in `state`.
    std::unique_ptr<Surface> PaintPush(HWND button, std::int32_t state) {
        auto surface = std::make_unique<Surface>(kW, kH);
        PaintPushButton(*ButtonRecordOf(button), surface->Dc(), state, surface->Rect());
        return surface;
    }
};

int Redness(COLORREF c) { return Red(c) - Blue(c); }

int MeanBrightness(const std::function<COLORREF(int, int)>& pixel, const std::vector<POINT>& points) {
    int sum = 0;
    for (POINT p : points) sum += Brightness(pixel(p.x, p.y));
    return sum / static_cast<int>(points.size());
}

int Darkest(const std::function<COLORREF(int, int)>& pixel, const RECT& area) {
    int darkest = 765;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) darkest = std::min(darkest, Brightness(pixel(x, y)));
    return darkest;
}

}  // namespace

TEST_F(ButtonLooks, TheDefaultPushButtonStandsOutAtRestHotAndFocused) {
    HWND normal = Add(BS_PUSHBUTTON, 10, 10, kW, kH, "");
    HWND byStyle = Add(BS_DEFPUSHBUTTON, 10, 50, kW, kH, "");
    AttachSkin();
    EXPECT_EQ(RecordOf(byStyle).isDefault, 1) << "BS_DEFPUSHBUTTON at skinning";
    EXPECT_EQ(RecordOf(normal).isDefault, 0);
    // Points on the ring just inside the outline, left, right, top, bottom.
    const POINT ring[] = {{1, kH / 2}, {kW - 2, kH / 2}, {kW / 2, 1}, {kW / 2, kH - 2}};
    for (std::int32_t state : {0, static_cast<int>(kButtonHot), static_cast<int>(kButtonFocus)}) {
        SCOPED_TRACE(state);
        const auto plain = PaintPush(normal, state);
        const auto marked = PaintPush(byStyle, state);
        for (POINT p : ring)
            EXPECT_GT(Redness(marked->At(p.x, p.y)), Redness(plain->At(p.x, p.y)) + 40)
                << p.x << "," << p.y << std::hex << " " << marked->At(p.x, p.y) << " vs " << plain->At(p.x, p.y);
    }
    // BM_SETSTYLE moves the look with the default.
    SendMessageA(byStyle, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    SendMessageA(normal, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    EXPECT_GT(Redness(PaintPush(normal, 0)->At(1, kH / 2)), Redness(PaintPush(byStyle, 0)->At(1, kH / 2)) + 40);
}

TEST_F(ButtonLooks, DisabledReadsLighterAndGreyedNeverDarker) {
    HWND push = Add(BS_PUSHBUTTON, 10, 10, kW, kH, "WWWW");
    HWND picture = Add(BS_PUSHBUTTON, 110, 10, kW, kH, "WW");
    HWND check = Add(BS_AUTOCHECKBOX, 10, 60, 120, 24, "WWWW");
    HWND radio = Add(BS_AUTORADIOBUTTON | WS_GROUP, 10, 100, 120, 24, "WWWW");
    AttachSkin();
    ::Skin->MakeImageButton(picture, skin_test::SolidPng(8, 8, 0xFF20A020), 1, "");

    struct Case {
        const char* name;
        HWND control;
        std::vector<POINT> face;  // body or mark, away from the caption
        RECT caption;
    };
    const std::vector<Case> cases = {
        {"push button", push, {{kW / 2, 4}, {kW / 2, kH - 4}, {6, kH / 2}, {kW - 7, kH / 2}}, {20, 6, 70, 26}},
        {"picture button", picture, {{kW - 6, 6}, {kW - 6, kH - 7}, {kW - 10, kH / 2}}, {28, 4, kW - 12, kH - 4}},
        {"check box", check, {{3, 6}, {9, 8}, {6, 16}, {10, 17}}, {17, 0, 120, 24}},
        {"radio button", radio, {{4, 12}, {8, 8}, {11, 15}, {8, 16}}, {18, 0, 120, 24}},
    };
    auto paint = [&](const Case& c) -> std::function<COLORREF(int, int)> {
        const ButtonRecord& record = *ButtonRecordOf(c.control);
        if (record.kind == kCheckBox || record.kind == kRadioButton) {
            RedrawButton(c.control, 0, false);
            const auto shown = ScreenCopy(c.control);
            return [shown](int x, int y) { return shown->At(x, y); };
        }
        auto surface = std::make_shared<Surface>(kW, kH);
        const std::int32_t state = IsWindowEnabled(c.control) ? 0 : kButtonDisabled;
        if (record.kind == kPushButton)
            PaintPushButton(record, surface->Dc(), state, surface->Rect());
        else
            PaintImageButton(record, surface->Dc(), state, surface->Rect());
        return [surface](int x, int y) { return surface->At(x, y); };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto enabled = paint(c);
        const int faceOn = MeanBrightness(enabled, c.face), inkOn = Darkest(enabled, c.caption);
        EnableWindow(c.control, FALSE);
        const auto disabled = paint(c);
        const int faceOff = MeanBrightness(disabled, c.face), inkOff = Darkest(disabled, c.caption);
        EnableWindow(c.control, TRUE);

        EXPECT_GE(faceOff, faceOn + 15) << "a lighter face, not a darker one";
        EXPECT_GT(inkOff, inkOn + 80) << "greyed caption";
        EXPECT_LT(inkOff, faceOff - 60) << "still legible";
    }
}

TEST(ShownMnemonicText, IsTheTextAsShownWithPrefixes) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Bold", "Bold"},     {"a&&b", "a&b"},       {"&&&x", "&x"}, {"end&", "end"},
        {"", ""},              {"粗体 &B", "粗体 B"}, {"&中", "中"},  {"no prefix", "no prefix"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(ShownMnemonicText(text), shown) << text;
}
