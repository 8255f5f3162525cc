#pragma once
// Shared set-up of the edit and combo box tests: a shown test window over a
// plain background colour, skinned after its controls are made, and ways to
// read what reached the screen, client and frame alike.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "skin/controls/edits_and_combo_boxes.h"
#include "tests/skin/skin_test_support.h"

namespace edit_test {

constexpr COLORREF kBackground = RGB(40, 60, 160);
constexpr COLORREF kTheme = RGB(230, 20, 20);
constexpr COLORREF kMarker = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr std::int32_t kAlpha = 100;  // the veil's alpha in translucent tests

// `top` laid over `ground` at `alpha`, as GDI+ blends onto an opaque surface.
inline COLORREF Blend(COLORREF top, int alpha, COLORREF ground) {
    auto mix = [alpha](int t, int g) { return (t * alpha + g * (255 - alpha)) / 255; };
    return RGB(mix(GetRValue(top), GetRValue(ground)), mix(GetGValue(top), GetGValue(ground)),
               mix(GetBValue(top), GetBValue(ground)));
}
// The edit's ground: the veil over the window colour, or opaque white.
inline COLORREF Ground(bool translucent) { return translucent ? Blend(kWhite, kAlpha, kBackground) : kWhite; }

// A pixel of the control's whole window (frame included) as the screen shows it.
inline COLORREF WindowPixel(HWND control, int x, int y) {
    HDC dc = GetWindowDC(control);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(control, dc);
    return c;
}

inline void FillWindowArea(HWND control, COLORREF colour) {
    HDC dc = GetWindowDC(control);
    RECT r{};
    GetWindowRect(control, &r);
    OffsetRect(&r, -r.left, -r.top);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(control, dc);
}

inline SIZE WindowSize(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The client area's pixels, row by row.
inline std::vector<COLORREF> ClientPixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    ReleaseDC(control, dc);
    return pixels;
}

// Number of positions where two pixel lists differ by more than `tolerance`.
inline int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int tolerance = 2) {
    if (a.size() != b.size()) return static_cast<int>(a.size() > b.size() ? a.size() : b.size());
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!skin_test::Near(a[i], b[i], tolerance)) ++count;
    return count;
}

// Whether GDI object `handle` still exists.
inline bool Alive(HANDLE handle) { return handle && GetObjectType(handle) != 0; }

class EditWindow : public testing::Test {
protected:
    void SetUp() override {
        skin_test::StartSkin();
        ::Skin->SetBackground("", {}, kBackground, kTheme, std::nullopt);
        window_ = skin_test::CreateRecordingWindow(WS_POPUP | WS_SYSMENU, 360, 260, true, 60, 60);
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        skin_test::Pump();
        skin_test::StartSkin();
        ::Skin->SetBackground("", {}, std::nullopt, std::nullopt, std::nullopt);
    }

    // Controls take the window's font as dialog controls do, so text is
    // drawn in the same face whether the skin is on or not.
    HWND Add(HWND parent, const char* cls, DWORD style, DWORD exStyle, int x, int y, int w, int h,
             const char* text = "") {
        HWND child = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(child, nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return child;
    }
    HWND AddEdit(DWORD style, int x, int y, int w, int h, const char* text = "") {
        return Add(window_, "Edit", style, WS_EX_CLIENTEDGE, x, y, w, h, text);
    }
    HWND AddCombo(DWORD style, int x, int y, int w, int h, std::vector<const char*> items = {}) {
        HWND combo = Add(window_, "ComboBox", style, 0, x, y, w, h);
        for (const char* item : items) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    // Translucent controls with the veil alpha of these tests, or opaque ones.
    static void SetTranslucent(bool translucent) {
        ::Skin->SetControlOptions(1, translucent ? std::optional<std::int32_t>(kAlpha) : std::nullopt,
                                  std::nullopt);
    }
    // Attaches the skin (which takes the controls) and composes the window
    // picture they paint over.
    std::int32_t AttachSkin() {
        skin_test::SkinOptions options;
        options.showTitle = 0;
        position_ = skin_test::AttachSkin(window_, options);
        EXPECT_GT(position_, 0);
        ::Skin->PaintWindow(position_, std::nullopt);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        skin_test::Pump();
        return position_;
    }
    SkinnedWindow& Window() { return skin_test::Record(position_); }
    static void Redraw(HWND control) {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }

    HWND window_ = nullptr;
    std::int32_t position_ = 0;
};

}  // namespace edit_test
