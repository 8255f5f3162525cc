/*
 * Holds the Font, FontFamily and FontCollection operations that need more than one call. These
 * include moving handles between wrappers, building a GDI+ font from a GDI logical font or a
 * temporary family, and reading a family name into a fixed buffer. A further one fills wrappers
 * from a collection's family list. Each class casts the incoming handle into its own typed field
 * in OnNativeHandleSet.
 */
#include "gdiplus/gdiplus_layer.h"

#include "gdiplus/gdip_call.h"

using namespace gdip_detail;

// ---------------------------------------------------------------- Font

Font& Font::operator=(Font&& other) noexcept {
    // The self-check stops a font from deleting its own handle before adopting it. Unlike the
    // FontFamily and FontCollection moves, this one releases the old native font first.
    if (this != &other) {
        DeleteFont();
        AdoptHandle(other);
    }
    return *this;
}

void Font::OnNativeHandleSet(void* handle) { fontHandle = static_cast<Gdiplus::GpFont*>(handle); }

bool Font::CreateDefaultGuiFont() {
    // The logical font lives on the stack: nothing to hand back on any path.
    LOGFONTA logFont{};
    if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont) == 0) return false;
    // The screen DC is released after Create whatever its outcome, so it is held only for the
    // conversion.
    HDC screen = ::GetDC(nullptr);
    const bool ok = Create(*this, fontHandle, flat::GdipCreateFontFromLogfontA, screen, &logFont);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

bool Font::CreateFontFromNameW(const ByteSet& familyName, float size, std::optional<int> style,
                               std::optional<int> unit) {
    FontFamily family;
    family.CreateFontFamilyFromNameW(familyName, FontCollection{});
    // A name that is not installed leaves the family empty; GdipCreateFont
    // then fails on its own and the font stays empty.
    const bool ok = CreateFont(family, size, style, unit);
    // Releasing the temporary family must not hide the font's status.
    const Gdiplus::Status status = GdipLastStatus;
    family.DeleteFontFamily();
    GdipLastStatus = status;
    return ok;
}

bool Font::CreateFontFromHFONT(HDC dc, HFONT font) {
    LOGFONTA logFont{};
    if (font && GetObjectA(font, sizeof logFont, &logFont) != 0)
        return Create(*this, fontHandle, flat::GdipCreateFontFromLogfontA, dc, &logFont);
    return Create(*this, fontHandle, flat::GdipCreateFontFromDC, dc);
}

// ---------------------------------------------------------------- FontFamily

FontFamily& FontFamily::operator=(FontFamily&& other) noexcept {
    if (this != &other) AdoptHandle(other);
    return *this;
}

void FontFamily::OnNativeHandleSet(void* handle) { familyHandle = static_cast<Gdiplus::GpFontFamily*>(handle); }

std::string FontFamily::GetFamilyName() {
    wchar_t name[LF_FACESIZE] = {};
    Act(flat::GdipGetFamilyName, familyHandle, name, 0);
    // The last slot is forced to zero so that WideToText stops inside the buffer even if GDI+
    // filled it. If nothing is written, the zeroed buffer gives an empty name.
    name[LF_FACESIZE - 1] = L'\0';
    return WideToText(name);
}

ByteSet FontFamily::GetFamilyNameW() {
    wchar_t name[LF_FACESIZE] = {};
    Act(flat::GdipGetFamilyName, familyHandle, name, 0);
    name[LF_FACESIZE - 1] = L'\0';
    const auto* first = reinterpret_cast<const std::uint8_t*>(name);
    // Copies the whole buffer, terminator and trailing zeros included, not just the name.
    return ByteSet(first, first + sizeof name);
}

// ---------------------------------------------------------------- FontCollection

FontCollection& FontCollection::operator=(FontCollection&& other) noexcept {
    if (this != &other) AdoptHandle(other);
    return *this;
}

void FontCollection::OnNativeHandleSet(void* handle) {
    collectionHandle = static_cast<Gdiplus::GpFontCollection*>(handle);
    // Derived classes receive the same handle through OnDerivedHandleSet, which does nothing in
    // this class.
    OnDerivedHandleSet(handle);
}

void FontCollection::OnDerivedHandleSet(void*) {}

int FontCollection::GetFontCollectionFamilyList(int wanted, std::vector<FontFamily>& families) {
    if (wanted < 1) {
        Refuse();
        return 0;
    }
    std::vector<Gdiplus::GpFontFamily*> handles(static_cast<std::size_t>(wanted), nullptr);
    families.clear();
    // Resized before the call, so a failure returns with wanted empty wrappers. On success every
    // slot gets a handle: with wanted 5 and found 3, the last two keep the null they started with.
    families.resize(handles.size());
    INT found = 0;
    if (Call(flat::GdipGetFontCollectionFamilyList, collectionHandle, wanted, handles.data(), &found) != Gdiplus::Ok)
        return found;
    for (std::size_t i = 0; i < handles.size(); ++i) families[i].SetNativeHandle(handles[i]);
    return found;
}
