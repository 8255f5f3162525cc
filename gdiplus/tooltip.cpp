#include "gdiplus/tooltip.h"

#include <commctrl.h>

#include "gdiplus/gdip_object.h"

namespace {

constexpr UINT_PTR kKeepClearId = 1;
constexpr LONG kGapToTool = 2;  // pixels at 96 DPI

// The gap at the tool's DPI, so a tip sits as far from its tool on a scaled
// screen as it looks at 100 %.
LONG GapToTool(HWND tool) {
    const UINT dpi = GetDpiForWindow(tool);
    return dpi > 0 ? MulDiv(kGapToTool, static_cast<int>(dpi), 96) : kGapToTool;
}

// Moves a tip that is about to be shown or moved across its tool (the
// subclass's data) below the tool, or above it where the work area ends.
LRESULT CALLBACK KeepClearProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR tool) {
    if (message == WM_WINDOWPOSCHANGING && IsWindow(reinterpret_cast<HWND>(tool))) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(pos->flags & SWP_NOMOVE) && !(pos->flags & SWP_HIDEWINDOW)) {
            RECT toolRect{}, tipRect{};
            GetWindowRect(reinterpret_cast<HWND>(tool), &toolRect);
            GetWindowRect(tip, &tipRect);
            const LONG width = (pos->flags & SWP_NOSIZE) ? tipRect.right - tipRect.left : pos->cx;
            const LONG height = (pos->flags & SWP_NOSIZE) ? tipRect.bottom - tipRect.top : pos->cy;
            const RECT placed{pos->x, pos->y, pos->x + width, pos->y + height};
            RECT overlap{};
            if (IntersectRect(&overlap, &placed, &toolRect)) {
                MONITORINFO monitor{};
                monitor.cbSize = sizeof monitor;
                GetMonitorInfoW(MonitorFromRect(&toolRect, MONITOR_DEFAULTTONEAREST), &monitor);
                const LONG gap = GapToTool(reinterpret_cast<HWND>(tool));
                const LONG below = toolRect.bottom + gap;
                pos->y = below + height <= monitor.rcWork.bottom ? below : toolRect.top - gap - height;
            }
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(tip, KeepClearProc, id);
    }
    return DefSubclassProc(tip, message, wParam, lParam);
}

}  // namespace

HWND ToolTip::Create(HWND owner, std::optional<bool> balloon) {
    ownerWindow = owner;
    const DWORD style = TTS_ALWAYSTIP | (balloon.value_or(false) ? TTS_BALLOON : 0);
    // Owned by the owner's window (its top-level window, for a control), so
    // the tooltip window and the fonts it made go when that window goes; an
    // unowned one would outlive every window it served.
    // A Unicode window, so every tip shows its exact characters whatever the
    // process's ANSI code page.
    tipWindow = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    return tipWindow;
}

// Every tool message carries a fresh version-1 record (40 bytes): the owner
// and id name the tool, TTF_SUBCLASS lets the tooltip watch the owner's mouse
// messages itself.
void ToolTip::SendTool(UINT message, UINT_PTR id, const RECT* rect, const wchar_t* text) const {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = ownerWindow;
    tool.uId = id;
    if (rect) tool.rect = *rect;
    tool.hinst = nullptr;
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tipWindow, message, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::AddTool(const RECT& rect, const std::string& text, UINT_PTR id) {
    SendTool(TTM_ADDTOOLW, id, &rect, Utf8ToWide(text).c_str());
}

void ToolTip::AddCallbackTool(const RECT& rect, UINT_PTR id) { SendTool(TTM_ADDTOOLW, id, &rect, LPSTR_TEXTCALLBACKW); }

LRESULT ToolTip::SetTipBkColor(COLORREF colour) { return SendMessageW(tipWindow, TTM_SETTIPBKCOLOR, colour, 0); }

LRESULT ToolTip::SetTipTextColor(COLORREF colour) { return SendMessageW(tipWindow, TTM_SETTIPTEXTCOLOR, colour, 0); }

LRESULT ToolTip::SetMaxTipWidth(int width) { return SendMessageW(tipWindow, TTM_SETMAXTIPWIDTH, 0, width); }

void ToolTip::DelTool(UINT_PTR id) { SendTool(TTM_DELTOOLW, id, nullptr, nullptr); }

void ToolTip::NewToolRect(UINT_PTR id, const RECT& rect) { SendTool(TTM_NEWTOOLRECTW, id, &rect, nullptr); }

void ToolTip::UpdateTipText(UINT_PTR id, const std::string& text) {
    SendTool(TTM_UPDATETIPTEXTW, id, nullptr, Utf8ToWide(text).c_str());
}

void ToolTip::KeepClearOf(HWND tool) {
    if (tipWindow) SetWindowSubclass(tipWindow, KeepClearProc, kKeepClearId, reinterpret_cast<DWORD_PTR>(tool));
}
