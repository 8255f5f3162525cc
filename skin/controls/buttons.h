#pragma once
// The button family: push buttons, check boxes, auto radio buttons and the
// picture buttons a program registers itself. All of them live in the
// window's Buttons list and share one window procedure; push buttons and
// picture buttons become owner-drawn and are painted from the parent's
// WM_DRAWITEM, check boxes and radio buttons stay real controls and are
// painted from their own WM_PAINT.
//
// Owner-draw changes no answer a program or the dialog manager gets from a
// push button: WM_GETDLGCODE still says default or not, BM_SETSTYLE moves
// the default and keeps the skin. What remains is the BS_OWNERDRAW type in
// the style GetWindowLong reads.
#include <windows.h>

#include <cstdint>

#include "skin/controls/framework.h"
#include "skin/core/window_props.h"

// Owner-draw state bits, as in DRAWITEMSTRUCT.itemState, plus the hover bit
// the skin adds itself.
enum ButtonPaintState : std::int32_t {
    kButtonPressed = ODS_SELECTED,
    kButtonDisabled = ODS_DISABLED,
    kButtonFocus = ODS_FOCUS,
    kButtonHot = ODS_HOTLIGHT,  // pointer over the button
};

// The control reports itself checked (BM_GETCHECK).
bool IsButtonChecked(HWND control);
// Position of the control's record in the window's Buttons list; 0 if none.
std::int32_t FindButtonRecord(std::int32_t windowPosition, HWND control);

LRESULT CALLBACK ButtonWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Repaints one registered button now, outside WM_PAINT, in `state` (plus the
// hover bit when `hot`).
void RedrawButton(HWND control, std::int32_t state, bool hot);

// Painters of the owner-drawn kinds: paint the record's control into `dc`
// (which the caller owns) within `rect`, the control's client rectangle.
void PaintPushButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect);
void PaintImageButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect);
void PaintToggleImageButton(const ButtonRecord& record, HDC dc, std::int32_t state, const RECT& rect);

// Painters of check boxes and radio buttons: the whole client area, into the
// control's own DC. The mark shows the control's current check state.
void PaintRadioButton(const ButtonRecord& record, std::int32_t state);
void PaintCheckBox(const ButtonRecord& record, std::int32_t state);
// The same, into `target` when a paint holds one (nullptr: the window's DC).
void PaintRadioButton(const ButtonRecord& record, std::int32_t state, HDC target);
void PaintCheckBox(const ButtonRecord& record, std::int32_t state, HDC target);

// A button's caption drawn with GDI in the control's own font (WM_GETFONT,
// the system font when it has none), in its text colour or greyed when
// disabled, with mnemonics as the control's keyboard cues say: for controls
// whose font GDI+ cannot draw. `format` takes DrawText's flags.
void DrawButtonTextGdi(Graphics& g, HWND control, const std::string& text, const RECT& area, UINT format);
// The width of `text` in the control's own font, as GDI measures it.
std::int32_t ButtonTextWidthGdi(HWND control, const std::string& text);

// The skinned window's answer to WM_DRAWITEM: picks the painter by the kind
// of the button's record. Check boxes and radio buttons are not drawn here.
// True when the item was one of the buttons the skin made owner-drawn, so
// the message is answered and never reaches the program.
bool DrawItemDispatch(std::int32_t windowPosition, const DRAWITEMSTRUCT& item);

// The record of a registered button, found through its properties; null
// when the properties name no record of this control.
ButtonRecord* ButtonRecordOf(HWND control, SkinnedWindow** window = nullptr);

// Caption font of a button: the record's face, or a face this system has
// when that one is missing, at the record's size (12 when the size could not
// be read), in the GDI+ `unit`.
bool CreateButtonFont(Font& font, const ButtonRecord& record, std::int32_t unit);
// The control's kPropTextColour text colour as opaque ARGB.
std::uint32_t ButtonTextArgb(HWND control);
// The same colour greyed for a disabled button: translucent over its body.
std::uint32_t DisabledTextArgb(HWND control);

// What a button's picture depends on besides the window picture behind
// it: the skin's settings, the kind, `state` (with the disabled bit the
// painter adds), text, font, text colour, the check mark the painter read
// (`checked`), default ring and the focus and accelerator cues.
PictureKey ButtonPictureKey(const ButtonRecord& record, std::int32_t state, bool checked);

// Font of a push button: the control's font, with "宋体" for a face that
// could not be read and 12 for a size that could not be read.
ControlFont PushButtonFont(const ControlFont& read);
