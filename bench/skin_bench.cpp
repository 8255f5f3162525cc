// Times the skin on the gallery window, the engine's big resizable window:
// full composition, one live-resize step and a paint from the buffer at
// three client sizes; a caption-button fade tick; the paint of one control
// of each family; a whole-window repaint; start-up to the first frame. The
// unskinned twins (the gallery with --plain) run in a child process of this
// same program, since a process holds one gallery; the twin's resize steps
// show what the system and the controls themselves take. Two interactions a
// person repeats (a page switch by Ctrl+Tab, one wheel notch on the list
// view) and the private bytes after start-up and one pass over every page
// are read skinned and unskinned alike.
//
// Usage: skin_bench [runs] [--csv] [--only NAME[,NAME...]] [--startup-versus GALLERY]
// --only times just the figures whose names begin with one of the NAMEs
// (e.g. --only control:list,list_scroll), skinned and unskinned alike.
// --startup-versus times the start-up of another build's SkinGallery.exe
// too, its starts taking turns with this build's, so the two compare within
// one run.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/profiler.h"
#include "gallery/gallery_controls.h"
#include "gallery/gallery_ids.h"
#include "gallery/gallery_window.h"
#include "skin/skin.h"

namespace {

// Name prefixes of the figures to time; empty times every figure.
std::vector<std::string> onlyFigures;

bool Wanted(const std::string& name) {
    if (onlyFigures.empty()) return true;
    for (const std::string& prefix : onlyFigures)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

void ReadOnlyFigures(const char* list) {
    for (const char* at = list; *at;) {
        const char* comma = std::strchr(at, ',');
        const std::string name = comma ? std::string(at, comma) : std::string(at);
        if (!name.empty()) onlyFigures.push_back(name);
        if (!comma) break;
        at = comma + 1;
    }
}

std::string OnlyArgument() {
    std::string list;
    for (const std::string& name : onlyFigures) list += (list.empty() ? "" : ",") + name;
    return list.empty() ? std::string() : " --only " + list;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> times) {
    if (times.empty()) return 0.0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median of `runs` timed calls; `gapMs` of idle time (not timed) between
// calls, as between the ticks of the 20 ms fade timer.
template <class Work>
double MedianMs(int runs, Work work, DWORD gapMs = 0) {
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const double start = Now();
        work(i);
        times.push_back(Now() - start);
        if (gapMs) Sleep(gapMs);
    }
    return Median(std::move(times));
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Copies to the screen are queued for the window system; each phase starts
// once the previous one's queue has drained, so it pays only for its own work.
void Settle() {
    GdiFlush();
    Pump();
    Sleep(200);
    Pump();
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

// Gives the window a client area of width x height; the skinned window is
// frameless, the plain one has the system's frame around it.
void SetClientSize(HWND window, int width, int height) {
    RECT bounds{0, 0, width, height};
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void ShowPage(HWND window, int page) {
    SendMessageA(GalleryControlWindow(kIdTab), TCM_SETCURSEL, page, 0);
    ShowGalleryPage(window, page);
    Settle();
}

// A live resize as a drag makes it: the edge moves a few pixels per step,
// back and forth below `target`, and every step shows the window and its
// controls before the next one. The window is left at `target`.
double ResizeStepMs(HWND window, SIZE target, int runs) {
    constexpr int kStepX = 3, kStepY = 2, kSwing = 16;
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    const double step = MedianMs(runs, [&](int i) {
        const int phase = i % (2 * kSwing), k = phase < kSwing ? phase : 2 * kSwing - phase;
        SetClientSize(window, target.cx - (kSwing - k) * kStepX, target.cy - (kSwing - k) * kStepY);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    SetClientSize(window, target.cx, target.cy);
    Settle();
    return step;
}

// The client sizes the window-picture paths are timed at.
constexpr SIZE kSizes[] = {{kGalleryDesignWidth, kGalleryDesignHeight}, {1280, 800}, {1920, 1080}};

std::string SizeLabel(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

constexpr UINT kRepaintAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

// One control of each family, with the tab page that shows it.
struct Family {
    const char* name;
    int id;
    int page;
};
constexpr Family kFamilies[] = {
    {"push", kIdPush, 0},          {"imagebutton", kIdImageButton, 0}, {"checkbox", kIdCheckBold, 0},
    {"radio", kIdRadioSmall, 0},   {"groupbox", kIdGroupLeft, 0},      {"label", kIdLabelPlain, 0},
    {"picture", kIdPicture, 0},    {"tab", kIdTab, 0},                 {"edit", kIdEditSingle, 0},
    {"combobox", kIdComboDropDown, 0}, {"trackbar", kIdTrackHorizontal, 1}, {"progress", kIdProgressHorizontal, 1},
    {"updown", kIdUpDownVertical, 1},  {"listbox", kIdListBox, 2},          {"listview", kIdListView, 2},
    {"header", kIdHeader, 2},
};

// Median paint of each family's control and of the whole window, at the
// design size, by name ("control:push", ..., "gallery_repaint").
std::map<std::string, double> TimeRepaints(HWND window, int runs) {
    std::map<std::string, double> result;
    for (int page = 0; page < kGalleryPageCount; ++page) {
        const bool shown = std::any_of(std::begin(kFamilies), std::end(kFamilies), [&](const Family& f) {
            return f.page == page && Wanted(std::string("control:") + f.name);
        });
        if (!shown) continue;
        ShowPage(window, page);
        for (const Family& f : kFamilies) {
            if (f.page != page || !Wanted(std::string("control:") + f.name)) continue;
            HWND control = GalleryControlWindow(f.id);
            result[std::string("control:") + f.name] =
                MedianMs(runs, [&](int) { RedrawWindow(control, nullptr, nullptr, kRepaintAll); });
            Settle();
        }
    }
    ShowPage(window, 0);
    if (!Wanted("gallery_repaint")) return result;
    result["gallery_repaint"] = MedianMs(runs, [&](int) { RedrawWindow(window, nullptr, nullptr, kRepaintAll); });
    Settle();
    return result;
}

// Ctrl+Tab to the next page, as the gallery's message loop hands it on,
// until the new page is on the screen; every page comes round in turn.
double PageSwitchMs(HWND window, int runs) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    const double ms = MedianMs(runs, [&](int) {
        const MSG press{window, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        HandleGalleryKey(window, press);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
    Settle();
    return ms;
}

// One wheel notch on the list view until it is painted: down, then back up,
// so the list never reaches an end. The gallery's few rows all fit, so the
// list first gets enough rows to scroll, the same in both twins.
double ListScrollMs(HWND window, int runs) {
    constexpr int kRows = 200;
    ShowPage(window, 2);
    HWND list = GalleryControlWindow(kIdListView);
    for (int row = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); row < kRows; ++row) {
        std::wstring text = L"行 " + std::to_wstring(row);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    Settle();
    RECT r{};
    GetWindowRect(list, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const double ms = MedianMs(runs, [&](int i) {
        const short delta = (i % 2) ? WHEEL_DELTA : -WHEEL_DELTA;
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), at);
        RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    ShowPage(window, 0);
    return ms;
}

// The process's private bytes, in KiB, as the system reports them.
double PrivateKb() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0.0;
    // Wine reports the private bytes only as the page-file usage, which
    // Windows keeps equal to them.
    return static_cast<double>(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage) / 1024.0;
}

// The whole of a file, read until its end (the kernel's files under /proc
// give no size).
std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
    CloseHandle(file);
    return text;
}

// The private memory the process itself holds, in KiB, without the private
// copies Wine makes of system libraries' code pages when it relocates them
// (on Windows those pages are shared): the anonymous pages of the mappings
// that are no file (the heap, the stack and other anonymous memory), from
// the kernel's account of the process, /proc/PID/smaps. Under Wine, Z: is
// the root of the Linux file system and a Windows process is a Linux
// process; /proc/self would name Wine's server, which opens the files, so
// the process finds its own entry by `token`, which its command line
// carries. Negative where there is no such account (Windows).
double AnonymousKb(const std::string& token) {
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE) return -1.0;
    std::string own;
    do {
        const std::string name = found.cFileName;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (ReadWholeFile("Z:\\proc\\" + name + "\\cmdline").find(token) != std::string::npos) own = name;
    } while (own.empty() && FindNextFileA(find, &found));
    FindClose(find);
    if (own.empty()) return -1.0;
    const std::string smaps = ReadWholeFile("Z:\\proc\\" + own + "\\smaps");
    double kb = 0.0;
    bool counted = false;  // the current mapping is no file
    for (std::size_t at = 0; at < smaps.size();) {
        std::size_t end = smaps.find('\n', at);
        if (end == std::string::npos) end = smaps.size();
        const std::string line = smaps.substr(at, end - at);
        at = end + 1;
        unsigned long long low = 0, high = 0;
        char path[512] = {};
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %511[^\n]", &low, &high, path) >= 2) {
            counted = path[0] == 0 || path[0] == '[';
            continue;
        }
        double value = 0.0;
        if (counted && std::sscanf(line.c_str(), "Anonymous: %lf kB", &value) == 1) kb += value;
    }
    return kb;
}

HWND OpenGallery(bool plain) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!plain) {
        Skin = SkinEngine::Create();
        StartGdiplus();
        ResetSkinSettings();
    }
    GalleryOptions options;
    options.plain = plain;
    HWND window = CreateGalleryWindow(GetModuleHandleA(nullptr), options);
    if (!window) return nullptr;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    Settle();
    return window;
}

// The unskinned twin: prints "name median" lines for the plain gallery.
int RunPlainTwin(int runs) {
    HWND window = OpenGallery(true);
    if (!window) return 1;
    // What the system and the controls themselves take for a resize step,
    // beside which the skinned step is read.
    for (const SIZE& target : kSizes) {
        if (!Wanted("resize_step")) break;
        SetClientSize(window, target.cx, target.cy);
        Settle();
        const double step = ResizeStepMs(window, target, runs);
        std::printf("resize_step:%s %.6f\n", SizeLabel(ClientSize(window)).c_str(), step);
    }
    SetClientSize(window, kGalleryDesignWidth, kGalleryDesignHeight);
    Settle();
    for (const auto& [name, ms] : TimeRepaints(window, runs)) std::printf("%s %.6f\n", name.c_str(), ms);
    if (Wanted("page_switch")) std::printf("page_switch %.6f\n", PageSwitchMs(window, runs));
    if (Wanted("list_scroll")) std::printf("list_scroll %.6f\n", ListScrollMs(window, runs));
    std::fflush(stdout);
    DestroyWindow(window);
    Pump();
    return 0;
}

// Private bytes of a fresh gallery after start-up and one pass over every
// page, printed as "private_kb N", and the same without the relocated system
// libraries' pages as "private_kb_heap N"; one process per figure, so
// neither run carries what the other left.
int RunMemoryTwin(bool plain, const std::string& token) {
    HWND window = OpenGallery(plain);
    if (!window) return 1;
    for (int page = 0; page < kGalleryPageCount; ++page) ShowPage(window, page);
    ShowPage(window, 0);
    std::printf("private_kb %.6f\n", PrivateKb());
    std::printf("private_kb_heap %.6f\n", AnonymousKb(token));
    std::fflush(stdout);
    DestroyWindow(window);
    Pump();
    return 0;
}

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of("\\/") + 1); }

// Runs `commandLine` and returns what it printed.
std::string RunAndRead(std::string commandLine) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = writeEnd;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::string output;
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
        CloseHandle(writeEnd);
        writeEnd = nullptr;
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (writeEnd) CloseHandle(writeEnd);
    CloseHandle(readEnd);
    return output;
}

// Runs this program with `arguments` and reads its "name value" lines.
std::map<std::string, double> RunTwin(const std::string& arguments) {
    std::map<std::string, double> result;
    const std::string output = RunAndRead("\"" + ThisProgram() + "\" " + arguments);
    char name[128];
    double ms = 0;
    for (const char* line = output.c_str(); *line;) {
        if (std::sscanf(line, "%127s %lf", name, &ms) == 2) result[name] = ms;
        const char* next = std::strchr(line, '\n');
        if (!next) break;
        line = next + 1;
    }
    return result;
}

std::map<std::string, double> PlainTwin(int runs) {
    return RunTwin("--plain-twin " + std::to_string(runs) + OnlyArgument());
}

// Both memory figures of a fresh gallery: "private_kb" and "private_kb_heap".
std::map<std::string, double> MemoryTwin(bool plain) {
    const std::string token =
        "skin-bench-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    return RunTwin(std::string(plain ? "--memory-twin plain " : "--memory-twin skinned ") + token);
}

BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Milliseconds from starting each gallery program to its first frame on the
// screen, the median of `runs` starts of each, the programs taking turns;
// negative for a program that never showed one.
std::vector<double> StartupMsEach(const std::vector<std::string>& galleries, bool plain, int runs) {
    std::vector<std::vector<double>> times(galleries.size());
    std::vector<bool> failed(galleries.size(), false);
    for (int i = 0; i < runs; ++i)
        for (std::size_t g = 0; g < galleries.size(); ++g) {
            if (failed[g]) continue;
            const std::string& gallery = galleries[g];
            const std::string eventName = "SkinBenchFirstFrame" + std::to_string(GetCurrentProcessId()) + "_" +
                                          std::to_string(i) + "_" + std::to_string(g) + (plain ? "p" : "s");
            HANDLE shown = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
            std::string commandLine =
                "\"" + gallery + "\"" + (plain ? " --plain" : "") + " --first-frame-event " + eventName;
            STARTUPINFOA start{};
            start.cb = sizeof start;
            PROCESS_INFORMATION process{};
            const double begin = Now();
            if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                                &process)) {
                CloseHandle(shown);
                failed[g] = true;
                continue;
            }
            HANDLE waits[] = {shown, process.hProcess};
            const DWORD which = WaitForMultipleObjects(2, waits, FALSE, 30000);
            const double elapsed = Now() - begin;
            if (which == WAIT_OBJECT_0) times[g].push_back(elapsed);
            else failed[g] = true;
            EnumThreadWindows(process.dwThreadId, CloseThreadWindow, 0);
            if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            CloseHandle(shown);
        }
    std::vector<double> medians;
    for (std::size_t g = 0; g < galleries.size(); ++g) medians.push_back(failed[g] ? -1.0 : Median(times[g]));
    return medians;
}

std::string ThisGallery() { return Folder(ThisProgram()) + "SkinGallery.exe"; }

double StartupMs(bool plain, int runs) { return StartupMsEach({ThisGallery()}, plain, runs)[0]; }

// Repeats one piece of work under the sampling profiler and writes the
// samples: "control:FAMILY", "compose:WxH", "resize_step:WxH",
// "gallery_repaint", "page_switch", "list_scroll" or "startup" (creating and
// showing the gallery window, in this process), skinned or plain.
int RunProfile(const std::string& work, bool plain, int runs) {
    SamplingProfiler profiler;
    if (work == "startup") {
        profiler.Start();
        HWND window = OpenGallery(plain);
        profiler.Stop();
        if (!window) return 1;
        profiler.Write(stdout);
        return 0;
    }
    HWND window = OpenGallery(plain);
    if (!window) return 1;
    int width = 0, height = 0;
    const std::string at = work.substr(work.find(':') + 1);
    const bool sized = std::sscanf(at.c_str(), "%dx%d", &width, &height) == 2;
    if (sized) {
        SetClientSize(window, width, height);
        Settle();
    }
    const std::string kind = work.substr(0, work.find(':'));
    std::function<void(int)> step;
    HDC dc = nullptr;
    if (kind == "control") {
        for (const Family& f : kFamilies)
            if (at == f.name) {
                ShowPage(window, f.page);
                HWND control = GalleryControlWindow(f.id);
                step = [control](int) { RedrawWindow(control, nullptr, nullptr, kRepaintAll); };
            }
    } else if (kind == "compose" && sized && !plain) {
        dc = GetDC(window);
        const std::int32_t position = FindSkinnedWindow(window);
        step = [dc, position](int) { Skin->PaintWindow(position, dc); };
    } else if (kind == "resize_step" && sized) {
        step = [window, width, height, runs](int) { ResizeStepMs(window, SIZE{width, height}, runs); };
        runs = 1;
    } else if (kind == "gallery_repaint") {
        step = [window](int) { RedrawWindow(window, nullptr, nullptr, kRepaintAll); };
    } else if (kind == "page_switch") {
        step = [window, runs](int) { PageSwitchMs(window, runs); };
        runs = 1;
    } else if (kind == "list_scroll") {
        step = [window, runs](int) { ListScrollMs(window, runs); };
        runs = 1;
    }
    if (!step) {
        std::fprintf(stderr, "skin_bench: nothing to profile by the name %s\n", work.c_str());
        return 2;
    }
    step(0);  // warm-up: decoders, fonts
    Settle();
    profiler.Start();
    for (int i = 0; i < runs; ++i) step(i);
    profiler.Stop();
    if (dc) ReleaseDC(window, dc);
    profiler.Write(stdout);
    DestroyWindow(window);
    Pump();
    return 0;
}

struct Figure {
    std::string name;
    SIZE size;
    double ms;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 100;
    bool csv = false;
    std::string versus;  // another build's gallery, whose start-up is timed too
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--csv") == 0) csv = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) ReadOnlyFigures(argv[++i]);
        else if (std::strcmp(argv[i], "--plain-twin") == 0 && i + 1 < argc) {
            for (int j = i + 2; j + 1 < argc; ++j)
                if (std::strcmp(argv[j], "--only") == 0) ReadOnlyFigures(argv[j + 1]);
            return RunPlainTwin(std::atoi(argv[i + 1]));
        }
        else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
            const bool plain = i + 2 < argc && std::strcmp(argv[i + 2], "--plain") == 0;
            const int at = i + (plain ? 3 : 2);
            return RunProfile(argv[i + 1], plain, at < argc ? std::max(1, std::atoi(argv[at])) : 200);
        } else if (std::strcmp(argv[i], "--memory-twin") == 0 && i + 2 < argc)
            return RunMemoryTwin(std::strcmp(argv[i + 1], "plain") == 0, argv[i + 2]);
        else if (std::strcmp(argv[i], "--startup-versus") == 0 && i + 1 < argc)
            versus = argv[++i];
        else if (std::atoi(argv[i]) > 0) runs = std::max(5, std::atoi(argv[i]));
        else {
            std::fprintf(stderr,
                         "usage: skin_bench [runs] [--csv] [--only NAME[,NAME...]] [--startup-versus GALLERY]\n");
            return 2;
        }
    }
    const int startRuns = std::max(5, runs / 8);

    HWND window = OpenGallery(false);
    const std::int32_t position = window ? FindSkinnedWindow(window) : 0;
    if (position < 1) {
        std::fprintf(stderr, "the gallery window could not be created and skinned\n");
        return 1;
    }
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::vector<Figure> figures;
    // A twin ("control_plain:edit", "list_scroll_plain") comes with its figure.
    auto wantedFigure = [](std::string name) {
        for (const char* twin : {"_plain", "_skinned"})
            if (const auto at = name.find(twin); at != std::string::npos) name.erase(at, std::strlen(twin));
        return Wanted(name);
    };
    auto add = [&](const std::string& name, SIZE size, double ms) {
        if (wantedFigure(name)) figures.push_back({name, size, ms});
    };

    // Window-picture paths at each size.
    const bool windowPaths = Wanted("compose") || Wanted("paint_from_buffer") || Wanted("resize_step");
    for (const SIZE& target : kSizes) {
        if (!windowPaths) break;
        SetClientSize(window, target.cx, target.cy);
        Settle();
        const SIZE size = ClientSize(window);
        HDC dc = GetDC(window);
        Skin->PaintWindow(position, dc);  // warm-up: decoders, fonts
        Settle();
        add("compose", size, MedianMs(runs, [&](int) { Skin->PaintWindow(position, dc); }));
        Settle();
        add("paint_from_buffer", size, MedianMs(runs, [&](int) { Skin->PaintWindowFromBuffer(position, dc); }));
        ReleaseDC(window, dc);
        Settle();

        add("resize_step", size, ResizeStepMs(window, target, runs));
    }
    SetClientSize(window, kGalleryDesignWidth, kGalleryDesignHeight);
    Settle();
    const SIZE design = ClientSize(window);

    const std::int32_t close = SkinRegistry[position].CaptionButtons.Count();
    if (Wanted("fade_tick")) {
        add("fade_tick", design, MedianMs(runs, [&](int i) {
                Skin->PaintCaptionButton(position, close, nullptr, false, 0, 30 * (1 + i % 8));
            }, 20));
        Settle();
    }

    std::map<std::string, double> skinned = TimeRepaints(window, runs);
    if (Wanted("page_switch")) skinned["page_switch"] = PageSwitchMs(window, runs);
    if (Wanted("list_scroll")) skinned["list_scroll"] = ListScrollMs(window, runs);
    DestroyWindow(window);
    Pump();
    std::map<std::string, double> plain = PlainTwin(runs);
    for (const Family& f : kFamilies) {
        const std::string name = std::string("control:") + f.name;
        add(name, design, skinned[name]);
        add(std::string("control_plain:") + f.name, design, plain[name]);
    }
    for (const Figure& f : std::vector<Figure>(figures))
        if (f.name == "resize_step") add("resize_step_plain", f.size, plain["resize_step:" + SizeLabel(f.size)]);
    add("gallery_repaint_skinned", design, skinned["gallery_repaint"]);
    add("gallery_repaint_plain", design, plain["gallery_repaint"]);
    if (Wanted("startup") && !versus.empty()) {
        const std::vector<double> skinnedStarts = StartupMsEach({ThisGallery(), versus}, false, startRuns);
        add("startup_skinned", design, skinnedStarts[0]);
        add("startup_versus_skinned", design, skinnedStarts[1]);
        const std::vector<double> plainStarts = StartupMsEach({ThisGallery(), versus}, true, startRuns);
        add("startup_plain", design, plainStarts[0]);
        add("startup_versus_plain", design, plainStarts[1]);
    } else if (Wanted("startup")) {
        add("startup_skinned", design, StartupMs(false, startRuns));
        add("startup_plain", design, StartupMs(true, startRuns));
    }
    for (const char* name : {"page_switch", "list_scroll"}) {
        add(name, design, skinned[name]);
        add(std::string(name) + "_plain", design, plain[name]);
    }
    if (Wanted("private_kb")) {
        std::map<std::string, double> skinnedMemory = MemoryTwin(false), plainMemory = MemoryTwin(true);
        add("private_kb_skinned", design, skinnedMemory["private_kb"]);
        add("private_kb_plain", design, plainMemory["private_kb"]);
        add("private_kb_heap_skinned", design, skinnedMemory["private_kb_heap"]);
        add("private_kb_heap_plain", design, plainMemory["private_kb_heap"]);
    }

    if (csv) {
        for (const Figure& f : figures) std::printf("%s,%ld,%ld,%.3f\n", f.name.c_str(), f.size.cx, f.size.cy, f.ms);
        return 0;
    }

    auto find = [&](const std::string& name, SIZE size) {
        for (const Figure& f : figures)
            if (f.name == name && f.size.cx == size.cx && f.size.cy == size.cy) return f.ms;
        return 0.0;
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("skin_bench: gallery window, screen %ldx%ld, median of %d runs (%d starts)\n\n", screen.cx,
                screen.cy, runs, startRuns);
    if (windowPaths)
        std::printf("  %-11s %12s %16s %16s %18s %14s\n", "client", "compose", "resize_step", "(plain step)",
                    "paint_from_buffer", "ratio to floor");
    for (const SIZE& target : kSizes) {
        if (!windowPaths) break;
        SIZE size{};
        for (const Figure& f : figures)
            if (f.name == "compose" && f.size.cx <= target.cx && f.size.cy <= target.cy) size = f.size;
        const double compose = find("compose", size), step = find("resize_step", size),
                     floor = find("paint_from_buffer", size);
        std::printf("  %-11s %9.3f ms %13.3f ms %13.3f ms %15.3f ms   %5.1f / %5.1f\n", SizeLabel(size).c_str(),
                    compose, step,
                    plain["resize_step:" + SizeLabel(size)], floor, ratio(compose, floor), ratio(step, floor));
    }
    const double designFloor = find("paint_from_buffer", design);
    if (Wanted("fade_tick"))
        std::printf("\n  %-26s %9.3f ms   x%.1f the floor (20 ms apart, as the timer runs)\n", "fade_tick",
                    find("fade_tick", design), ratio(find("fade_tick", design), designFloor));
    std::printf("\n  %-26s %12s %12s %8s\n", "control paint (median)", "skinned", "plain", "ratio");
    for (const Family& f : kFamilies) {
        const std::string name = std::string("control:") + f.name;
        if (!Wanted(name)) continue;
        std::printf("  %-26s %9.3f ms %9.3f ms %7.1fx\n", name.c_str(), skinned[name], plain[name],
                    ratio(skinned[name], plain[name]));
    }
    if (Wanted("gallery_repaint"))
        std::printf("  %-26s %9.3f ms %9.3f ms %7.1fx\n", "gallery_repaint", skinned["gallery_repaint"],
                    plain["gallery_repaint"], ratio(skinned["gallery_repaint"], plain["gallery_repaint"]));
    const double startSkinned = find("startup_skinned", design), startPlain = find("startup_plain", design);
    if (Wanted("startup"))
        std::printf("  %-26s %9.1f ms %9.1f ms %7.2fx\n", "startup to first frame", startSkinned, startPlain,
                    ratio(startSkinned, startPlain));
    if (Wanted("startup") && !versus.empty()) {
        const double otherSkinned = find("startup_versus_skinned", design),
                     otherPlain = find("startup_versus_plain", design);
        std::printf("  %-26s %9.1f ms %9.1f ms %7.2fx   (%s, starts taking turns with this build's)\n",
                    "startup, the other build", otherSkinned, otherPlain, ratio(otherSkinned, otherPlain),
                    versus.c_str());
    }
    for (const char* name : {"page_switch", "list_scroll"})
        if (Wanted(name)) std::printf("  %-26s %9.3f ms %9.3f ms %7.2fx\n", name, skinned[name], plain[name],
                    ratio(skinned[name], plain[name]));
    const double kbSkinned = find("private_kb_skinned", design), kbPlain = find("private_kb_plain", design);
    if (Wanted("private_kb")) {
        std::printf("  %-26s %9.0f KiB %8.0f KiB %6.2fx\n", "private bytes", kbSkinned, kbPlain,
                    ratio(kbSkinned, kbPlain));
        const double heapSkinned = find("private_kb_heap_skinned", design),
                     heapPlain = find("private_kb_heap_plain", design);
        if (heapSkinned >= 0 && heapPlain >= 0)
            std::printf("  %-26s %9.0f KiB %8.0f KiB %6.2fx   (no library images: heap and anonymous pages)\n",
                        "private bytes, own", heapSkinned, heapPlain, ratio(heapSkinned, heapPlain));
    }
    return 0;
}
