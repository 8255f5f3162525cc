// A dialog from a resource template, skinned as it opens: the skin is
// attached in WM_INITDIALOG, when the dialog's controls exist, so they are
// skinned with it. The dialog still behaves as a plain one: Tab, Enter, Esc,
// the mnemonics and the text read back are the system's.
#include <windows.h>

#include "skin/skin.h"

namespace {

// Ids of skin_dialog.rc.
constexpr int kGreetingDialog = 100;
constexpr int kNameEdit = 101;

INT_PTR CALLBACK GreetingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // As the dialog's frame suggests (a caption with its title, a fixed
        // size), with a gloss over the caption.
        const WIN32SKIN_WINDOW_OPTIONS options{.cbSize = sizeof options, .gloss = WIN32SKIN_ON};
        win32skin_skin_window(dialog, &options);
        SetDlgItemTextW(dialog, kNameEdit, L"世界");
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    Skin = SkinEngine::Create();
    StartGdiplus();
    ResetSkinSettings();
    Skin->SetBackground("", ByteSet{}, RGB(0x3A, 0x6E, 0xA5), std::nullopt, std::nullopt);
    Skin->SetControlOptions(1, 80, std::nullopt);

    const INT_PTR answer =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(kGreetingDialog), nullptr, GreetingProc, 0);

    Skin->Destroy();
    ReleaseSkinRegistry();
    return answer == -1 ? 1 : 0;
}
