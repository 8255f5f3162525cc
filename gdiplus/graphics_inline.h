/*
 * Wraps each GDI+ flat-API call on a Graphics in an inline member of Graphics, and every member
 * works on the handle kept in graphicsHandle. CreateFromHWND, CreateFromHDC and
 * GetImageGraphicsContext bind that handle through gdip_detail::Create, and DeleteGraphics
 * releases it through gdip_detail::Delete; the other members act on whatever handle is there, so
 * one of the create calls must succeed first. Setters and drawing calls hand their arguments to
 * gdip_detail::Act, which yields a bool, while queries go through Value or YesNo, which yield the
 * answer itself. Vectors of records pass through a gdip_detail::RecordBlock to become a pointer
 * and a count, most omitted std::optional arguments become 0 or UnitPixel, and narrow-text members
 * forward to their W counterparts through ToWideText.
 */
#pragma once
// The pass-through operations of Graphics, inline so that a program compiles
// in only those it calls (see gdip_call.h). Included at the end of graphics.h.

#include "gdiplus/graphics.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/brushes.h"
#include "gdiplus/fonts.h"
#include "gdiplus/image.h"
#include "gdiplus/path.h"
#include "gdiplus/pen.h"
#include "gdiplus/region.h"
#include "gdiplus/string_format.h"

namespace gdip_detail {

// GDI+ UnitPixel held as an int, so it can serve as the value_or default for every optional
// srcUnit in the image-drawing members below; a caller who leaves out the unit gets source
// coordinates in pixels.
inline constexpr int kPixelUnit = Gdiplus::UnitPixel;

}  // namespace gdip_detail

// Hands the handle and GdipDeleteGraphics to gdip_detail::Delete; after this the Graphics needs
// one of the create members again before any drawing call.
inline bool Graphics::DeleteGraphics() {
    return gdip_detail::Delete(*this, graphicsHandle, gdip_detail::flat::GdipDeleteGraphics);
}

// Flushing is fire-and-forget: its status would only overwrite the status of
// the drawing call the caller is about to check.
inline void Graphics::Flush(std::optional<int> intention) {
    // An omitted intention becomes 0, which GDI+ defines as FlushIntentionFlush: pending work is
    // sent on without waiting for it to finish, whereas 1, FlushIntentionSync, waits for it.
    gdip_detail::flat::GdipFlush(graphicsHandle, static_cast<Gdiplus::FlushIntention>(intention.value_or(0)));
}

// With icm true the ICM variant is used, so GDI+ applies colour management to what is drawn on the
// window; an omitted or false value takes the plain call. Both paths bind graphicsHandle through
// gdip_detail::Create.
inline bool Graphics::CreateFromHWND(HWND window, std::optional<bool> icm) {
    return icm.value_or(false)
               ? gdip_detail::Create(*this, graphicsHandle, gdip_detail::flat::GdipCreateFromHWNDICM, window)
               : gdip_detail::Create(*this, graphicsHandle, gdip_detail::flat::GdipCreateFromHWND, window);
}

// The presence of device picks the call, not its value: with a device handle GdipCreateFromHDC2
// receives both dc and *device, and otherwise GdipCreateFromHDC receives only dc.
inline bool Graphics::CreateFromHDC(HDC dc, std::optional<HANDLE> device) {
    return device ? gdip_detail::Create(*this, graphicsHandle, gdip_detail::flat::GdipCreateFromHDC2, dc, *device)
                  : gdip_detail::Create(*this, graphicsHandle, gdip_detail::flat::GdipCreateFromHDC, dc);
}

// Binds this Graphics to the image, so later drawing calls render into the image's pixels instead
// of to a window or device context.
inline bool Graphics::GetImageGraphicsContext(const Image& image) {
    return gdip_detail::Create(*this, graphicsHandle, gdip_detail::flat::GdipGetImageGraphicsContext, image);
}

// GDI+ expects each HDC obtained here to go back through ReleaseDC before this Graphics is drawn
// on again; GDI calls on the HDC belong in between.
inline HDC Graphics::GetDC() { return gdip_detail::Value(gdip_detail::flat::GdipGetDC, graphicsHandle); }
inline bool Graphics::ReleaseDC(HDC dc) {
    return gdip_detail::Act(gdip_detail::flat::GdipReleaseDC, graphicsHandle, dc);
}
// Both coordinates are written through the references, and the bool from Act is the only sign of
// whether they were set.
inline bool Graphics::GetRenderingOrigin(int& x, int& y) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetRenderingOrigin, graphicsHandle, &x, &y);
}
// The rendering origin anchors dither and hatch patterns, so moving it shifts where those patterns
// start without moving the shapes themselves.
inline bool Graphics::SetRenderingOrigin(int x, int y) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetRenderingOrigin, graphicsHandle, x, y);
}
// The getters in these pairs return the queried value from Value directly, with no separate
// success flag, while each setter returns the bool from Act.
inline int Graphics::GetCompositingMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetCompositingMode, graphicsHandle);
}
inline bool Graphics::SetCompositingMode(int mode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetCompositingMode, graphicsHandle, mode);
}
inline int Graphics::GetCompositingQuality() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetCompositingQuality, graphicsHandle);
}
inline bool Graphics::SetCompositingQuality(int quality) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetCompositingQuality, graphicsHandle, quality);
}
inline bool Graphics::SetTextRenderingHint(int hint) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetTextRenderingHint, graphicsHandle, hint);
}
inline int Graphics::GetTextRenderingHint() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetTextRenderingHint, graphicsHandle);
}
// GDI+ accepts contrast values from 0 through 12. The value goes through unchanged, so an
// out-of-range value shows up only in the returned bool.
inline bool Graphics::SetTextContrast(std::uint32_t contrast) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetTextContrast, graphicsHandle, contrast);
}
inline std::uint32_t Graphics::GetTextContrast() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetTextContrast, graphicsHandle);
}
inline bool Graphics::SetInterpolationMode(int mode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetInterpolationMode, graphicsHandle, mode);
}
inline int Graphics::GetInterpolationMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetInterpolationMode, graphicsHandle);
}
inline bool Graphics::SetSmoothingMode(int mode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetSmoothingMode, graphicsHandle, mode);
}
inline int Graphics::GetSmoothingMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetSmoothingMode, graphicsHandle);
}
inline bool Graphics::SetPixelOffsetMode(int mode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPixelOffsetMode, graphicsHandle, mode);
}
inline int Graphics::GetPixelOffsetMode() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPixelOffsetMode, graphicsHandle);
}
// Replaces the whole world transform with matrix; MultiplyWorldTransform below instead combines
// matrix with the current transform.
inline bool Graphics::SetWorldTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetWorldTransform, graphicsHandle, matrix);
}
// The matrix parameter is const, yet it receives the current transform, because GDI+ writes into
// the matrix object its handle refers to.
inline bool Graphics::GetWorldTransform(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetWorldTransform, graphicsHandle, matrix);
}
inline bool Graphics::ResetWorldTransform() {
    return gdip_detail::Act(gdip_detail::flat::GdipResetWorldTransform, graphicsHandle);
}
// An omitted order becomes 0, MatrixOrderPrepend in GDI+, which applies the new matrix before the
// existing transform; 1, Append, applies it after. The order matters once rotation and translation
// mix: translating by (10,0) then rotating 90 degrees takes the origin to (0,10), while the other
// order leaves it at (10,0).
inline bool Graphics::MultiplyWorldTransform(const GdipObject& matrix, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipMultiplyWorldTransform, graphicsHandle, matrix, order.value_or(0));
}
inline bool Graphics::TranslateWorldTransform(float dx, float dy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateWorldTransform, graphicsHandle, dx, dy, order.value_or(0));
}
// A negative factor mirrors the axis, so an sx of -1 maps x 5 to -5; the order default is the same
// as in MultiplyWorldTransform.
inline bool Graphics::ScaleWorldTransform(float sx, float sy, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipScaleWorldTransform, graphicsHandle, sx, sy, order.value_or(0));
}
// GDI+ has no flat call that scales about a chosen point, so the translate call is handed to
// gdip_detail::TransformAbout together with centre, the resolved order, and the scale call with
// its two factors.
inline bool Graphics::ScaleWorldTransformAt(float sx, float sy, const PointRecord& centre, std::optional<int> order) {
    return gdip_detail::TransformAbout(graphicsHandle, gdip_detail::flat::GdipTranslateWorldTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipScaleWorldTransform, sx, sy);
}
// Angles are in degrees; in the usual y-down device space a positive angle turns clockwise on
// screen.
inline bool Graphics::RotateWorldTransform(float angle, std::optional<int> order) {
    return gdip_detail::Act(gdip_detail::flat::GdipRotateWorldTransform, graphicsHandle, angle, order.value_or(0));
}
// Built the same way as ScaleWorldTransformAt: TransformAbout receives the translate call, centre,
// the order, and the rotate call with its angle.
inline bool Graphics::RotateWorldTransformAt(float angle, const PointRecord& centre, std::optional<int> order) {
    return gdip_detail::TransformAbout(graphicsHandle, gdip_detail::flat::GdipTranslateWorldTransform, centre,
                                       order.value_or(0), gdip_detail::flat::GdipRotateWorldTransform, angle);
}
// The page unit and page scale together form the page transform, applied after the world
// transform; with UnitInch and a scale of 0.5, a length of 2 maps to one inch.
inline bool Graphics::SetPageUnit(int unit) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPageUnit, graphicsHandle, unit);
}
inline int Graphics::GetPageUnit() { return gdip_detail::Value(gdip_detail::flat::GdipGetPageUnit, graphicsHandle); }
inline bool Graphics::SetPageScale(float scale) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetPageScale, graphicsHandle, scale);
}
inline float Graphics::GetPageScale() {
    return gdip_detail::Value(gdip_detail::flat::GdipGetPageScale, graphicsHandle);
}
// Resolution of the device behind this Graphics; dividing a pixel length by it gives inches, so
// 192 pixels at 96 DPI is 2 inches.
inline float Graphics::GetDpiX() { return gdip_detail::Value(gdip_detail::flat::GdipGetDpiX, graphicsHandle); }
inline float Graphics::GetDpiY() { return gdip_detail::Value(gdip_detail::flat::GdipGetDpiY, graphicsHandle); }

// destSpace and srcSpace name GDI+ coordinate spaces: world, page or device. GDI+ overwrites the
// array behind block.data() with the converted coordinates, and points is taken by non-const
// reference.
inline bool Graphics::TransformPoints(int destSpace, int srcSpace, std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipTransformPoints, graphicsHandle, destSpace, srcSpace, block.data(),
                            block.count());
}
// Same conversion as TransformPoints but on integer records, so each converted coordinate loses
// its fraction.
inline bool Graphics::TransformPointsI(int destSpace, int srcSpace, std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipTransformPointsI, graphicsHandle, destSpace, srcSpace, block.data(),
                            block.count());
}

// The colour is both the input and the result: GDI+ replaces it with the nearest colour the device
// can show, and that same value is returned. The status from Act is dropped, so a failed call
// looks the same as a colour that needed no change.
inline Gdiplus::ARGB Graphics::GetNearestColor(Gdiplus::ARGB& colour) {
    gdip_detail::Act(gdip_detail::flat::GdipGetNearestColor, graphicsHandle, &colour);
    return colour;
}

// Draws one segment from (x1,y1) to (x2,y2) in world coordinates, using the pen's width, dash and
// caps; DrawLineI below takes integer coordinates.
inline bool Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawLine, graphicsHandle, pen, x1, y1, x2, y2);
}
inline bool Graphics::DrawLineI(const Pen& pen, int x1, int y1, int x2, int y2) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawLineI, graphicsHandle, pen, x1, y1, x2, y2);
}
// RecordBlock gives the flat call a pointer and count for the vector; n points make n-1 connected
// segments, so 4 points draw 3.
inline bool Graphics::DrawLines(const Pen& pen, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawLines, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawLinesI(const Pen& pen, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawLinesI, graphicsHandle, pen, block.data(), block.count());
}
// x, y, width and height bound the ellipse the arc lies on. Angles are degrees clockwise from the
// positive x-axis, so a start of 0 with a sweep of 90 traces the quarter from the rightmost point
// down to the bottom point.
inline bool Graphics::DrawArc(const Pen& pen, float x, float y, float width, float height, float startAngle,
                              float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawArc, graphicsHandle, pen, x, y, width, height, startAngle,
                            sweepAngle);
}
inline bool Graphics::DrawArcI(const Pen& pen, int x, int y, int width, int height, float startAngle,
                               float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawArcI, graphicsHandle, pen, x, y, width, height, startAngle,
                            sweepAngle);
}
// Takes four points: start, two control points, end. The curve passes through only the first and
// the last.
inline bool Graphics::DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                 float y4) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawBezier, graphicsHandle, pen, x1, y1, x2, y2, x3, y3, x4, y4);
}
inline bool Graphics::DrawBezierI(const Pen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawBezierI, graphicsHandle, pen, x1, y1, x2, y2, x3, y3, x4, y4);
}
// GDI+ needs 1 + 3n points: the first curve uses four, and each further curve uses three more and
// starts where the previous one ended, so 7 points draw two curves that share the fourth point.
inline bool Graphics::DrawBeziers(const Pen& pen, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawBeziers, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawBeziersI(const Pen& pen, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawBeziersI, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawRectangle, graphicsHandle, pen, x, y, width, height);
}
inline bool Graphics::DrawRectangleI(const Pen& pen, int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawRectangleI, graphicsHandle, pen, x, y, width, height);
}
// Outlines each RectRecord in the block separately, all with the same pen.
inline bool Graphics::DrawRectangles(const Pen& pen, const std::vector<RectRecord>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawRectangles, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawRectanglesI(const Pen& pen, const std::vector<RectRecordI>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawRectanglesI, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawEllipse, graphicsHandle, pen, x, y, width, height);
}
inline bool Graphics::DrawEllipseI(const Pen& pen, int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawEllipseI, graphicsHandle, pen, x, y, width, height);
}
// Draws the arc described for DrawArc, plus two straight lines from its ends to the centre of the
// bounding ellipse.
inline bool Graphics::DrawPie(const Pen& pen, float x, float y, float width, float height, float startAngle,
                              float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawPie, graphicsHandle, pen, x, y, width, height, startAngle,
                            sweepAngle);
}
inline bool Graphics::DrawPieI(const Pen& pen, int x, int y, int width, int height, float startAngle,
                               float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawPieI, graphicsHandle, pen, x, y, width, height, startAngle,
                            sweepAngle);
}
// Unlike DrawLines, the outline closes from the last point back to the first, so 3 points draw a
// triangle.
inline bool Graphics::DrawPolygon(const Pen& pen, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawPolygon, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawPolygonI(const Pen& pen, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawPolygonI, graphicsHandle, pen, block.data(), block.count());
}
// Outlines every figure in path with the one pen.
inline bool Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawPath, graphicsHandle, pen, path);
}
// Draws a cardinal spline through all points at GDI+'s default tension; DrawCurve2 lets the caller
// set the tension.
inline bool Graphics::DrawCurve(const Pen& pen, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurve, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawCurveI(const Pen& pen, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurveI, graphicsHandle, pen, block.data(), block.count());
}
// A tension of 0 gives straight segments between the points; larger values bend the curve more,
// and 0.5 is the default DrawCurve uses.
inline bool Graphics::DrawCurve2(const Pen& pen, const std::vector<PointRecord>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurve2, graphicsHandle, pen, block.data(), block.count(),
                            tension);
}
inline bool Graphics::DrawCurve2I(const Pen& pen, const std::vector<PointRecordI>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurve2I, graphicsHandle, pen, block.data(), block.count(),
                            tension);
}
// Draws only part of the spline: segments segments starting at points[offset], while all points
// still shape the curve. With 6 points, an offset of 1 and 3 segments, the drawn part runs from
// points[1] to points[4].
inline bool Graphics::DrawCurve3(const Pen& pen, const std::vector<PointRecord>& points, int offset, int segments,
                                 float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurve3, graphicsHandle, pen, block.data(), block.count(), offset,
                            segments, tension);
}
inline bool Graphics::DrawCurve3I(const Pen& pen, const std::vector<PointRecordI>& points, int offset, int segments,
                                  float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCurve3I, graphicsHandle, pen, block.data(), block.count(),
                            offset, segments, tension);
}
// The spline closes from the last point back to the first, so the shape has no ends.
inline bool Graphics::DrawClosedCurve(const Pen& pen, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawClosedCurve, graphicsHandle, pen, block.data(), block.count());
}
inline bool Graphics::DrawClosedCurveI(const Pen& pen, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawClosedCurveI, graphicsHandle, pen, block.data(), block.count());
}
// Closed spline with the caller's tension; tension works as described for DrawCurve2.
inline bool Graphics::DrawClosedCurve2(const Pen& pen, const std::vector<PointRecord>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawClosedCurve2, graphicsHandle, pen, block.data(), block.count(),
                            tension);
}
inline bool Graphics::DrawClosedCurve2I(const Pen& pen, const std::vector<PointRecordI>& points, float tension) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipDrawClosedCurve2I, graphicsHandle, pen, block.data(), block.count(),
                            tension);
}
// An omitted colour becomes ARGB 0, whose alpha is 0, so the surface is cleared to fully
// transparent black.
inline bool Graphics::GraphicsClear(std::optional<Gdiplus::ARGB> colour) {
    return gdip_detail::Act(gdip_detail::flat::GdipGraphicsClear, graphicsHandle, colour.value_or(0));
}
inline bool Graphics::FillRectangle(const Brush& brush, float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillRectangle, graphicsHandle, brush, x, y, width, height);
}
// Unpacks the record into four floats and uses the same flat call as FillRectangle, so both fill
// identically.
inline bool Graphics::FillRectangleRect(const Brush& brush, const RectRecord& rect) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillRectangle, graphicsHandle, brush, rect.x, rect.y, rect.width,
                            rect.height);
}
inline bool Graphics::FillRectangleI(const Brush& brush, int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillRectangleI, graphicsHandle, brush, x, y, width, height);
}
inline bool Graphics::FillRectangles(const Brush& brush, const std::vector<RectRecord>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipFillRectangles, graphicsHandle, brush, block.data(), block.count());
}
inline bool Graphics::FillRectanglesI(const Brush& brush, const std::vector<RectRecordI>& rects) {
    gdip_detail::RecordBlock block(rects);
    return gdip_detail::Act(gdip_detail::flat::GdipFillRectanglesI, graphicsHandle, brush, block.data(), block.count());
}
// An omitted fill mode becomes 0, FillModeAlternate in GDI+. For a five-point star drawn as one
// self-crossing polygon, alternate leaves the central pentagon empty, while 1, FillModeWinding,
// fills it.
inline bool Graphics::FillPolygon(const Brush& brush, const std::vector<PointRecord>& points,
                                  std::optional<int> fillMode) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillPolygon, graphicsHandle, brush, block.data(), block.count(),
                            fillMode.value_or(0));
}
inline bool Graphics::FillPolygonI(const Brush& brush, const std::vector<PointRecordI>& points,
                                   std::optional<int> fillMode) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillPolygonI, graphicsHandle, brush, block.data(), block.count(),
                            fillMode.value_or(0));
}
inline bool Graphics::FillEllipse(const Brush& brush, float x, float y, float width, float height) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillEllipse, graphicsHandle, brush, x, y, width, height);
}
inline bool Graphics::FillEllipseI(const Brush& brush, int x, int y, int width, int height) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillEllipseI, graphicsHandle, brush, x, y, width, height);
}
inline bool Graphics::FillPie(const Brush& brush, float x, float y, float width, float height, float startAngle,
                              float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillPie, graphicsHandle, brush, x, y, width, height, startAngle,
                            sweepAngle);
}
inline bool Graphics::FillPieI(const Brush& brush, int x, int y, int width, int height, float startAngle,
                               float sweepAngle) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillPieI, graphicsHandle, brush, x, y, width, height, startAngle,
                            sweepAngle);
}
// The path's own fill mode decides which areas are inside; the fillMode argument of FillPolygon
// has no counterpart here.
inline bool Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillPath, graphicsHandle, brush, path);
}
// Fills a closed cardinal spline at GDI+'s default tension and fill mode; FillClosedCurve2 takes
// both as arguments.
inline bool Graphics::FillClosedCurve(const Brush& brush, const std::vector<PointRecord>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillClosedCurve, graphicsHandle, brush, block.data(), block.count());
}
// Tension works as in DrawCurve2, and an omitted fillMode becomes 0, as in FillPolygon.
inline bool Graphics::FillClosedCurve2(const Brush& brush, const std::vector<PointRecord>& points, float tension,
                                       std::optional<int> fillMode) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillClosedCurve2, graphicsHandle, brush, block.data(), block.count(),
                            tension, fillMode.value_or(0));
}
inline bool Graphics::FillClosedCurveI(const Brush& brush, const std::vector<PointRecordI>& points) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillClosedCurveI, graphicsHandle, brush, block.data(),
                            block.count());
}
inline bool Graphics::FillClosedCurve2I(const Brush& brush, const std::vector<PointRecordI>& points, float tension,
                                        std::optional<int> fillMode) {
    gdip_detail::RecordBlock block(points);
    return gdip_detail::Act(gdip_detail::flat::GdipFillClosedCurve2I, graphicsHandle, brush, block.data(),
                            block.count(), tension, fillMode.value_or(0));
}
// The region is passed through its handle-holding object and filled in the current world
// transform.
inline bool Graphics::FillRegion(const Brush& brush, const Region& region) {
    return gdip_detail::Act(gdip_detail::flat::GdipFillRegion, graphicsHandle, brush, region);
}

// Converts the text through ToWideText and forwards to DrawStringW, so both overloads end in the
// same flat call.
inline bool Graphics::DrawString(const std::string& text, const Font& font, const Brush& brush,
                                 const RectRecord& layout, const StringFormat& format) {
    return DrawStringW(ToWideText(text), font, brush, layout, format);
}

inline bool Graphics::DrawStringW(const ByteSet& text, const Font& font, const Brush& brush, const RectRecord& layout,
                                  const StringFormat& format) {
    // An empty text still goes to GDI+ as a terminator-only string of length 0.
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    // The flat call takes font, layout, format and then brush, an order that differs from this
    // method's parameters. The length goes in explicitly, so GDI+ uses exactly wide.size()
    // characters and does not scan for a terminator; the text is laid out inside layout following
    // format.
    return gdip_detail::Act(gdip_detail::flat::GdipDrawString, graphicsHandle, wide.c_str(),
                            static_cast<INT>(wide.size()), font, gdip_detail::In(layout), format, brush);
}

inline bool Graphics::MeasureString(const std::string& text, const Font& font, const RectRecord& layout,
                                    const StringFormat& format, RectRecord& bounds) {
    return MeasureStringW(ToWideText(text), font, layout, format, bounds);
}

inline bool Graphics::MeasureStringW(const ByteSet& text, const Font& font, const RectRecord& layout,
                                     const StringFormat& format, RectRecord& bounds) {
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    // bounds receives the box the laid-out text would fill within layout. The two null pointers
    // decline GDI+'s counts of characters fitted and lines filled.
    return gdip_detail::Act(gdip_detail::flat::GdipMeasureString, graphicsHandle, wide.c_str(),
                            static_cast<INT>(wide.size()), font, gdip_detail::In(layout), format,
                            gdip_detail::Out(bounds), static_cast<INT*>(nullptr), static_cast<INT*>(nullptr));
}

// Forwards to MeasureCharacterRangesW through ToWideText, passing count and regions through
// untouched.
inline bool Graphics::MeasureCharacterRanges(const std::string& text, const Font& font, const RectRecord& layout,
                                             const StringFormat& format, int count, std::vector<Region>& regions) {
    return MeasureCharacterRangesW(ToWideText(text), font, layout, format, count, regions);
}

// Uses the same narrow-to-wide forwarding as DrawString, ending in DrawDriverStringW.
inline bool Graphics::DrawDriverString(const std::string& text, const Font& font, const Brush& brush,
                                       const std::vector<PointRecord>& positions, std::optional<int> options,
                                       const GdipObject& matrix) {
    return DrawDriverStringW(ToWideText(text), font, brush, positions, options, matrix);
}

// GDI+ sizes the image here from its own resolution rather than its pixel count, so the drawn size
// can differ from the bitmap's width and height.
inline bool Graphics::DrawImage(const Image& image, float x, float y) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImage, graphicsHandle, image, x, y);
}
inline bool Graphics::DrawImageI(const Image& image, int x, int y) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImageI, graphicsHandle, image, x, y);
}
inline bool Graphics::DrawCachedBitmap(const GdipObject& cachedBitmap, float x, float y) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawCachedBitmap, graphicsHandle, cachedBitmap, static_cast<INT>(x),
                            static_cast<INT>(y));
}

inline bool Graphics::DrawImageRect(const Image& image, float x, float y, float width, float height,
                                    std::optional<int> srcUnit) {
    // The whole image goes into the rectangle: the source is its full size.
    const auto imageWidth = static_cast<float>(gdip_detail::Value(gdip_detail::flat::GdipGetImageWidth, image));
    const auto imageHeight = static_cast<float>(gdip_detail::Value(gdip_detail::flat::GdipGetImageHeight, image));
    // The source rectangle is the whole image, from 0,0 to its width and height, scaled into the
    // destination; a 640x480 image drawn with width 320 and height 240 is halved in each
    // direction. The null attributes and the two trailing nulls mean no image attributes and no
    // abort callback.
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImageRectRect, graphicsHandle, image, x, y, width, height, 0.0f,
                            0.0f, imageWidth, imageHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            static_cast<Gdiplus::GpImageAttributes*>(nullptr), nullptr, nullptr);
}

inline bool Graphics::DrawImageRectI(const Image& image, int x, int y, int width, int height,
                                     std::optional<int> srcUnit) {
    const auto imageWidth = static_cast<INT>(gdip_detail::Value(gdip_detail::flat::GdipGetImageWidth, image));
    const auto imageHeight = static_cast<INT>(gdip_detail::Value(gdip_detail::flat::GdipGetImageHeight, image));
    // Integer form of DrawImageRect: the same whole-image source, with the sizes cast to INT.
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImageRectRectI, graphicsHandle, image, x, y, width, height, 0, 0,
                            imageWidth, imageHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            static_cast<Gdiplus::GpImageAttributes*>(nullptr), nullptr, nullptr);
}

inline bool Graphics::DrawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3) {
    // GDI+ reads the three points as the destination's upper-left, upper-right and lower-left
    // corners, and takes the fourth as p2 + p3 - p1. So (0,0), (100,0), (0,50) give an upright 100
    // by 50 rectangle, while moving the second point to (100,20) shears it.
    gdip_detail::RecordBlock block(std::vector<PointRecord>{{x1, y1}, {x2, y2}, {x3, y3}});
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePoints, graphicsHandle, image, block.data(), block.count());
}
inline bool Graphics::DrawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3) {
    gdip_detail::RecordBlock block(std::vector<PointRecordI>{{x1, y1}, {x2, y2}, {x3, y3}});
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePointsI, graphicsHandle, image, block.data(),
                            block.count());
}
// Draws only the source rectangle (srcX, srcY, srcWidth, srcHeight), with its top-left at (x, y);
// srcUnit gives the units of the source rectangle.
inline bool Graphics::DrawImagePointRect(const Image& image, float x, float y, float srcX, float srcY, float srcWidth,
                                         float srcHeight, std::optional<int> srcUnit) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePointRect, graphicsHandle, image, x, y, srcX, srcY,
                            srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit));
}
inline bool Graphics::DrawImagePointRectI(const Image& image, int x, int y, int srcX, int srcY, int srcWidth,
                                          int srcHeight, std::optional<int> srcUnit) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePointRectI, graphicsHandle, image, x, y, srcX, srcY,
                            srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit));
}
// Maps the source rectangle onto the destination rectangle, scaling x and y independently.
// imageAttributes goes in as a handle, and no abort callback is given.
inline bool Graphics::DrawImageRectRect(const Image& image, float dstX, float dstY, float dstWidth, float dstHeight,
                                        float srcX, float srcY, float srcWidth, float srcHeight,
                                        std::optional<int> srcUnit, const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImageRectRect, graphicsHandle, image, dstX, dstY, dstWidth,
                            dstHeight, srcX, srcY, srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            imageAttributes, nullptr, nullptr);
}
inline bool Graphics::DrawImageRectRectI(const Image& image, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                                         int srcY, int srcWidth, int srcHeight, std::optional<int> srcUnit,
                                         const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImageRectRectI, graphicsHandle, image, dstX, dstY, dstWidth,
                            dstHeight, srcX, srcY, srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            imageAttributes, nullptr, nullptr);
}
// Combines the parallelogram of DrawImagePoints with a source rectangle, so only that part of the
// image is mapped onto the three-point destination.
inline bool Graphics::DrawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3,
                                          float y3, float srcX, float srcY, float srcWidth, float srcHeight,
                                          std::optional<int> srcUnit, const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(std::vector<PointRecord>{{x1, y1}, {x2, y2}, {x3, y3}});
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePointsRect, graphicsHandle, image, block.data(),
                            block.count(), srcX, srcY, srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            imageAttributes, nullptr, nullptr);
}
inline bool Graphics::DrawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX,
                                           int srcY, int srcWidth, int srcHeight, std::optional<int> srcUnit,
                                           const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(std::vector<PointRecordI>{{x1, y1}, {x2, y2}, {x3, y3}});
    return gdip_detail::Act(gdip_detail::flat::GdipDrawImagePointsRectI, graphicsHandle, image, block.data(),
                            block.count(), srcX, srcY, srcWidth, srcHeight, srcUnit.value_or(gdip_detail::kPixelUnit),
                            imageAttributes, nullptr, nullptr);
}

// GDI+ hands each metafile record, with callbackData, to callback, which must play the record
// itself for it to render; returning FALSE ends the enumeration.
inline bool Graphics::EnumerateMetafileDestPoint(const GdipObject& metafile, const PointRecord& dest,
                                                 Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                 const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestPoint, graphicsHandle, metafile,
                            gdip_detail::In(dest), callback, callbackData, imageAttributes);
}
inline bool Graphics::EnumerateMetafileDestPointI(const GdipObject& metafile, const PointRecordI& dest,
                                                  Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                  const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestPointI, graphicsHandle, metafile,
                            gdip_detail::In(dest), callback, callbackData, imageAttributes);
}
// The dest points form a parallelogram as in DrawImagePoints and reach GDI+ as a pointer and count
// from RecordBlock.
inline bool Graphics::EnumerateMetafileDestPoints(const GdipObject& metafile, const std::vector<PointRecord>& dest,
                                                  Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                  const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(dest);
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestPoints, graphicsHandle, metafile, block.data(),
                            block.count(), callback, callbackData, imageAttributes);
}
inline bool Graphics::EnumerateMetafileDestPointsI(const GdipObject& metafile, const std::vector<PointRecordI>& dest,
                                                   Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                   const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(dest);
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestPointsI, graphicsHandle, metafile, block.data(),
                            block.count(), callback, callbackData, imageAttributes);
}
// The metafile's frame is fitted into the dest rectangle.
inline bool Graphics::EnumerateMetafileDestRect(const GdipObject& metafile, const RectRecord& dest,
                                                Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestRect, graphicsHandle, metafile,
                            gdip_detail::In(dest), callback, callbackData, imageAttributes);
}
inline bool Graphics::EnumerateMetafileDestRectI(const GdipObject& metafile, const RectRecordI& dest,
                                                 Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                 const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileDestRectI, graphicsHandle, metafile,
                            gdip_detail::In(dest), callback, callbackData, imageAttributes);
}
// Only the src part of the metafile, measured in srcUnit, is enumerated and placed at dest; unlike
// the image calls, srcUnit here has no default.
inline bool Graphics::EnumerateMetafileSrcRectDestPoint(const GdipObject& metafile, const PointRecord& dest,
                                                        const RectRecord& src, int srcUnit,
                                                        Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                        const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestPoint, graphicsHandle, metafile,
                            gdip_detail::In(dest), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}
inline bool Graphics::EnumerateMetafileSrcRectDestPointI(const GdipObject& metafile, const PointRecordI& dest,
                                                         const RectRecordI& src, int srcUnit,
                                                         Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                         const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestPointI, graphicsHandle, metafile,
                            gdip_detail::In(dest), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}
// Combines the src rectangle with a three-point parallelogram destination taken from the vector.
inline bool Graphics::EnumerateMetafileSrcRectDestPoints(const GdipObject& metafile,
                                                         const std::vector<PointRecord>& dest, const RectRecord& src,
                                                         int srcUnit, Gdiplus::EnumerateMetafileProc callback,
                                                         void* callbackData, const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(dest);
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestPoints, graphicsHandle, metafile,
                            block.data(), block.count(), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}
inline bool Graphics::EnumerateMetafileSrcRectDestPointsI(const GdipObject& metafile,
                                                          const std::vector<PointRecordI>& dest, const RectRecordI& src,
                                                          int srcUnit, Gdiplus::EnumerateMetafileProc callback,
                                                          void* callbackData, const GdipObject& imageAttributes) {
    gdip_detail::RecordBlock block(dest);
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestPointsI, graphicsHandle, metafile,
                            block.data(), block.count(), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}
inline bool Graphics::EnumerateMetafileSrcRectDestRect(const GdipObject& metafile, const RectRecord& dest,
                                                       const RectRecord& src, int srcUnit,
                                                       Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                       const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestRect, graphicsHandle, metafile,
                            gdip_detail::In(dest), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}
inline bool Graphics::EnumerateMetafileSrcRectDestRectI(const GdipObject& metafile, const RectRecordI& dest,
                                                        const RectRecordI& src, int srcUnit,
                                                        Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                                        const GdipObject& imageAttributes) {
    return gdip_detail::Act(gdip_detail::flat::GdipEnumerateMetafileSrcRectDestRectI, graphicsHandle, metafile,
                            gdip_detail::In(dest), gdip_detail::In(src), srcUnit, callback, callbackData,
                            imageAttributes);
}

// An omitted combine mode becomes 0, CombineModeReplace in GDI+, so this Graphics takes the clip
// of source outright; the other modes intersect, unite, xor or exclude it with the current clip.
inline bool Graphics::SetClipGraphics(const Graphics& source, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipGraphics, graphicsHandle, source, combineMode.value_or(0));
}
inline bool Graphics::SetClipPath(const GraphicsPath& path, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipPath, graphicsHandle, path, combineMode.value_or(0));
}
// The rectangle is in world coordinates. With CombineModeIntersect, which is 1, clipping to
// (0,0,100,100) and then to (50,50,100,100) leaves (50,50,50,50).
inline bool Graphics::SetClipRect(float x, float y, float width, float height, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipRect, graphicsHandle, x, y, width, height,
                            combineMode.value_or(0));
}
inline bool Graphics::SetClipRectI(int x, int y, int width, int height, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipRectI, graphicsHandle, x, y, width, height,
                            combineMode.value_or(0));
}
inline bool Graphics::SetClipRegion(const Region& region, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipRegion, graphicsHandle, region, combineMode.value_or(0));
}
// region is a GDI region handle, combined with the current clip under the same combine-mode
// default.
inline bool Graphics::SetClipHrgn(HRGN region, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipSetClipHrgn, graphicsHandle, region, combineMode.value_or(0));
}
// Makes clipping infinite again, so drawing is limited only by the device.
inline bool Graphics::ResetClip() { return gdip_detail::Act(gdip_detail::flat::GdipResetClip, graphicsHandle); }
// Shifts the clip by dx, dy in world units without changing its shape.
inline bool Graphics::TranslateClip(float dx, float dy) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateClip, graphicsHandle, dx, dy);
}
inline bool Graphics::TranslateClipI(int dx, int dy) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateClipI, graphicsHandle, dx, dy);
}
// region is const, yet it receives the current clip through its handle.
inline bool Graphics::GetClip(const Region& region) {
    return gdip_detail::Act(gdip_detail::flat::GdipGetClip, graphicsHandle, region);
}

// The status from Act is dropped, so on failure the caller gets bounds as RectRecord's default
// construction left it. The bounds are in world coordinates.
inline RectRecord Graphics::GetClipBounds() {
    RectRecord bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetClipBounds, graphicsHandle, gdip_detail::Out(bounds));
    return bounds;
}
inline RectRecordI Graphics::GetClipBoundsI() {
    RectRecordI bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetClipBoundsI, graphicsHandle, gdip_detail::Out(bounds));
    return bounds;
}
// The visible clip is the clip intersected with the device's visible area, so it is never larger
// than GetClipBounds.
inline RectRecord Graphics::GetVisibleClipBounds() {
    RectRecord bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetVisibleClipBounds, graphicsHandle, gdip_detail::Out(bounds));
    return bounds;
}
inline RectRecordI Graphics::GetVisibleClipBoundsI() {
    RectRecordI bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetVisibleClipBoundsI, graphicsHandle, gdip_detail::Out(bounds));
    return bounds;
}

// YesNo returns the answer itself; no separate status comes back to the caller.
inline bool Graphics::IsClipEmpty() { return gdip_detail::YesNo(gdip_detail::flat::GdipIsClipEmpty, graphicsHandle); }
inline bool Graphics::IsVisibleClipEmpty() {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleClipEmpty, graphicsHandle);
}
// A point counts as visible when it lies inside the visible clip region.
inline bool Graphics::IsVisiblePoint(float x, float y) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisiblePoint, graphicsHandle, x, y);
}
inline bool Graphics::IsVisiblePointI(int x, int y) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisiblePointI, graphicsHandle, x, y);
}
inline bool Graphics::IsVisibleRect(float x, float y, float width, float height) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRect, graphicsHandle, x, y, width, height);
}
inline bool Graphics::IsVisibleRectI(int x, int y, int width, int height) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRectI, graphicsHandle, x, y, width, height);
}
// The returned token marks the current state. RestoreGraphics with it brings back the transform,
// clip and quality settings, and also drops any saves or containers begun after it.
inline Gdiplus::GraphicsState Graphics::SaveGraphics() {
    return gdip_detail::Value(gdip_detail::flat::GdipSaveGraphics, graphicsHandle);
}
inline bool Graphics::RestoreGraphics(Gdiplus::GraphicsState state) {
    return gdip_detail::Act(gdip_detail::flat::GdipRestoreGraphics, graphicsHandle, state);
}
// Everything drawn inside the container is mapped from src to dest: with a src of (0,0,100,100)
// and a dest of (0,0,200,200), coordinates double, so (10,10) lands at (20,20). An omitted unit
// becomes 0.
inline Gdiplus::GraphicsContainer Graphics::BeginContainer(const RectRecord& dest, const RectRecord& src,
                                                           std::optional<int> unit) {
    return gdip_detail::Value(gdip_detail::flat::GdipBeginContainer, graphicsHandle, gdip_detail::In(dest),
                              gdip_detail::In(src), unit.value_or(0));
}
inline Gdiplus::GraphicsContainer Graphics::BeginContainerI(const RectRecordI& dest, const RectRecordI& src,
                                                            std::optional<int> unit) {
    return gdip_detail::Value(gdip_detail::flat::GdipBeginContainerI, graphicsHandle, gdip_detail::In(dest),
                              gdip_detail::In(src), unit.value_or(0));
}
// Opens a container with no mapping; the changes made inside it to transform, clip and settings
// are undone by EndContainer.
inline Gdiplus::GraphicsContainer Graphics::BeginContainer2() {
    return gdip_detail::Value(gdip_detail::flat::GdipBeginContainer2, graphicsHandle);
}
// state must be a token returned by one of the BeginContainer members on this Graphics.
inline bool Graphics::EndContainer(Gdiplus::GraphicsContainer state) {
    return gdip_detail::Act(gdip_detail::flat::GdipEndContainer, graphicsHandle, state);
}
// The bytes are handed over as a size cast to UINT plus a pointer from gdip_detail::Data; GDI+
// stores them as a comment record when this Graphics records into a metafile.
inline bool Graphics::Comment(const ByteSet& data) {
    return gdip_detail::Act(gdip_detail::flat::GdipComment, graphicsHandle, static_cast<UINT>(data.size()),
                            gdip_detail::Data(data));
}
