/*
 * Moves a pen's native handle between Pen objects, deleting the target's own pen first, and stores
 * handles set through the base.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

Pen& Pen::operator=(Pen&& other) noexcept {
    if (this != &other) {
        DeletePen();
        AdoptHandle(other);
    }
    return *this;
}

void Pen::OnNativeHandleSet(void* handle) { penHandle = static_cast<Gdiplus::GpPen*>(handle); }
