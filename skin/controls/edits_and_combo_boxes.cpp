// Set-up of the edit and combo box family.
#include "skin/controls/edits_and_combo_boxes.h"

#include <string>
#include <utility>

#include "skin/core/window_props.h"

namespace {

void MarkBlackText(EditRecord&, HWND edit) { SetIntProp(edit, kPropTextColour, 0); }

// A drop-down list shows its selection as its text; the skin paints that
// text itself, so the selection made before skinning becomes the text.
void TakeSelectionAsText(HWND combo) {
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0) return;
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length < 0) return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

std::int32_t FindEditRecord(std::int32_t windowIndex, HWND edit) {
    SkinnedWindow* window = SkinnedWindowAt(windowIndex);
    if (!window || !edit) return 0;
    for (int p = 1; p <= window->Edits.Count(); ++p)
        if (window->Edits[p].hwnd == edit) return p;
    return 0;
}

void SkinEditsAndComboBoxes(std::int32_t windowIndex, HWND parent) {
    RegisterChildren(
        windowIndex, parent, "Edit", &SkinnedWindow::Edits, EditWndProc,
        [windowIndex](HWND child) { return FindEditRecord(windowIndex, child) == 0; }, MarkBlackText);

    RegisterChildren(
        windowIndex, parent, "ComboBox", &SkinnedWindow::ComboBoxes, ComboWndProc, [](HWND) { return true; },
        [windowIndex](ComboRecord&, HWND combo) {
            TakeSelectionAsText(combo);
            // The inner edit is only the skin's when it is translucent: then
            // the combo box answers its colour messages with the veil.
            if (ControlsTranslucent != 1) return;
            bool taken = false;
            RegisterChildren(
                windowIndex, combo, "Edit", &SkinnedWindow::Edits, EditWndProc,
                [&taken](HWND) { return !std::exchange(taken, true); }, MarkBlackText);
        });
}

