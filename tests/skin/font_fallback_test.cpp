// The font fallback ends at a face that is really installed and, where one
// exists, has the glyphs of the text to be drawn. Run also in a Wine prefix
// where none of the listed fallback faces exists.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/skin_font.h"

namespace {

std::wstring Wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

// Asked of GDI, independently of the code under test.
bool FaceHasGlyphs(const std::string& face, const std::string& text) {
    LOGFONTW logFont{};
    logFont.lfHeight = -16;
    logFont.lfCharSet = DEFAULT_CHARSET;
    const std::wstring wideFace = Wide(face);
    wideFace.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = Wide(text);
    std::vector<WORD> glyphs(wide.size());
    GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return std::none_of(glyphs.begin(), glyphs.end(), [](WORD g) { return g == 0xFFFF; });
}

bool Installed(const std::string& face) {
    FontFamily family;
    const bool found = family.CreateFontFamilyFromName(face, FontCollection{});
    if (found) family.DeleteFontFamily();
    return found;
}

int InkOf(const std::string& face, const std::string& text) {
    Font font;
    if (!CreateSkinFont(font, face, 14.0f, 0, 2, text)) return -1;
    Bitmap canvas;
    canvas.CreateBlankBitmap(120, 24, PixelFormat32bppARGB);
    Graphics graphics;
    graphics.GetImageGraphicsContext(canvas);
    SolidBrush black;
    black.CreateSolidFill(0xFF000000);
    StringFormat format;
    format.CreateStringFormat(0, 0);
    graphics.DrawString(text, font, black, RectRecord{0, 0, 120, 24}, format);
    format.DeleteStringFormat();
    black.DeleteBrush();
    graphics.DeleteGraphics();
    font.DeleteFont();
    int inked = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 24; ++y) inked += (canvas.BitmapGetPixel(x, y) >> 24) > 128 ? 1 : 0;
    return inked;
}

TEST(SkinFontFallback, AMissingFaceEndsAtAnInstalledFaceWithTheTextsGlyphs) {
    struct Case {
        const char* text;
        const char* glyphsOf;  // the characters the chosen face must have
    };
    const Case cases[] = {
        {"关闭窗口", "关闭窗口"},
        {"Close", "Close"},
        {"", "关闭"},  // no text given: the script of the skin's own texts
        {"Skin 关闭", "Skin关闭"},
    };
    for (const Case& c : cases) {
        const std::string face = ResolveFontFace("NoSuchFace-Fallback-Test", c.text);
        ASSERT_FALSE(face.empty()) << c.text;
        EXPECT_TRUE(Installed(face)) << face;
        EXPECT_TRUE(FaceHasGlyphs(face, c.glyphsOf)) << face << " for \"" << c.text << "\"";
        if (*c.text) {
            EXPECT_GT(InkOf("NoSuchFace-Fallback-Test", c.text), 20) << c.text;
        }
    }
}

TEST(SkinFontFallback, AnInstalledFaceIsUsedAsItIs) {
    const std::string installed = ResolveFontFace("NoSuchFace-Fallback-Test", "Close");
    ASSERT_TRUE(Installed(installed));
    EXPECT_EQ(ResolveFontFace(installed, "关闭"), installed);
}

}  // namespace
