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
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0) return;
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length < 0) return;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

std::int32_t FindEditRecord(std::int32_t windowPosition, HWND edit) {
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    if (!window || !edit) return 0;
    for (int p = 1; p <= window->Edits.Count(); ++p)
        if (window->Edits[p].hwnd == edit) return p;
    return 0;
}

void SkinEditsAndComboBoxes(std::int32_t windowPosition, HWND parent) {
    RegisterChildren(
        windowPosition, parent, "Edit", &SkinnedWindow::Edits, EditWndProc,
        [windowPosition](HWND child) { return FindEditRecord(windowPosition, child) == 0; }, MarkBlackText);

    RegisterChildren(
        windowPosition, parent, "ComboBox", &SkinnedWindow::ComboBoxes, ComboWndProc, [](HWND) { return true; },
        [windowPosition](ComboRecord&, HWND combo) {
            TakeSelectionAsText(combo);
            // The inner edit is only the skin's when it is translucent: then
            // the combo box answers its colour messages with the veil.
            if (ControlsTranslucent != 1) return;
            bool taken = false;
            RegisterChildren(
                windowPosition, combo, "Edit", &SkinnedWindow::Edits, EditWndProc,
                [&taken](HWND) { return !std::exchange(taken, true); }, MarkBlackText);
        });
}

