/*
 * Out-of-line StringFormat members. They cover move assignment, the hook that stores the native
 * handle, reading tab stops (which needs the count before the values), and turning the wrapper's
 * range records into GDI+ character ranges.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

StringFormat& StringFormat::operator=(StringFormat&& other) noexcept {
    // Self-move is skipped. Otherwise the held format is deleted before the other's handle is
    // adopted, so it is not leaked.
    if (this != &other) {
        DeleteStringFormat();
        AdoptHandle(other);
    }
    return *this;
}

void StringFormat::OnNativeHandleSet(void* handle) { formatHandle = static_cast<Gdiplus::GpStringFormat*>(handle); }

int StringFormat::GetStringFormatTabStops(float& firstOffset, std::vector<float>& tabStops) {
    INT n = 0;
    // The count sizes the buffer. If the count cannot be read, 0 is returned and tabStops and
    // firstOffset are left as they were.
    if (Call(flat::GdipGetStringFormatTabStopCount, formatHandle, &n) != Gdiplus::Ok) return 0;
    // A negative count gives an empty buffer instead of a huge allocation.
    tabStops.assign(static_cast<std::size_t>(std::max<INT>(n, 0)), 0.0f);
    Call(flat::GdipGetStringFormatTabStops, formatHandle, n, &firstOffset, Data(tabStops));
    return n;
}

bool StringFormat::SetStringFormatMeasurableCharacterRanges(const std::vector<CharacterRangeRecord>& ranges) {
    std::vector<Gdiplus::CharacterRange> pairs;
    pairs.reserve(ranges.size());
    // Each record becomes a Gdiplus::CharacterRange built from its first index and its length.
    for (const CharacterRangeRecord& r : ranges) pairs.emplace_back(r.first, r.length);
    return Act(flat::GdipSetStringFormatMeasurableCharacterRanges, formatHandle, Count(pairs), Data(pairs));
}
