#include "skin/core/colour_replies.h"

#include <string>

#include "skin/core/background_snapshot.h"
#include "skin/core/registry.h"
#include "skin/core/skin_state.h"

namespace {

// Deletes the brush and bitmap the control's previous reply handed out and
// forgets them, so each control holds at most one pair at a time.
void DeletePreviousReply(HWND control) {
    DeleteObject(GetPropA(control, "Kj_dxjb"));
    DeleteObject(GetPropA(control, "Kj_wtjb"));
    SetPropA(control, "Kj_dxjb", nullptr);
    SetPropA(control, "Kj_wtjb", nullptr);
}

void PrepareText(HDC dc, HWND control) {
    SetTextColor(dc, static_cast<COLORREF>(GetIntProp(control, "Kj_Ztys")));
    SetBkMode(dc, TRANSPARENT);
}

}  // namespace

LRESULT PatternBrushAnswer(HDC dc, HWND control) {
    PrepareText(dc, control);
    DeletePreviousReply(control);
    HBITMAP background = ControlBackgroundBitmap(control);
    HBRUSH brush = background ? CreatePatternBrush(background) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    SetPropA(control, "Kj_dxjb", brush);
    SetPropA(control, "Kj_wtjb", background);
    return reinterpret_cast<LRESULT>(brush);
}

LRESULT HollowBrushAnswer(HDC dc, HWND control) {
    PrepareText(dc, control);
    DeletePreviousReply(control);
    HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    SetPropA(control, "Kj_dxjb", brush);
    return reinterpret_cast<LRESULT>(brush);
}

std::optional<LRESULT> AnswerControlColour(UINT message, WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    const bool translucent = SkinControls && ControlsTranslucent;
    switch (message) {
    case WM_CTLCOLOREDIT:
        // The edit of a combo box is painted by the combo box's skin.
        if (translucent && ClassNameOf(GetParent(control)) != "ComboBox") return PatternBrushAnswer(dc, control);
        break;
    case WM_CTLCOLORSTATIC:
        if (translucent) return PatternBrushAnswer(dc, control);
        break;
    case WM_CTLCOLORLISTBOX:
        if (translucent && ClassNameOf(control) == "ListBox" && !IsOwnerDrawListBox(control))
            return HollowBrushAnswer(dc, control);
        break;
    case WM_CTLCOLORBTN:
        if (translucent) return HollowBrushAnswer(dc, control);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void InvalidateOnCommand(WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (!control) return;
    const std::string cls = ClassNameOf(control);
    const WORD code = HIWORD(wParam);
    bool invalidate = false;
    if (cls == "Edit") invalidate = code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE;
    else if (cls == "ListBox") invalidate = code == LBN_SELCHANGE || code == LBN_SELCANCEL;
    else if (cls == "ComboBox") invalidate = code == CBN_KILLFOCUS || code == CBN_SELCHANGE;
    if (invalidate) InvalidateRect(control, nullptr, TRUE);
}

void InvalidateOnNotify(LPARAM lParam) {
    NMHDR header{};
    constexpr int kItemExpanded = -406, kItemExpanding = -405;
    if (SafeCopy(lParam, header) &&
        (static_cast<int>(header.code) == kItemExpanded || static_cast<int>(header.code) == kItemExpanding))
        InvalidateRect(header.hwndFrom, nullptr, TRUE);
}
