// Combo boxes are painted whole by the skin over the window picture: ground,
// frame, a rounded drop button with the down-arrow glyph and, for drop-down
// lists, the current text. The combo box's own children (its edit, the list
// of a simple combo box) are keyed out with magenta, so they keep painting
// themselves and the skin's picture never covers them.
#include <windows.h>  // TransparentBlt (msimg32)

#include <string>
#include <vector>


#include "skin/controls/edits_and_combo_boxes.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colour_replies.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/embedded_assets.h"
#include "skin/core/paint_routines.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/skin_font.h"
#include "skin/core/window_props.h"

namespace {

constexpr std::uint32_t kNeutralLine = 0x50000000;
constexpr std::int32_t kThemeLineAlpha = 200;
// The type bits: CBS_SIMPLE (1), CBS_DROPDOWN (2) or CBS_DROPDOWNLIST (3).
constexpr LONG kComboTypeMask = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
constexpr LONG kKeysAllChildren = CBS_SIMPLE;  // set in CBS_SIMPLE and CBS_DROPDOWNLIST
constexpr LONG kHasButton = CBS_DROPDOWN;      // set in CBS_DROPDOWN and CBS_DROPDOWNLIST
constexpr float kTextSize = 12.0f;

bool HasChildEdit(HWND combo) { return FindWindowExA(combo, nullptr, "Edit", nullptr) != nullptr; }

bool IsEditChange(WORD code) { return code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE; }

// Where a child of the combo box is keyed out, in the combo box's window.
RECT KeyedArea(HWND combo, HWND child, bool insetList) {
    RECT r = FindSkinnedWindow(child) ? RECT{} : RectInWindow(combo, child);
    if (insetList && ClassNameOf(child) == "ComboLBox") InflateRect(&r, -2, -2);
    return r;
}

void KeyOut(Graphics& g, const RECT& r) {
    g.ResetClip();
    g.SetClipRectI(r.left, r.top, r.right - r.left, r.bottom - r.top);
    g.GraphicsClear(kKeyColourArgb);
}

void DrawDropButton(Graphics& g, std::int32_t bx, std::int32_t bw, std::int32_t bh, bool hot, std::int32_t dpi) {
    {
        GraphicsPath outline;
        outline.CreatePath();
        RoundedRectPath(outline, static_cast<float>(bx), 2.0f, static_cast<float>(bw - 1), static_cast<float>(bh - 1),
                        Scale(4, dpi));
        Pen pen;
        pen.CreatePen1(hot ? ColourToArgb(ThemeColour, kThemeLineAlpha, true) : kNeutralLine, 1.0f);
        g.DrawPath(pen, outline);
    }
    {
        GraphicsPath face;
        face.CreatePath();
        RoundedRectPath(face, static_cast<float>(bx + 1), 3.0f, static_cast<float>(bw - 2), static_cast<float>(bh - 2), 1);
        LinearGradientBrush fill;
        const PointRecord from{static_cast<float>(bx + 1), 2.0f}, to{static_cast<float>(bx + 1), static_cast<float>(bh)};
        if (hot)
            fill.CreateLineBrush(from, to, 0x64FFFFFF, ColourToArgb(ThemeColour, 150, true));
        else
            fill.CreateLineBrush(from, to, ColourToArgb(ThemeColour, 30, true), ColourToArgb(ThemeColour, 100, true));
        g.FillPath(fill, face);
    }
    DrawPictureCentred(g, AssetBytesForDpi(EmbeddedAsset::ArrowDown, dpi), bx, 2, bw, bh);
}

// The current text; with `selectedRight` > 0 on the selection colours, in
// a box from the frame to that edge (the drop button's left).
void DrawCurrentText(Graphics& g, HWND combo, const std::string& text, std::int32_t width, std::int32_t height,
                     std::int32_t selectedRight) {
    constexpr std::int32_t kSelectionInset = 3;
    SolidBrush ink;
    if (selectedRight > kSelectionInset) {
        SolidBrush selection;
        selection.CreateSolidFill(ColourToArgb(GetSysColor(COLOR_HIGHLIGHT), 255, true));
        g.FillRectangleI(selection, kSelectionInset, kSelectionInset, selectedRight - kSelectionInset,
                         height - 2 * kSelectionInset);
        ink.CreateSolidFill(ColourToArgb(GetSysColor(COLOR_HIGHLIGHTTEXT), 255, true));
    } else {
        ink.CreateSolidFill(ColourToArgb(static_cast<COLORREF>(GetIntProp(combo, kPropTextColour)), 255, true));
    }
    Font font;
    const std::int32_t dpi = WindowDpi(combo);  // as tall as the unskinned combo's text at this DPI
    CreateSkinFont(font, "宋体", ScaleF(kTextSize, dpi), 0, 0);  // world units
    StringFormat noFormat;
    const RectRecord layout{2.0f, static_cast<float>((height - Scale(12, dpi)) / 2), static_cast<float>(width - Scale(17, dpi)),
                            static_cast<float>(height - 4)};
    g.DrawString(text, font, ink, layout, noFormat);
}

}  // namespace

LRESULT CALLBACK ComboWndProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    ComboRecord* record = FindControlRecord(combo, &SkinnedWindow::ComboBoxes, &window);
    if (!record) return PassOn(combo, message, wParam, lParam);

    switch (message) {
    case WM_MOVE:
        PaintComboBox(*record, std::nullopt, std::nullopt);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Set first: a combo box with an edit hands the focus on to it at
        // once, and its own WM_KILLFOCUS comes inside this one. The system's
        // combo box draws its focus look straight onto the screen: the skin
        // paints after it. The program heard of the change and may have
        // re-entered: the record is found anew.
        record->hasFocus = message == WM_SETFOCUS ? 1 : 0;
        const LRESULT result = PassOn(combo, message, wParam, lParam);
        if (ComboRecord* again = FindControlRecord(combo, &SkinnedWindow::ComboBoxes, nullptr)) {
            // Handed on to its edit: the focus is the edit's now, and the
            // frame follows it there.
            HWND focus = GetFocus();
            if (focus && IsChild(combo, focus)) again->hasFocus = 0;
            PaintComboBox(*again, std::nullopt, std::nullopt);
        }
        return result;
    }
    case WM_SETTEXT:
        if (HasChildEdit(combo)) InvalidateRect(combo, nullptr, TRUE);
        break;
    case WM_PAINT: {
        {
            const PaintDc paint(combo);
            PaintComboBox(*record, std::nullopt, std::nullopt);
        }
        // Validated by BeginPaint: a second round in the default handling
        // would only flush the window's surface once more.
        return 0;
    }
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_NCPAINT:
        PaintComboBox(*record, std::nullopt, std::nullopt);
        return DefaultWindowProc(combo, WM_NCPAINT, static_cast<WPARAM>(0xFFFFFFFF), lParam);
    case WM_COMMAND: {
        HWND control = reinterpret_cast<HWND>(lParam);
        if (control && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS)) {
            // The focus of a combo box with an edit comes and goes in that
            // edit: the frame shows it once the combo box has told its
            // parent (which may re-enter: the record is found anew).
            const LRESULT result = PassOn(combo, message, wParam, lParam);
            if (const ComboRecord* again = FindControlRecord(combo, &SkinnedWindow::ComboBoxes, nullptr))
                PaintComboBox(*again, std::nullopt, HIWORD(wParam) == EN_SETFOCUS ? 1 : 0);
            return result;
        }
        if (ControlsTranslucent && SkinControls && control && ClassNameOf(control) == "Edit" &&
            IsEditChange(HIWORD(wParam)))
            InvalidateRect(control, nullptr, TRUE);
        break;
    }
    case WM_CTLCOLOREDIT:
        if (!ControlsTranslucent) break;
        return PatternBrushAnswer(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEMOVE:
        if (TrackHoverMove(*window, combo, kFamilyComboBoxes)) PaintComboBox(*record, 1, std::nullopt);
        break;
    case WM_MOUSELEAVE:
        PaintComboBox(*record, 0, std::nullopt);
        TrackHoverLeave(*window);
        break;
    default:
        break;
    }
    return PassOn(combo, message, wParam, lParam);
}

void PaintComboBox(const ComboRecord& record, std::optional<std::int32_t> hot, std::optional<std::int32_t> focus) {
    HWND combo = record.hwnd;
    if (!combo) return;
    const bool isHot = hot.value_or(0) != 0;
    // The focus of a combo box with an edit lies in that edit.
    HWND focused = GetFocus();
    const bool hasFocus = focus.value_or(record.hasFocus || (focused && IsChild(combo, focused))) != 0;

    RECT outer{};
    GetWindowRect(combo, &outer);
    const std::int32_t width = outer.right - outer.left, height = outer.bottom - outer.top;
    const LONG style = GetWindowLongW(combo, GWL_STYLE);
    const std::int32_t bh = height - 4;
    // As wide as the system's drop button at this DPI.
    const std::int32_t bw = Scale((style & kComboTypeMask) == CBS_DROPDOWNLIST ? 17 : 18, WindowDpi(combo));
    const std::int32_t bx = width - bw - 2;

    // The children keyed out of the picture.
    std::vector<RECT> keyed;
    if (style & kKeysAllChildren) {
        for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(combo, child, nullptr, nullptr))
            keyed.push_back(KeyedArea(combo, child, true));
    } else if (HWND first = FindWindowExA(combo, nullptr, nullptr, nullptr)) {
        keyed.push_back(KeyedArea(combo, first, false));
    }
    // Only a drop-down list has no edit of its own to show its text. A simple
    // combo box's edit shows it already, and text drawn there would land on
    // its list. A focused, closed drop-down list shows its text selected,
    // as the system's does.
    const bool showsText = (style & kComboTypeMask) == CBS_DROPDOWNLIST;
    const bool selected = showsText && hasFocus && !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) &&
                          SendMessageW(combo, CB_GETCURSEL, 0, 0) != CB_ERR;
    const std::string text = showsText ? WindowText(combo) : std::string();

    PictureKey key = SettingsPictureKey(combo);
    key.Add(isHot ? 1 : 0).Add(hasFocus ? 1 : 0).Add(style).Add(selected ? 1 : 0).Add(text);
    key.Add(keyed.data(), keyed.size() * sizeof(RECT)).Add(GetIntProp(combo, kPropTextColour));
    if (selected) key.Add(GetSysColor(COLOR_HIGHLIGHT)).Add(GetSysColor(COLOR_HIGHLIGHTTEXT));
    ControlCanvas canvas;
    if (!BeginControlPaint(combo, RECT{0, 0, width, height}, canvas, &key)) return;
    if (!canvas.recalled) {
        Graphics& g = canvas.graphics;
        {
            SolidBrush ground;
            ground.CreateSolidFill(ControlsTranslucent ? ColourToArgb(kVeilColour, ControlAlpha, true) : 0xFFFFFFFF);
            g.FillRectangleI(ground, 0, 0, width, height);
        }
        for (const RECT& r : keyed) KeyOut(g, r);
        g.ResetClip();
        DrawStateFrame(g, width, height, hasFocus, isHot, kNeutralLine);
        if (style & kHasButton) DrawDropButton(g, bx, bw, bh, isHot, WindowDpi(combo));
        if (showsText) DrawCurrentText(g, combo, text, width, height, selected ? bx - 1 : 0);
        canvas.Keep();
    }
    TransparentBlt(WindowDc(combo, WindowDc::Whole).get(), 0, 0, width, height, canvas.snapshot.get(), 0, 0, width,
                   height, kKeyColour);
}
