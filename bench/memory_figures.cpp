#include "bench/memory_figures.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstring>

#include "bench/gallery_figures.h"
#include "bench/timing.h"
#include "gallery/gallery_ids.h"

namespace {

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

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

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

}  // namespace

std::map<std::string, double> MemoryTwin(bool plain) {
    const std::string token =
        "skin-bench-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    std::string command = "\"";
    command += ThisProgram();
    command += std::string("\" --memory-twin ") + (plain ? "plain " : "skinned ") + token;
    const std::string output = RunAndRead(command);
    std::map<std::string, double> result;
    char name[128];
    double value = 0;
    for (const char* line = output.c_str(); *line;) {
        if (std::sscanf(line, "%127s %lf", name, &value) == 2) result[name] = value;
        const char* next = std::strchr(line, '\n');
        if (!next) break;
        line = next + 1;
    }
    return result;
}

int RunMemoryTwin(bool plain, const std::string& token) {
    HWND window = OpenGallery(plain, POINT{0, 0});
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
