// The C entry points of classic_skin.h over the engine's C++ interface.
#include "tests/classic/classic_skin.h"

#include <cstdlib>

#include "skin/skin.h"

namespace {

// After the message loop and every window: the order docs/api.md gives.
void ClassicSkinEnd() {
    if (!Skin) return;
    Skin->Destroy();
    ReleaseSkinRegistry();
}

}  // namespace

extern "C" void ClassicSkinStart(void) {
    if (Skin) return;
    Skin = SkinEngine::Create();
    StartGdiplus();
    ResetSkinSettings();
    // A colour far from the system's greys and from what the programs paint,
    // so the skin is seen for what it is.
    Skin->SetBackground("", ByteSet{}, RGB(70, 96, 160), std::nullopt, std::nullopt);
    std::atexit(ClassicSkinEnd);
}

extern "C" void ClassicSkinWindow(HWND window) {
    if (!Skin) return;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? 1 : 0;
    const int resizable = (style & WS_THICKFRAME) ? 1 : 0;
    Skin->SkinWindow(window, std::nullopt, caption, resizable, 0, 0, 1, 0, std::nullopt, std::nullopt, ByteSet{},
                     std::nullopt);
}
