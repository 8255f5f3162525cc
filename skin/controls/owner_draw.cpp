// The skinned window's answer to WM_DRAWITEM: it hands each owner-drawn
// button of the window's Buttons list to its family's painter.
#include "skin/controls/buttons.h"
#include "skin/core/window_props.h"

bool DrawItemDispatch(std::int32_t windowPosition, const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON) return false;
    const auto position = static_cast<std::int32_t>(GetIntProp(item.hwndItem, kPropListPosition));
    if (position <= 0) return false;
    SkinnedWindow* window = SkinnedWindowAt(windowPosition);
    const ButtonRecord* record = window ? window->Buttons.At(position) : nullptr;
    // Another window's control may carry the same property names.
    if (!record || record->hwnd != item.hwndItem) return false;
    const auto state = static_cast<std::int32_t>(item.itemState);
    switch (record->kind) {
    case kPushButton:
        PaintPushButton(*record, item.hDC, state, item.rcItem);
        return true;
    case kImageButton:
        PaintImageButton(*record, item.hDC, state, item.rcItem);
        return true;
    case kToggleImageButton:
        PaintToggleImageButton(*record, item.hDC, state, item.rcItem);
        return true;
    default:
        // Check boxes and radio buttons paint themselves.
        return false;
    }
}
