#include "skin/core/skin_font.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <utility>
#include <vector>

namespace {

// Faces tried, in order, when the requested one is missing: the Chinese UI
// faces first (they carry the glyphs of the skin's texts), then faces every
// Windows installation has. None of them need exist: a Wine prefix, for one,
// may have none, and the installed faces are searched after them.
constexpr const char* kFallbackFaces[] = {"宋体", "SimSun", "NSimSun", "Microsoft YaHei", "SimHei",
                                         "Segoe UI", "Tahoma", "Arial"};

// Stands for the skin's own texts when the caller names none.
constexpr wchar_t kSkinScriptSample[] = L"关闭";

std::wstring Wide(const std::string& text) {
    const ByteSet bytes = ToWideText(text);
    std::wstring wide(bytes.size() / 2, L'\0');
    if (!wide.empty()) std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

bool FaceExists(const std::string& face) {
    if (face.empty()) return false;
    FontFamily family;
    const FontCollection installed;  // no collection: the installed fonts
    const bool found = family.CreateFontFamilyFromName(face, installed);
    if (found) family.DeleteFontFamily();
    return found;
}

// Whether the face has a glyph of its own for every character of the sample.
// A face without them may draw the text as nothing or as empty boxes, so
// coverage is asked of the face itself.
bool FaceCovers(const std::string& face, const std::wstring& sample) {
    if (sample.empty()) return true;
    LOGFONTW logFont{};
    logFont.lfHeight = -16;
    logFont.lfCharSet = DEFAULT_CHARSET;
    const std::wstring wideFace = Wide(face);
    if (wideFace.size() >= LF_FACESIZE) return false;
    wideFace.copy(logFont.lfFaceName, wideFace.size());
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!font || !dc) {
        if (font) DeleteObject(font);
        if (dc) DeleteDC(dc);
        return false;
    }
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(sample.size(), 0);
    const DWORD n = GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(sample.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS);
    bool covers = n == sample.size();
    for (WORD g : glyphs) covers = covers && g != 0xFFFF;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return covers;
}

// The installed faces GDI+ itself lists; they do not change while the skin
// runs, so the list is read once.
const std::vector<std::string>& InstalledFaces() {
    static const std::vector<std::string> faces = [] {
        std::vector<std::string> names;
        // The installed collection belongs to GDI+ and is never deleted, so
        // the wrapper (which releases nothing) may simply be given it.
        Gdiplus::GpFontCollection* handle = nullptr;
        if (Gdiplus::DllExports::GdipNewInstalledFontCollection(&handle) != Gdiplus::Ok || !handle) return names;
        FontCollection installed;
        installed.SetNativeHandle(handle);
        const int count = installed.GetFontCollectionFamilyCount();
        if (count < 1) return names;
        std::vector<FontFamily> families;
        const int found = installed.GetFontCollectionFamilyList(count, families);
        // The families belong to the collection: their names are read, the
        // families themselves are left alone.
        for (int i = 0; i < found && i < static_cast<int>(families.size()); ++i) {
            std::string name = families[i].GetFamilyName();
            if (!name.empty()) names.push_back(std::move(name));
        }
        return names;
    }();
    return faces;
}

// The characters a fallback face must have: the text's own, or with no text
// the skin's script. Texts of another script than Latin often mix in Latin
// letters and digits, and the face chosen for the script is remembered for
// all its texts, so a face with those too is preferred.
std::vector<std::wstring> CoverageSamples(const std::string& text) {
    std::wstring sample = text.empty() ? std::wstring(kSkinScriptSample) : std::wstring();
    for (wchar_t c : Wide(text))
        if (c > L' ' && sample.find(c) == std::wstring::npos) sample.push_back(c);
    const bool beyondLatin = std::any_of(sample.begin(), sample.end(), [](wchar_t c) { return c > 0xFF; });
    if (!beyondLatin) return {sample};
    return {sample + L"Aa0", sample};
}

// Answers are remembered per face and per script of the text, not per text,
// so the memory stays bounded however many texts are drawn. The script is
// named by the 256-character block of the text's first character beyond
// Latin-1 (0 for Latin text, 0x100 when no text is given).
int ScriptKey(const std::string& text) {
    if (text.empty()) return 0x100;
    for (wchar_t c : Wide(text))
        if (c > 0xFF) return c >> 8;
    return 0;
}

std::string ChooseFallback(const std::vector<std::wstring>& samples) {
    for (const std::wstring& sample : samples) {
        for (const char* candidate : kFallbackFaces)
            if (FaceExists(candidate) && FaceCovers(candidate, sample)) return candidate;
        for (const std::string& face : InstalledFaces())
            if (FaceCovers(face, sample)) return face;
    }
    // Nothing has every character: a listed face that exists, else any
    // installed face, still draws what it can.
    for (const char* candidate : kFallbackFaces)
        if (FaceExists(candidate)) return candidate;
    return InstalledFaces().empty() ? std::string() : InstalledFaces().front();
}

}  // namespace

std::string ResolveFontFace(const std::string& face, const std::string& text) {
    // Installed fonts do not change while the skin runs; remember each answer
    // so a repaint does not search the font list again.
    static std::map<std::pair<std::string, int>, std::string> resolved;
    const std::pair<std::string, int> key{face, ScriptKey(text)};
    if (auto it = resolved.find(key); it != resolved.end()) return it->second;
    const std::string chosen = FaceExists(face) ? face : ChooseFallback(CoverageSamples(text));
    resolved.emplace(key, chosen);
    return chosen;
}

bool CreateSkinFont(Font& font, const std::string& face, float size, std::int32_t style, std::int32_t unit,
                    const std::string& text) {
    const std::string chosen = ResolveFontFace(face, text);
    FontFamily family;
    const FontCollection installed;
    const bool haveFamily = !chosen.empty() && family.CreateFontFamilyFromName(chosen, installed);
    if (!haveFamily && !family.GetGenericFontFamilySansSerif()) return false;
    bool made = font.CreateFont(family, size, style, unit);
    if (!made && style != 0) made = font.CreateFont(family, size, 0, unit);  // face without that style
    family.DeleteFontFamily();
    return made;
}
