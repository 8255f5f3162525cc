#pragma once
// What every control family shares: finding a parent's children of a class
// and registering them in the family's list of the window record, the window
// procedure skeleton, hover tracking and the painting pipeline. The
// window-level helpers (window text, child geometry, clipping children
// out) are in skin/core/window_helpers.h, the paint helpers in
// skin/core/paint_routines.h; the families use both.
//
// A family set-up calls RegisterChildren with its list and procedure; its
// procedure starts with FindControlRecord, calls TrackHover on
// WM_MOUSEMOVE/WM_MOUSELEAVE, paints on a ControlCanvas from
// BeginControlPaint, and ends with PassOn.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/background_snapshot.h"
#include "skin/core/gdi_handles.h"
#include "skin/core/picture_memo.h"
#include "skin/core/registry.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_boundary.h"
#include "skin/core/window_props.h"
#include "skin/core/window_helpers.h"

// Family codes kept in a window's hotFamily.
enum ControlFamily : std::int32_t {
    kFamilyButtons = 0,
    kFamilyEdits = 1,
    kFamilyTrackbars = 2,
    kFamilyComboBoxes = 3,
    kFamilyListControls = 4,
    kFamilyUpDowns = 8,
    kFamilyHeaders = 9,
};

struct ControlFont {
    std::string face;
    std::int32_t size = 0;   // em size in the font's own unit
    std::int32_t style = 0;  // GDI+ style bits: 1 bold, 2 italic, 4 underline, 8 strikeout
    // The control draws with a font GDI+ cannot take (none set, so the
    // system font; a raster face): its text is drawn with GDI in that font,
    // so it measures and fits exactly as the control's own.
    bool gdiOnly = false;
};

// A family's set-up: registers the children of `parent` the family skins
// in its list of the window's record and subclasses them.
using FamilySetup = void (*)(std::int32_t windowPosition, HWND parent);
// The families' set-ups, in the order SkinChildControls runs them. The
// framework keeps the table; what stands above the families (the engine)
// hands it over before a window is skinned, so no family is called back
// here by name.
void SetFamilySetups(const FamilySetup* setups, std::size_t count);
// Runs the family set-ups for one parent (the window itself or one of its
// containers), in their fixed order. Call once per parent.
void SkinChildControls(std::int32_t windowPosition, HWND parent);

ControlFont ReadControlFont(HWND control);
// What ReadControlFont keeps of a logical font GDI+ will not take: its face,
// em size and full style. `dc` has the font selected.
ControlFont ControlFontFromLogFont(HDC dc, const LOGFONTW& logFont);
// Snapshot of the control's client area under the white veil of
// ControlAlpha; with the control's place when the caller has found it.
SnapshotDc VeiledClientBackground(const ControlPlace& place, HWND control);
inline SnapshotDc VeiledClientBackground(HWND control) {
    return VeiledClientBackground(PlaceOfControl(control), control);
}


// ---- helpers for the family units ----

// Notes `procedure` as one the families subclass controls with: PassOn
// never passes a message on to such a procedure.
void NoteFamilyProcedure(WNDPROC procedure);
bool IsFamilyProcedure(WNDPROC procedure);

// True when the engine has already put a procedure of its own in front of
// `control` (a family's or a container's): it keeps its "Hw_hProc" then.
inline bool TakenByEngine(HWND control) { return ReadWindowProp(control, kPropPreviousProc) != 0; }

// Subclasses a registered control with `procedure`, in the control's own
// form (Unicode or ANSI), and sets its three properties: its position in its
// family list, its window's registry position and the procedure it had.
// Returns that previous procedure.
inline WNDPROC SubclassControl(HWND control, std::int32_t position, std::int32_t windowPosition,
                               WNDPROC procedure) {
    NoteFamilyProcedure(procedure);
    const WNDPROC previous = SubclassKeepingForm(control, procedure);
    SetIntProp(control, kPropListPosition, position);
    SetIntProp(control, kPropWindowPosition, windowPosition);
    SetIntProp(control, kPropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
    return previous;
}

// Registration steps shared by every family: enumerates the direct children
// of `parent` of `className`, keeps those `accept` approves, fills the
// list's empty first record or appends one, lets `fill` complete the record,
// subclasses the child with `procedure` and sets its three properties. A
// child the engine has taken already (skinned again through a container, or
// a second time) is left as it is: a second subclass would save the
// family's own procedure as the one to pass messages on to.
template <class Record, class Accept, class Fill>
void RegisterChildren(std::int32_t windowPosition, HWND parent, const char* className,
                      OneBasedList<Record> SkinnedWindow::*list, WNDPROC procedure, Accept accept, Fill fill) {
    if (!SkinControls) return;
    const SkinnedWindow* start = SkinnedWindowAt(windowPosition);
    if (!start) return;
    const HWND owner = start->hwnd;
    for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
         child = FindWindowExA(parent, child, className, nullptr)) {
        if (TakenByEngine(child) || !accept(child)) continue;
        // Filling reads the control with messages, which its program may
        // answer by destroying windows: the registry can renumber or free
        // the record meanwhile. The record is filled apart and put in place
        // once the window is found again.
        Record filled{};
        filled.hwnd = child;
        fill(filled, child);
        SkinnedWindow* window = SkinnedWindowAt(windowPosition);
        if (!window || window->hwnd != owner) return;
        if (!IsWindow(child) || TakenByEngine(child)) continue;
        OneBasedList<Record>& records = window->*list;
        const int position = records.Register([](const Record& r) { return r.hwnd == nullptr; });
        Record& record = records[position];
        record = std::move(filled);
        record.previousProc = SubclassControl(child, position, windowPosition, procedure);
    }
}

// The control's window record and its record in `list`, or nulls when the
// properties do not name an existing record (then pass the message on).
template <class Record>
Record* FindControlRecord(HWND control, OneBasedList<Record> SkinnedWindow::*list, SkinnedWindow** window) {
    SkinnedWindow* w = SkinnedWindowAt(static_cast<int>(GetIntProp(control, kPropWindowPosition)));
    if (window) *window = w;
    if (!w) return nullptr;
    Record* record = (w->*list).At(static_cast<int>(GetIntProp(control, kPropListPosition)));
    return record && record->hwnd == control ? record : nullptr;
}

// Every message a family does not consume goes to the control's previous
// procedure, in the form it came in. Never to a family procedure: that one
// would find no record of its own through the shared properties and pass
// the message straight back here; the system's default handling takes it
// instead.
LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The answer of a family that paints its control's whole window itself
// (trackbars, progress bars) to the messages on which it paints: WM_MOVE
// repaints and goes on; WM_PAINT repaints and validates (answered 0, as the
// default handling would); WM_ERASEBKGND erases nothing; WM_NCPAINT repaints
// and stops. Other messages get no answer.
template <class Paint>
std::optional<LRESULT> AnswerWholeWindowPaint(HWND control, UINT message, WPARAM wParam, Paint paint) {
    switch (message) {
    case WM_MOVE:
        paint();
        return std::nullopt;
    case WM_PAINT: {
        {
            // The painter draws into the window DC; BeginPaint only
            // validates.
            const PaintDc validate(control);
            paint();
        }
        // A second round of BeginPaint and EndPaint in the default handling
        // would only flush the window's surface once more.
        return 0;
    }
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_NCPAINT:
        paint();
        return 1;
    default:
        return std::nullopt;
    }
}

// Hover bookkeeping of a WM_MOUSEMOVE: asks for WM_MOUSELEAVE and returns
// true when the control must be repainted hot (it was not the hot one).
bool TrackHoverMove(SkinnedWindow& window, HWND control, ControlFamily family);
// Hover bookkeeping of a WM_MOUSELEAVE: nothing is hot any more.
void TrackHoverLeave(SkinnedWindow& window);

// Painting pipeline: a snapshot of `area` with a Graphics on it, then one
// BitBlt to the control. The canvas releases itself: the graphics first, then
// the snapshot (members go in reverse order). A BeginControlPaint that fails
// leaves nothing to release, so callers just return.
//
// A painter that names everything its picture depends on besides the
// window picture behind it passes a PictureKey (skin/core/picture_memo.h):
// when the same key was painted last time, the canvas comes back
// `recalled`, holding the finished picture and no graphics; the painter
// copies it and stops. Otherwise it draws and calls Keep before copying.
struct ControlCanvas {
    SnapshotDc snapshot;
    Graphics graphics;
    std::int32_t width = 0, height = 0;
    bool recalled = false;
    // Copies the picture to `target` (a DC the caller owns) at (x, y).
    void CopyTo(HDC target, std::int32_t x = 0, std::int32_t y = 0) const;
    // Keeps the finished picture for the next paint under the same key;
    // the graphics are done with then.
    void Keep();

    HWND control = nullptr;
    RECT area{};
    std::uint64_t key = 0;
    bool keyed = false;
    std::vector<std::uint32_t> under;  // the snapshot before drawing, when keyed
};
// `place` is where the control stands, found once by the caller for every
// canvas of one paint; without it the control's place is found here.
bool BeginControlPaint(const ControlPlace& place, HWND control, const RECT& area, ControlCanvas& canvas,
                       const PictureKey* key = nullptr);
inline bool BeginControlPaint(HWND control, const RECT& area, ControlCanvas& canvas, const PictureKey* key = nullptr) {
    return BeginControlPaint(PlaceOfControl(control), control, area, canvas, key);
}
// True while the control's window is being resized live: the picture under
// each control changes at every step, so nothing kept would be painted
// again, and keeping it only costs.
bool InLiveResize(HWND control);
// What every keyed painter's picture depends on besides its own state: the
// skin's settings and the control's DPI.
PictureKey SettingsPictureKey(HWND control);
// The same over the control's whole window rectangle (frame included);
// false for a control of no size.
bool BeginWholeControlPaint(HWND control, ControlCanvas& canvas, const PictureKey* key = nullptr);

// The parts of `whole` outside `inner`: the bands above and below it across
// the full width, and those left and right of it between them. Empty bands
// are left out; with no inner box inside `whole` the one band is `whole`.
std::vector<RECT> RingBands(const RECT& whole, const RECT& inner);
// Paints a framed control's ring, the part of its window outside `inner`
// (window coordinates): the controls' ground (the veil, or white with
// opaque controls), then `border` drawn in window coordinates, copied to the
// window (without the key colour when `keyed`). A large control's ring is
// painted band by band, each on a canvas of its own: a canvas of the whole
// window would cost it a snapshot and a fill of everything inside the ring
// as well, on every paint.
// With a `key` naming everything `border` draws from, each band keeps its
// finished picture (see ControlCanvas).
void PaintFrameRing(HWND control, const RECT& inner, bool keyed, const std::function<void(Graphics&)>& border,
                    const PictureKey* key = nullptr);

// The frame line of an edit-like control (edits, combo boxes, framed lists,
// date and IP fields) along the rectangle (0, 0, width, height): `neutral`
// when idle, a light theme line under the pointer, and for focus a ring of
// its own that hover never gives (a full-strength theme line with a second
// one inside it), so a person sees where typing will go. Focus wins over
// hover.
void DrawStateFrame(Graphics& g, std::int32_t width, std::int32_t height, bool focus, bool hot,
                    std::uint32_t neutral);

// True when `control` has the keyboard focus and its window shows keyboard
// cues (no UISF_HIDEFOCUS): the system controls show their focus only then,
// so a window used with the mouse alone shows none.
bool FocusCuesShown(HWND control);
// True when the control's window hides keyboard focus cues (UISF_HIDEFOCUS).
bool FocusCuesHidden(HWND control);
// The skin's focus mark: a dotted rounded ring in the theme colour along the
// rectangle (x, y, w, h) of the canvas, its line and corners at `dpi`.
void DrawFocusRing(Graphics& g, float x, float y, float w, float h, std::int32_t dpi);
