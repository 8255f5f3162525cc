// Push buttons become owner-drawn glassy buttons; this unit also holds the
// window procedure every entry of a window's Buttons list shares, and the
// routine that repaints any of them outside WM_PAINT (hover, leave).
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_font.h"
#include "skin/core/window_props.h"
#include "skin/core/text_effects.h"

namespace {

constexpr std::int32_t kDefaultFontSize = 12;
constexpr const char* kDefaultFace = "宋体";

// The unavailable look: the body washed lighter and flat, the caption in its
// colour at this opacity (greyed against the light body).
constexpr std::uint32_t kDisabledWashArgb = 0x5AFFFFFF;
constexpr std::uint32_t kDisabledOutlineArgb = 0x3C000000;
constexpr std::uint8_t kDisabledTextAlpha = 0x6E;
// The default button's ring: a stronger outline with the theme colour
// just inside it, so it stands out at rest, when hot and when focused.
constexpr std::uint32_t kDefaultOutlineArgb = 0xC8000000;
constexpr std::uint8_t kDefaultRingAlpha = 0xD2;

// Bit tests, not type comparisons: a style with any of the check, radio or
// owner-draw bit patterns is left to the other kinds.
bool IsPushButtonStyle(LONG style) {
    return (style & BS_OWNERDRAW) != BS_OWNERDRAW && (style & BS_CHECKBOX) == 0 &&
           (style & BS_AUTORADIOBUTTON) != BS_AUTORADIOBUTTON && (style & BS_RADIOBUTTON) == 0;
}


bool PaintsItself(const ButtonRecord& record) { return record.kind == kRadioButton || record.kind == kCheckBox; }

// The answer an unskinned push button gives to WM_GETDLGCODE, from the
// owner-drawn control's own: the dialog manager moves the default, and
// Enter presses the focused button, by these two bits.
LRESULT PushButtonDialogCode(const ButtonRecord& record, LRESULT ownerDrawn) {
    const LRESULT kinds = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
    return (ownerDrawn & ~kinds) | DLGC_BUTTON | (record.isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The hover bit for a control that the window's hover bookkeeping names as
// the hot one, so a repaint in between does not drop the hover look.
std::int32_t HoverBit(const SkinnedWindow& window, HWND control) {
    const bool hot = window.hotFamily == kFamilyButtons && window.hotIndex != 0 &&
                     window.hotIndex == static_cast<std::int32_t>(GetIntProp(control, kPropListPosition));
    return hot ? kButtonHot : 0;
}

void PaintSelf(const ButtonRecord& record, std::int32_t state) {
    if (record.kind == kRadioButton)
        PaintRadioButton(record, state);
    else
        PaintCheckBox(record, state);
}

// Messages after which the system's own button code has drawn a check box or
// radio button in the system look straight onto the screen (it paints with
// GetDC on a click, a check change, a press, a focus change, a new text, an
// enable change and a keyboard-cue change); the skin paints over it at once.
bool SystemPaintsOnScreen(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
    case WM_CAPTURECHANGED:
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return wParam == VK_SPACE;
    default:
        return false;
    }
}

// The font the control draws its text with: its own, or the system font.
HGDIOBJ ControlFontHandle(HWND control) {
    if (HGDIOBJ own = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))) return own;
    return GetStockObject(SYSTEM_FONT);
}

}  // namespace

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

void SkinPushButtons(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, "BUTTON", &SkinnedWindow::Buttons, ButtonWndProc,
        [windowPosition](HWND child) {
            return IsPushButtonStyle(GetWindowLongW(child, GWL_STYLE)) && FindButtonRecord(windowPosition, child) == 0;
        },
        [](ButtonRecord& record, HWND child) {
            record.kind = kPushButton;
            record.text = WindowText(child);
            record.dialogPush = 1;
            record.isDefault = (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0;
            // From now on the control asks its parent to draw it (WM_DRAWITEM).
            SetWindowLongW(child, GWL_STYLE, GetWindowLongW(child, GWL_STYLE) | BS_OWNERDRAW);
            const ControlFont font = PushButtonFont(ReadControlFont(child));
            record.fontFace = font.face;
            record.fontSize = font.size;
            record.fontStyle = font.style;
            record.gdiText = font.gdiOnly ? 1 : 0;
        });
}

LRESULT CALLBACK ButtonWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinnedWindow* window = nullptr;
    ButtonRecord* record = ButtonRecordOf(control, &window);
    if (!record) return PassOn(control, message, wParam, lParam);

    switch (message) {
    case WM_MOUSEMOVE:
        if (TrackHoverMove(*window, control, kFamilyButtons)) RedrawButton(control, 0, true);
        break;
    case WM_MOUSELEAVE:
        TrackHoverLeave(*window);
        RedrawButton(control, record->hasFocus == 1 ? kButtonFocus : 0, false);
        break;
    case WM_MOVE:
        InvalidateRect(control, nullptr, TRUE);
        break;
    case WM_LBUTTONUP:
        // The next WM_MOUSEMOVE paints the button hot again.
        window->hotIndex = 0;
        break;
    case WM_LBUTTONDBLCLK:
        // A second click in quick succession must not press the button again.
        return 0;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetIntProp(control, kPropTextColour))));
    }
    case WM_PAINT:
        if (PaintsItself(*record)) {
            {
                PaintDc paint(control);
                PaintSelf(*record, HoverBit(*window, control));
            }
            return DefaultWindowProc(control, message, wParam, lParam);
        }
        break;
    case WM_NCPAINT:
        // A button has no frame of its own to draw.
        return 1;
    case WM_GETDLGCODE:
        if (record->dialogPush)
            return PushButtonDialogCode(*record, PassOn(control, message, wParam, lParam));
        break;
    case BM_SETSTYLE:
        // The dialog manager moves the default this way, and so may a
        // program: the button takes the new default state and stays
        // owner-drawn, so the skin keeps painting it.
        if (record->dialogPush && IsPushButtonStyle(static_cast<LONG>(wParam & BS_TYPEMASK))) {
            record->isDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0;
            wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
        }
        break;
    case WM_SETFOCUS:
        record->hasFocus = 1;
        break;
    case WM_KILLFOCUS:
        record->hasFocus = 0;
        break;
    case WM_UPDATEUISTATE:
        // The focus mark of a button the parent draws comes and goes with
        // the window's keyboard cues.
        if (!PaintsItself(*record)) InvalidateRect(control, nullptr, FALSE);
        break;
    case WM_SETTEXT:
        // Before the control repaints itself with the new text.
        record->text = MessageText(control, lParam);
        break;
    case WM_SETFONT: {
        // The caption follows the control's font, as the control's own would.
        const LRESULT result = PassOn(control, message, wParam, lParam);
        const ButtonRecord* before = ButtonRecordOf(control);
        if (!before || (before->kind != kPushButton && !PaintsItself(*before))) return result;
        const bool push = before->kind == kPushButton;
        const ControlFont font = push ? PushButtonFont(ReadControlFont(control)) : ReadControlFont(control);
        // Reading the font asks the control (WM_GETFONT): the record is found anew.
        if (ButtonRecord* again = ButtonRecordOf(control)) {
            again->fontFace = font.face;
            again->fontSize = font.size;
            again->fontStyle = font.style;
            again->gdiText = font.gdiOnly ? 1 : 0;
            if (LOWORD(lParam)) InvalidateRect(control, nullptr, FALSE);
        }
        return result;
    }
    default:
        break;
    }

    if (!PaintsItself(*record) || !SystemPaintsOnScreen(message, wParam))
        return PassOn(control, message, wParam, lParam);

    // The control first reaches its new state (check, focus, text), then the
    // skin paints that state over whatever the system drew.
    const LRESULT result = PassOn(control, message, wParam, lParam);
    // The system's button code notifies the parent (BN_CLICKED), and the
    // program's answer can destroy windows and renumber the registry: the
    // record is found anew.
    record = ButtonRecordOf(control, &window);
    if (record && PaintsItself(*record)) {
        const std::int32_t state = message == WM_LBUTTONDOWN || message == BM_SETCHECK || message == WM_KEYDOWN
                                       ? (record->kind == kRadioButton ? kButtonPressed : 0)
                                       : 0;
        PaintSelf(*record, state | HoverBit(*window, control));
    }
    return result;
}

void RedrawButton(HWND control, std::int32_t state, bool hot) {
    const ButtonRecord* record = ButtonRecordOf(control);
    if (!record) return;
    if (hot) state |= kButtonHot;
    switch (record->kind) {
    case kRadioButton:
        PaintRadioButton(*record, state);
        return;
    case kCheckBox:
        PaintCheckBox(*record, state);
        return;
    case kPushButton:
    case kImageButton:
    case kToggleImageButton:
        break;
    default:
        return;
    }
    WindowDc dc(control);
    RECT client{};
    GetClientRect(control, &client);
    if (record->kind == kPushButton)
        PaintPushButton(*record, dc.get(), state, client);
    else if (record->kind == kImageButton)
        PaintImageButton(*record, dc.get(), state, client);
    else
        PaintToggleImageButton(*record, dc.get(), state, client);
}

void PaintPushButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect) {
    HWND control = record.hwnd;
    if (!control) return;
    // A button disabled while the pointer was over it gets no new WM_DRAWITEM
    // from a hover repaint; its window state says what it is.
    if (!IsWindowEnabled(control)) state |= kButtonDisabled;
    const PictureKey key = ButtonPictureKey(record, state, false);
    ControlCanvas canvas;
    if (!BeginControlPaint(control, rect, canvas, &key)) return;
    if (canvas.recalled) {
        canvas.CopyTo(dc);
        return;
    }
    Graphics& g = canvas.graphics;
    const float x = static_cast<float>(rect.left), y = static_cast<float>(rect.top);
    const std::int32_t wi = rect.right - rect.left, hi = rect.bottom - rect.top;
    const float w = static_cast<float>(wi), h = static_cast<float>(hi);
    // Corners, insets and lines grow with the DPI; lines stay whole pixels.
    const std::int32_t dpi = WindowDpi(control), corner = Scale(5, dpi);
    const float line = static_cast<float>(Scale(1, dpi));
    const float edge = (line - 1.0f) / 2.0f;  // a wider outline stays inside the button

    // The button's outline: filled by the veil, the shade and the hover tint,
    // stroked by the frame.
    GraphicsPath shape;
    shape.CreatePath();
    RoundedRectPath(shape, x + edge, y + edge, w - 1 - 2 * edge, h - 1 - 2 * edge, corner);
    {
        SolidBrush veil;
        veil.CreateSolidFill(0x78FFFFFF);
        g.FillPath(veil, shape);
    }

    const bool disabled = (state & kButtonDisabled) != 0;
    if (disabled) {
        // Lighter than the normal body, never darker, and without its
        // shade and gloss: nothing about it looks pressable.
        SolidBrush wash;
        wash.CreateSolidFill(kDisabledWashArgb);
        g.FillPath(wash, shape);
        Pen pen;
        pen.CreatePen1(kDisabledOutlineArgb, line);
        g.DrawPath(pen, shape);
    } else {
        {
            LinearGradientBrush shade;
            shade.CreateLineBrush({x, y}, {x, y + h - 1}, 0x00FFFFFF, 0x3C808080);
            g.FillPath(shade, shape);
        }
        {
            GraphicsPath upper;
            upper.CreatePath();
            TopRoundedPath(upper, rect.left, rect.top, wi - 1, hi / 2, corner);
            LinearGradientBrush gloss;
            gloss.CreateLineBrush({x, y}, {x, y + h * 0.5f}, 0x32FFFFFF, 0x0AFFFFFF);
            g.FillPath(gloss, upper);
        }
        if (state & kButtonHot) {
            LinearGradientBrush tint;
            tint.CreateLineBrush({x, y}, {x, y + h - 1}, ColourToArgb(ThemeColour, 60, true),
                                 ColourToArgb(ThemeColour, 10, true));
            g.FillPath(tint, shape);
            Pen pen;
            pen.CreatePen1(ColourToArgb(ThemeColour, 255, true), line);
            g.DrawPath(pen, shape);
        } else if ((state & kButtonFocus) && !FocusCuesHidden(control)) {
            DrawGlowPath(g, shape, Scale(3, dpi), kGlowColour, 120);
            Pen pen;
            pen.CreatePen1(0x46000000, line);
            g.DrawPath(pen, shape);
        } else {
            Pen pen;
            pen.CreatePen1(record.isDefault ? kDefaultOutlineArgb : 0x78000000, line);
            g.DrawPath(pen, shape);
        }
        if (record.isDefault) {
            GraphicsPath ring;
            ring.CreatePath();
            const float in = line;
            RoundedRectPath(ring, x + in, y + in, w - 1 - 2 * in, h - 1 - 2 * in, Scale(4, dpi));
            Pen pen;
            pen.CreatePen1(ColourToArgb(ThemeColour, kDefaultRingAlpha, true), line);
            g.DrawPath(pen, ring);
        }

        if (state & kButtonPressed) {
            GraphicsPath inner;
            inner.CreatePath();
            const float in = static_cast<float>(Scale(2, dpi));
            RoundedRectPath(inner, x + in, y + in, w - 1 - in, h - 1 - in, corner);
            LinearGradientBrush press;
            press.CreateLineBrush({in, in}, {in, h - in}, ColourToArgb(ThemeColour, 60, true), 0x64FFFFFF);
            g.FillPath(press, inner);
        }
    }

    {
        const bool multiline = (GetWindowLongW(control, GWL_STYLE) & BS_MULTILINE) != 0;
        if (record.gdiText) {
            DrawButtonTextGdi(g, control, record.text, RECT{0, Scale(2, dpi), static_cast<LONG>(w), static_cast<LONG>(h)},
                              DT_CENTER | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
        } else {
        SolidBrush ink;
        ink.CreateSolidFill(disabled ? DisabledTextArgb(control) : ButtonTextArgb(control));
        Font font;
        CreateButtonFont(font, record, 0);
        // A caption the control keeps on one line stays on one line.
        StringFormat format;
        format.CreateStringFormat(multiline ? 0 : Gdiplus::StringFormatFlagsNoWrap, 0);
        format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
        format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
        format.SetStringFormatHotkeyPrefix(HotkeyPrefixFor(control));
        g.DrawString(record.text, font, ink, RectRecord{0.0f, ScaleF(2.0f, dpi), w, h}, format);
        }
    }
    // Also while hot: the hover look alone would hide where the focus is.
    if (FocusCuesShown(control)) {
        const float inset = ScaleF(3.0f, dpi);
        DrawFocusRing(g, x + inset, y + inset, w - 2 * inset, h - 2 * inset, dpi);
    }

    canvas.Keep();
    canvas.CopyTo(dc);  // the DC stays the caller's
}
