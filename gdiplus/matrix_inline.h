/*
 * Each Matrix operation forwards to the GDI+ flat matrix function on matrixHandle. Creation goes
 * through gdip_detail::Create, which fills matrixHandle, cloning goes through CloneInto into the
 * target wrapper, and deletion goes through Delete. The transform steps act on this matrix in
 * place.
 */
#pragma once
// The pass-through operations of Matrix, inline so that a program compiles in
// only those it calls (see gdip_call.h). Included at the end of matrix.h.

#include "gdiplus/matrix.h"
#include "gdiplus/gdip_call.h"

inline bool Matrix::DeleteMatrix() {
    return gdip_detail::Delete(*this, matrixHandle, gdip_detail::flat::GdipDeleteMatrix);
}
inline bool Matrix::CreateMatrix() {
    return gdip_detail::Create(*this, matrixHandle, gdip_detail::flat::GdipCreateMatrix);
}
inline bool Matrix::CreateMatrix2(float m11, float m12, float m21, float m22, float dx, float dy) {
    return gdip_detail::Create(*this, matrixHandle, gdip_detail::flat::GdipCreateMatrix2, m11, m12, m21, m22, dx, dy);
}
inline bool Matrix::CloneMatrix(Matrix& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneMatrix, matrixHandle);
}
inline std::array<float, 6> Matrix::GetMatrixElements() {
    std::array<float, 6> elements{};
    // Elements are zeroed again on failure, so a partly written array is never returned.
    if (!gdip_detail::Act(gdip_detail::flat::GdipGetMatrixElements, matrixHandle, elements.data())) elements.fill(0);
    return elements;
}
inline bool Matrix::SetMatrixElements(float m11, float m12, float m21, float m22, float dx, float dy) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetMatrixElements, matrixHandle, m11, m12, m21, m22, dx, dy);
}
inline bool Matrix::TranslateMatrix(float dx, float dy, std::optional<int> order) {
    // An omitted order passes 0, GDI+'s MatrixOrderPrepend; the same default applies to scaling
    // and rotation.
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateMatrix, matrixHandle, dx, dy, order.value_or(0));
}
inline bool Matrix::ScaleMatrix(float sx, float sy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipScaleMatrix, matrixHandle, sx, sy, order.value_or(0));
}
inline bool Matrix::RotateMatrix(float angle, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipRotateMatrix, matrixHandle, angle, order.value_or(0));
}
inline bool Matrix::InvertMatrix() { return gdip_detail::Act(gdip_detail::flat::GdipInvertMatrix, matrixHandle); }
inline bool Matrix::TransformMatrixPoints(std::vector<PointRecord>& points) {
    // The points are handed to GDI+ through a RecordBlock, which supplies the native data pointer
    // and count.
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipTransformMatrixPoints, matrixHandle, block.data(), block.count());
}
inline bool Matrix::IsMatrixIdentity() {
    // Goes through YesNo, so the answer is a plain bool rather than a status.
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsMatrixIdentity, matrixHandle);
}
