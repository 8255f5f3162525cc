/*
 * Defines Region's operations as thin inline calls to gdip_detail helpers, each naming one flat
 * GDI+ function and passing regionHandle as the region acted on. Create and Delete receive the
 * object itself, so they can replace or release the held handle. CloneInto writes the copy into
 * another Region. Act reports success as a bool, Value returns the call's single output, and YesNo
 * returns a boolean answer. In, Out and Data adapt records and byte sets to the pointer arguments
 * the flat API takes.
 */
#pragma once
// The pass-through operations of Region, inline so that a program compiles in
// only those it calls (see gdip_call.h). Included at the end of region.h.

#include "gdiplus/region.h"
#include "gdiplus/gdip_call.h"
#include "gdiplus/graphics.h"
#include "gdiplus/path.h"

namespace gdip_detail {

// The combine mode used when a Combine call is given none, which keeps only the overlap of the two
// shapes.
inline constexpr int kIntersect = Gdiplus::CombineModeIntersect;

}  // namespace gdip_detail

inline bool Region::DeleteRegion() {
    return gdip_detail::Delete(*this, regionHandle, gdip_detail::flat::GdipDeleteRegion);
}
inline bool Region::CreateRegion() {
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegion);
}
inline bool Region::CreateRegionRect(const RectRecord& rect) {
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegionRect, gdip_detail::In(rect));
}
inline bool Region::CreateRegionRectI(const RectRecordI& rect) {
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegionRectI, gdip_detail::In(rect));
}
inline bool Region::CreateRegionPath(const GraphicsPath& path) {
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegionPath, path);
}
inline bool Region::CreateRegionHrgn(HRGN region) {
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegionHrgn, region);
}
inline bool Region::CreateRegionRgnData(const ByteSet& data, int size) {
    // GDI+ reads `size` bytes: never more than the byte set holds.
    if (size < 0 || static_cast<std::size_t>(size) > data.size()) return gdip_detail::Refuse();
    // Worked case: with a 32-byte set, size 32 passes, while size 33 or -1 is refused before GDI+
    // runs.
    return gdip_detail::Create(*this, regionHandle, gdip_detail::flat::GdipCreateRegionRgnData, gdip_detail::Data(data),
                               size);
}
inline bool Region::CloneRegion(Region& target) {
    // The clone goes into target, not into this object; regionHandle is only the source.
    return gdip_detail::CloneInto(target, gdip_detail::flat::GdipCloneRegion, regionHandle);
}
inline bool Region::SetInfinite() { return gdip_detail::Act(gdip_detail::flat::GdipSetInfinite, regionHandle); }
inline bool Region::SetEmpty() { return gdip_detail::Act(gdip_detail::flat::GdipSetEmpty, regionHandle); }
inline bool Region::CombineRegionRect(const RectRecord& rect, std::optional<int> combineMode) {
    // value_or turns an absent mode into kIntersect, so CombineRegionRect(r) keeps only the part
    // of the region that lies inside r.
    return gdip_detail::Act(gdip_detail::flat::GdipCombineRegionRect, regionHandle, gdip_detail::In(rect),
                            combineMode.value_or(gdip_detail::kIntersect));
}
inline bool Region::CombineRegionRectI(const RectRecordI& rect, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipCombineRegionRectI, regionHandle, gdip_detail::In(rect),
                            combineMode.value_or(gdip_detail::kIntersect));
}
inline bool Region::CombineRegionRegion(const Region& region, std::optional<int> combineMode) {
    // The other region is handed to Act as the wrapper object, in the same way as the graphics and
    // matrix arguments elsewhere.
    return gdip_detail::Act(gdip_detail::flat::GdipCombineRegionRegion, regionHandle, region,
                            combineMode.value_or(gdip_detail::kIntersect));
}
inline bool Region::CombineRegionPath(const GraphicsPath& path, std::optional<int> combineMode) {
    return gdip_detail::Act(gdip_detail::flat::GdipCombineRegionPath, regionHandle, path,
                            combineMode.value_or(gdip_detail::kIntersect));
}
inline bool Region::TranslateRegion(float dx, float dy) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateRegion, regionHandle, dx, dy);
}
inline bool Region::TranslateRegionI(int dx, int dy) {
    return gdip_detail::Act(gdip_detail::flat::GdipTranslateRegionI, regionHandle, dx, dy);
}
inline bool Region::TransformRegion(const GdipObject& matrix) {
    return gdip_detail::Act(gdip_detail::flat::GdipTransformRegion, regionHandle, matrix);
}
inline RectRecord Region::GetRegionBounds(const Graphics& graphics) {
    // Act's result is dropped, so on a failed call the caller gets bounds exactly as RectRecord's
    // default construction left them.
    RectRecord bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetRegionBounds, regionHandle, graphics, gdip_detail::Out(bounds));
    return bounds;
}
inline RectRecordI Region::GetRegionBoundsI(const Graphics& graphics) {
    // Same as GetRegionBounds, in whole pixels.
    RectRecordI bounds;
    gdip_detail::Act(gdip_detail::flat::GdipGetRegionBoundsI, regionHandle, graphics, gdip_detail::Out(bounds));
    return bounds;
}
inline std::uint32_t Region::GetRegionDataSize() {
    // Value returns the call's single output, here the number of bytes GetRegionData needs to hold
    // the region.
    return gdip_detail::Value(gdip_detail::flat::GdipGetRegionDataSize, regionHandle);
}
inline ByteSet Region::GetRegionData(std::uint32_t bufferSize, std::uint32_t& sizeFilled) {
    // Zero-filled, so any bytes past what GDI+ writes read as 0.
    ByteSet data(bufferSize, 0);
    // A UINT because that is the flat API's output type; it is then copied into the caller's
    // uint32_t.
    UINT filled = 0;
    gdip_detail::Act(gdip_detail::flat::GdipGetRegionData, regionHandle, gdip_detail::Data(data), bufferSize, &filled);
    sizeFilled = filled;
    return data;
}
inline HRGN Region::GetRegionHRgn(const Graphics& graphics) {
    // The HRGN comes from GDI+ and belongs to the caller, who frees it with DeleteObject.
    return gdip_detail::Value(gdip_detail::flat::GdipGetRegionHRgn, regionHandle, graphics);
}
inline bool Region::IsEmptyRegion(const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsEmptyRegion, regionHandle, graphics);
}
inline bool Region::IsInfiniteRegion(const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsInfiniteRegion, regionHandle, graphics);
}
inline bool Region::IsEqualRegion(const Region& region, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsEqualRegion, regionHandle, region, graphics);
}
inline bool Region::IsVisibleRegionPoint(const PointRecord& point, const Graphics& graphics) {
    // The point is split into x and y because the flat call takes them separately, followed by the
    // graphics.
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRegionPoint, regionHandle, point.x, point.y, graphics);
}
inline bool Region::IsVisibleRegionPointI(const PointRecordI& point, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRegionPointI, regionHandle, point.x, point.y, graphics);
}
inline bool Region::IsVisibleRegionRect(const RectRecord& rect, const Graphics& graphics) {
    // The rectangle is passed as four separate values in x, y, width, height order, as the flat
    // call takes them.
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRegionRect, regionHandle, rect.x, rect.y, rect.width,
                              rect.height, graphics);
}
inline bool Region::IsVisibleRegionRectI(const RectRecordI& rect, const Graphics& graphics) {
    return gdip_detail::YesNo(gdip_detail::flat::GdipIsVisibleRegionRectI, regionHandle, rect.x, rect.y, rect.width,
                              rect.height, graphics);
}
inline std::uint32_t Region::GetRegionScansCount(const GdipObject& matrix) {
    // Starts at 0, so a failed call reports no scans.
    UINT n = 0;
    // The arguments follow the flat API's order, which puts the count's pointer before the matrix.
    gdip_detail::Act(gdip_detail::flat::GdipGetRegionScansCount, regionHandle, &n, matrix);
    return n;
}
