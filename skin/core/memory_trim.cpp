#include "skin/core/memory_trim.h"

#include <shlwapi.h>

#include <atomic>
#include <vector>

#include "skin/core/embedded_assets.h"

namespace {

// Trimming threads that have not finished yet. A process that ends while one
// of them is starting the tool can leave the tool half-started (Wine then
// keeps it hanging forever), so the end of the process waits for them a
// little.
std::atomic<int> trimsInFlight{0};

struct WaitForTrimsAtExit {
    ~WaitForTrimsAtExit() {
        for (int waited = 0; trimsInFlight.load() > 0 && waited < 5000; waited += 10) Sleep(10);
    }
} waitForTrimsAtExit;

struct InFlight {
    InFlight() { ++trimsInFlight; }
    ~InFlight() { --trimsInFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

}  // namespace

std::string MemoryTrimToolPath() {
    char windir[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA("windir", windir, sizeof windir);
    if (n == 0 || n >= sizeof windir) windir[0] = 0;
    return std::string(windir) + "\\empty.exe";
}

namespace {

// Opens the tool file so that, while the handle is open, nobody can change,
// replace or delete it (reading and starting stay possible).
HANDLE OpenLocked(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool HoldsExactly(HANDLE file, const std::vector<std::uint8_t>& tool) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart != static_cast<LONGLONG>(tool.size())) return false;
    std::vector<std::uint8_t> bytes(tool.size());
    DWORD done = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) || done != bytes.size())
        return false;
    return bytes == tool;
}

enum class Replacement { Done, Refused, Busy };

// Writes the carried bytes beside the tool under a name of this thread's own,
// then swaps them in whole: the tool file only ever holds a complete file.
Replacement ReplaceWithCarried(const std::string& path, const std::vector<std::uint8_t>& tool) {
    // Windows refuses to replace a read-only file; say so here as well, so
    // the rule holds wherever the move itself would not enforce it.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return Replacement::Refused;
    const std::string temporary =
        path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetCurrentThreadId()) + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return Replacement::Refused;
    DWORD done = 0;
    const bool written = WriteFile(file, tool.data(), static_cast<DWORD>(tool.size()), &done, nullptr) &&
                         done == tool.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Replacement::Done;
    const DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    // While another trimming thread reads or starts the file it cannot be
    // swapped; that passes.
    return written && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) ? Replacement::Busy
                                                                                       : Replacement::Refused;
}

}  // namespace

std::optional<DWORD> RunTrimTool() {
    const std::string path = MemoryTrimToolPath();
    // Without a Windows folder, or with a relative one, the path would point
    // at whatever drive or folder happens to be current.
    if (path.size() <= std::string("\\empty.exe").size() || PathIsRelativeA(path.c_str())) return std::nullopt;
    const std::vector<std::uint8_t> tool = EmbeddedAssetBytes(EmbeddedAsset::TrimTool);

    // Check; when the file is missing or differs, replace it and check again.
    // Other trimming threads may be reading, swapping or starting the same
    // file at this moment, which makes an open or a swap fail for a short
    // while: those are waited out, for about a second at most.
    HANDLE locked = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 40; ++attempt) {
        HANDLE file = OpenLocked(path);
        const DWORD openError = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (file != INVALID_HANDLE_VALUE && HoldsExactly(file, tool)) {
            locked = file;
            break;
        }
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        Replacement replacement = Replacement::Busy;
        if (openError != ERROR_SHARING_VIOLATION) replacement = ReplaceWithCarried(path, tool);
        if (replacement == Replacement::Refused) break;
        if (replacement == Replacement::Busy) Sleep(25);
    }
    if (locked == INVALID_HANDLE_VALUE) return std::nullopt;

    // The application name is given and the path quoted, so no part of a path
    // with spaces in it is ever taken for a program.
    std::string command = "\"" + path + "\" " + std::to_string(GetCurrentProcessId());
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // Still locked while the process is created: what starts is what was checked.
    BOOL started =
        CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(locked);
    if (!started) return std::nullopt;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return exitCode;
}

DWORD WINAPI MemoryTrimThread(void*) {
    InFlight inFlight;
    RunTrimTool();
    return 0;
}
