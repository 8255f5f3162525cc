/*
 * Skins the main window: a background from a bundled resource, then the skin engine, then
 * translucency for its child controls by kind, and last the caption text. KindOf sorts a child by
 * its window class and style; ChildrenOfKind walks the window's direct children with FindWindowExA
 * and keeps those of one kind. When the global Skin is null, no skinning happens, but the caption
 * is still set.
 */
#include "app/decorate.h"

#include <vector>

#include "app/caption.h"
#include "app/resource_bytes.h"
#include "resources/resource_ids.h"
#include "skin/skin.h"

namespace {

// The component kinds that are given translucency, as the window's children
// show them. Drawing panels and shape boxes have no standard window class;
// this window creates none.
enum class ComponentKind { GroupBox, Label, PictureBox, DrawingPanel, TabControl, ShapeBox, Other };

ComponentKind KindOf(HWND child) {
    char cls[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    // Only group-box buttons count; push buttons, check boxes and radio buttons fall to Other and
    // stay opaque.
    if (lstrcmpiA(cls, "Button") == 0) return (style & BS_TYPEMASK) == BS_GROUPBOX ? ComponentKind::GroupBox : ComponentKind::Other;
    if (lstrcmpiA(cls, "SysTabControl32") == 0) return ComponentKind::TabControl;
    if (lstrcmpiA(cls, "Static") == 0) {
        // A static with a bitmap, icon or metafile style is a picture box; every other static
        // style, text or frame, counts as a label.
        const LONG type = style & SS_TYPEMASK;
        const bool picture = type == SS_BITMAP || type == SS_ICON || type == SS_ENHMETAFILE;
        return picture ? ComponentKind::PictureBox : ComponentKind::Label;
    }
    return ComponentKind::Other;
}

std::vector<HWND> ChildrenOfKind(HWND window, ComponentKind kind) {
    std::vector<HWND> found;
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr))
        if (KindOf(child) == kind) found.push_back(child);
    return found;
}

// One alpha value for every translucent child, passed to both translucency calls.
constexpr std::int32_t kComponentAlpha = 50;

}  // namespace

void DecorateMainWindow(HWND window) {
    if (Skin) {
        Skin->SetBackground("", LoadResourceBytes(IDR_BACKGROUND_JPG), std::nullopt, std::nullopt, 3);
        Skin->SetControlOptions(1, 50, std::nullopt);
        Skin->SkinWindow(window, std::nullopt, 1, 0, 0, 0, 1, 0, std::nullopt, OneBasedList<StatusBarItem>{},
                         ByteSet{}, std::nullopt);
        // One pass per kind, so children are handled in this order of kinds rather than in
        // z-order.
        const ComponentKind order[] = {ComponentKind::GroupBox,     ComponentKind::Label,
                                       ComponentKind::PictureBox,   ComponentKind::DrawingPanel,
                                       ComponentKind::TabControl,   ComponentKind::ShapeBox};
        for (ComponentKind kind : order) {
            for (HWND component : ChildrenOfKind(window, kind)) {
                // Group boxes and tab controls hold other controls, so they take the container
                // call.
                if (kind == ComponentKind::GroupBox || kind == ComponentKind::TabControl)
                    Skin->MakeContainerTranslucent(component, std::nullopt, std::nullopt, kComponentAlpha, std::nullopt);
                else
                    Skin->MakeComponentTranslucent(component, std::nullopt, std::nullopt, kComponentAlpha);
            }
        }
    }
    // Set after the skin is attached, so the skinned caption paints it.
    SetWindowTextA(window, DescrambleCaption(StoredCaption, "").c_str());
}
