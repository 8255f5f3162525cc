/*
 * Links each brush class to its native GDI+ handle. The base stores the generic brush pointer,
 * then hands the same handle to a hook that each subclass uses to keep its own typed pointer.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

// ---------------------------------------------------------------- Brush

void Brush::OnNativeHandleSet(void* handle) {
    brushHandle = static_cast<Gdiplus::GpBrush*>(handle);
    OnDerivedHandleSet(handle);
}

void Brush::OnDerivedHandleSet(void*) {}

void Brush::MoveFrom(Brush& other) noexcept {
    // A move onto itself returns here; otherwise DeleteBrush would release the very handle about
    // to be adopted.
    if (this == &other) return;
    DeleteBrush();
    AdoptHandle(other);
}

// ---------------------------------------------------------------- SolidBrush

void SolidBrush::OnDerivedHandleSet(void* handle) { solidFillHandle = static_cast<Gdiplus::GpSolidFill*>(handle); }

// ---------------------------------------------------------------- LinearGradientBrush

void LinearGradientBrush::OnDerivedHandleSet(void* handle) {
    lineGradientHandle = static_cast<Gdiplus::GpLineGradient*>(handle);
}

// ---------------------------------------------------------------- PathGradientBrush

void PathGradientBrush::OnDerivedHandleSet(void* handle) {
    pathGradientHandle = static_cast<Gdiplus::GpPathGradient*>(handle);
}
