// What the button family's painters share: finding a button's record, its
// caption font and colours, its caption drawn with GDI, and the key of its
// finished picture.
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/colours.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"
#include "skin/core/text_effects.h"
#include "skin/core/window_props.h"

namespace {

constexpr std::int32_t kDefaultFontSize = 12;
constexpr const char* kDefaultFace = "宋体";

// A disabled button's caption: its colour at this opacity, greyed against
// the washed, light body.
constexpr std::uint8_t kDisabledTextAlpha = 0x6E;

// The font the control draws its text with: its own, or the system font.
HGDIOBJ ControlFontHandle(HWND control) {
    if (HGDIOBJ own = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))) return own;
    return GetStockObject(SYSTEM_FONT);
}

}  // namespace

bool IsButtonChecked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void DrawButtonTextGdi(Graphics& g, HWND control, const std::string& text, const RECT& area, UINT format) {
    HDC dc = g.GetDC();
    if (!dc) return;
    {
        const std::wstring wide = Utf8ToWide(text);
        SelectedObject font(dc, ControlFontHandle(control));
        const COLORREF ink = IsWindowEnabled(control) ? static_cast<COLORREF>(GetIntProp(control, kPropTextColour))
                                                      : GetSysColor(COLOR_GRAYTEXT);
        SetTextColor(dc, ink);
        SetBkMode(dc, TRANSPARENT);
        RECT r = area;
        const UINT prefix = AcceleratorCuesHidden(control) ? DT_HIDEPREFIX : 0;
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format | prefix);
    }
    g.ReleaseDC(dc);
}

std::int32_t ButtonTextWidthGdi(HWND control, const std::string& text) {
    WindowDc dc(control);
    if (!dc) return 0;
    const std::wstring wide = Utf8ToWide(text);
    SelectedObject font(dc.get(), ControlFontHandle(control));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

ControlFont PushButtonFont(const ControlFont& read) {
    ControlFont font = read;
    if (font.face.empty()) font.face = kDefaultFace;
    if (font.size == 0) font.size = kDefaultFontSize;
    return font;
}

std::int32_t FindButtonRecord(std::int32_t windowPosition, HWND control) {
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    // The empty first record has no handle; it is never the record of a control.
    if (!window || !control) return 0;
    for (int p = 1; p <= window->Buttons.Count(); ++p)
        if (window->Buttons[p].hwnd == control) return p;
    return 0;
}

ButtonRecord* ButtonRecordOf(HWND control, SkinnedWindow** window) {
    return FindControlRecord(control, &SkinnedWindow::Buttons, window);
}

bool CreateButtonFont(Font& font, const ButtonRecord& record, std::int32_t unit) {
    const std::int32_t size = record.fontSize > 0 ? record.fontSize : kDefaultFontSize;
    return CreateSkinFont(font, record.fontFace, static_cast<float>(size), record.fontStyle, unit);
}

std::uint32_t ButtonTextArgb(HWND control) {
    return ColourToArgb(static_cast<COLORREF>(GetIntProp(control, kPropTextColour)), 255, true);
}

std::uint32_t DisabledTextArgb(HWND control) {
    return ColourToArgb(static_cast<COLORREF>(GetIntProp(control, kPropTextColour)), kDisabledTextAlpha, true);
}

PictureKey ButtonPictureKey(const ButtonRecord& record, std::int32_t state, bool checked) {
    HWND control = record.hwnd;
    PictureKey key = SettingsPictureKey(control);
    key.Add(record.kind).Add(state).Add(IsWindowEnabled(control) ? 1 : 0).Add(record.isDefault);
    key.Add(record.text).Add(record.fontFace).Add(record.fontSize).Add(record.fontStyle);
    key.Add(GetIntProp(control, kPropTextColour)).Add(checked ? 1 : 0);
    key.Add(FocusCuesShown(control) ? 1 : 0).Add(FocusCuesHidden(control) ? 1 : 0).Add(HotkeyPrefixFor(control));
    // A caption drawn with GDI takes the control's font as it is at paint time.
    if (record.gdiText) key.Add(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(ControlFontHandle(control))));
    return key;
}

