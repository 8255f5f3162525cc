/*
 * Implements the brush wrappers' operations as short forwards to the flat GDI+ functions. Each one
 * passes its class's own native handle field (brushHandle, solidFillHandle, lineGradientHandle or
 * pathGradientHandle) to a gdip_detail helper: Create for constructors, Act for calls that report
 * only a status, Value for getters, CloneInto for copies and Delete for release. Optional
 * arguments such as wrap modes, gradient modes and matrix orders get their defaults here, before
 * the native call. Setters that hand GDI+ arrays check the lengths first and go to Refuse without
 * a native call when they do not fit, because GDI+ reads as many elements as the count says.
 */
#pragma once
// The pass-through operations of the brushes, inline so that a program
// compiles in only those it calls (see gdip_call.h). Included at the end of
// brushes.h.

#include "gdiplus/brushes.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/path.h"

namespace gdip_detail {

// Every line-gradient constructor below passes kTile as the wrap mode and offers no way to
// override it at creation, so a line brush starts tiled until SetLineWrapMode changes it. Path
// gradients made from points take kClamp when the caller gives no wrap mode.
inline constexpr int kTile = Gdiplus::WrapModeTile;
inline constexpr int kClamp = Gdiplus::WrapModeClamp;

// The count of a set-blend call is the first array's length; a second array
// shorter than that would make GDI+ read past it.
template <class A, class B>
bool Matching(const std::vector<A>& first, const std::vector<B>& second) {
    // Only the second array is checked against the first, not the reverse. Three factors with two
    // positions is refused, while two factors with three positions passes and the third position
    // is never read. An empty first array always matches.
    return second.size() >= first.size();
}

}  // namespace gdip_detail

// ---------------------------------------------------------------- Brush

inline bool Brush::DeleteBrush() { return gdip_detail::Delete(*this, brushHandle, gdip_detail::flat::GdipDeleteBrush); }
// The copy goes into target, a separate wrapper, through CloneInto; this brush keeps its own
// handle.
inline bool Brush::CloneBrush(Brush& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneBrush, brushHandle);
}
// Returns the GDI+ brush-type number from Value as a plain int; it is not mapped onto the wrapper
// classes here.
inline int Brush::GetBrushType() { return gdip_detail::Value(gdip_detail::flat::GdipGetBrushType, brushHandle); }

// ---------------------------------------------------------------- SolidBrush

inline bool SolidBrush::CreateSolidFill(Gdiplus::ARGB colour) {
    // Create receives this wrapper, the field that will hold the new native handle, the flat
    // constructor and the colour. The setter and getter below both work through that same
    // solidFillHandle.
    return gdip_detail::Create(*this, solidFillHandle, gdip_detail::flat::GdipCreateSolidFill, colour);
}
inline bool SolidBrush::SetSolidFillColor(Gdiplus::ARGB colour) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetSolidFillColor, solidFillHandle, colour);
}
inline Gdiplus::ARGB SolidBrush::GetSolidFillColor() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetSolidFillColor, solidFillHandle);
}

// ---------------------------------------------------------------- LinearGradientBrush

inline bool LinearGradientBrush::CreateLineBrush(const PointRecord& start, const PointRecord& end,
                                                 Gdiplus::ARGB startColour, Gdiplus::ARGB endColour) {
    // The start and end points go through In, the colours pass unchanged and the wrap mode is
    // fixed to kTile. CreateLineBrushI below differs only in its integer points and its flat
    // function.
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrush,
                               gdip_detail::In(start), gdip_detail::In(end), startColour, endColour,
                               gdip_detail::kTile);
}
inline bool LinearGradientBrush::CreateLineBrushI(const PointRecordI& start, const PointRecordI& end,
                                                  Gdiplus::ARGB startColour, Gdiplus::ARGB endColour) {
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrushI,
                               gdip_detail::In(start), gdip_detail::In(end), startColour, endColour,
                               gdip_detail::kTile);
}
// With no mode given, 0 is passed, which GDI+ reads as LinearGradientModeHorizontal. The integer
// variant below uses the same defaults with a RectRecordI.
inline bool LinearGradientBrush::CreateLineBrushFromRect(const RectRecord& rect, Gdiplus::ARGB startColour,
                                                         Gdiplus::ARGB endColour, std::optional<int> mode) {
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrushFromRect,
                               gdip_detail::In(rect), startColour, endColour, mode.value_or(0), gdip_detail::kTile);
}
inline bool LinearGradientBrush::CreateLineBrushFromRectI(const RectRecordI& rect, Gdiplus::ARGB startColour,
                                                          Gdiplus::ARGB endColour, std::optional<int> mode) {
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrushFromRectI,
                               gdip_detail::In(rect), startColour, endColour, mode.value_or(0), gdip_detail::kTile);
}
// An empty scalable option becomes FALSE. The C++ bool is turned into the Win32 TRUE/FALSE pair
// because the flat call takes a BOOL.
inline bool LinearGradientBrush::CreateLineBrushFromRectWithAngle(const RectRecord& rect, Gdiplus::ARGB startColour,
                                                                  Gdiplus::ARGB endColour, float angle,
                                                                  std::optional<bool> scalable) {
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrushFromRectWithAngle,
                               gdip_detail::In(rect), startColour, endColour, angle,
                               scalable.value_or(false) ? TRUE : FALSE, gdip_detail::kTile);
}
// Argument handling is the same as CreateLineBrushFromRectWithAngle, with an integer rectangle and
// the integer flat call.
inline bool LinearGradientBrush::CreateLineBrushFromRectWithAngleI(const RectRecordI& rect, Gdiplus::ARGB startColour,
                                                                   Gdiplus::ARGB endColour, float angle,
                                                                   std::optional<bool> scalable) {
    return gdip_detail::Create(*this, lineGradientHandle, gdip_detail::flat::GdipCreateLineBrushFromRectWithAngleI,
                               gdip_detail::In(rect), startColour, endColour, angle,
                               scalable.value_or(false) ? TRUE : FALSE, gdip_detail::kTile);
}

inline bool LinearGradientBrush::GetLineColors(Gdiplus::ARGB& startColour, Gdiplus::ARGB& endColour) {
    // The array starts as a copy of the caller's two colours, so if the call leaves it untouched
    // both references come back holding what they held on entry. GDI+ puts the start colour in
    // element 0 and the end colour in element 1.
    Gdiplus::ARGB colours[2] = {startColour, endColour};
    const bool ok = gdip_detail::Act(gdip_detail::flat::GdipGetLineColors, lineGradientHandle, colours);
    // Both references are assigned whether or not the call succeeded; ok is what tells the caller
    // which case applied.
    startColour = colours[0];
    endColour = colours[1];
    return ok;
}
inline bool LinearGradientBrush::SetLineColors(Gdiplus::ARGB startColour, Gdiplus::ARGB endColour) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineColors, lineGradientHandle, startColour, endColour);
}
inline RectRecord LinearGradientBrush::GetLineRect() {
    // Only the rectangle is returned and Act's bool is discarded.
    // PathGradientBrush::GetPathGradientRect has the opposite shape: it returns the bool and fills
    // an out parameter.
    RectRecord rect;
    gdip_detail::Act(gdip_detail::flat::GdipGetLineRect, lineGradientHandle, gdip_detail::Out(rect));
    return rect;
}
inline RectRecordI LinearGradientBrush::GetLineRectI() {
    // Integer counterpart of GetLineRect, which likewise discards the status.
    RectRecordI rect;
    gdip_detail::Act(gdip_detail::flat::GdipGetLineRectI, lineGradientHandle, gdip_detail::Out(rect));
    return rect;
}
inline bool LinearGradientBrush::SetLineGammaCorrection(bool useGamma) {
    // The C++ bool is converted to a Win32 BOOL because the flat call takes one.
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineGammaCorrection, lineGradientHandle, useGamma ? TRUE : FALSE);
}
inline bool LinearGradientBrush::GetLineGammaCorrection() {
    // The result of Value is compared with FALSE, so any nonzero BOOL from GDI+ reads as true.
    return gdip_detail::Value(gdip_detail::flat::GdipGetLineGammaCorrection, lineGradientHandle) != FALSE;
}
inline bool LinearGradientBrush::SetLineBlend(const std::vector<float>& factors, const std::vector<float>& positions) {
    // The call is refused before any native call when positions is shorter than factors. The count
    // sent to GDI+ is always the length of factors, so 4 factors with 5 positions send a count of
    // 4.
    if (!gdip_detail::Matching(factors, positions)) return gdip_detail::Refuse();
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineBlend, lineGradientHandle, gdip_detail::Data(factors),
                            gdip_detail::Data(positions), gdip_detail::Count(factors));
}
inline int LinearGradientBrush::GetLineBlendCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetLineBlendCount, lineGradientHandle);
}
inline int LinearGradientBrush::GetLineBlend(std::vector<float>& factors, std::vector<float>& positions) {
    // FetchArrays is handed the matching count call along with the fetch call and both vectors,
    // and its int is returned unchanged. The preset getter below has the same shape, with colours
    // in place of factors.
    return gdip_detail::FetchArrays(lineGradientHandle, gdip_detail::flat::GdipGetLineBlendCount,
                                    gdip_detail::flat::GdipGetLineBlend, factors, positions);
}
inline bool LinearGradientBrush::SetLinePresetBlend(const std::vector<Gdiplus::ARGB>& colours,
                                                    const std::vector<float>& positions) {
    // Same length rule as SetLineBlend, with the colour array deciding the count: 3 colours need
    // at least 3 positions.
    if (!gdip_detail::Matching(colours, positions)) return gdip_detail::Refuse();
    return gdip_detail::Act(gdip_detail::flat::GdipSetLinePresetBlend, lineGradientHandle, gdip_detail::Data(colours),
                            gdip_detail::Data(positions), gdip_detail::Count(colours));
}
inline int LinearGradientBrush::GetLinePresetBlendCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetLinePresetBlendCount, lineGradientHandle);
}
inline int LinearGradientBrush::GetLinePresetBlend(std::vector<Gdiplus::ARGB>& colours, std::vector<float>& positions) {
    return gdip_detail::FetchArrays(lineGradientHandle, gdip_detail::flat::GdipGetLinePresetBlendCount,
                                    gdip_detail::flat::GdipGetLinePresetBlend, colours, positions);
}
// The sigma and linear blends take only a focus and a scale and pass no arrays, so no length check
// comes before them.
inline bool LinearGradientBrush::SetLineSigmaBlend(float focus, float scale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineSigmaBlend, lineGradientHandle, focus, scale);
}
inline bool LinearGradientBrush::SetLineLinearBlend(float focus, float scale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineLinearBlend, lineGradientHandle, focus, scale);
}
// For a brush created by the methods in this file, this reports kTile until SetLineWrapMode
// changes it.
inline int LinearGradientBrush::GetLineWrapMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetLineWrapMode, lineGradientHandle);
}
// The wrap mode is passed through as a plain int.
inline bool LinearGradientBrush::SetLineWrapMode(int wrapMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineWrapMode, lineGradientHandle, wrapMode);
}
// The matrix wrapper is passed to Act and receives the brush's transform, so this fills the
// caller's matrix rather than returning a new one.
inline bool LinearGradientBrush::GetLineTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetLineTransform, lineGradientHandle, matrix);
}
inline bool LinearGradientBrush::SetLineTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetLineTransform, lineGradientHandle, matrix);
}
// Sets the brush's transform back to the identity matrix.
inline bool LinearGradientBrush::ResetLineTransform() {
    return gdip_detail::Act(gdip_detail::flat::GdipResetLineTransform, lineGradientHandle);
}
inline bool LinearGradientBrush::MultiplyLineTransform(const GdipObject& matrix, std::optional<int> order) {
    // An empty order becomes 0, which GDI+ reads as MatrixOrderPrepend, so the new matrix is
    // applied before the existing transform. Every transform method here that takes an order, on
    // both gradient brushes, uses the same default.
    return gdip_detail::Act(gdip_detail::flat::GdipMultiplyLineTransform, lineGradientHandle, matrix,
                            order.value_or(0));
}
inline bool LinearGradientBrush::TranslateLineTransform(float dx, float dy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateLineTransform, lineGradientHandle, dx, dy,
                            order.value_or(0));
}
inline bool LinearGradientBrush::ScaleLineTransform(float sx, float sy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipScaleLineTransform, lineGradientHandle, sx, sy, order.value_or(0));
}
inline bool LinearGradientBrush::ScaleLineTransformAt(float sx, float sy, const PointRecord& centre,
                                                      std::optional<int> order) {
    // TransformAbout receives the brush handle, the translate call, the centre and the order, then
    // the scale call with its two factors. RotateLineTransformAt hands it the rotate call with a
    // single angle instead.
    return gdip_detail::TransformAbout(lineGradientHandle, gdip_detail::flat::GdipTranslateLineTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipScaleLineTransform, sx, sy);
}
inline bool LinearGradientBrush::RotateLineTransform(float angle, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipRotateLineTransform, lineGradientHandle, angle, order.value_or(0));
}
inline bool LinearGradientBrush::RotateLineTransformAt(float angle, const PointRecord& centre,
                                                       std::optional<int> order) {
    return gdip_detail::TransformAbout(lineGradientHandle, gdip_detail::flat::GdipTranslateLineTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipRotateLineTransform, angle);
}

// ---------------------------------------------------------------- PathGradientBrush

inline bool PathGradientBrush::CreatePathGradient(const std::vector<PointRecord>& points, std::optional<int> wrapMode) {
    // RecordBlock turns the point records into the contiguous block and count that the flat call
    // needs. It is a local declared before Create so that its data stays alive throughout the
    // call. An empty wrap mode becomes kClamp.
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Create(*this, pathGradientHandle, gdip_detail::flat::GdipCreatePathGradient, block.data(),
                               block.count(), wrapMode.value_or(gdip_detail::kClamp));
}
inline bool PathGradientBrush::CreatePathGradientI(const std::vector<PointRecordI>& points,
                                                   std::optional<int> wrapMode) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Create(*this, pathGradientHandle, gdip_detail::flat::GdipCreatePathGradientI, block.data(),
                               block.count(), wrapMode.value_or(gdip_detail::kClamp));
}
// The gradient is built from an existing GraphicsPath wrapper. No wrap mode is passed, so GDI+
// picks its own for this brush.
inline bool PathGradientBrush::CreatePathGradientFromPath(const GraphicsPath& path) {
    return gdip_detail::Create(*this, pathGradientHandle, gdip_detail::flat::GdipCreatePathGradientFromPath, path);
}
inline Gdiplus::ARGB PathGradientBrush::GetPathGradientCenterColor() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientCenterColor, pathGradientHandle);
}
inline bool PathGradientBrush::SetPathGradientCenterColor(Gdiplus::ARGB colour) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientCenterColor, pathGradientHandle, colour);
}
inline int PathGradientBrush::GetPathGradientPointCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientPointCount, pathGradientHandle);
}
inline int PathGradientBrush::GetPathGradientSurroundColorCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientSurroundColorCount, pathGradientHandle);
}
inline bool PathGradientBrush::GetPathGradientSurroundColorsWithCount(std::vector<Gdiplus::ARGB>& colours, int& count) {
    // GDI+ writes `count` colours: the caller's array must hold them.
    if (count < 0 || static_cast<std::size_t>(count) > colours.size()) return gdip_detail::Refuse();
    // GDI+ replaces count with the number of colours it wrote. For a vector of 4, a count of 3
    // passes, while a count of 5 or -1 is refused without a native call.
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientSurroundColorsWithCount, pathGradientHandle,
                            gdip_detail::Data(colours), &count);
}
inline bool PathGradientBrush::SetPathGradientSurroundColorsWithCount(const std::vector<Gdiplus::ARGB>& colours) {
    // Starts with an empty count so the two-argument overload uses the vector's size. The count
    // that GDI+ reports back is lost with this local.
    std::optional<int> count;
    return SetPathGradientSurroundColorsWithCount(colours, count);
}
inline bool PathGradientBrush::SetPathGradientSurroundColorsWithCount(const std::vector<Gdiplus::ARGB>& colours,
                                                                      std::optional<int>& count) {
    // Only an empty count is filled from the vector's size; a count left in the optional by an
    // earlier call is reused as it is. For example, an optional set to 4 by a first call with 4
    // colours still sends 4 when the next call passes 6 colours.
    if (!count) count = gdip_detail::Count(colours);
    if (*count < 0 || static_cast<std::size_t>(*count) > colours.size()) return gdip_detail::Refuse();
    // Passing &*count lets GDI+ write the accepted count back into the caller's optional.
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientSurroundColorsWithCount, pathGradientHandle,
                            gdip_detail::Data(colours), &*count);
}
inline bool PathGradientBrush::GetPathGradientPath(const GraphicsPath& path) {
    // As with the transform getters, the path goes to GDI+ as a wrapper that receives the
    // gradient's path.
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientPath, pathGradientHandle, path);
}
inline bool PathGradientBrush::SetPathGradientPath(const GraphicsPath& path) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientPath, pathGradientHandle, path);
}
inline PointRecord PathGradientBrush::GetPathGradientCenterPoint() {
    PointRecord centre;
    gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientCenterPoint, pathGradientHandle, gdip_detail::Out(centre));
    return centre;
}
inline PointRecordI PathGradientBrush::GetPathGradientCenterPointI() {
    PointRecordI centre;
    gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientCenterPointI, pathGradientHandle, gdip_detail::Out(centre));
    return centre;
}
// The centre goes through In, just as the line brush's points do.
inline bool PathGradientBrush::SetPathGradientCenterPoint(const PointRecord& centre) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientCenterPoint, pathGradientHandle,
                            gdip_detail::In(centre));
}
inline bool PathGradientBrush::SetPathGradientCenterPoint2(const PointRecord& centre) {
    // A second name for SetPathGradientCenterPoint that behaves the same way.
    return SetPathGradientCenterPoint(centre);
}
inline bool PathGradientBrush::GetPathGradientRect(RectRecord& rect) {
    // Unlike LinearGradientBrush::GetLineRect, the status comes back and the rectangle is written
    // through the reference.
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientRect, pathGradientHandle, gdip_detail::Out(rect));
}
inline bool PathGradientBrush::GetPathGradientRectI(RectRecordI& rect) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientRectI, pathGradientHandle, gdip_detail::Out(rect));
}
inline bool PathGradientBrush::SetPathGradientGammaCorrection(bool useGamma) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientGammaCorrection, pathGradientHandle,
                            useGamma ? TRUE : FALSE);
}
inline bool PathGradientBrush::GetPathGradientGammaCorrection() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientGammaCorrection, pathGradientHandle) != FALSE;
}
inline int PathGradientBrush::GetPathGradientBlendCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientBlendCount, pathGradientHandle);
}
inline bool PathGradientBrush::SetPathGradientBlend(const std::vector<float>& factors,
                                                    const std::vector<float>& positions) {
    if (!gdip_detail::Matching(factors, positions)) return gdip_detail::Refuse();
    // Same length rule as the line brush: positions must be at least as long as factors, and the
    // count is the number of factors.
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientBlend, pathGradientHandle, gdip_detail::Data(factors),
                            gdip_detail::Data(positions), gdip_detail::Count(factors));
}
inline int PathGradientBrush::GetPathGradientBlend(std::vector<float>& factors, std::vector<float>& positions) {
    return gdip_detail::FetchArrays(pathGradientHandle, gdip_detail::flat::GdipGetPathGradientBlendCount,
                                    gdip_detail::flat::GdipGetPathGradientBlend, factors, positions);
}
inline int PathGradientBrush::GetPathGradientPresetBlendCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientPresetBlendCount, pathGradientHandle);
}
inline bool PathGradientBrush::SetPathGradientPresetBlend(const std::vector<Gdiplus::ARGB>& colours,
                                                          const std::vector<float>& positions) {
    if (!gdip_detail::Matching(colours, positions)) return gdip_detail::Refuse();
    // Same length rule, with the colour array setting the count.
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientPresetBlend, pathGradientHandle,
                            gdip_detail::Data(colours), gdip_detail::Data(positions), gdip_detail::Count(colours));
}
inline int PathGradientBrush::GetPathGradientPresetBlend(std::vector<Gdiplus::ARGB>& colours,
                                                         std::vector<float>& positions) {
    return gdip_detail::FetchArrays(pathGradientHandle, gdip_detail::flat::GdipGetPathGradientPresetBlendCount,
                                    gdip_detail::flat::GdipGetPathGradientPresetBlend, colours, positions);
}
inline bool PathGradientBrush::SetPathGradientSigmaBlend(float focus, float scale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientSigmaBlend, pathGradientHandle, focus, scale);
}
inline bool PathGradientBrush::SetPathGradientLinearBlend(float focus, float scale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientLinearBlend, pathGradientHandle, focus, scale);
}
inline bool PathGradientBrush::GetPathGradientFocusScales(float& xScale, float& yScale) {
    // GDI+ writes the two scales straight through the addresses of the caller's floats.
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientFocusScales, pathGradientHandle, &xScale, &yScale);
}
inline bool PathGradientBrush::SetPathGradientFocusScales(float xScale, float yScale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientFocusScales, pathGradientHandle, xScale, yScale);
}
inline int PathGradientBrush::GetPathGradientWrapMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathGradientWrapMode, pathGradientHandle);
}
inline bool PathGradientBrush::SetPathGradientWrapMode(int wrapMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientWrapMode, pathGradientHandle, wrapMode);
}
inline bool PathGradientBrush::GetPathGradientTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetPathGradientTransform, pathGradientHandle, matrix);
}
inline bool PathGradientBrush::SetPathGradientTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathGradientTransform, pathGradientHandle, matrix);
}
inline bool PathGradientBrush::ResetPathGradientTransform() {
    return gdip_detail::Act(gdip_detail::flat::GdipResetPathGradientTransform, pathGradientHandle);
}
inline bool PathGradientBrush::MultiplyPathGradientTransform(const GdipObject& matrix, std::optional<int> order) {
    // An empty order defaults to 0, the same as on the line brush.
    return gdip_detail::Act(gdip_detail::flat::GdipMultiplyPathGradientTransform, pathGradientHandle, matrix,
                            order.value_or(0));
}
inline bool PathGradientBrush::TranslatePathGradientTransform(float dx, float dy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslatePathGradientTransform, pathGradientHandle, dx, dy,
                            order.value_or(0));
}
inline bool PathGradientBrush::ScalePathGradientTransform(float sx, float sy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipScalePathGradientTransform, pathGradientHandle, sx, sy,
                            order.value_or(0));
}
inline bool PathGradientBrush::ScalePathGradientTransformAt(float sx, float sy, const PointRecord& centre,
                                                            std::optional<int> order) {
    // Same shape as LinearGradientBrush::ScaleLineTransformAt, using the path gradient's translate
    // and scale calls.
    return gdip_detail::TransformAbout(pathGradientHandle, gdip_detail::flat::GdipTranslatePathGradientTransform,
                                       centre, order.value_or(0), gdip_detail::flat::GdipScalePathGradientTransform, sx,
                                       sy);
}
inline bool PathGradientBrush::RotatePathGradientTransform(float angle, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipRotatePathGradientTransform, pathGradientHandle, angle,
                            order.value_or(0));
}
inline bool PathGradientBrush::RotatePathGradientTransformAt(float angle, const PointRecord& centre,
                                                             std::optional<int> order) {
    // Same shape as the scale call above, with the rotate call and a single angle.
    return gdip_detail::TransformAbout(pathGradientHandle, gdip_detail::flat::GdipTranslatePathGradientTransform,
                                       centre, order.value_or(0), gdip_detail::flat::GdipRotatePathGradientTransform,
                                       angle);
}
