/*
 * Moves a region's handle between Region objects, stores handles set through the base, and fetches
 * scan rectangles by asking GDI+ for their count and then filling that many records.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

namespace {

// Scans fetched through the record block: the caller's array is replaced by
// n zero records, filled by GDI+ and copied back.
template <class Rec, class Fn>
int FetchScans(Gdiplus::GpRegion* region, const GdipObject& matrix, std::vector<Rec>& scans, Fn fetch) {
    UINT n = 0;
    // On a failed count the function returns 0 and scans keeps its old contents.
    if (Call(flat::GdipGetRegionScansCount, region, &n, matrix) != Gdiplus::Ok) return 0;
    scans.assign(n, Rec{});
    RecordBlock block(scans);
    INT count = static_cast<INT>(n);
    Call(fetch, region, block.data(), &count, matrix);
    // The result is n from the count call, which equals scans.size() after assign.
    return static_cast<int>(n);
}

}  // namespace

Region& Region::operator=(Region&& other) noexcept {
    if (this != &other) {
        DeleteRegion();
        AdoptHandle(other);
    }
    return *this;
}

void Region::OnNativeHandleSet(void* handle) { regionHandle = static_cast<Gdiplus::GpRegion*>(handle); }
int Region::GetRegionScans(const GdipObject& matrix, std::vector<RectRecord>& scans) {
    return FetchScans(regionHandle, matrix, scans, flat::GdipGetRegionScans);
}
int Region::GetRegionScansI(const GdipObject& matrix, std::vector<RectRecordI>& scans) {
    return FetchScans(regionHandle, matrix, scans, flat::GdipGetRegionScansI);
}
