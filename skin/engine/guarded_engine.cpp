/*
 * Wraps every overridable SkinEngine operation in GuardedCall, so a failure inside one ends at
 * that operation and yields a fixed or computed answer instead of reaching the caller. The
 * subclass adds no state of its own: each override calls the base body by its qualified name,
 * which bypasses virtual dispatch, so the call cannot loop back into the override. The base bodies
 * call one another virtually (the window procedure calls PaintWindow, LayoutCaption,
 * HitTestCaptionButton and others), and those calls land in these overrides. A failure in a nested
 * operation is therefore contained there, and the outer operation carries on with the failure
 * answer. Engines of this type come only from the three factory functions at the end.
 */
#include "skin/engine/guarded_engine.h"

#include "skin/core/guarded_call.h"
#include "skin/core/skin_state.h"
#include "skin/core/window_boundary.h"

namespace {

// Overrides each operation, in the same slots, with a guarded call of the
// operation itself. The failure answers are the ones each operation gives
// for a window or position it does not know.
class GuardedSkinEngine final : public SkinEngine {
public:
    // Starts with the base class's default state, the engine that NewGuardedSkinEngine hands out.
    GuardedSkinEngine() = default;
    // Copies the base state of any SkinEngine, guarded or not, so a plain engine's settings can
    // continue under guards; explicit keeps a SkinEngine from turning into one without being
    // asked.
    explicit GuardedSkinEngine(const SkinEngine& engine) : SkinEngine(engine) {}

    // Destroy has no result, so a failure simply ends it; whatever it did before failing stays
    // done.
    void Destroy() override {
        GuardedCall([&] { SkinEngine::Destroy(); });
    }
    // nullptr is the failure answer, so a caller must check the copy before using it.
    SkinEngine* Copy() override {
        return GuardedCall([&] { return SkinEngine::Copy(); }, nullptr);
    }
    // A window procedure must return a result that fits the message, so the failure answer is
    // computed rather than fixed. PassOnAsIfUnskinned is given the same window and message.
    LRESULT SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        return GuardedCall([&] { return SkinEngine::SkinnedWindowProc(window, message, wParam, lParam); },
                           [&] { return PassOnAsIfUnskinned(window, message, wParam, lParam); });
    }
    void ClickCaptionButton(std::int32_t windowPosition, std::int32_t button) override {
        GuardedCall([&] { SkinEngine::ClickCaptionButton(windowPosition, button); });
    }
    // Void operations have no failure answer: a failing SkinWindow returns normally, and the
    // caller cannot tell from the call that it failed.
    void SkinWindow(HWND window, OptInt captionHeight, OptInt hasCaption, OptInt resizable, OptInt helpButton,
                    OptInt menuButton, OptInt showTitle, OptInt captionGloss, OptInt statusBarHeight,
                    const std::optional<OneBasedList<StatusBarItem>>& items, const ByteSet& windowImage,
                    OptInt mode) override {
        GuardedCall([&] {
            SkinEngine::SkinWindow(window, captionHeight, hasCaption, resizable, helpButton, menuButton, showTitle,
                                   captionGloss, statusBarHeight, items, windowImage, mode);
        });
    }
    // 0 on failure is the same answer the operation gives for a window it does not know, so a
    // caller cannot tell the two cases apart.
    std::int32_t AddCaptionButton(HWND window, const ByteSet& image, const std::string& tooltipText,
                                  Handler handler) override {
        return GuardedCall([&] { return SkinEngine::AddCaptionButton(window, image, tooltipText, handler); }, 0);
    }
    std::int32_t SetTitleOptions(HWND window, OptText face, OptInt size, OptColour colour, OptColour haloColour,
                                 OptInt style) override {
        return GuardedCall(
            [&] { return SkinEngine::SetTitleOptions(window, face, size, colour, haloColour, style); }, 0);
    }
    std::int32_t SetWindowBackground(HWND window, const ByteSet& image, OptInt mode) override {
        return GuardedCall([&] { return SkinEngine::SetWindowBackground(window, image, mode); }, 0);
    }
    void SetBackground(const std::string& fileName, const ByteSet& image, OptColour backgroundColour,
                       OptColour themeColour, OptInt mode) override {
        GuardedCall([&] { SkinEngine::SetBackground(fileName, image, backgroundColour, themeColour, mode); });
    }
    std::int32_t SetControlOptions(std::int32_t skinControls, OptInt controlAlpha, OptInt trackbarFrame) override {
        return GuardedCall([&] { return SkinEngine::SetControlOptions(skinControls, controlAlpha, trackbarFrame); },
                           0);
    }
    // The WM_PAINT handler calls this through the virtual slot. When composition fails there,
    // control still returns to the handler, which clears backgroundDirty and then runs EndPaint
    // and the default handling.
    void PaintWindow(std::int32_t windowPosition, std::optional<HDC> paintDc) override {
        GuardedCall([&] { SkinEngine::PaintWindow(windowPosition, paintDc); });
    }
    void PaintWindowFromBuffer(std::int32_t windowPosition, HDC dc) override {
        GuardedCall([&] { SkinEngine::PaintWindowFromBuffer(windowPosition, dc); });
    }
    void PaintBackground(Graphics& graphics, std::int32_t windowPosition) override {
        GuardedCall([&] { SkinEngine::PaintBackground(graphics, windowPosition); });
    }
    void PaintFrame(std::int32_t windowPosition, Graphics& graphics) override {
        GuardedCall([&] { SkinEngine::PaintFrame(windowPosition, graphics); });
    }
    // Like the other paint steps, each separator pass is guarded on its own. A failure in one
    // stops only that pass; the outer PaintFrame or PaintWindow keeps going.
    void PaintCaptionSeparators(std::int32_t windowPosition, std::int32_t button, Graphics& graphics) override {
        GuardedCall([&] { SkinEngine::PaintCaptionSeparators(windowPosition, button, graphics); });
    }
    void RestoreCaptionArea(std::int32_t windowPosition, const RECT& rect) override {
        GuardedCall([&] { SkinEngine::RestoreCaptionArea(windowPosition, rect); });
    }
    void RestoreStatusArea(std::int32_t windowPosition, const RECT& rect) override {
        GuardedCall([&] { SkinEngine::RestoreStatusArea(windowPosition, rect); });
    }
    // The fade timer calls this on every tick, up to kFadeSteps times per button. A failing paint
    // stops only the current step; the next tick tries again.
    void PaintCaptionButton(std::int32_t windowPosition, std::int32_t button, Graphics* graphics, bool graphicsGiven,
                            std::int32_t pressed, OptInt alpha) override {
        GuardedCall([&] {
            SkinEngine::PaintCaptionButton(windowPosition, button, graphics, graphicsGiven, pressed, alpha);
        });
    }
    void PaintCaptionButtonGlow(Graphics& graphics, std::int32_t windowPosition, std::int32_t button,
                                std::int32_t alpha) override {
        GuardedCall([&] { SkinEngine::PaintCaptionButtonGlow(graphics, windowPosition, button, alpha); });
    }
    void LayoutCaption(std::int32_t windowPosition) override {
        GuardedCall([&] { SkinEngine::LayoutCaption(windowPosition); });
    }
    // 0 means "no button" to the window procedure. On failure, WM_LBUTTONDOWN paints no pressed
    // button, and WM_LBUTTONUP clicks none, because both act only on a value above 0.
    std::int32_t HitTestCaptionButton(std::int32_t windowPosition, std::int32_t x, std::int32_t y) override {
        return GuardedCall([&] { return SkinEngine::HitTestCaptionButton(windowPosition, x, y); }, 0);
    }
    // 0 on failure makes the double-click handler's `if (k = ...)` false, so no maximise click is
    // sent.
    std::int32_t FindMaximizeButton(std::int32_t windowPosition) override {
        return GuardedCall([&] { return SkinEngine::FindMaximizeButton(windowPosition); }, 0);
    }
    // A guarded drag or resize that fails returns 0. The window procedure then looks up the record
    // again, the same as after a completed modal loop.
    LRESULT CaptionMouseDown(std::int32_t windowPosition, LPARAM lParam, const RECT& client) override {
        return GuardedCall([&] { return SkinEngine::CaptionMouseDown(windowPosition, lParam, client); }, 0);
    }
    LRESULT CaptionMouseMove(std::int32_t windowPosition, LPARAM lParam, const RECT& client) override {
        return GuardedCall([&] { return SkinEngine::CaptionMouseMove(windowPosition, lParam, client); }, 0);
    }
    // On failure the answer is an empty handler. ClickCaptionButton tests a handler before calling
    // it, so an empty one does nothing.
    Handler SetHelpHandler(HWND window, Handler handler) override {
        return GuardedCall([&] { return SkinEngine::SetHelpHandler(window, handler); }, nullptr);
    }
    Handler SetMenuHandler(HWND window, Handler handler) override {
        return GuardedCall([&] { return SkinEngine::SetMenuHandler(window, handler); }, nullptr);
    }
    void RedrawCaptionText(std::int32_t windowPosition, Graphics* graphics, bool graphicsGiven,
                           OptText text) override {
        GuardedCall([&] { SkinEngine::RedrawCaptionText(windowPosition, graphics, graphicsGiven, text); });
    }
    void SetStatusBar(std::int32_t windowPosition, std::int32_t height, const OneBasedList<StatusBarItem>& items,
                      bool itemsGiven) override {
        GuardedCall([&] { SkinEngine::SetStatusBar(windowPosition, height, items, itemsGiven); });
    }
    void LayoutStatusBar(std::int32_t windowPosition) override {
        GuardedCall([&] { SkinEngine::LayoutStatusBar(windowPosition); });
    }
    void PaintStatusBarItem(std::int32_t windowPosition, Graphics* graphics, bool graphicsGiven,
                            OptInt item) override {
        GuardedCall([&] { SkinEngine::PaintStatusBarItem(windowPosition, graphics, graphicsGiven, item); });
    }
    std::int32_t SetStatusBarItem(HWND window, std::int32_t item, const std::string& text, OptBytes icon,
                                  OptColour colour) override {
        return GuardedCall([&] { return SkinEngine::SetStatusBarItem(window, item, text, icon, colour); }, 0);
    }
    std::int32_t SetStatusBarOptions(HWND window, OptInt inverse, OptInt glow, OptColour glowTextColour,
                                     OptColour glowColour, OptText face, OptInt size) override {
        return GuardedCall(
            [&] {
                return SkinEngine::SetStatusBarOptions(window, inverse, glow, glowTextColour, glowColour, face, size);
            },
            0);
    }
    std::int32_t MakeImageButton(HWND button, const ByteSet& image, std::int32_t option,
                                 const std::string& tooltipText) override {
        return GuardedCall([&] { return SkinEngine::MakeImageButton(button, image, option, tooltipText); }, 0);
    }
    std::int32_t MakeToggleImageButton(HWND button, const ByteSet& normal, const ByteSet& hot, const ByteSet& pressed,
                                       const ByteSet& disabled, const std::string& tooltipText) override {
        return GuardedCall(
            [&] { return SkinEngine::MakeToggleImageButton(button, normal, hot, pressed, disabled, tooltipText); },
            0);
    }
    void MakeContainerTranslucent(HWND container, OptInt enabled, OptColour tintColour, OptInt tintAlpha,
                                  OptInt border) override {
        GuardedCall(
            [&] { SkinEngine::MakeContainerTranslucent(container, enabled, tintColour, tintAlpha, border); });
    }
    void SetContainerAlpha(HWND container, std::int32_t alpha) override {
        GuardedCall([&] { SkinEngine::SetContainerAlpha(container, alpha); });
    }
    // An empty RECT (all zeros) on failure: a strip of no width or height.
    RECT GetCaptionButtonStrip(HWND window) override {
        return GuardedCall([&] { return SkinEngine::GetCaptionButtonStrip(window); }, RECT{});
    }
    void MakeComponentTranslucent(HWND control, OptColour keyColour, OptColour tintColour, OptInt tintAlpha) override {
        GuardedCall([&] { SkinEngine::MakeComponentTranslucent(control, keyColour, tintColour, tintAlpha); });
    }
    void ResizeChildren(std::int32_t windowPosition) override {
        GuardedCall([&] { SkinEngine::ResizeChildren(windowPosition); });
    }
    void SetControlTextColour(HWND control, COLORREF colour) override {
        GuardedCall([&] { SkinEngine::SetControlTextColour(control, colour); });
    }
    // The fallback argument reads the BackgroundColour member before GuardedCall runs. A failure
    // therefore answers with the colour stored at the moment of the call.
    COLORREF GetBackgroundColour() override {
        return GuardedCall([&] { return SkinEngine::GetBackgroundColour(); }, BackgroundColour);
    }
    // As with the other int-returning setters, 0 is both the failure answer and the unknown-window
    // answer.
    std::int32_t SetSystemButtonImages(HWND window, OptBytes minimize, OptBytes maximize, OptBytes restore,
                                       OptBytes close) override {
        return GuardedCall(
            [&] { return SkinEngine::SetSystemButtonImages(window, minimize, maximize, restore, close); }, 0);
    }
};

}  // namespace

// The caller owns the new engine and releases it through DeleteGuardedSkinEngine, whose cast
// relies on the object having been made here.
SkinEngine* NewGuardedSkinEngine() { return new GuardedSkinEngine(); }

// Builds a guarded engine from a copy of another engine's state; the source engine is not changed
// and keeps its own owner.
SkinEngine* CopyGuardedSkinEngine(const SkinEngine& engine) { return new GuardedSkinEngine(engine); }

// Every skin object is made above, so each is a GuardedSkinEngine.
void DeleteGuardedSkinEngine(SkinEngine* engine) { delete static_cast<GuardedSkinEngine*>(engine); }
