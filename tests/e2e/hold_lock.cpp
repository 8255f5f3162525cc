// Holds the tool's hosts mutex from a process that is not the tool, as a
// stuck or hostile program might, and drives the running tool meanwhile:
// three clicks on "一键拦截" while the mutex is held. The window must answer
// every message within 100 ms while the tool waits; after its time limit the
// tool shows one message that blames another program (not another copy of
// itself), and nothing is written. Then a fourth click, and a close while the
// tool waits: the window must be gone at once and the process end soon after.
// Prints what it measured; the exit code is the number of checks that failed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/hosts.h"
#include "tests/e2e/tool_windows.h"

namespace {

constexpr int kBlockButton = 1100;

using tool_windows::Tool;
using BoxSearch = tool_windows::Boxes;

BoxSearch Boxes(const Tool& tool) { return tool_windows::FindBoxes(tool.process); }

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

void Click(const Tool& tool) {
    PostMessageA(tool.window, WM_COMMAND, MAKEWPARAM(kBlockButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(tool.window, kBlockButton)));
}

// Sends WM_NULL every 20 ms for `ms`; answers the slowest reply, or -1 when
// one took more than 100 ms.
double Probe(const Tool& tool, DWORD ms) {
    double slowest = 0;
    for (const double end = Now() + ms; Now() < end; Sleep(20)) {
        const double start = Now();
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(tool.window, WM_NULL, 0, 0, SMTO_NORMAL, 100, &answer)) return -1;
        slowest = std::max(slowest, Now() - start);
    }
    return slowest;
}

}  // namespace

int main() {
    Tool tool = tool_windows::FindTool();
    if (!tool.window) {
        std::printf("the tool is not running\n");
        return 100;
    }
    const std::string hosts = SystemHostsPath();
    const std::string name = HostsLockName(hosts);
    HANDLE mutex = nullptr;
    for (const char* space : {"Global\\", "Local\\"})
        if ((mutex = CreateMutexA(nullptr, FALSE, (space + name).c_str()))) break;
    if (!mutex || WaitForSingleObject(mutex, 5000) != WAIT_OBJECT_0) {
        std::printf("cannot hold the mutex %s\n", name.c_str());
        return 100;
    }
    const std::string before = ReadAll(hosts);
    int failed = 0;
    auto check = [&](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        if (!ok) ++failed;
    };

    // Three clicks, as a person clicks again at a window that seems slow.
    const double clicked = Now();
    for (int i = 0; i < 3; ++i) {
        Click(tool);
        Sleep(150);
    }
    const double slowest = Probe(tool, 2000);
    std::printf("slowest answer while the tool waits: %.1f ms\n", slowest);
    check(slowest >= 0, "the window answers within 100 ms while the tool waits for the mutex");

    BoxSearch shown{};
    while (Now() - clicked < kHostsLockTimeoutMs + 10000 && !(shown = Boxes(tool)).box) Sleep(50);
    std::printf("message after %.1f s\n", (Now() - clicked) / 1000);
    check(shown.box != nullptr, "a message comes when the time limit is over");
    if (shown.box) {
        Sleep(100);
        wchar_t text[2048] = {};
        GetWindowTextW(GetDlgItem(shown.box, 0xFFFF), text, 2048);
        const std::wstring said = text;
        check(said.find(L"另一个程序占用") != std::wstring::npos && said.find(L"VideoAdBlock.hosts.") != std::wstring::npos,
              "it says another program holds the tool's lock, and names it");
        check(said.find(L"另一个正在运行的本程序") == std::wstring::npos, "it does not blame another copy of the tool");
        PostMessageA(shown.box, WM_COMMAND, IDOK, 0);
        Sleep(1500);
        check(Boxes(tool).count == 0, "the clicks made while it waited show no more messages");
    }
    check(ReadAll(hosts) == before, "hosts is unchanged");

    // A click, and the window closed while the tool waits.
    Click(tool);
    Sleep(300);
    check(Probe(tool, 200) >= 0, "the window answers before the close");
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, tool.process);
    const double closed = Now();
    PostMessageA(tool.window, WM_CLOSE, 0, 0);
    while (IsWindow(tool.window) && Now() - closed < 5000) Sleep(1);
    const double gone = Now() - closed;
    const bool ended = process && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    const double exited = Now() - closed;
    std::printf("window gone after %.1f ms, process ended after %.1f ms\n", gone, exited);
    check(gone < 200, "the window closes at once");
    check(ended && exited < 5000, "the tool ends without waiting for the mutex");
    check(ReadAll(hosts) == before, "hosts is still unchanged");
    if (process) CloseHandle(process);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    std::printf("%d checks failed\n", failed);
    return failed;
}
