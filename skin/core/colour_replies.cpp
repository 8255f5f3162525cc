#include "skin/core/window_props.h"
#include "skin/core/colour_replies.h"

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "skin/core/background_snapshot.h"
#include "skin/core/picture_memo.h"
#include "skin/core/registry.h"
#include "skin/core/skin_state.h"

namespace {

// Deletes the brush and bitmap the control's previous reply handed out and
// forgets them, so each control holds at most one pair at a time.
// The pixels of each control's pattern pair, by control.
std::unordered_map<HWND, std::uint64_t>& ReplyPictures() {
    static std::unordered_map<HWND, std::uint64_t> pictures;
    return pictures;
}

void DeletePreviousReply(HWND control) {
    ReplyPictures().erase(control);
    DeleteObject(ReadWindowPropAs<HANDLE>(control, kPropBackgroundBrush));
    DeleteObject(ReadWindowPropAs<HANDLE>(control, kPropBackgroundBitmap));
    WriteWindowProp(control, kPropBackgroundBrush, 0);
    WriteWindowProp(control, kPropBackgroundBitmap, 0);
}

// The last pair a control was given lives until the control goes. The
// parent cannot free it then: a parent's own WM_NCDESTROY comes after its
// children are gone, and not every control that receives a reply is one the
// skin subclassed. So the control carries a small hook of its own from its
// first reply on, which frees the pair as the control is destroyed.
LRESULT CALLBACK FreeReplyOnDestroy(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        ReplyPictures().erase(control);
        DeleteObject(reinterpret_cast<HGDIOBJ>(TakeWindowProp(control, kPropBackgroundBrush)));
        DeleteObject(reinterpret_cast<HGDIOBJ>(TakeWindowProp(control, kPropBackgroundBitmap)));
        RemoveWindowSubclass(control, FreeReplyOnDestroy, id);
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        // Not every control with a reply is one the engine subclassed.
        ForgetWindowProps(control);
        return result;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

void KeepUntilDestroyed(HWND control) {
    // Registering again for the same control only updates the hook's data.
    SetWindowSubclass(control, FreeReplyOnDestroy, 0, 0);
}

void PrepareText(HDC dc, HWND control) {
    SetTextColor(dc, static_cast<COLORREF>(GetIntProp(control, kPropTextColour)));
    SetBkMode(dc, TRANSPARENT);
}

}  // namespace

LRESULT PatternBrushAnswer(HDC dc, HWND control, bool veiled) {
    PrepareText(dc, control);
    const RECT r = ClientRectInWindow(control);
    const std::int32_t w = r.right - r.left, h = r.bottom - r.top;
    SnapshotDc snapshot = TakeBackgroundSnapshot(control, r);
    if (snapshot && veiled) LayVeil(snapshot.get(), w, h);
    // A control asks on every paint, mostly over the same picture: the
    // pair of the last reply is handed out again while the pixels under it
    // are the same, instead of a new pair copied from them.
    PictureKey key;
    const bool hashed = snapshot && AddSnapshotPixels(key, snapshot.get(), w, h);
    auto& replies = ReplyPictures();
    const auto kept = replies.find(control);
    const auto brush = ReadWindowPropAs<HBRUSH>(control, kPropBackgroundBrush);
    if (hashed && kept != replies.end() && kept->second == key.value() && brush &&
        ReadWindowProp(control, kPropBackgroundBitmap) != 0)
        return reinterpret_cast<LRESULT>(brush);

    DeletePreviousReply(control);
    HBITMAP background = snapshot ? CopyDcToBitmap(std::move(snapshot), w, h) : nullptr;
    HBRUSH made = background ? CreatePatternBrush(background) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    WriteWindowProp(control, kPropBackgroundBrush, reinterpret_cast<std::intptr_t>(made));
    WriteWindowProp(control, kPropBackgroundBitmap, reinterpret_cast<std::intptr_t>(background));
    if (hashed && background) replies[control] = key.value();
    KeepUntilDestroyed(control);
    return reinterpret_cast<LRESULT>(made);
}

LRESULT HollowBrushAnswer(HDC dc, HWND control) {
    PrepareText(dc, control);
    HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    // Asked on every paint: the same answer as last time holds nothing to free.
    if (ReadWindowPropAs<HGDIOBJ>(control, kPropBackgroundBrush) == brush &&
        ReadWindowProp(control, kPropBackgroundBitmap) == 0)
        return reinterpret_cast<LRESULT>(brush);
    DeletePreviousReply(control);
    WriteWindowProp(control, kPropBackgroundBrush, reinterpret_cast<std::intptr_t>(brush));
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
        // A label is transparent: around its glyphs the window picture shows
        // as it is. Read-only and disabled edits ask with this message too
        // and keep the edits' veil.
        if (translucent) return PatternBrushAnswer(dc, control, lstrcmpiA(ClassNameOf(control).c_str(), "Static") != 0);
        break;
    case WM_CTLCOLORLISTBOX:
        // The list of a simple combo box (a child, unlike a drop-down
        // list's) is a list box over the veil as well.
        if (translucent && !IsOwnerDrawListBox(control) &&
            (ClassNameOf(control) == "ListBox" ||
             (ClassNameOf(control) == "ComboLBox" && (GetWindowLongW(control, GWL_STYLE) & WS_CHILD))))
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

bool ReadableMemory(const void* address, std::size_t size) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    auto at = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = at + size;
    if (end < at) return false;
    // Controls build their notifications on the stack of the thread that
    // sends them, which is this one: its committed part needs no query.
    const auto* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
    if (at >= reinterpret_cast<std::uintptr_t>(tib->StackLimit) && end <= reinterpret_cast<std::uintptr_t>(tib->StackBase))
        return true;
    while (at < end) {  // a structure may straddle two regions
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) || region.State != MEM_COMMIT ||
            !(region.Protect & kReadable) || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)))
            return false;
        at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

void InvalidateOnNotify(LPARAM lParam) {
    NMHDR header{};
    constexpr int kItemExpanded = -406, kItemExpanding = -405;
    if (SafeCopy(lParam, header) &&
        (static_cast<int>(header.code) == kItemExpanded || static_cast<int>(header.code) == kItemExpanding))
        InvalidateRect(header.hwndFrom, nullptr, TRUE);
}
