#pragma once
// Shared set-up of the edit and combo box tests: the skinned test window
// over a plain background colour with a red theme, and ways to read what
// reached the screen, client and frame alike.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "skin/controls/edits_and_combo_boxes.h"
#include "tests/skin/skinned_test_window.h"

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

using skin_test::FillWindowArea;
using skin_test::WindowPixel;
using skin_test::WindowSize;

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

class EditWindow : public skin_test::SkinnedTestWindow {
protected:
    EditWindow() : SkinnedTestWindow({kBackground, kTheme, WS_POPUP | WS_SYSMENU, 360, 260, 60, 60}) {}

    // Controls take the window's font as dialog controls do, so text is
    // drawn in the same face whether the skin is on or not.
    HWND Add(HWND parent, const char* cls, DWORD style, DWORD exStyle, int x, int y, int w, int h,
             const char* text = "") {
        return AddChild(parent, cls, style, exStyle, x, y, w, h, text);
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
    static void Redraw(HWND control) {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }
};

}  // namespace edit_test
