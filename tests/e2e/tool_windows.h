#pragma once
// The tool's main window and its message boxes, found from outside the
// tool's process by the end-to-end helper programs.
#include <windows.h>

#include <string_view>

namespace tool_windows {

struct Tool {
    HWND window = nullptr;
    DWORD process = 0;
};

inline BOOL CALLBACK CollectTool(HWND window, LPARAM out) {
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string_view(cls) == "VideoAdBlockMain") {
        auto* tool = reinterpret_cast<Tool*>(out);
        tool->window = window;
        GetWindowThreadProcessId(window, &tool->process);
    }
    return TRUE;
}

// The running tool's main window, or none.
inline Tool FindTool() {
    Tool tool;
    EnumWindows(CollectTool, reinterpret_cast<LPARAM>(&tool));
    return tool;
}

// The visible dialogs (message boxes) of one process: how many, and one of them.
struct Boxes {
    DWORD process = 0;
    int count = 0;
    HWND box = nullptr;
};

inline BOOL CALLBACK CollectBoxes(HWND window, LPARAM out) {
    auto* search = reinterpret_cast<Boxes*>(out);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::string_view(cls) == "#32770" && process == search->process && IsWindowVisible(window)) {
        ++search->count;
        search->box = window;
    }
    return TRUE;
}

inline Boxes FindBoxes(DWORD process) {
    Boxes search;
    search.process = process;
    EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&search));
    return search;
}

}  // namespace tool_windows
