/*
 * Tests the working-set trimming tool and the launcher that puts the program's carried copy of it
 * into the Windows folder and starts it. RunTool starts the empty.exe built beside the test with
 * its output piped back, checking usage errors and trimming by process id or task name. The
 * launcher tests point %windir% at a scratch folder through ScratchWindir, plant a missing, equal,
 * different or read-only file there, then call MemoryTrimToolPath and RunTrimTool. They check
 * which program started, what empty.exe holds afterwards, and that concurrent launches leave only
 * the complete carried tool.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/core/memory_trim.h"
#include "skin/core/embedded_assets.h"
#include "tests/support/fixtures.h"

namespace {

// A file the build put beside this test program.
std::string BuiltFile(const std::string& name) {
    // find_last_of returns the index of the last backslash and the +1 keeps it, so the name is
    // appended straight after the folder of this test program.
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string dir(exe);
    return dir.substr(0, dir.find_last_of('\\') + 1) + name;
}

struct ToolRun {
    DWORD exitCode = 0;
    std::string output;
};

// Runs the built trimming tool with a command line and captures stdout.
ToolRun RunTool(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string dir(exe);
    dir.resize(dir.find_last_of('\\'));
    // The program path is quoted so a space in the folder cannot split it, and an empty argument
    // string adds no trailing space.
    std::string line = "\"" + dir + "\\empty.exe\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    PROCESS_INFORMATION pi{};
    ToolRun run;
    // Stays 0xFFFFFFFF when the process cannot be started, so tests expecting 0 fail and tests
    // expecting a nonzero code still see one.
    run.exitCode = 0xFFFFFFFF;
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        // The parent's copy of the write end must close first; while any writer stays open,
        // ReadFile never reports the end of the pipe and the loop below would not end.
        CloseHandle(writeEnd);
        writeEnd = nullptr;
        char buffer[512];
        DWORD n = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n) run.output.append(buffer, n);
        // Waiting only after the pipe is drained keeps a child that writes more than the pipe
        // buffer from blocking forever on a full pipe.
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &run.exitCode);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    // Reached with the write end still open only when CreateProcessA failed.
    if (writeEnd) CloseHandle(writeEnd);
    CloseHandle(readEnd);
    return run;
}

TEST(TrimTool, UsageOnMissingOrBadArguments) {
    // No argument, two arguments, zero, and 99999999999, which exceeds the 4294967295 a DWORD can
    // hold: each must print the usage line and exit nonzero.
    for (const std::string& args : {std::string(), std::string("1 2"), std::string("0"), std::string("99999999999")}) {
        ToolRun run = RunTool(args);
        EXPECT_NE(run.exitCode, 0u) << "[" << args << "]";
        EXPECT_NE(run.output.find("USAGE: empty.exe {pid | task-name}"), std::string::npos) << "[" << args << "]";
    }
}

TEST(TrimTool, EmptiesALiveProcessByIdAndByName) {
    ToolRun byId = RunTool(std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(byId.exitCode, 0u) << byId.output;
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    // The task name is this program's file name, the part after the last backslash, so the tool
    // trims the test process itself.
    std::string name = std::string(exe).substr(std::string(exe).find_last_of('\\') + 1);
    ToolRun byName = RunTool(name);
    EXPECT_EQ(byName.exitCode, 0u) << byName.output;
    ToolRun nobody = RunTool("no-such-task.exe");
    EXPECT_NE(nobody.exitCode, 0u);
}

TEST(TrimTool, IsCarriedInsideTheProgram) {
    std::vector<std::uint8_t> tool = EmbeddedAssetBytes(EmbeddedAsset::TrimTool);
    // The carried bytes must be over 1024 long, begin with the "MZ" executable header and equal
    // the empty.exe built beside the test byte for byte.
    ASSERT_GT(tool.size(), 1024u);
    EXPECT_EQ(tool[0], 'M');
    EXPECT_EQ(tool[1], 'Z');
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string built(exe);
    built = built.substr(0, built.find_last_of('\\')) + "\\empty.exe";
    EXPECT_EQ(tool, test_support::ReadFileBytes(built));
}

// A program that is not the trimming tool: it leaves "<its path>.ran" beside
// itself and ends with 42, so a test sees whether it was ever started.
std::vector<std::uint8_t> PlantedProgram() {
    return test_support::ReadFileBytes(BuiltFile("planted_tool.exe"));
}

// Only the existence of the marker file counts; its contents are not read.
bool Ran(const std::string& program) { return GetFileAttributesA((program + ".ran").c_str()) != INVALID_FILE_ATTRIBUTES; }

FILETIME LastWrite(const std::string& path) {
    FILETIME written{};
    // For a missing file CreateFileA and GetFileTime fail, and the zeroed FILETIME is returned.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return written;
}

// Points %windir% at a scratch folder for one test and puts it back after.
class ScratchWindir {
public:
    explicit ScratchWindir(const std::string& dir) {
        GetEnvironmentVariableA("windir", saved_, sizeof saved_);
        SetEnvironmentVariableA("windir", dir.c_str());
    }
    ~ScratchWindir() { SetEnvironmentVariableA("windir", saved_); }
    ScratchWindir(const ScratchWindir&) = delete;
    ScratchWindir& operator=(const ScratchWindir&) = delete;

private:
    char saved_[MAX_PATH] = {};
};

enum class Found { Nothing, TheTool, AnotherProgram, AnotherProgramReadOnly };

// One row of the table below: a situation before the launch and its expected outcome.
struct LaunchCase {
    const char* name;
    const char* windirLeaf;  // the Windows folder, inside the test's scratch folder
    Found found;             // what %windir%\empty.exe holds beforehand
    bool started;            // the carried tool runs (and trims this process)
    bool carriedAfter;       // empty.exe holds the carried bytes afterwards
};

TEST(MemoryTrimThread, StartsOnlyTheCarriedTool) {
    const std::vector<std::uint8_t> carried = EmbeddedAssetBytes(EmbeddedAsset::TrimTool);
    const std::vector<std::uint8_t> planted = PlantedProgram();
    ASSERT_GT(planted.size(), 1024u);
    ASSERT_NE(planted, carried);
    // Only a read-only different file blocks the launch: it cannot be replaced, so nothing starts
    // and it keeps the planted bytes.
    const LaunchCase cases[] = {
        {"missing file", "windows", Found::Nothing, true, true},
        {"equal file", "windows", Found::TheTool, true, true},
        {"different file", "windows", Found::AnotherProgram, true, true},
        {"read-only different file", "windows", Found::AnotherProgramReadOnly, false, false},
        {"windir with a space", "win dows", Found::Nothing, true, true},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scratch = test_support::ScratchDir("trim_launch");
        const std::string windir = scratch + "\\" + c.windirLeaf;
        CreateDirectoryA(windir.c_str(), nullptr);
        // Where an unquoted "...\win dows\empty.exe" would be looked for first.
        const std::string decoy = scratch + "\\win.exe";
        // Planted in every case, so any launch that split the path at a space would leave its
        // marker.
        test_support::WriteFileBytes(decoy, planted);
        const std::string tool = windir + "\\empty.exe";
        if (c.found == Found::TheTool) test_support::WriteFileBytes(tool, carried);
        if (c.found == Found::AnotherProgram || c.found == Found::AnotherProgramReadOnly)
            test_support::WriteFileBytes(tool, planted);
        if (c.found == Found::AnotherProgramReadOnly) SetFileAttributesA(tool.c_str(), FILE_ATTRIBUTE_READONLY);
        const FILETIME before = LastWrite(tool);
        Sleep(20);

        // Scoped to one iteration, so %windir% is restored before the next case.
        ScratchWindir pointed(windir);
        EXPECT_EQ(MemoryTrimToolPath(), tool);
        const std::optional<DWORD> exitCode = RunTrimTool();

        // An exit code is present exactly when the carried tool was started.
        EXPECT_EQ(exitCode.has_value(), c.started);
        if (c.started && exitCode) {
            EXPECT_EQ(*exitCode, 0u) << "the carried tool trimmed this process";
        }
        EXPECT_FALSE(Ran(tool)) << "the file found there never runs";
        EXPECT_FALSE(Ran(decoy)) << "no part of the path is taken for a program";
        const std::vector<std::uint8_t> after = test_support::ReadFileBytes(tool);
        EXPECT_EQ(after == carried, c.carriedAfter);
        if (!c.carriedAfter) {
            EXPECT_EQ(after, planted) << "a file that cannot be replaced is left as it was";
        }
        if (c.found == Found::TheTool) {
            const FILETIME written = LastWrite(tool);
            EXPECT_EQ(CompareFileTime(&before, &written), 0) << "an equal file is not rewritten";
        }
        // Clears the read-only attribute the last case set.
        SetFileAttributesA(tool.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Without an absolute Windows folder nothing is written or started (the path
// would otherwise land in whatever folder or drive root is current).
TEST(MemoryTrimThread, NeedsAnAbsoluteWindowsFolder) {
    const std::string scratch = test_support::ScratchDir("trim_no_windir");
    char savedDir[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof savedDir, savedDir);
    SetCurrentDirectoryA(scratch.c_str());
    for (const char* windir : {"", "relative"}) {
        SCOPED_TRACE(windir);
        CreateDirectoryA((scratch + "\\relative").c_str(), nullptr);
        ScratchWindir pointed(windir);
        // For the empty case the variable is removed altogether rather than set to an empty value;
        // pointed still restores it.
        if (!*windir) SetEnvironmentVariableA("windir", nullptr);
        EXPECT_FALSE(RunTrimTool().has_value());
        EXPECT_EQ(GetFileAttributesA((scratch + "\\relative\\empty.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    SetCurrentDirectoryA(savedDir);
}

// Thread entry: stores RunTrimTool's result in the optional its argument points to.
DWORD WINAPI RunTrimToolInto(void* result) {
    *static_cast<std::optional<DWORD>*>(result) = RunTrimTool();
    return 0;
}

// Deactivations in quick succession: every thread checks and replaces at
// once, and each one starts only a complete carried tool.
TEST(MemoryTrimThread, OverlappingThreadsStartOnlyACompleteTool) {
    const std::vector<std::uint8_t> carried = EmbeddedAssetBytes(EmbeddedAsset::TrimTool);
    const std::string windir = test_support::ScratchDir("trim_overlap");
    const std::string tool = windir + "\\empty.exe";
    // Every thread starts from the planted program, so each has to find a file that is not the
    // carried tool.
    test_support::WriteFileBytes(tool, PlantedProgram());
    ScratchWindir pointed(windir);
    constexpr int kThreads = 6;
    std::optional<DWORD> results[kThreads];
    HANDLE threads[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        threads[i] = CreateThread(nullptr, 0, RunTrimToolInto, &results[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    // Waits at most 60 seconds for all six threads before their results are read.
    WaitForMultipleObjects(kThreads, threads, TRUE, 60000);
    for (HANDLE thread : threads) CloseHandle(thread);
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE(results[i].has_value()) << "thread " << i;
        EXPECT_EQ(*results[i], 0u) << "thread " << i << " started the carried tool";
    }
    EXPECT_FALSE(Ran(tool));
    EXPECT_EQ(test_support::ReadFileBytes(tool), carried);
    WIN32_FIND_DATAA found{};
    // Any *.tmp left in the Windows folder means a replacement step left a file behind.
    HANDLE search = FindFirstFileA((windir + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "no temporary file is left behind";
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace
