#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

#include <algorithm>
#include <cstring>

using namespace gdip_detail;

namespace {

// The published path-data block GdipGetPathData fills; MinGW declares its
// parameter as an opaque type.
struct PathDataBlock {
    INT count;
    Gdiplus::PointF* points;
    BYTE* types;
};

}  // namespace

GraphicsPath& GraphicsPath::operator=(GraphicsPath&& other) noexcept {
    if (this != &other) {
        DeletePath();
        AdoptHandle(other);
    }
    return *this;
}

void GraphicsPath::OnNativeHandleSet(void* handle) { pathHandle = static_cast<Gdiplus::GpPath*>(handle); }

bool GraphicsPath::GetPathData(PathDataRecord& data) {
    INT n = 0;
    if (Call(flat::GdipGetPointCount, pathHandle, &n) != Gdiplus::Ok) return false;
    n = std::max<INT>(n, 0);
    data.points.assign(static_cast<std::size_t>(n), PointRecord{});
    data.types.assign(static_cast<std::size_t>(n), 0);
    if (n == 0) return false;
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(n));
    std::vector<BYTE> types(static_cast<std::size_t>(n), 0);
    PathDataBlock block{n, points.data(), types.data()};
    if (Call(flat::GdipGetPathData, pathHandle, reinterpret_cast<Gdiplus::GpPathData*>(&block)) != Gdiplus::Ok)
        return false;
    data.count = block.count;
    for (INT i = 0; i < n; ++i) data.points[i] = gdip_detail::FromGp(points[i]);
    std::copy(types.begin(), types.end(), data.types.begin());
    return true;
}

namespace {

// The number of points to fetch: the caller's, or the path's own (none when
// that cannot be read or the path is empty).
std::optional<INT> PointsWanted(Gdiplus::GpPath* path, std::optional<int> count) {
    if (count) return std::max(*count, 0);
    INT n = 0;
    if (Call(flat::GdipGetPointCount, path, &n) != Gdiplus::Ok || n <= 0) return std::nullopt;
    return n;
}

}  // namespace

bool GraphicsPath::GetPathTypes(ByteSet& types, std::optional<int> count) {
    const std::optional<INT> n = PointsWanted(pathHandle, count);
    if (!n) return false;
    types.assign(static_cast<std::size_t>(*n), 0);
    return Act(flat::GdipGetPathTypes, pathHandle, Data(types), *n);
}

bool GraphicsPath::GetPathPoints(std::vector<PointRecord>& points, std::optional<int> count) {
    const std::optional<INT> n = PointsWanted(pathHandle, count);
    if (!n) return false;
    points.assign(static_cast<std::size_t>(*n), PointRecord{});
    RecordBlock block(points);
    return Act(flat::GdipGetPathPoints, pathHandle, block.data(), block.count());
}

bool GraphicsPath::GetPathPointsI(std::vector<PointRecordI>& points, std::optional<int> count) {
    const std::optional<INT> n = PointsWanted(pathHandle, count);
    if (!n) return false;
    points.assign(static_cast<std::size_t>(*n), PointRecordI{});
    RecordBlock block(points);
    return Act(flat::GdipGetPathPointsI, pathHandle, block.data(), block.count());
}

bool GraphicsPath::AddRoundRectangle(float x, float y, float width, float height, int roundness) {
    const int r = std::clamp(roundness, 1, 100);
    // Whole-pixel corner boxes, truncated toward zero.
    const auto cw = static_cast<float>(static_cast<int>(width * r / 100));
    const auto ch = static_cast<float>(static_cast<int>(height * r / 100));
    const float right = (x + width) - cw;
    const float bottom = (y + height) - ch;
    // Only the closing call's status counts: a narrow rectangle's corner box
    // can be empty, and its degenerate arc must not decide the whole shape.
    flat::GdipAddPathArc(pathHandle, right, y, cw, ch, 270, 90);
    flat::GdipAddPathArc(pathHandle, right, bottom, cw, ch, 0, 90);
    flat::GdipAddPathArc(pathHandle, x, bottom, cw, ch, 90, 90);
    flat::GdipAddPathArc(pathHandle, x, y, cw, ch, 180, 90);
    return Act(flat::GdipClosePathFigure, pathHandle);
}
