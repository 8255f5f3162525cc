#pragma once
// Move-only owners of the plain GDI objects and device contexts the skin
// obtains, each released with the call that matches how it was obtained:
// DeleteObject for bitmaps, brushes and regions, DeleteDC for memory DCs,
// ReleaseDC for GetDC/GetWindowDC, EndPaint for BeginPaint. A selected-object
// guard puts the DC's previous object back. Handles the window properties or
// records keep beyond one call are handed over with release().
#include <windows.h>

#include <cstdint>
#include <utility>

template <class Handle, class Traits>
class UniqueGdi {
public:
    UniqueGdi() = default;
    explicit UniqueGdi(Handle handle) : handle_(handle) {}
    ~UniqueGdi() { reset(); }
    UniqueGdi(UniqueGdi&& other) noexcept : handle_(other.release()) {}
    UniqueGdi& operator=(UniqueGdi&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueGdi(const UniqueGdi&) = delete;
    UniqueGdi& operator=(const UniqueGdi&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) {
        if (handle_) Traits::Free(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

struct DeleteObjectTraits {
    static void Free(HGDIOBJ object) { DeleteObject(object); }
};
struct DestroyIconTraits {
    static void Free(HICON icon) { DestroyIcon(icon); }
};
struct DeleteDcTraits {
    static void Free(HDC dc) { DeleteDC(dc); }
};

using UniqueBitmap = UniqueGdi<HBITMAP, DeleteObjectTraits>;
using UniqueBrush = UniqueGdi<HBRUSH, DeleteObjectTraits>;
using UniqueRegion = UniqueGdi<HRGN, DeleteObjectTraits>;
// An icon the skin made (ImageList_GetIcon), freed with DestroyIcon.
using UniqueIcon = UniqueGdi<HICON, DestroyIconTraits>;
// A DC from CreateCompatibleDC.
using MemoryDc = UniqueGdi<HDC, DeleteDcTraits>;

// The DC of GetDC (client area) or GetWindowDC (whole window), released
// with ReleaseDC on the same window.
class WindowDc {
public:
    enum Area { Client, Whole };
    // No DC; nothing to release.
    WindowDc() : window_(nullptr), dc_(nullptr) {}
    explicit WindowDc(HWND window, Area area = Client)
        : window_(window), dc_(area == Client ? GetDC(window) : GetWindowDC(window)) {}
    // The client area with GetDCEx's `flags` (DCX_*), released the same way.
    WindowDc(HWND window, DWORD flags) : window_(window), dc_(GetDCEx(window, nullptr, flags)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(WindowDc&& other) noexcept
        : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        if (this != &other) {
            if (dc_) ReleaseDC(window_, dc_);
            window_ = other.window_;
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint ... EndPaint around one WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC get() const { return dc_; }
    const PAINTSTRUCT& info() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a DC and selects the previous one back on leaving.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

