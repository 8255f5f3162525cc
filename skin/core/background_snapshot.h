#pragma once
// What the skinned window's composed picture shows behind a control, so a
// control can paint itself translucently over it. Snapshots are memory DCs
// kept in MemoryDcList; the caller releases each with ReleaseMemoryDc.
#include <windows.h>

#include <cstdint>
#include <string>

// The tint a container lays over what shows through it.
struct PlaceTint {
    HWND container = nullptr;
    COLORREF colour = 0;
    std::uint8_t alpha = 0;
    // A group box's own tint is a rounded shape below its title line.
    bool groupBoxShape = false;
};

// Where a control stands in a skinned window's picture, found once per paint
// or colour reply and handed down to the snapshot, the veil and the painter,
// so nothing below looks the window, the containers or the rectangles up
// again. Valid while the registry and the windows stay as they are: within
// the one paint it was found for.
struct ControlPlace {
    // The control lies under a picture at all (a skinned window, or a
    // window that keeps a picture of its own).
    bool found = false;
    // The registry position of the nearest skinned window above the control
    // (0 for one inside a picture-keeping window that is not skinned).
    std::int32_t window = 0;
    // The picture that shows through the control, and where the top left
    // corner of the control's window rectangle lies in it.
    HDC picture = nullptr;
    POINT origin{};
    bool tinted = false;
    PlaceTint tint;
    // The control's window is being resized live.
    bool liveResize = false;
};
ControlPlace PlaceOfControl(HWND control);

// A memory DC of `rect`'s size (rect in the control's own coordinates) holding
// the window picture behind the control there, with the tint of the
// container it sits in. 0 when the control lies under no skinned window.
HDC BackgroundSnapshot(const ControlPlace& place, const RECT& rect);
inline HDC BackgroundSnapshot(HWND control, const RECT& rect) {
    return BackgroundSnapshot(PlaceOfControl(control), rect);
}

// A snapshot as a value: it gives its memory DC back to MemoryDcList
// (ReleaseMemoryDc) when it goes, on every path.
class SnapshotDc {
public:
    SnapshotDc() = default;
    explicit SnapshotDc(HDC dc) : dc_(dc) {}
    ~SnapshotDc() { reset(); }
    SnapshotDc(SnapshotDc&& other) noexcept : dc_(other.release()) {}
    SnapshotDc& operator=(SnapshotDc&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = other.release();
        }
        return *this;
    }
    SnapshotDc(const SnapshotDc&) = delete;
    SnapshotDc& operator=(const SnapshotDc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    HDC release() {
        HDC dc = dc_;
        dc_ = nullptr;
        return dc;
    }
    void reset();

private:
    HDC dc_ = nullptr;
};
inline SnapshotDc TakeBackgroundSnapshot(const ControlPlace& place, const RECT& rect) {
    return SnapshotDc(BackgroundSnapshot(place, rect));
}
inline SnapshotDc TakeBackgroundSnapshot(HWND control, const RECT& rect) {
    return SnapshotDc(BackgroundSnapshot(control, rect));
}
// Lays the controls' veil (kVeilColour at ControlAlpha) over the first
// width x height pixels of `dc`, with exactly the pixels a GDI+ fill of
// that colour gives.
void LayVeil(HDC dc, std::int32_t width, std::int32_t height);

// Where a control lies. `onWindow` = the control is a skinned window or lies
// directly on one; otherwise `window`/`container` name the window and the
// container it lies in, or `marked` the window that keeps its own picture.
struct ControlLocation {
    bool onWindow = false;
    std::int32_t window = 0;
    std::int32_t container = 0;
    HWND marked = nullptr;
};
ControlLocation LocateControl(HWND control, bool useMarks);

RECT RectInSkinnedWindow(HWND control);
RECT RectInWindow(HWND window, HWND control);
RECT RectInRoot(HWND control);
RECT ClientRectInWindow(HWND control);
std::int32_t FindTintedContainerAbove(std::int32_t windowPosition, HWND control, HWND stopWindow);
// A GDI bitmap copy of the snapshot's picture; the caller owns the bitmap.
// The snapshot is released.
HBITMAP CopyDcToBitmap(SnapshotDc snapshot, std::int32_t width, std::int32_t height);
std::string ClassNameOf(HWND window);
bool IsOwnerDrawListBox(HWND window);
bool IsAutoRadioButton(HWND window);
