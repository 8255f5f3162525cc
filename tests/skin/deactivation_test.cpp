// A skinned program trims its working set when another application is
// activated, inside its own process: activated and deactivated again and
// again, it writes no file anywhere, starts no process and keeps no thread,
// and it exits at once afterwards. The program is the gallery, run as a
// program of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "skin/core/window_props.h"

namespace {

// Every file and folder below `root` with its size and last write time.
using Listing = std::map<std::string, std::string>;
void ListTree(const std::string& root, Listing& listing) {
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA((root + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = root + "\\" + name;
        listing[path] = std::to_string(found.nFileSizeLow) + "/" + std::to_string(found.ftLastWriteTime.dwLowDateTime) +
                        "/" + std::to_string(found.ftLastWriteTime.dwHighDateTime);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            ListTree(path, listing);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

// What changed between two listings, one path a line.
std::string Changes(const Listing& before, const Listing& after) {
    std::string changes;
    for (const auto& [path, stamp] : after) {
        const auto was = before.find(path);
        if (was == before.end()) changes += "new " + path + "\n";
        else if (was->second != stamp) changes += "changed " + path + "\n";
    }
    for (const auto& [path, stamp] : before)
        if (!after.count(path)) changes += "gone " + path + "\n";
    return changes;
}

int CountProcesses() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) ++count;
    CloseHandle(snapshot);
    return count;
}

int CountThreads(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == processId) ++count;
    CloseHandle(snapshot);
    return count;
}

SIZE_T WorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

struct Found {
    DWORD processId;
    HWND window;
};
BOOL CALLBACK FindSkinnedTopLevel(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<Found*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != found.processId || !GetPropA(window, kPropListPosition)) return TRUE;
    found.window = window;
    return FALSE;
}

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace

TEST(Deactivation, TrimsInsideTheProgramWritingNothingStartingNothingAndExitsAtOnce) {
    const char* bin = std::getenv("TEST_BIN");
    ASSERT_NE(bin, nullptr);
    const std::string folder = WindowsPath(bin);
    std::string commandLine = "\"" + folder + "\\SkinGallery.exe\"";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION gallery{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                               &gallery));
    Found found{gallery.dwProcessId, nullptr};
    for (int i = 0; i < 300 && !found.window; ++i) {
        Sleep(100);
        EnumWindows(FindSkinnedTopLevel, reinterpret_cast<LPARAM>(&found));
    }
    if (!found.window) TerminateProcess(gallery.hProcess, 1);
    ASSERT_NE(found.window, nullptr) << "the gallery showed no skinned window";
    HWND window = found.window;
    // Once its first frame is up and its start-up work is done.
    WaitForInputIdle(gallery.hProcess, 10000);
    Sleep(500);

    Listing filesBefore;
    ListTree("C:", filesBefore);
    ListTree(folder, filesBefore);
    const int processesBefore = CountProcesses();
    const int threadsBefore = CountThreads(gallery.dwProcessId);
    // The working set once a deactivation has trimmed it, and grown again.
    SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const SIZE_T workingSetBefore = WorkingSet(gallery.hProcess);

    for (int i = 0; i < 20; ++i) {
        SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
        SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
    }
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
    const SIZE_T workingSetAfter = WorkingSet(gallery.hProcess);
    const int threadsAfter = CountThreads(gallery.dwProcessId);
    const int processesAfter = CountProcesses();
    Sleep(1000);  // anything started late would show by now
    const int processesLater = CountProcesses();
    Listing filesAfter;
    ListTree("C:", filesAfter);
    ListTree(folder, filesAfter);

    EXPECT_EQ(Changes(filesBefore, filesAfter), "") << "files written";
    EXPECT_EQ(processesAfter, processesBefore) << "processes started";
    EXPECT_EQ(processesLater, processesBefore) << "processes started";
    EXPECT_EQ(threadsAfter, threadsBefore) << "threads left behind";
    EXPECT_GT(workingSetBefore, 0u);
    if (UnderWine()) {
        // Wine accepts the call and keeps every page (its
        // SetProcessWorkingSetSize does nothing); Windows moves the pages out
        // of the working set at once.
        EXPECT_LE(workingSetAfter, workingSetBefore + (1u << 20)) << "the working set grew";
    } else {
        EXPECT_LT(workingSetAfter, workingSetBefore) << "the working set was not trimmed";
    }

    const DWORD closing = GetTickCount();
    PostMessageA(window, WM_CLOSE, 0, 0);
    const bool exited = WaitForSingleObject(gallery.hProcess, 10000) == WAIT_OBJECT_0;
    const DWORD took = GetTickCount() - closing;
    if (!exited) TerminateProcess(gallery.hProcess, 1);
    EXPECT_TRUE(exited);
    EXPECT_LT(took, 3000u) << "the program waited at exit";
    CloseHandle(gallery.hThread);
    CloseHandle(gallery.hProcess);
}
