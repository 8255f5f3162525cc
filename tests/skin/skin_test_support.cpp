/*
 * Backs the skin tests with the shared skin object, a hidden test window class whose procedure
 * logs each message it receives into one process-wide list, and helpers that make PNG bytes
 * through the GDI+ layer and read pixels back. StartSkin creates ::Skin on first use and must run
 * before AttachSkin, Record or BufferPixel, which all go through the skin and its registry. The
 * pixel helpers mask each COLORREF to its low 24 bits, so comparisons ignore the top byte.
 * FreshlyDrawnPixels switches the shared PictureMemoEnabled flag off for one repaint and then on
 * again.
 */
#include "tests/skin/skin_test_support.h"

#include <cstdlib>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "gdiplus/gdiplus_layer.h"
#include "skin/core/picture_memo.h"

namespace skin_test {

namespace {

const char* const kClass = "SkinTestRecordingWindow";

// Logs before any filtering, so a caption press or size command the procedure swallows still shows
// in Seen().
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back(SeenMessage{window, message, wParam});
    // A drag or a resize from DefWindowProc would run a modal loop waiting
    // for the real mouse button; the tests only need to see the request.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) return 0;
    // The low four bits of an SC_ command's wParam are used by the system, so they are masked off
    // before comparing with SC_SIZE.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SIZE) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// ::Skin is created on the first call only and reused after that. Each call puts the settings back
// to their start: no image, mode 0, the button-face colour and controls not translucent.
void StartSkin() {
    if (!::Skin) ::Skin = SkinEngine::Create();
    ResetSkinSettings();
    ControlsTranslucent = 0;
    BackgroundMode = 0;
    BackgroundImage.clear();
    BackgroundColour = GetSysColor(COLOR_BTNFACE);
}

std::vector<SeenMessage>& Seen() {
    // A function-local static that lasts the whole test run. Nothing here clears it, so callers
    // clear it when they need a fresh log.
    static std::vector<SeenMessage> seen;
    return seen;
}

// A null wParam matches the message with any wParam, and the first match ends the scan.
bool SawMessage(HWND window, UINT message, std::optional<WPARAM> wParam) {
    for (const SeenMessage& m : Seen())
        if (m.window == window && m.message == message && (!wParam || m.wParam == *wParam)) return true;
    return false;
}

HWND CreateRecordingWindow(DWORD style, int width, int height, bool show, int x, int y) {
    // The class is registered once per process. If RegisterClassA fails, the flag stays false and
    // the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA cls{};
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = RecordingProc;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        cls.lpszClassName = kClass;
        registered = RegisterClassA(&cls) != 0;
    }
    RECT r{0, 0, width, height};
    // Grows the client rectangle to the outer size the style needs, so width and height end up as
    // the client size the tests read pixels from.
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND window = CreateWindowExA(0, kClass, "Skin test", style, x, y, r.right - r.left, r.bottom - r.top, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (show) ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();
    return window;
}

// An invalid handle returns at once, so destroying a window twice does nothing the second time.
void DestroyTestWindow(HWND window) {
    if (!IsWindow(window)) return;
    RECT r{};
    GetWindowRect(window, &r);
    // A maximized or minimized window is restored first, so the size check and resize below act on
    // its normal rectangle.
    if (IsZoomed(window) || IsIconic(window)) ShowWindow(window, SW_RESTORE);
    if (r.right - r.left >= GetSystemMetrics(SM_CXSCREEN) || r.bottom - r.top >= GetSystemMetrics(SM_CYSCREEN))
        SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    DestroyWindow(window);
}

// Options left unset are passed on as empty values. The result is FindSkinnedWindow's position,
// which other tests read as 0 for a window the skin did not take.
std::int32_t AttachSkin(HWND window, const SkinOptions& o) {
    ::Skin->SkinWindow(window, o.captionHeight, o.hasCaption, o.resizable, o.help, o.menu, o.showTitle, o.gloss,
                       o.statusBarHeight, o.items, o.image, o.mode);
    return FindSkinnedWindow(window);
}

// Indexes the registry directly, so position must be one that AttachSkin or FindSkinnedWindow
// returned for a live skinned window.
SkinnedWindow& Record(std::int32_t position) { return SkinRegistry[position]; }

namespace {
ByteSet EncodePng(Bitmap& bitmap) {
    // The bitmap is disposed after encoding, so the caller's Bitmap holds no image afterwards.
    ByteSet png = bitmap.SaveImageToBytes(kPngFormat);
    bitmap.DisposeImage();
    return png;
}
}  // namespace

ByteSet SolidPng(int width, int height, std::uint32_t argb) { return TwoColourPng(width, height, argb, argb); }

ByteSet TwoColourPng(int width, int height, std::uint32_t left, std::uint32_t right) {
    Bitmap bitmap;
    bitmap.CreateBlankBitmap(width, height, PixelFormat32bppARGB);
    Graphics graphics;
    graphics.GetImageGraphicsContext(bitmap);
    SolidBrush a, b;
    a.CreateSolidFill(left);
    b.CreateSolidFill(right);
    graphics.FillRectangle(a, 0.0f, 0.0f, width / 2.0f, static_cast<float>(height));
    // The right fill starts at width / 2.0 and is width - width / 2.0 wide, so an odd width is
    // covered too: width 5 gives 0 to 2.5 and 2.5 to 5.
    graphics.FillRectangle(b, width / 2.0f, 0.0f, width - width / 2.0f, static_cast<float>(height));
    a.DeleteBrush();
    b.DeleteBrush();
    graphics.DeleteGraphics();
    return EncodePng(bitmap);
}

std::vector<std::uint32_t> NoisePixels(int width, int height, std::uint32_t seed, bool translucent) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::uint32_t& p : pixels) {
        // A linear congruential step per pixel, so one seed always gives the same sequence. The
        // colour takes bits 4 to 27 of the seed, and alpha takes its top byte when translucent,
        // otherwise 0xFF.
        seed = seed * 1103515245u + 12345u;
        p = (translucent ? (seed >> 24) << 24 : 0xFF000000u) | ((seed >> 4) & 0xFFFFFFu);
    }
    return pixels;
}

// Takes the pixels by value, so the buffer stays alive for the bitmap made over it. The stride is
// width * 4 bytes, and a failed creation gives empty bytes.
ByteSet PixelsPng(std::vector<std::uint32_t> pixels, int width, int height) {
    Bitmap bitmap;
    if (!bitmap.CreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                      reinterpret_cast<std::uint8_t*>(pixels.data())))
        return {};
    return EncodePng(bitmap);
}

COLORREF BufferPixel(std::int32_t position, int x, int y) {
    // Reads the skin's composed window buffer rather than the screen, so hidden test windows can
    // be checked too.
    return GetPixel(SkinRegistry[position].windowBuffer, x, y) & 0xFFFFFF;
}

// Each channel must be within the tolerance. For example, 0x3366CC and 0x3468CB are near at 2,
// since their red, green and blue differ by 1, 2 and 1.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The sum of the three channels, from 0 to 765.
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

std::vector<COLORREF> ShownPixels(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    std::vector<COLORREF> pixels;
    HDC dc = GetWindowDC(control);
    // Row by row over the whole window rectangle, frame included.
    for (int y = 0; y < r.bottom - r.top; ++y)
        for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    ReleaseDC(control, dc);
    return pixels;
}

std::vector<COLORREF> RepaintedPixels(HWND control) {
    // RDW_UPDATENOW paints before returning, and Pump then handles anything the paint posted.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Pump();
    return ShownPixels(control);
}

std::vector<COLORREF> FreshlyDrawnPixels(HWND control) {
    // The flag is set back to true afterwards, not to the value it had before.
    PictureMemoEnabled = false;
    std::vector<COLORREF> fresh = RepaintedPixels(control);
    PictureMemoEnabled = true;
    return fresh;
}

void ExpectKeptPicturesFollow(const std::vector<PictureChange>& changes) {
    // Repaints every control once first, so each has a kept picture before any change is made.
    for (const PictureChange& c : changes) RepaintedPixels(c.control);
    for (const PictureChange& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        Pump();
        const std::vector<COLORREF> shown = RepaintedPixels(c.control);
        // After each change, the repaint must match a fresh drawing. A second repaint, made after
        // that fresh drawing, must still match what was shown.
        EXPECT_TRUE(shown == FreshlyDrawnPixels(c.control));
        EXPECT_TRUE(RepaintedPixels(c.control) == shown);
    }
}

void Pump() {
    MSG msg;
    // Drains every queued message of this thread without waiting, then returns.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Each coordinate is cut to 16 bits, so a negative one keeps its two's-complement low word.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace skin_test
