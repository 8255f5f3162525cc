/*
 * Wraps one GDI+ region handle in a move-only object derived from GdipObject. The class cannot be
 * copied, because declaring a move constructor deletes the copy operations. Every operation is
 * declared here and defined inline in region_inline.h, which is included at the end. Each one
 * forwards to the matching flat GDI+ function, with regionHandle as its subject. The destructor
 * deletes whatever region is still held.
 */
#pragma once
// Region: areas, such as the character ranges MeasureCharacterRanges reports.

#include "gdiplus/gdip_object.h"

class Region : public GdipObject {
public:
    Region() = default;
    // Takes over the other region's handle through the base class's AdoptHandle, instead of
    // creating a new region.
    Region(Region&& other) noexcept { AdoptHandle(other); }
    Region& operator=(Region&& other) noexcept;
    // DeleteRegion releases the held region through gdip_detail::Delete, using regionHandle.
    ~Region() override { DeleteRegion(); }

    bool DeleteRegion();
    bool CreateRegion();
    bool CreateRegionRect(const RectRecord& rect);
    bool CreateRegionRectI(const RectRecordI& rect);
    bool CreateRegionPath(const GraphicsPath& path);
    bool CreateRegionHrgn(HRGN region);
    bool CreateRegionRgnData(const ByteSet& data, int size);
    bool CloneRegion(Region& target);
    bool SetInfinite();
    bool SetEmpty();
    // Without a mode the shapes intersect.
    bool CombineRegionRect(const RectRecord& rect, std::optional<int> combineMode = {});
    // The same default applies to the rectangle, region and path forms: an absent combineMode
    // becomes Gdiplus::CombineModeIntersect in region_inline.h.
    bool CombineRegionRectI(const RectRecordI& rect, std::optional<int> combineMode = {});
    bool CombineRegionRegion(const Region& region, std::optional<int> combineMode = {});
    bool CombineRegionPath(const GraphicsPath& path, std::optional<int> combineMode = {});
    bool TranslateRegion(float dx, float dy);
    bool TranslateRegionI(int dx, int dy);
    bool TransformRegion(const GdipObject& matrix);
    RectRecord GetRegionBounds(const Graphics& graphics);
    RectRecordI GetRegionBoundsI(const Graphics& graphics);
    std::uint32_t GetRegionDataSize();
    // bufferSize zero-filled bytes are returned, and sizeFilled reports how many of them GDI+
    // wrote. GetRegionDataSize gives the size the data needs.
    ByteSet GetRegionData(std::uint32_t bufferSize, std::uint32_t& sizeFilled);
    // A new GDI region, owned by the caller.
    HRGN GetRegionHRgn(const Graphics& graphics);
    bool IsEmptyRegion(const Graphics& graphics);
    bool IsInfiniteRegion(const Graphics& graphics);
    bool IsEqualRegion(const Region& region, const Graphics& graphics);
    bool IsVisibleRegionPoint(const PointRecord& point, const Graphics& graphics);
    bool IsVisibleRegionPointI(const PointRecordI& point, const Graphics& graphics);
    bool IsVisibleRegionRect(const RectRecord& rect, const Graphics& graphics);
    bool IsVisibleRegionRectI(const RectRecordI& rect, const Graphics& graphics);
    // The matrix is applied to the region before it is split into the rectangles that
    // GetRegionScans returns.
    std::uint32_t GetRegionScansCount(const GdipObject& matrix);
    int GetRegionScans(const GdipObject& matrix, std::vector<RectRecord>& scans);
    int GetRegionScansI(const GdipObject& matrix, std::vector<RectRecordI>& scans);

protected:
    // Override through which the base class passes a new native handle to this object.
    void OnNativeHandleSet(void* handle) override;

private:
    // Null until a Create call or a clone into this object sets it.
    Gdiplus::GpRegion* regionHandle = nullptr;
};

#include "gdiplus/region_inline.h"
