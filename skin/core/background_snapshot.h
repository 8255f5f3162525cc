#pragma once
// What the skinned window's composed picture shows behind a control, so a
// control can paint itself translucently over it. Snapshots are memory DCs
// kept in MemoryDcList; the caller releases each with ReleaseMemoryDc.
#include <windows.h>

#include <cstdint>
#include <string>

// A memory DC of `rect`'s size (rect in the control's own coordinates) holding
// the window picture behind the control there, with the tint of the
// container it sits in. 0 when the control lies under no skinned window.
HDC BackgroundSnapshot(HWND control, const RECT& rect);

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
