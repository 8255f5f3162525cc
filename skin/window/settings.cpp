// The process-wide background and control settings, and painting a window's
// background from them.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "skin/core/colours.h"
#include "skin/core/dpi.h"
#include "skin/core/paint_routines.h"
#include "skin/core/picture_scaling.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_helpers.h"

namespace {


// Stored form of a background for a layout mode: modes 0 and 1 fade the
// image into the colour; the others keep it as it is.
ByteSet PrepareImage(const ByteSet& bytes, const std::string& fileName, std::int32_t mode, COLORREF colour) {
    if (mode == 0) return ImageEdgeBlend(bytes, std::nullopt, colour, std::nullopt, fileName);
    if (mode == 1) return ImageEdgeBlend(bytes, std::nullopt, colour, 0, fileName);
    if (fileName.empty()) return bytes;
    Image image;
    ByteSet png;
    // No encoder parameter takes effect: a count of 0 over one empty entry.
    EncoderParamsRecord params;
    params.parameters.resize(1);
    if (image.LoadImageFromFile(fileName)) png = image.SaveImageToBytes(kPngFormat, params);
    image.DisposeImage();
    return png;
}

// A strip W wide and as high as the image: the image side by side, every
// second copy mirrored, so the seams match.
bool DrawMirroredStrip(Graphics& graphics, Image& image, std::int32_t clientWidth) {
    const std::int32_t w = static_cast<std::int32_t>(image.GetImageWidth());
    const std::int32_t h = static_cast<std::int32_t>(image.GetImageHeight());
    if (w < 1 || h < 1 || clientWidth < 1) return true;
    Bitmap strip;
    if (!strip.CreateBlankBitmap(clientWidth, h, PixelFormat32bppARGB)) return false;
    Graphics stripGraphics;
    bool whole = stripGraphics.GetImageGraphicsContext(strip);
    for (std::int32_t k = 0;; ++k) {
        whole = stripGraphics.DrawImageRect(image, static_cast<float>(k * w), 0.0f, static_cast<float>(w),
                                            static_cast<float>(h)) && whole;
        if (clientWidth - k * w <= 0) break;
        image.ImageRotateFlip(4);  // RotateNoneFlipX
    }
    stripGraphics.DeleteGraphics();
    whole = graphics.DrawImageRect(strip, 0.0f, 0.0f, static_cast<float>(clientWidth), static_cast<float>(h)) && whole;
    strip.DisposeImage();
    return whole;
}

// The bottom layer of a window picture (magenta key, rounded colour fill,
// the background image laid out) changes only with the settings and the
// client size, while drawing it decodes and resamples the image every time.
// The last one drawn is kept as a GDI bitmap and copied while its key holds.
struct BackgroundLayer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    ByteSet source;
    std::int32_t mode = 0;
    COLORREF colour = 0;
    std::int32_t width = 0, height = 0;
    std::int32_t dpi = 0;  // its corners are rounded for this DPI
};
BackgroundLayer cachedLayer;

// The image stretched over width x height. GDI+ resamples a stretched image
// pixel by pixel through its general transform path, which under Wine takes
// a few hundred milliseconds for a window-sized picture, most of what a
// skinned window's first frame costs beyond an unskinned one's; the same
// bilinear samples computed here and laid on at their own size, which GDI+
// copies, give the same pixels in a few. Where the pixels cannot be had
// (no memory), GDI+ stretches the image itself.
bool DrawStretched(Graphics& graphics, Bitmap& image, std::int32_t width, std::int32_t height) {
    const auto iw = static_cast<std::int32_t>(image.GetImageWidth());
    const auto ih = static_cast<std::int32_t>(image.GetImageHeight());
    auto stretchedByGdiplus = [&] {
        return graphics.DrawImageRect(image, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    };
    if (iw < 1 || ih < 1 || width < 1 || height < 1) return stretchedByGdiplus();
    std::vector<std::uint32_t> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return stretchedByGdiplus();
    }
    Gdiplus::BitmapData data{};
    if (!image.BitmapLockBits(RectRecordI{0, 0, iw, ih}, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, data))
        return stretchedByGdiplus();
    const bool scaled = ScaleBilinear(static_cast<const std::uint8_t*>(data.Scan0), iw, ih, data.Stride, pixels.data(),
                                      width, height);
    image.BitmapUnlockBits(data);
    Bitmap stretched;
    if (!scaled || !stretched.CreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                                    reinterpret_cast<std::uint8_t*>(pixels.data())))
        return stretchedByGdiplus();
    const bool drawn = graphics.DrawImageRectI(stretched, 0, 0, width, height);
    stretched.DisposeImage();
    return drawn;
}

// False when a part could not be drawn (GDI+ ran out of something): such a
// layer is not kept.
bool DrawBackgroundLayer(Graphics& graphics, const ByteSet& source, std::int32_t mode, COLORREF colour,
                         std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t dpi) {
    const float width = static_cast<float>(clientWidth), height = static_cast<float>(clientHeight);
    bool whole = graphics.GraphicsClear(kKeyColourArgb);
    GraphicsPath outline;
    outline.CreatePath(0);
    RoundedRectPath(outline, 0.0f, 0.0f, width, height, Scale(4, dpi));
    graphics.SetClipPath(outline, 0);
    SolidBrush fill;
    fill.CreateSolidFill(ColourToArgb(colour, 255, true));
    whole = graphics.FillPath(fill, outline) && whole;
    fill.DeleteBrush();
    outline.DeletePath();
    if (source.empty() || mode < 0 || mode > 4) return whole;
    Bitmap image;
    if (!LoadPictureBitmap(image, source)) return false;
    const float iw = static_cast<float>(image.GetImageWidth());
    const float ih = static_cast<float>(image.GetImageHeight());
    switch (mode) {
    case 0: whole = graphics.DrawImageRect(image, 0.0f, 0.0f, iw, ih) && whole; break;
    case 1: whole = graphics.DrawImageRect(image, width - iw, 0.0f, iw, ih) && whole; break;
    case 2: whole = graphics.DrawImageRect(image, (width - iw) / 2.0f, (height - ih) / 2.0f, iw, ih) && whole; break;
    case 3: whole = DrawStretched(graphics, image, clientWidth, clientHeight) && whole; break;
    default: whole = DrawMirroredStrip(graphics, image, clientWidth) && whole; break;
    }
    image.DisposeImage();
    return whole;
}

// The cached layer for this key, drawn anew when the key changed.
HDC BackgroundLayerFor(const ByteSet& source, std::int32_t mode, COLORREF colour, std::int32_t width,
                       std::int32_t height, std::int32_t dpi) {
    BackgroundLayer& c = cachedLayer;
    if (c.dc && c.mode == mode && c.colour == colour && c.width == width && c.height == height && c.dpi == dpi &&
        c.source == source)
        return c.dc;
    ReleaseBackgroundLayer();
    void* pixels = nullptr;
    UniqueBitmap bitmap(NewArgbBitmap(width, height, &pixels));
    MemoryDc dc(bitmap ? CreateCompatibleDC(nullptr) : nullptr);
    if (!dc) return nullptr;
    c.previous = SelectObject(dc.get(), bitmap.get());
    c.dc = dc.release();
    c.bitmap = bitmap.release();
    // A layer that could not be drawn is not kept as if it had been.
    Graphics graphics;
    if (!graphics.CreateFromHDC(c.dc)) {
        ReleaseKeptBackgroundLayer();
        return nullptr;
    }
    bool whole = DrawBackgroundLayer(graphics, source, mode, colour, width, height, dpi);
    graphics.DeleteGraphics();
    // GDI+ may report a clear or fill it could not make (with the handle
    // table full) as done: a layer whose middle is not opaque, or still
    // shows the key colour under the opaque fill, is not kept either.
    GdiFlush();
    const std::uint32_t middle =
        static_cast<const std::uint32_t*>(pixels)[static_cast<std::size_t>(height / 2) * width + width / 2];
    whole = whole && (middle >> 24) == 0xFF && (middle & 0xFFFFFF) != 0xFF00FF;
    if (!whole) {
        ReleaseKeptBackgroundLayer();
        return nullptr;
    }
    c.source = source;
    c.mode = mode;
    c.colour = colour;
    c.width = width;
    c.height = height;
    c.dpi = dpi;
    return c.dc;
}

// Draft pictures, drawn while a window is being resized, lay the background
// out with GDI from the image decoded once (and, for the mirrored strip, its
// mirror image) instead of resampling it with GDI+ at every step.
struct DraftImage {
    ByteSet source;
    COLORREF colour = 0;
    std::int32_t width = 0, height = 0;
    MemoryDc dc, mirroredDc;
    UniqueBitmap bitmap, mirrored;
    HGDIOBJ previous = nullptr, previousMirrored = nullptr;
    void Release() {
        if (dc) SelectObject(dc.get(), previous);
        if (mirroredDc) SelectObject(mirroredDc.get(), previousMirrored);
        *this = DraftImage{};
    }
};
DraftImage draftImage;

// The decoded image over the background colour (so a translucent image
// looks as it does in the full picture), or null when it does not decode.
const DraftImage* DraftImageFor(const ByteSet& source, COLORREF colour) {
    DraftImage& d = draftImage;
    if (d.dc && d.colour == colour && d.source == source) return &d;
    d.Release();
    Bitmap image;
    if (!LoadPictureBitmap(image, source)) return nullptr;
    const auto w = static_cast<std::int32_t>(image.GetImageWidth()), h = static_cast<std::int32_t>(image.GetImageHeight());
    UniqueBitmap bitmap(NewArgbBitmap(w, h)), mirrored(NewArgbBitmap(w, h));
    if (!bitmap || !mirrored) return nullptr;
    d.dc.reset(CreateCompatibleDC(nullptr));
    d.mirroredDc.reset(CreateCompatibleDC(nullptr));
    if (!d.dc || !d.mirroredDc) {
        d.Release();
        return nullptr;
    }
    d.previous = SelectObject(d.dc.get(), bitmap.get());
    d.previousMirrored = SelectObject(d.mirroredDc.get(), mirrored.get());
    d.bitmap = std::move(bitmap);
    d.mirrored = std::move(mirrored);
    {
        UniqueBrush fill(CreateSolidBrush(colour));
        const RECT all{0, 0, w, h};
        FillRect(d.dc.get(), &all, fill.get());
        Graphics graphics;
        graphics.CreateFromHDC(d.dc.get());
        graphics.DrawImageRect(image, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    }
    StretchBlt(d.mirroredDc.get(), w - 1, 0, -w, h, d.dc.get(), 0, 0, w, h, SRCCOPY);
    d.source = source;
    d.colour = colour;
    d.width = w;
    d.height = h;
    return &d;
}

// GDI leaves the alpha byte of what it draws at 0; the picture is opaque.
void MakeOpaque(HDC dc, std::int32_t width, std::int32_t height) {
    DIBSECTION section{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32)
        return;
    const std::int32_t rows = std::min(height, static_cast<std::int32_t>(section.dsBm.bmHeight));
    const std::int32_t columns = std::min(width, static_cast<std::int32_t>(section.dsBm.bmWidth));
    auto* base = static_cast<std::uint8_t*>(section.dsBm.bmBits);
    for (std::int32_t y = 0; y < rows; ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * section.dsBm.bmWidthBytes);
        for (std::int32_t x = 0; x < columns; ++x) pixel[x] |= 0xFF000000u;
    }
}

// The draft of the background layer: the same layout, nearest-pixel
// stretching and a plain rounded outline instead of GDI+ resampling.
void DrawDraftBackground(HDC target, const BackgroundSource& bg, std::int32_t width, std::int32_t height,
                         std::int32_t dpi) {
    const RECT all{0, 0, width, height};
    {
        UniqueBrush key(CreateSolidBrush(kKeyColour));
        FillRect(target, &all, key.get());
    }
    const std::int32_t ellipse = Scale(5, dpi);
    UniqueRegion rounded(CreateRoundRectRgn(0, 0, width + 1, height + 1, ellipse, ellipse));
    SelectClipRgn(target, rounded.get());
    {
        UniqueBrush fill(CreateSolidBrush(bg.colour));
        FillRect(target, &all, fill.get());
    }
    const DraftImage* d = bg.image.empty() || bg.mode < 0 || bg.mode > 4 ? nullptr : DraftImageFor(bg.image, bg.colour);
    if (d) {
        const std::int32_t w = d->width, h = d->height;
        const int previousMode = SetStretchBltMode(target, COLORONCOLOR);
        switch (bg.mode) {
        case 0: BitBlt(target, 0, 0, w, h, d->dc.get(), 0, 0, SRCCOPY); break;
        case 1: BitBlt(target, width - w, 0, w, h, d->dc.get(), 0, 0, SRCCOPY); break;
        case 2: BitBlt(target, (width - w) / 2, (height - h) / 2, w, h, d->dc.get(), 0, 0, SRCCOPY); break;
        case 3: StretchBlt(target, 0, 0, width, height, d->dc.get(), 0, 0, w, h, SRCCOPY); break;
        default:
            for (std::int32_t k = 0; k * w < width || k == 0; ++k)
                BitBlt(target, k * w, 0, w, h, (k % 2 ? d->mirroredDc : d->dc).get(), 0, 0, SRCCOPY);
            break;
        }
        SetStretchBltMode(target, previousMode);
    }
    SelectClipRgn(target, nullptr);
    MakeOpaque(target, width, height);
}

}  // namespace

BackgroundSource BackgroundSourceOf(const SkinnedWindow& w) {
    if (!w.ownImage.empty()) return {w.ownImage, w.ownMode, w.ownColour};
    return {BackgroundImage, BackgroundMode, BackgroundColour};
}

bool KeptBackgroundLayerFits(const BackgroundSource& bg, std::int32_t width, std::int32_t height, std::int32_t dpi) {
    const BackgroundLayer& c = cachedLayer;
    return c.dc && c.mode == bg.mode && c.colour == bg.colour && c.width == width && c.height == height &&
           c.dpi == dpi && c.source == bg.image;
}

void ReleaseKeptBackgroundLayer() {
    BackgroundLayer& c = cachedLayer;
    if (c.dc) {
        SelectObject(c.dc, c.previous);
        DeleteDC(c.dc);
    }
    if (c.bitmap) DeleteObject(c.bitmap);
    c = BackgroundLayer{};
}

void ReleaseBackgroundLayer() {
    draftImage.Release();
    ReleaseKeptBackgroundLayer();
}

void SkinEngine::SetBackground(const std::string& fileName, const ByteSet& image, OptColour backgroundColour,
                               OptColour themeColour, OptInt mode) {
    // A picture larger than the engine draws changes nothing, not even the
    // colours given with it.
    if ((!fileName.empty() || !image.empty()) && CheckPicture(image, fileName) == PictureCheck::TooLarge) return;
    const bool followBackground = themeColour && *themeColour == static_cast<COLORREF>(-1);
    if (!followBackground) ThemeColour = themeColour.value_or(kDefaultThemeColour);
    if (image.empty() && !backgroundColour && fileName.empty()) return;

    if (!fileName.empty() || !image.empty()) {
        const COLORREF average = ImageAverageColour(image, 2000, std::nullopt, std::nullopt, fileName);
        BackgroundColour = backgroundColour.value_or(average);
        if (followBackground) ThemeColour = BackgroundColour;
        BackgroundMode = mode.value_or(4);
        BackgroundImage = PrepareImage(image, fileName, BackgroundMode, BackgroundColour);
    } else {
        BackgroundImage = ByteSet{};
        BackgroundColour = *backgroundColour;
        if (followBackground) ThemeColour = BackgroundColour;
    }

    for (std::int32_t windowPosition = 1; windowPosition <= SkinRegistry.Count(); ++windowPosition) {
        SkinnedWindow& w = SkinRegistry[windowPosition];
        if (!IsWindowVisible(w.hwnd)) continue;
        PaintWindow(windowPosition, std::nullopt);
        RedrawWindow(w.hwnd, nullptr, nullptr, PictureRedrawFlags(w));
        InvalidateVisibleChildren(w.hwnd);
        for (const auto& header : w.Headers)
            if (header.hwnd) InvalidateRect(header.hwnd, nullptr, FALSE);
    }
}

std::int32_t SkinEngine::SetControlOptions(std::int32_t skinControls, OptInt controlAlpha, OptInt trackbarFrame) {
    SkinControls = skinControls;
    ControlAlpha = controlAlpha.value_or(160);
    ControlsTranslucent = controlAlpha ? 1 : 0;
    TrackbarFrame = trackbarFrame.value_or(1);
    return TrackbarFrame;
}

std::int32_t SkinEngine::SetWindowBackground(HWND window, const ByteSet& image, OptInt mode) {
    const std::int32_t windowPosition = PositionFromProp(window);
    if (!windowPosition || image.empty() || CheckPicture(image) == PictureCheck::TooLarge) return 0;
    SkinnedWindow& w = SkinRegistry[windowPosition];
    if (mode) w.ownMode = *mode;
    w.ownColour = ImageAverageColour(image, 2000);
    w.ownImage = PrepareImage(image, {}, w.ownMode, w.ownColour);
    w.backgroundDirty = 1;
    RedrawWindow(window, nullptr, nullptr, PictureRedrawFlags(w));
    return 1;
}

void SkinEngine::PaintBackground(Graphics& graphics, std::int32_t windowPosition) {
    SkinnedWindow* w = SkinnedWindowAt(windowPosition);
    if (!w) return;
    const RECT client = PictureRectOf(*w);
    const float width = static_cast<float>(client.right), height = static_cast<float>(client.bottom);
    const BackgroundSource bg = BackgroundSourceOf(*w);
    const ByteSet& source = bg.image;
    const std::int32_t mode = bg.mode;
    const COLORREF colour = bg.colour;

    if (w->liveResize) {
        // A step of a live resize: the draft, drawn straight into the picture;
        // the kept full-quality layer stays for when the resize ends.
        if (HDC target = graphics.GetDC()) {
            DrawDraftBackground(target, bg, client.right, client.bottom, w->dpi);
            graphics.ReleaseDC(target);
        }
        SetRoundedClip(graphics, client.right, client.bottom, w->dpi);
    } else {
        // The layer is made only for a graphics that can take it.
        HDC target = graphics.GetDC();
        HDC layer = target ? BackgroundLayerFor(source, mode, colour, client.right, client.bottom, w->dpi) : nullptr;
        if (layer) BitBlt(target, 0, 0, client.right, client.bottom, layer, 0, 0, SRCCOPY);
        if (target) graphics.ReleaseDC(target);
        if (layer) {
            // Later layers are clipped to the rounded client area as well.
            SetRoundedClip(graphics, client.right, client.bottom, w->dpi);
        } else {
            DrawBackgroundLayer(graphics, source, mode, colour, client.right, client.bottom, w->dpi);
        }
    }

    if (w->captionGloss) {
        const float ch = static_cast<float>(w->captionHeight);
        FillGradientRect(graphics, {0, 0}, {0, ch}, 0x96FFFFFF, 0x00FFFFFF, 0.0f, 0.0f, width, ch);
    }
}
