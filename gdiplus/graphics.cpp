#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

Graphics& Graphics::operator=(Graphics&& other) noexcept {
    if (this != &other) {
        DeleteGraphics();
        AdoptHandle(other);
    }
    return *this;
}

void Graphics::OnNativeHandleSet(void* handle) {
    graphicsHandle = static_cast<Gdiplus::GpGraphics*>(handle);
    OnDerivedHandleSet(handle);
}

void Graphics::OnDerivedHandleSet(void*) {}

bool Graphics::MeasureCharacterRangesW(const ByteSet& text, const Font& font, const RectRecord& layout,
                                       const StringFormat& format, int count, std::vector<Region>& regions) {
    if (count < 1) return Refuse();
    // The native regions belong to nobody until the measurement succeeds, so
    // every failure path deletes the ones made so far.
    std::vector<Gdiplus::GpRegion*> handles(static_cast<std::size_t>(count), nullptr);
    auto release = [&handles] {
        for (Gdiplus::GpRegion* h : handles)
            if (h) flat::GdipDeleteRegion(h);
    };
    for (auto& handle : handles) {
        if (Call(flat::GdipCreateRegion, &handle) != Gdiplus::Ok) {
            handle = nullptr;
            release();
            return false;
        }
    }
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    if (Call(flat::GdipMeasureCharacterRanges, graphicsHandle, wide.c_str(), static_cast<INT>(wide.size()), font,
             In(layout), format, count, handles.data()) != Gdiplus::Ok) {
        release();
        return false;
    }
    regions.clear();
    regions.resize(handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i) regions[i].SetNativeHandle(handles[i]);
    return true;
}

bool Graphics::DrawDriverStringW(const ByteSet& text, const Font& font, const Brush& brush,
                                 const std::vector<PointRecord>& positions, std::optional<int> options,
                                 const GdipObject& matrix) {
    const std::wstring wide = gdip_detail::WideFromBytes(text);
    // GDI+ reads one position per character, or only the first when the
    // options say the advances are realised from the font: fewer positions
    // than that would make it read past the array.
    const int flags = options.value_or(1);
    const std::size_t needed = (flags & Gdiplus::DriverStringOptionsRealizedAdvance) ? 1 : wide.size();
    if (!wide.empty() && positions.size() < needed) return Refuse();
    RecordBlock block(positions);
    return Act(flat::GdipDrawDriverString, graphicsHandle, reinterpret_cast<const UINT16*>(wide.c_str()),
               static_cast<INT>(wide.size()), font, brush, block.data(), flags, matrix);
}
