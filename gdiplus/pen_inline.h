/*
 * Forwards each Pen method to its GDI+ flat function through the gdip_detail helpers, with
 * penHandle as the pen argument. Create and Delete receive the object and the handle, ClonePen and
 * the custom-cap and brush-fill getters go through CloneInto into a caller's target, scalar
 * getters go through Value, array getters through FetchArrays, and the rest through Act. Omitted
 * unit and matrix-order arguments become 0.
 */
#pragma once
// The pass-through operations of Pen, inline so that a program compiles in
// only those it calls (see gdip_call.h). Included at the end of pen.h.

#include "gdiplus/pen.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/brushes.h"

inline bool Pen::DeletePen() { return gdip_detail::Delete(*this, penHandle, gdip_detail::flat::GdipDeletePen); }
// An empty unit is sent as 0, so CreatePen1(c, w) and CreatePen1(c, w, 0) give the same pen;
// CreatePen2 does the same with a brush in place of the colour.
inline bool Pen::CreatePen1(Gdiplus::ARGB colour, float width, std::optional<int> unit) {
    return gdip_detail::Create(*this, penHandle, gdip_detail::flat::GdipCreatePen1, colour, width, unit.value_or(0));
}
inline bool Pen::CreatePen2(const Brush& brush, float width, std::optional<int> unit) {
    return gdip_detail::Create(*this, penHandle, gdip_detail::flat::GdipCreatePen2, brush, width, unit.value_or(0));
}
inline bool Pen::ClonePen(Pen& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipClonePen, penHandle);
}
inline float Pen::GetPenWidth() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenWidth, penHandle); }
inline bool Pen::SetPenWidth(float width) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenWidth, penHandle, width);
}
inline int Pen::GetPenUnit() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenUnit, penHandle); }
// static_cast<int> truncates: 2.9f is sent as 2 and -1.5f as -1.
inline bool Pen::SetPenUnit(float unit) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenUnit, penHandle, static_cast<int>(unit));
}
// Sets all three caps at once by forwarding to SetPenLineCap197819, so both names end in the same
// flat call.
inline bool Pen::SetPenLineCap(int startCap, int endCap, int dashCap) {
    return SetPenLineCap197819(startCap, endCap, dashCap);
}
inline bool Pen::SetPenLineCap197819(int startCap, int endCap, int dashCap) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenLineCap197819, penHandle, startCap, endCap, dashCap);
}
inline bool Pen::SetPenStartCap(int cap) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenStartCap, penHandle, cap);
}
inline bool Pen::SetPenEndCap(int cap) { return gdip_detail::Act(gdip_detail::flat::GdipSetPenEndCap, penHandle, cap); }
inline bool Pen::SetPenDashCap197819(int cap) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenDashCap197819, penHandle, cap);
}
inline int Pen::GetPenStartCap() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenStartCap, penHandle); }
inline int Pen::GetPenEndCap() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenEndCap, penHandle); }
inline int Pen::GetPenDashCap197819() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPenDashCap197819, penHandle);
}
// An alias that returns exactly what GetPenDashCap197819 returns.
inline int Pen::GetPenDashCap() { return GetPenDashCap197819(); }
inline bool Pen::SetPenLineJoin(int join) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenLineJoin, penHandle, join);
}
inline int Pen::GetPenLineJoin() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenLineJoin, penHandle); }
inline bool Pen::SetPenCustomStartCap(const GdipObject& customCap) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenCustomStartCap, penHandle, customCap);
}
// The cap is delivered into target through CloneInto, the helper ClonePen uses, rather than
// returned; GetPenCustomEndCap and GetPenBrushFill work the same way.
inline bool Pen::GetPenCustomStartCap(GdipObject& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipGetPenCustomStartCap, penHandle);
}
inline bool Pen::SetPenCustomEndCap(const GdipObject& customCap) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenCustomEndCap, penHandle, customCap);
}
inline bool Pen::GetPenCustomEndCap(GdipObject& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipGetPenCustomEndCap, penHandle);
}
inline bool Pen::SetPenMiterLimit(float limit) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenMiterLimit, penHandle, limit);
}
inline float Pen::GetPenMiterLimit() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenMiterLimit, penHandle); }
inline bool Pen::SetPenMode(int alignment) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenMode, penHandle, alignment);
}
inline int Pen::GetPenMode() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenMode, penHandle); }
inline bool Pen::SetPenTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenTransform, penHandle, matrix);
}
// The caller's matrix is the destination of GdipGetPenTransform here, not a value set on the pen.
inline bool Pen::GetPenTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetPenTransform, penHandle, matrix);
}
inline bool Pen::ResetPenTransform() { return gdip_detail::Act(gdip_detail::flat::GdipResetPenTransform, penHandle); }
inline bool Pen::MultiplyPenTransform(const GdipObject& matrix, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipMultiplyPenTransform, penHandle, matrix, order.value_or(0));
}
inline bool Pen::RotatePenTransform(float angle, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipRotatePenTransform, penHandle, angle, order.value_or(0));
}
// Hands the translate and rotate flat functions, the centre, the order and the angle to
// TransformAbout, which works on penHandle; an empty order is sent as 0, as in RotatePenTransform.
inline bool Pen::RotatePenTransformAt(float angle, const PointRecord& centre, std::optional<int> order) {
    return gdip_detail::TransformAbout(penHandle, gdip_detail::flat::GdipTranslatePenTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipRotatePenTransform, angle);
}
inline bool Pen::ScalePenTransform(float sx, float sy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipScalePenTransform, penHandle, sx, sy, order.value_or(0));
}
// Same route as RotatePenTransformAt, with GdipScalePenTransform and both factors in place of the
// angle.
inline bool Pen::ScalePenTransformAt(float sx, float sy, const PointRecord& centre, std::optional<int> order) {
    return gdip_detail::TransformAbout(penHandle, gdip_detail::flat::GdipTranslatePenTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipScalePenTransform, sx, sy);
}
inline bool Pen::TranslatePenTransform(float dx, float dy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslatePenTransform, penHandle, dx, dy, order.value_or(0));
}
inline Gdiplus::ARGB Pen::GetPenColor() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenColor, penHandle); }
inline bool Pen::SetPenColor(Gdiplus::ARGB colour) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenColor, penHandle, colour);
}
inline bool Pen::SetPenBrushFill(const Brush& brush) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenBrushFill, penHandle, brush);
}
inline bool Pen::GetPenBrushFill(Brush& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipGetPenBrushFill, penHandle);
}
inline int Pen::GetPenFillType() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenFillType, penHandle); }
inline bool Pen::SetPenDashStyle(int style) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenDashStyle, penHandle, style);
}
inline int Pen::GetPenDashStyle() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenDashStyle, penHandle); }
inline float Pen::GetPenDashOffset() { return gdip_detail::Value(gdip_detail::flat::GdipGetPenDashOffset, penHandle); }
inline bool Pen::SetPenDashOffset(float offset) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenDashOffset, penHandle, offset);
}
// FetchArrays gets both the count function and the array function with dashes, and its int result
// is returned.
inline int Pen::GetPenDashArray(std::vector<float>& dashes) {
    return gdip_detail::FetchArrays(penHandle, gdip_detail::flat::GdipGetPenDashCount,
                                    gdip_detail::flat::GdipGetPenDashArray, dashes);
}
// The dash lengths go as a pointer and element count from Data and Count, so {3, 1} is sent with
// count 2.
inline bool Pen::SetPenDashArray(const std::vector<float>& dashes) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenDashArray, penHandle, gdip_detail::Data(dashes),
                            gdip_detail::Count(dashes));
}
// Compound values travel the same way as dashes: Data and Count of the vector, with penHandle
// first.
inline bool Pen::SetPenCompoundArray(const std::vector<float>& compounds) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPenCompoundArray, penHandle, gdip_detail::Data(compounds),
                            gdip_detail::Count(compounds));
}
inline int Pen::GetPenCompoundArray(std::vector<float>& compounds) {
    return gdip_detail::FetchArrays(penHandle, gdip_detail::flat::GdipGetPenCompoundCount,
                                    gdip_detail::flat::GdipGetPenCompoundArray, compounds);
}
