/*
 * Matrix move assignment deletes its own matrix before adopting other's handle, and skips
 * self-assignment.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

Matrix& Matrix::operator=(Matrix&& other) noexcept {
    if (this != &other) {
        DeleteMatrix();
        AdoptHandle(other);
    }
    return *this;
}

void Matrix::OnNativeHandleSet(void* handle) { matrixHandle = static_cast<Gdiplus::GpMatrix*>(handle); }
