// Translucent containers. A container paints itself from a snapshot of the
// window picture behind it (with its tint), draws a group-box frame and
// caption or an optional double border, skins the standard controls inside
// it and answers their colour messages the way the skinned window answers
// its own children.
#include "skin/core/window_props.h"
#include "skin/controls/containers.h"

#include <commctrl.h>

#include <string>

#include "skin/controls/buttons.h"
#include "skin/controls/framework.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/colour_replies.h"
#include "skin/core/dpi.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/paint_routines.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_font.h"
#include "skin/core/skin_state.h"
#include "skin/core/text_effects.h"

namespace {

constexpr float kCaptionTop = 1.0f;
constexpr float kCaptionMargin = 10.0f;
constexpr std::uint32_t kOuterFrameArgb = 0x28000000;  // black at alpha 40
constexpr std::uint32_t kGroupInnerArgb = 0x5AFFFFFF;  // white at alpha 90
constexpr std::uint32_t kBorderInnerArgb = 0x64FFFFFF; // white at alpha 100

struct ContainerRef {
    std::int32_t window = 0;
    std::int32_t position = 0;
    ContainerRecord* record = nullptr;
};

// The container's record as its properties name it; no record when they do
// not name this container (the message then goes on unchanged).
ContainerRef FindContainerRecord(HWND container) {
    ContainerRef ref;
    ref.window = static_cast<std::int32_t>(GetIntProp(container, kPropWindowPosition));
    ref.position = static_cast<std::int32_t>(GetIntProp(container, kPropListPosition));
    SkinnedWindow* w = SkinnedWindowAt(ref.window);
    ContainerRecord* c = w ? w->Containers.At(ref.position) : nullptr;
    ref.record = c && c->hwnd == container ? c : nullptr;
    return ref;
}

ContainerRecord* ContainerAt(std::int32_t windowPosition, std::int32_t position) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    ContainerRecord* c = w ? w->Containers.At(position) : nullptr;
    return c && c->hwnd ? c : nullptr;
}

LRESULT PassToPrevious(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = ReadWindowPropAs<WNDPROC>(container, kPropPreviousProc);
    if (previous == ContainerWindowProc) previous = nullptr;
    return CallPreviousProc(previous, container, message, wParam, lParam);
}

// The nearest ancestor that keeps its own picture ("Wxk_Zpf" = 1), or none.
HWND MarkedAncestor(HWND container) {
    for (HWND h = GetParent(container); h; h = GetParent(h))
        if (GetIntProp(h, kPropKeepsOwnPicture) == 1) return h;
    return nullptr;
}

bool IsGroupBox(HWND window) {
    return lstrcmpiA(ClassNameOf(window).c_str(), "Button") == 0 &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

void StrokeRoundedRect(Graphics& graphics, float x, float y, float width, float height, std::int32_t corner,
                       std::uint32_t argb) {
    GraphicsPath path;
    path.CreatePath();
    RoundedRectPath(path, x, y, width, height, corner);
    Pen pen;
    pen.CreatePen1(argb, 1.0f);
    graphics.DrawPath(pen, path);
}

void DrawBorder(HDC dc, std::int32_t width, std::int32_t height) {
    Graphics graphics;
    if (!graphics.CreateFromHDC(dc)) return;
    StrokeRoundedRect(graphics, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), 5,
                      kOuterFrameArgb);
    StrokeRoundedRect(graphics, 1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3), 3,
                      kBorderInnerArgb);
}

// A tab control's tabs are its own: it draws them on a copy of the
// snapshot and only the strip of tabs is taken over, so the selected tab
// stays visible while the page shows the window picture (the control fills
// its page opaquely when it is themed).
void DrawOwnParts(HWND container, HDC dc, const RECT& client) {
    if (ClassNameOf(container) != WC_TABCONTROLA) return;
    const auto count = static_cast<int>(SendMessageW(container, TCM_GETITEMCOUNT, 0, 0));
    RECT strip{};
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (SendMessageW(container, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item))) UnionRect(&strip, &strip, &item);
    }
    InflateRect(&strip, 2, 2);  // the selected tab stands out a little
    if (!IntersectRect(&strip, &strip, &client)) return;
    // Only the strip is kept, so the canvas is only the strip: the control
    // draws at its usual coordinates through the shifted origin (brush
    // patterns shifted with it), and the bitmap's edges clip the page away.
    const std::int32_t w = strip.right - strip.left, h = strip.bottom - strip.top;
    MemoryDc canvas(CreateCompatibleDC(dc));
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
    SelectedObject selected(canvas.get(), bitmap.get());
    BitBlt(canvas.get(), 0, 0, w, h, dc, strip.left, strip.top, SRCCOPY);
    SetViewportOrgEx(canvas.get(), -strip.left, -strip.top, nullptr);
    SetBrushOrgEx(canvas.get(), -strip.left, -strip.top, nullptr);
    PassToPrevious(container, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.get()), PRF_CLIENT);
    SetViewportOrgEx(canvas.get(), 0, 0, nullptr);
    BitBlt(dc, strip.left, strip.top, w, h, canvas.get(), 0, 0, SRCCOPY);
}

// A plain tab control has one pressed tab, the selected one. Wine's moves
// the selection by the arrow keys (and TCM_SETCURFOCUS) without releasing
// the tab pressed before; a click then finds "another tab still pressed",
// only releases it and keeps the page, and that tab is drawn selected too.
// Windows keeps the two in step, so the skin lets go of any pressed tab
// that is not the selected one. Tabs drawn as buttons may be pressed
// together on purpose and are left alone.
void ReleaseStrayPressedTabs(HWND tab) {
    if (ClassNameOf(tab) != WC_TABCONTROLA || (GetWindowLongW(tab, GWL_STYLE) & TCS_BUTTONS)) return;
    const auto selected = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
    const auto count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (i == selected) continue;
        TCITEMW item{};
        item.mask = TCIF_STATE;
        item.dwStateMask = TCIS_BUTTONPRESSED;
        if (!SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)) ||
            !(item.dwState & TCIS_BUTTONPRESSED))
            continue;
        item.dwState = 0;
        SendMessageW(tab, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

// Steps shared by both paint paths: the snapshot with the container's tint,
// then the group-box frame and caption, or the tab control's own parts and
// the optional border.
SnapshotDc ComposeContainer(std::int32_t windowPosition, std::int32_t position, RECT& client) {
    ContainerRecord* c = ContainerAt(windowPosition, position);
    if (!c) return {};
    HWND container = c->hwnd;
    GetClientRect(container, &client);
    const ControlPlace place = PlaceOfControl(container);
    SnapshotDc dc = TakeBackgroundSnapshot(place, client);
    if (!dc) return dc;
    if (c->isGroupBox) {
        // A group box is drawn from the picture under it and these alone;
        // its finished picture is kept with them.
        PictureKey key = SettingsPictureKey(container);
        key.Add(WindowText(container)).Add(c->fontFace).Add(c->fontSize).Add(c->fontStyle);
        key.Add(GetWindowLongW(container, GWL_STYLE)).Add(GetIntProp(container, kPropTextColour));
        key.Add(HotkeyPrefixFor(container));
        const bool keyed =
            !place.liveResize && AddSnapshotPixels(key, dc.get(), client.right, client.bottom);
        if (keyed && RecallPicture(container, client, key.value(), dc.get())) return dc;
        const std::vector<std::uint32_t> under =
            keyed ? SnapshotPixels(dc.get(), client.right, client.bottom) : std::vector<std::uint32_t>();
        PaintGroupBox(*c, dc.get());
        if (keyed) KeepPicture(container, client, key.value(), dc.get(), under);
    } else {
        DrawOwnParts(container, dc.get(), client);
        // The tab control drew through its previous procedure, which may be
        // the program's and can re-enter the skin: the record is found anew.
        if (ContainerRecord* again = ContainerAt(windowPosition, position); again && again->border)
            DrawBorder(dc.get(), client.right, client.bottom);
    }
    return dc;
}

// Repaint of a container whose whole picture is not pending: its own DC,
// opaque children clipped out, and a nudge to the transparent children,
// which show what is under them.
void RefreshContainer(std::int32_t windowPosition, std::int32_t position) {
    RECT client{};
    const SnapshotDc picture = ComposeContainer(windowPosition, position, client);
    if (!picture) return;
    // Composing may have re-entered the skin (see ComposeContainer).
    const ContainerRecord* c = ContainerAt(windowPosition, position);
    if (!c) return;
    HWND container = c->hwnd;
    BitBlt(ChildrenExcludedDc(container).get(), 0, 0, client.right, client.bottom, picture.get(), 0, 0, SRCCOPY);
    for (HWND child = FindWindowExA(container, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(container, child, nullptr, nullptr))
        if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) InvalidateRect(child, nullptr, FALSE);
}

LRESULT OnPaint(HWND container, const ContainerRef& ref) {
    {
        const PaintDc dc(container);
        if (ref.record->redrawPending) PaintContainer(ref.window, ref.position, dc.get());
        else RefreshContainer(ref.window, ref.position);
    }
    // Validated by BeginPaint; the default handling would only begin and
    // end another, empty paint.
    return 0;
}

LRESULT OnShow(HWND container, WPARAM wParam, LPARAM lParam) {
    PassToPrevious(container, WM_SHOWWINDOW, wParam, lParam);
    const ContainerRef ref = FindContainerRecord(container);
    if (ref.record && ref.record->enabled) PaintContainer(ref.window, ref.position, std::nullopt);
    return DefaultWindowProc(container, WM_SHOWWINDOW, wParam, lParam);
}

}  // namespace

float GroupBoxCaptionX(LONG style, std::int32_t width, std::int32_t textWidth, std::int32_t dpi) {
    // As the system places it: a box with no alignment bit (every GROUPBOX
    // of a dialog template) has its caption on the left.
    switch (style & BS_CENTER) {
    case BS_CENTER:
        return static_cast<float>(width - textWidth) / 2.0f;
    case BS_RIGHT:
        return static_cast<float>(width - textWidth) - ScaleF(kCaptionMargin, dpi);
    default:
        return ScaleF(kCaptionMargin, dpi);
    }
}

void RestoreBackgroundRect(HWND control, HDC dc, const RECT& rect) {
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w < 1 || h < 1) return;
    const SnapshotDc background = TakeBackgroundSnapshot(control, rect);
    if (background) BitBlt(dc, rect.left, rect.top, w, h, background.get(), 0, 0, SRCCOPY);
}

void PaintGroupBox(const ContainerRecord& c, HDC dc) {
    if (!c.hwnd || !dc) return;
    HWND box = c.hwnd;
    RECT client{};
    GetClientRect(box, &client);
    const std::int32_t w = client.right, h = client.bottom;
    // The frame's and the caption's offsets are 96-DPI pixels.
    const std::int32_t dpi = WindowDpi(box), top = Scale(5, dpi);
    const float captionTop = static_cast<float>(Scale(static_cast<std::int32_t>(kCaptionTop), dpi));
    {
        Graphics frame;
        if (!frame.CreateFromHDC(dc)) return;
        StrokeRoundedRect(frame, 0, static_cast<float>(top), static_cast<float>(w - 1), static_cast<float>(h - top - 1),
                          Scale(5, dpi), kOuterFrameArgb);
        StrokeRoundedRect(frame, 1, static_cast<float>(top + 1), static_cast<float>(w - 3),
                          static_cast<float>(h - top - 3), Scale(3, dpi), kGroupInnerArgb);
    }
    const std::string text = WindowText(box);
    const std::string shown = ShownMnemonicText(text);
    if (shown.empty()) return;  // no caption, so no gap in the frame
    const std::int32_t textWidth = MeasureTextWidth(shown, c.fontFace, c.fontSize, c.fontStyle);
    const float x = GroupBoxCaptionX(GetWindowLongW(box, GWL_STYLE), w, textWidth, dpi);
    const float lineHeight = static_cast<float>(c.fontSize + Scale(3, dpi));
    // The caption sits on the frame: the lines under it are taken out.
    const auto left = static_cast<LONG>(x);
    RestoreBackgroundRect(box, dc, RECT{left, 1, left + textWidth, static_cast<LONG>(captionTop + lineHeight)});

    Graphics caption;
    if (!caption.CreateFromHDC(dc)) return;
    Font font;
    CreateSkinFont(font, c.fontFace, static_cast<float>(c.fontSize), c.fontStyle, 0);
    StringFormat format;
    format.CreateStringFormat();
    format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
    format.SetStringFormatHotkeyPrefix(HotkeyPrefixFor(box));
    SolidBrush ink;
    ink.CreateSolidFill(ColourToArgb(static_cast<COLORREF>(GetIntProp(box, kPropTextColour)), 255, true));
    caption.DrawString(text, font, ink, RectRecord{x, captionTop, static_cast<float>(textWidth), lineHeight}, format);
}

void PaintContainer(std::int32_t windowPosition, std::int32_t position, std::optional<HDC> paintDc) {
    RECT client{};
    const SnapshotDc picture = ComposeContainer(windowPosition, position, client);
    if (!picture) return;
    // Composing may have re-entered the skin (see ComposeContainer).
    ContainerRecord* c = ContainerAt(windowPosition, position);
    if (!c) return;
    if (paintDc) {
        BitBlt(*paintDc, 0, 0, client.right, client.bottom, picture.get(), 0, 0, SRCCOPY);
    } else {
        BitBlt(ChildrenExcludedDc(c->hwnd).get(), 0, 0, client.right, client.bottom, picture.get(), 0, 0, SRCCOPY);
    }
    c->redrawPending = 0;
}

LRESULT CALLBACK ContainerWindowProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    const ContainerRef ref = FindContainerRecord(container);
    if (!ref.record) return PassToPrevious(container, message, wParam, lParam);
    ContainerRecord& c = *ref.record;
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam == 1) return OnShow(container, wParam, lParam);
        break;
    case WM_MOVE:
        if (c.enabled && c.tintAlpha != 255) InvalidateRect(container, nullptr, FALSE);
        break;
    case WM_SIZE:
        c.redrawPending = 1;
        break;
    case WM_PAINT:
        if (c.enabled) return OnPaint(container, ref);
        break;
    case WM_KEYDOWN:
    case TCM_SETCURFOCUS: {
        const LRESULT result = PassToPrevious(container, message, wParam, lParam);
        ReleaseStrayPressedTabs(container);
        return result;
    }
    case WM_ERASEBKGND:
        if (c.enabled) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        }
        break;
    case WM_UPDATEUISTATE:
        // The system's button code draws a group box's caption anew, in its
        // own look, when the keyboard cues change; the skin's caption (its
        // underline comes and goes with them) is put back over it.
        if (c.enabled && c.isGroupBox) {
            const LRESULT result = PassToPrevious(container, message, wParam, lParam);
            InvalidateRect(container, nullptr, FALSE);
            return result;
        }
        break;
    case WM_DRAWITEM: {
        DRAWITEMSTRUCT item{};
        if (SafeCopy(lParam, item) && DrawItemDispatch(ref.window, item)) return TRUE;
        break;
    }
    case WM_NOTIFY:
        InvalidateOnNotify(lParam);
        break;
    case WM_COMMAND:
        if (ControlsTranslucent && SkinControls) InvalidateOnCommand(wParam, lParam);
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (std::optional<LRESULT> brush = AnswerControlColour(message, wParam, lParam)) return *brush;
        break;
    default:
        break;
    }
    return PassToPrevious(container, message, wParam, lParam);
}

void SkinEngine::MakeContainerTranslucent(HWND container, OptInt enabled, OptColour tintColour, OptInt tintAlpha,
                                          OptInt border) {
    const std::int32_t windowPosition = FindSkinnedAncestor(container);
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    if (!window || FindContainer(windowPosition, container)) return;
    const std::int32_t position =
        window->Containers.Register([](const ContainerRecord& r) { return r.hwnd == nullptr; });
    ContainerRecord& record = window->Containers[position];
    record.hwnd = container;
    record.tintColour = tintColour.value_or(0);
    record.tintAlpha = static_cast<std::uint8_t>(tintAlpha.value_or(255) & 0xFF);
    record.border = border.value_or(0);
    record.enabled = enabled.value_or(1);
    if (IsGroupBox(container)) {
        const ControlFont font = ReadControlFont(container);
        record.isGroupBox = 1;
        record.fontFace = font.face;
        record.fontSize = font.size;
        record.fontStyle = font.style;
    }
    SkinChildControls(windowPosition, container);
    // The family set-ups subclass the children and read their fonts with
    // messages that can re-enter the skin: the record is found anew, and
    // the program may have destroyed the window or the container by now.
    SkinnedWindow* again = SkinnedWindowAt(windowPosition);
    ContainerRecord* found = again ? again->Containers.At(position) : nullptr;
    if (!found || found->hwnd != container || !IsWindow(container)) return;
    ContainerRecord& filled = *found;
    filled.redrawPending = 1;
    // A control a family has taken already (a list view made a component
    // keeps its list procedure) is a container only for the controls in
    // it: a procedure in front of the family's would take over the
    // properties the family finds its record and its passed-on procedure by.
    if (TakenByEngine(container)) return;
    filled.previousProc = SubclassKeepingForm(container, ContainerWindowProc);
    SetIntProp(container, kPropPreviousProc, reinterpret_cast<std::intptr_t>(filled.previousProc));
    SetIntProp(container, kPropListPosition, position);
    SetIntProp(container, kPropWindowPosition, windowPosition);
    WriteWindowProp(container, kPropOwnPictureWindow, reinterpret_cast<std::intptr_t>(MarkedAncestor(container)));
}

void SkinEngine::SetContainerAlpha(HWND container, std::int32_t alpha) {
    const ContainerRef ref = FindContainerRecord(container);
    if (!ref.record || ref.record->tintColour == 0) return;
    ref.record->tintAlpha = static_cast<std::uint8_t>(alpha & 0xFF);
    InvalidateRect(container, nullptr, FALSE);
}
