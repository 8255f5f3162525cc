/*
 * Forwards each GraphicsPath operation to its GDI+ flat function through the gdip_detail helpers,
 * one call per method. The create methods give pathHandle to Create so the new path lands there,
 * DeletePath gives it to Delete, ClonePath gives it to CloneInto as the source, and most of the
 * rest hand it to Act, Value or YesNo ahead of their own arguments. Vector arguments travel as a
 * local RecordBlock whose data and count the flat function receives. Each omitted optional
 * argument is replaced by 0 or kDefaultFlatness before the call, and the narrow-text string
 * methods convert their text and delegate to the wide forms.
 */
#pragma once
// The pass-through operations of GraphicsPath, inline so that a program
// compiles in only those it calls (see gdip_call.h). Included at the end of
// path.h.

#include "gdiplus/path.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/fonts.h"
#include "gdiplus/graphics.h"
#include "gdiplus/pen.h"
#include "gdiplus/string_format.h"

namespace gdip_detail {

// Flatness given to FlattenPath, WidenPath, WindingModeOutline and WarpPath when their optional
// flatness is empty, so all four approximate curves with the same tolerance unless the caller
// picks one.
inline constexpr float kDefaultFlatness = 0.25f;

}  // namespace gdip_detail

inline bool GraphicsPath::DeletePath() {
    return gdip_detail::Delete(*this, pathHandle, gdip_detail::flat::GdipDeletePath);
}
// An empty fillMode is sent as 0, so CreatePath() and CreatePath(0) build the same path.
inline bool GraphicsPath::CreatePath(std::optional<int> fillMode) {
    return gdip_detail::Create(*this, pathHandle, gdip_detail::flat::GdipCreatePath, fillMode.value_or(0));
}
inline bool GraphicsPath::CreatePath2(const std::vector<PointRecord>& points, const ByteSet& types,
                                      std::optional<int> fillMode) {
    // The count is the types' length; the points must cover it.
    if (points.size() < types.size()) return gdip_detail::Refuse();
    // Built only after the size check, so a refused call never builds a block; block is local and
    // outlives the Create call that reads block.data().
    gdip_detail::RecordBlock block(points);
    // The count comes from types alone: with 5 points and 4 types, Count(types) is 4 and GDI+
    // reads only the first four points.
    return gdip_detail::Create(*this, pathHandle, gdip_detail::flat::GdipCreatePath2, block.data(),
                               gdip_detail::Data(types), gdip_detail::Count(types), fillMode.value_or(0));
}
inline bool GraphicsPath::CreatePath2I(const std::vector<PointRecordI>& points, const ByteSet& types,
                                       std::optional<int> fillMode) {
    // Same guard as CreatePath2 for integer points: 3 points with 4 types go to Refuse before any
    // block is built or GDI+ is called.
    if (points.size() < types.size()) return gdip_detail::Refuse();
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Create(*this, pathHandle, gdip_detail::flat::GdipCreatePath2I, block.data(),
                               gdip_detail::Data(types), gdip_detail::Count(types), fillMode.value_or(0));
}
// The clone lands in target, not in this object; pathHandle is only the source handed to CloneInto
// with GdipClonePath.
inline bool GraphicsPath::ClonePath(GraphicsPath& target) {
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipClonePath, pathHandle);
}
inline bool GraphicsPath::ResetPath() { return gdip_detail::Act(gdip_detail::flat::GdipResetPath, pathHandle); }
// The mode comes back through Value as an int, the same type SetPathFillMode and the create
// methods take, so a read mode can be set on another path.
inline int GraphicsPath::GetPathFillMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPathFillMode, pathHandle);
}
inline bool GraphicsPath::SetPathFillMode(int fillMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPathFillMode, pathHandle, fillMode);
}

// Only marks a figure boundary; the next Add call then begins a new figure instead of joining the
// last one.
inline bool GraphicsPath::StartPathFigure() {
    return gdip_detail::Act(gdip_detail::flat::GdipStartPathFigure, pathHandle);
}
inline bool GraphicsPath::ClosePathFigure() {
    return gdip_detail::Act(gdip_detail::flat::GdipClosePathFigure, pathHandle);
}
// Unlike ClosePathFigure, which closes only the current figure, this closes every figure already
// in the path.
inline bool GraphicsPath::ClosePathFigures() {
    return gdip_detail::Act(gdip_detail::flat::GdipClosePathFigures, pathHandle);
}
inline bool GraphicsPath::SetPathMarker() { return gdip_detail::Act(gdip_detail::flat::GdipSetPathMarker, pathHandle); }
inline bool GraphicsPath::ClearPathMarkers() {
    return gdip_detail::Act(gdip_detail::flat::GdipClearPathMarkers, pathHandle);
}
inline bool GraphicsPath::ReversePath() { return gdip_detail::Act(gdip_detail::flat::GdipReversePath, pathHandle); }
// The bool from Act is not returned; last is filled through Out and handed back as it stands.
inline PointRecord GraphicsPath::GetPathLastPoint() {
    PointRecord last;
    gdip_detail::Act(gdip_detail::flat::GdipGetPathLastPoint, pathHandle, gdip_detail::Out(last));
    return last;
}
inline bool GraphicsPath::AddPathLine(float x1, float y1, float x2, float y2) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathLine, pathHandle, x1, y1, x2, y2);
}
inline bool GraphicsPath::AddPathLineI(int x1, int y1, int x2, int y2) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathLineI, pathHandle, x1, y1, x2, y2);
}
// Every vector method below follows this pattern: the points go into a local RecordBlock whose
// data and count reach the flat function, so 4 points reach GdipAddPathLine2 as count 4 and make
// three connected segments.
inline bool GraphicsPath::AddPathLine2(const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathLine2, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathLine2I(const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathLine2I, pathHandle, block.data(), block.count());
}
// Angles are in degrees and the arc lies on the ellipse bounded by x, y, width, height; a sweep of
// 360 traces the whole ellipse.
inline bool GraphicsPath::AddPathArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathArc, pathHandle, x, y, width, height, startAngle, sweepAngle);
}
// The bounding rectangle is integral here but both angles stay float, as GdipAddPathArcI takes
// them.
inline bool GraphicsPath::AddPathArcI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathArcI, pathHandle, x, y, width, height, startAngle,
                            sweepAngle);
}
// (x1, y1) and (x4, y4) are the end points of the single cubic Bezier, (x2, y2) and (x3, y3) its
// control points.
inline bool GraphicsPath::AddPathBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                        float y4) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathBezier, pathHandle, x1, y1, x2, y2, x3, y3, x4, y4);
}
inline bool GraphicsPath::AddPathBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathBezierI, pathHandle, x1, y1, x2, y2, x3, y3, x4, y4);
}
// The points are a start point followed by groups of three, so 4 points give one curve and 7 give
// two.
inline bool GraphicsPath::AddPathBeziers(const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathBeziers, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathBeziersI(const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathBeziersI, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathCurve(const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurve, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathCurve2(const std::vector<PointRecord>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurve2, pathHandle, block.data(), block.count(), tension);
}
// block.count() still covers the whole vector while offset and segments pick the drawn span, so
// the neighbouring points shape the ends: with 6 points, offset 1 and segments 3 draw from point 1
// to point 4.
inline bool GraphicsPath::AddPathCurve3(const std::vector<PointRecord>& points, int offset, int segments,
                                        float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurve3, pathHandle, block.data(), block.count(), offset,
                            segments, tension);
}
inline bool GraphicsPath::AddPathCurveI(const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurveI, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathCurve2I(const std::vector<PointRecordI>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurve2I, pathHandle, block.data(), block.count(), tension);
}
inline bool GraphicsPath::AddPathCurve3I(const std::vector<PointRecordI>& points, int offset, int segments,
                                         float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathCurve3I, pathHandle, block.data(), block.count(), offset,
                            segments, tension);
}
// The last point is joined back to the first, so 3 points already form one closed loop.
inline bool GraphicsPath::AddPathClosedCurve(const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathClosedCurve, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathClosedCurve2(const std::vector<PointRecord>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathClosedCurve2, pathHandle, block.data(), block.count(),
                            tension);
}
inline bool GraphicsPath::AddPathClosedCurveI(const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathClosedCurveI, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathClosedCurve2I(const std::vector<PointRecordI>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathClosedCurve2I, pathHandle, block.data(), block.count(),
                            tension);
}
inline bool GraphicsPath::AddPathRectangle(float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathRectangle, pathHandle, x, y, width, height);
}

// Each RectRecord in the block becomes its own closed figure, as with one AddPathRectangle call
// per record.
inline bool GraphicsPath::AddPathRectangles(const std::vector<RectRecord>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathRectangles, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathRectangleI(int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathRectangleI, pathHandle, x, y, width, height);
}
inline bool GraphicsPath::AddPathRectanglesI(const std::vector<RectRecordI>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathRectanglesI, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathEllipse(float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathEllipse, pathHandle, x, y, width, height);
}
inline bool GraphicsPath::AddPathEllipseI(int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathEllipseI, pathHandle, x, y, width, height);
}
// Same angle arguments as AddPathArc, but the arc is closed with two straight lines to the ellipse
// centre.
inline bool GraphicsPath::AddPathPie(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathPie, pathHandle, x, y, width, height, startAngle, sweepAngle);
}
inline bool GraphicsPath::AddPathPieI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathPieI, pathHandle, x, y, width, height, startAngle,
                            sweepAngle);
}
// The polygon is closed back to its first point, unlike AddPathLine2, which leaves its lines open.
inline bool GraphicsPath::AddPathPolygon(const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathPolygon, pathHandle, block.data(), block.count());
}
inline bool GraphicsPath::AddPathPolygonI(const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathPolygonI, pathHandle, block.data(), block.count());
}
// The flat call takes a Win32 BOOL, so connect is mapped to TRUE or FALSE, and an empty connect
// counts as FALSE.
inline bool GraphicsPath::AddPathPath(const GraphicsPath& path, std::optional<bool> connect) {
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathPath, pathHandle, path,
                            connect.value_or(false) ? TRUE : FALSE);
}

// All conversion and argument handling lives in AddPathStringW; this overload only turns the
// narrow text into bytes with ToWideText.
inline bool GraphicsPath::AddPathString(const std::string& text, const FontFamily& family, int size,
                                        const RectRecord& layout, std::optional<int> style,
                                        const StringFormat& format) {
    return AddPathStringW(ToWideText(text), family, size, layout, style, format);
}
inline bool GraphicsPath::AddPathStringW(const ByteSet& text, const FontFamily& family, int size,
                                         const RectRecord& layout, std::optional<int> style,
                                         const StringFormat& format) {
    // wide lives until return, so wide.c_str() stays valid for the flat call; its length is
    // counted in wide characters, not bytes.
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    // size is sent as a float em size, so 12 becomes 12.0f, and an empty style is sent as 0.
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathString, pathHandle, wide.c_str(),
                            static_cast<INT>(wide.size()), family, style.value_or(0), static_cast<float>(size),
                            gdip_detail::In(layout), format);
}
inline bool GraphicsPath::AddPathStringI(const std::string& text, const FontFamily& family, int size,
                                         const RectRecordI& layout, std::optional<int> style,
                                         const StringFormat& format) {
    return AddPathStringIW(ToWideText(text), family, size, layout, style, format);
}
// Same steps as AddPathStringW, except that the layout is a RectRecordI and the flat function is
// GdipAddPathStringI; the size is still sent as a float.
inline bool GraphicsPath::AddPathStringIW(const ByteSet& text, const FontFamily& family, int size,
                                          const RectRecordI& layout, std::optional<int> style,
                                          const StringFormat& format) {
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    return gdip_detail::Act(gdip_detail::flat::GdipAddPathStringI, pathHandle, wide.c_str(),
                            static_cast<INT>(wide.size()), family, style.value_or(0), static_cast<float>(size),
                            gdip_detail::In(layout), format);
}

// The matrix is applied to the path's points in place and passed to Act as it is.
inline bool GraphicsPath::TransformPath(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipTransformPath, pathHandle, matrix);
}
// As in GetPathLastPoint, the status from Act is not returned and bounds comes back as filled
// through Out.
inline RectRecord GraphicsPath::GetPathWorldBounds(const GdipObject& matrix, const Pen& pen) {
    RectRecord bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetPathWorldBounds, pathHandle, gdip_detail::Out(bounds), matrix, pen);
    return bounds;
}
inline RectRecordI GraphicsPath::GetPathWorldBoundsI(const GdipObject& matrix, const Pen& pen) {
    RectRecordI bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetPathWorldBoundsI, pathHandle, gdip_detail::Out(bounds), matrix, pen);
    return bounds;
}
// Replaces curves with line segments; an empty flatness becomes kDefaultFlatness, so
// FlattenPath(m) behaves as FlattenPath(m, 0.25f).
inline bool GraphicsPath::FlattenPath(const GdipObject& matrix, std::optional<float> flatness) {
    return gdip_detail::Act(gdip_detail::flat::GdipFlattenPath, pathHandle, matrix,
                            flatness.value_or(gdip_detail::kDefaultFlatness));
}
// Replaces the path with the outline the pen would stroke, flattened with the given or default
// flatness.
inline bool GraphicsPath::WidenPath(const Pen& pen, const GdipObject& matrix, std::optional<float> flatness) {
    return gdip_detail::Act(gdip_detail::flat::GdipWidenPath, pathHandle, pen, matrix,
                            flatness.value_or(gdip_detail::kDefaultFlatness));
}
inline bool GraphicsPath::WindingModeOutline(const GdipObject& matrix, std::optional<float> flatness) {
    return gdip_detail::Act(gdip_detail::flat::GdipWindingModeOutline, pathHandle, matrix,
                            flatness.value_or(gdip_detail::kDefaultFlatness));
}
// The source rectangle is sent as four separate floats and the destination as the block's data and
// count; an omitted warpMode becomes 0 and an omitted flatness kDefaultFlatness.
inline bool GraphicsPath::WarpPath(const GdipObject& matrix, const std::vector<PointRecord>& destination,
                                   const RectRecord& source, std::optional<int> warpMode,
                                   std::optional<float> flatness) {
    gdip_detail::RecordBlock block(destination);
    return gdip_detail::Act(gdip_detail::flat::GdipWarpPath, pathHandle, matrix, block.data(), block.count(), source.x,
                            source.y, source.width, source.height, warpMode.value_or(0),
                            flatness.value_or(gdip_detail::kDefaultFlatness));
}
// Counts the points stored in the path, which after FlattenPath or WidenPath can be far more than
// the caller added.
inline int GraphicsPath::GetPointCount() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPointCount, pathHandle);
}
// Tests the point against the filled interior under the fill mode, while IsOutlineVisiblePathPoint
// tests it against the stroke of a pen.
inline bool GraphicsPath::IsVisiblePathPoint(float x, float y, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisiblePathPoint, pathHandle, x, y, graphics);
}
inline bool GraphicsPath::IsVisiblePathPointI(int x, int y, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisiblePathPointI, pathHandle, x, y, graphics);
}
inline bool GraphicsPath::IsOutlineVisiblePathPoint(float x, float y, const Pen& pen, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsOutlineVisiblePathPoint, pathHandle, x, y, pen, graphics);
}
inline bool GraphicsPath::IsOutlineVisiblePathPointI(int x, int y, const Pen& pen, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsOutlineVisiblePathPointI, pathHandle, x, y, pen, graphics);
}
