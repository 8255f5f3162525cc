// The window procedure every entry of a window's Buttons list shares, the
// routine that repaints any of them outside WM_PAINT (hover, leave), and the
// ways buttons join the list: the push-button and check/radio set-ups, and
// the picture buttons a program makes. It hands each kind to its painter
// (push_buttons.cpp, check_radio_buttons.cpp, image_buttons.cpp).
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "skin/controls/buttons.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/skin_engine.h"
#include "skin/core/window_props.h"

namespace {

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

void PaintSelf(const ButtonRecord& record, std::int32_t state, HDC target = nullptr) {
    if (record.kind == kRadioButton)
        PaintRadioButton(record, state, target);
    else
        PaintCheckBox(record, state, target);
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

// Every kind of check box (plain, automatic, three-state, automatic
// three-state) and of radio button (plain, automatic) is skinned: a plain one
// is a program's to check, the skin only shows its state.
bool IsCheckBoxStyle(LONG style) {
    const LONG type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioStyle(LONG style) {
    const LONG type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}


constexpr UINT_PTR kToolId = 1;

struct PictureSet {
    std::int32_t kind = kImageButton;
    const ByteSet* normal = nullptr;
    const ByteSet* hot = nullptr;
    const ByteSet* pressed = nullptr;
    const ByteSet* disabled = nullptr;
    std::optional<std::int32_t> imageBesideText;
};

// A tooltip window outlives the button it was made for: its owner is the
// button's top-level window, so the system would keep it (and what it drew
// with) until that window goes. The button takes it along when it is
// destroyed, so buttons made and destroyed again do not pile them up.
LRESULT CALLBACK DestroyTooltipWithButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR tooltip) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(button, DestroyTooltipWithButton, id);
        if (IsWindow(reinterpret_cast<HWND>(tooltip))) DestroyWindow(reinterpret_cast<HWND>(tooltip));
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

std::int32_t RegisterPictureButton(HWND button, const PictureSet& pictures, const std::string& tooltipText) {
    const std::int32_t windowPosition = FindSkinnedAncestor(button);
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    if (!window) return 0;

    std::int32_t position = FindButtonRecord(windowPosition, button);
    const bool known = position != 0;
    if (!known) position = window->Buttons.Register([](const ButtonRecord& r) { return r.hwnd == nullptr; });
    ButtonRecord& record = window->Buttons[position];
    if (!known) {
        // A push button keeps its answers to the dialog manager once it
        // is owner-drawn (a skinned one has them already).
        const LONG type = GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK;
        record.dialogPush = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? 1 : 0;
        record.isDefault = type == BS_DEFPUSHBUTTON ? 1 : 0;
    }

    record.hwnd = button;
    record.kind = pictures.kind;
    if (pictures.normal) record.normalImage = *pictures.normal;
    if (pictures.hot) record.hotImage = *pictures.hot;
    if (pictures.pressed) record.pressedImage = *pictures.pressed;
    if (pictures.disabled) record.disabledImage = *pictures.disabled;
    if (pictures.imageBesideText) record.imageBesideText = *pictures.imageBesideText;
    record.text = WindowText(button);
    if (record.fontFace.empty()) {
        // A button the skin had not taken yet: its caption uses its own font.
        const ControlFont font = PushButtonFont(ReadControlFont(button));
        record.fontFace = font.face;
        record.fontSize = font.size;
        record.fontStyle = font.style;
    }

    if (!tooltipText.empty()) {
        if (record.tooltip.GetHwnd()) {
            record.tooltip.UpdateTipText(kToolId, tooltipText);
        } else {
            RECT client{};
            GetClientRect(button, &client);
            record.tooltip.Create(button, false);
            record.tooltip.AddTool(client, tooltipText, kToolId);
            // The tip explains the button: it must not hide the caption.
            record.tooltip.KeepClearOf(button);
            if (HWND tip = record.tooltip.GetHwnd())
                SetWindowSubclass(button, DestroyTooltipWithButton, 0, reinterpret_cast<DWORD_PTR>(tip));
        }
    }

    SetWindowLongW(button, GWL_STYLE, GetWindowLongW(button, GWL_STYLE) | BS_OWNERDRAW);
    // Its look has changed; a button already skinned keeps its procedure.
    InvalidateRect(button, nullptr, TRUE);
    if (known) return 1;

    // Every message the button procedure does not consume goes to the
    // procedure it had.
    record.previousProc = SubclassControl(button, position, windowPosition, ButtonWndProc);
    return 1;
}

}  // namespace

std::int32_t SkinEngine::MakeImageButton(HWND button, const ByteSet& image, std::int32_t option,
                                         const std::string& tooltipText) {
    PictureSet pictures;
    if (CheckPicture(image) == PictureCheck::TooLarge) return 0;
    pictures.kind = kImageButton;
    pictures.normal = &image;
    pictures.imageBesideText = option;
    return RegisterPictureButton(button, pictures, tooltipText);
}

std::int32_t SkinEngine::MakeToggleImageButton(HWND button, const ByteSet& normal, const ByteSet& hot,
                                               const ByteSet& pressed, const ByteSet& disabled,
                                               const std::string& tooltipText) {
    for (const ByteSet* picture : {&normal, &hot, &pressed, &disabled})
        if (CheckPicture(*picture) == PictureCheck::TooLarge) return 0;
    PictureSet pictures;
    pictures.kind = kToggleImageButton;
    pictures.normal = &normal;
    pictures.hot = &hot;
    pictures.pressed = &pressed;
    pictures.disabled = &disabled;
    return RegisterPictureButton(button, pictures, tooltipText);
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
                PaintSelf(*record, HoverBit(*window, control), paint.get());
            }
            // BeginPaint validated the window; a second round of BeginPaint
            // and EndPaint in the default handling would only flush the
            // window's surface once more.
            return 0;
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

void SkinCheckAndRadioButtons(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, "BUTTON", &SkinnedWindow::Buttons, ButtonWndProc,
        [windowPosition](HWND child) {
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (!IsRadioStyle(style) && !IsCheckBoxStyle(style)) return false;
            // A second set-up of the same parent must not subclass a control
            // twice (its previous procedure would become this family's own).
            return FindButtonRecord(windowPosition, child) == 0;
        },
        [parent](ButtonRecord& record, HWND child) {
            // Everything is asked of the control before the record is
            // written: an answer can reach the program, which may destroy
            // the window and with it the record.
            std::string text = WindowText(child);
            const bool checked = IsButtonChecked(child);
            const ControlFont font = ReadControlFont(child);
            if (!IsWindow(child)) return;
            record.text = std::move(text);
            record.initialCheck = checked ? 1 : 0;
            record.parent = parent;
            record.kind = IsCheckBoxStyle(GetWindowLongW(child, GWL_STYLE)) ? kCheckBox : kRadioButton;
            record.fontFace = font.face;
            record.fontSize = font.size;
            record.fontStyle = font.style;
            record.gdiText = font.gdiOnly ? 1 : 0;
        });
}

