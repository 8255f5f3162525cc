// Races the running tool against another program that rewrites hosts every
// 20 ms, as hosts managers and some security programs do: it reads the file,
// adds a line of its own and writes the file again, in place (sharing the
// file for reading and writing, some rounds for deleting too) or through a
// file of its own renamed over hosts. In every round the driver blocks and
// then undoes through the tool's window while that program writes, answers
// the tool's messages, stops the program and checks that every line it wrote
// is in the file: the tool must never overwrite another program's change,
// and must never say it succeeded over one. Prints one line per round and
// the figures; the exit code is the number of rounds that lost a line.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/tool_windows.h"

namespace {

constexpr int kBlockButton = 1100;
constexpr int kRadioYouku = 1001;
constexpr UINT kUndoCommand = 0x0110;

std::string ReadAll(const std::string& path) {
    std::string bytes;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(f);
    return bytes;
}

bool WriteAll(const std::string& path, const std::string& bytes, DWORD share, DWORD disposition) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, disposition, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size();
    return CloseHandle(f) && ok;
}

// A person's file: their own lines and a long list of their own.
std::string PersonsFile() {
    std::string file = "# 127.0.0.1 localhost\r\n127.0.0.1 my.own.example\r\n";
    char line[64];
    for (int i = 0; i < 3000; ++i) {
        wsprintfA(line, "0.0.0.0 ads%05d.tracker.example\r\n", i);
        file += line;
    }
    return file;
}

bool HasLine(const std::string& file, const std::string& line) {
    for (size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1)) {
        const size_t end = at + line.size();
        if ((at == 0 || file[at - 1] == '\n' || file[at - 1] == '\r') &&
            (end == file.size() || file[end] == '\r' || file[end] == '\n'))
            return true;
    }
    return false;
}

// The other program. It writes only while `running`; `idle` is set between
// its writes, so the driver can stop it at a whole file.
struct OtherProgram {
    std::string hosts;
    std::string own;  // its own file beside hosts, for the writes by rename
    HANDLE running = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE idle = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    std::atomic<bool> quit{false};
    CRITICAL_SECTION lock;
    std::vector<std::string> written;  // the lines of this round it wrote for sure
    int round = 0;
    int tries = 0;

    OtherProgram() { InitializeCriticalSection(&lock); }

    void WriteOnce(int n) {
        const std::string now = ReadAll(hosts);
        if (now.empty()) return;  // absent for an instant, or being written: next time
        char line[64];
        wsprintfA(line, "127.0.0.1 w%03d-%04d.other.example", round, n);
        std::string changed = now;
        if (changed.back() != '\n') changed += "\r\n";
        changed += std::string(line) + "\r\n";
        bool ok = false;
        switch (n % 3) {
        case 0: ok = WriteAll(hosts, changed, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS); break;
        case 1: ok = WriteAll(hosts, changed, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, CREATE_ALWAYS); break;
        default:
            ok = WriteAll(own, changed, 0, CREATE_ALWAYS) && MoveFileExA(own.c_str(), hosts.c_str(), MOVEFILE_REPLACE_EXISTING);
            if (!ok) DeleteFileA(own.c_str());
            break;
        }
        EnterCriticalSection(&lock);
        ++tries;
        if (ok) written.push_back(line);
        LeaveCriticalSection(&lock);
    }

    static DWORD WINAPI Run(void* self) {
        auto* p = static_cast<OtherProgram*>(self);
        for (int n = 0; !p->quit; ++n) {
            WaitForSingleObject(p->running, INFINITE);
            if (p->quit) break;
            ResetEvent(p->idle);
            p->WriteOnce(n);
            SetEvent(p->idle);
            Sleep(20);
        }
        return 0;
    }

    void Start() { SetEvent(running); }
    void Stop() {
        ResetEvent(running);
        WaitForSingleObject(idle, INFINITE);
        Sleep(30);  // past a write that began just before
        WaitForSingleObject(idle, INFINITE);
    }
};

using tool_windows::Tool;

// Waits for the tool's message box; its title and text, and the box.
HWND WaitBox(const Tool& tool, std::wstring& title, std::wstring& text) {
    for (int wait = 0; wait < 600; ++wait) {
        const tool_windows::Boxes search = tool_windows::FindBoxes(tool.process);
        if (search.box) {
            Sleep(20);  // its text is set before it is shown, but let it settle
            wchar_t buffer[2048] = {};
            GetWindowTextW(search.box, buffer, 2048);
            title = buffer;
            buffer[0] = 0;
            GetWindowTextW(GetDlgItem(search.box, 0xFFFF), buffer, 2048);
            text = buffer;
            return search.box;
        }
        Sleep(10);
    }
    return nullptr;
}

void Answer(HWND box, int button) {
    PostMessageA(box, WM_COMMAND, button, 0);
    for (int wait = 0; wait < 200 && IsWindow(box); ++wait) Sleep(10);
}

std::string Narrow(const std::wstring& text) {
    char buffer[4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    std::string out = buffer;
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    Tool tool = tool_windows::FindTool();
    if (!tool.window) {
        std::printf("the tool is not running\n");
        return 100;
    }
    SendMessageA(GetDlgItem(tool.window, kRadioYouku), BM_CLICK, 0, 0);

    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string folder = std::string(system) + "\\drivers\\etc\\";
    OtherProgram other;
    other.hosts = folder + "hosts";
    other.own = folder + "hosts.other-program";
    HANDLE thread = CreateThread(nullptr, 0, OtherProgram::Run, &other, 0, nullptr);
    const std::string person = PersonsFile();

    int lostRounds = 0, successOverLoss = 0, blocked = 0, undone = 0, refused = 0, writes = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (const char* name : {"hosts.bak", "hosts.videoadblock", "hosts.videoadblock.bak"})
            DeleteFileA((folder + name).c_str());
        if (!WriteAll(other.hosts, person, 0, CREATE_ALWAYS)) {
            std::printf("round %d: cannot write %s\n", round, other.hosts.c_str());
            return 100;
        }
        EnterCriticalSection(&other.lock);
        other.written.clear();
        other.round = round;
        LeaveCriticalSection(&other.lock);
        other.Start();
        Sleep(static_cast<DWORD>(round * 7 % 20));  // the click at every phase of the other program's rhythm

        std::wstring title, text;
        PostMessageA(tool.window, WM_COMMAND, MAKEWPARAM(kBlockButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(tool.window, kBlockButton)));
        HWND box = WaitBox(tool, title, text);
        if (!box) {
            std::printf("round %d: no message after the block\n", round);
            return 100;
        }
        const bool blockSaidDone = text.find(L"恭喜拦截成功") == 0;
        const std::string blockSaid = Narrow(text);
        Answer(box, IDOK);

        PostMessageA(tool.window, WM_SYSCOMMAND, kUndoCommand, 0);
        box = WaitBox(tool, title, text);
        if (!box) {
            std::printf("round %d: no undo question\n", round);
            return 100;
        }
        Answer(box, IDYES);
        box = WaitBox(tool, title, text);
        if (!box) {
            std::printf("round %d: no message after the undo\n", round);
            return 100;
        }
        const bool undoSaidDone = text.find(L"已撤销拦截") == 0;
        const std::string undoSaid = Narrow(text);
        Answer(box, IDOK);
        Sleep(40);  // the other program writes on the file as it is now
        other.Stop();

        const std::string now = ReadAll(other.hosts);
        EnterCriticalSection(&other.lock);
        const std::vector<std::string> written = other.written;
        LeaveCriticalSection(&other.lock);
        int lost = 0;
        for (const std::string& line : written)
            if (!HasLine(now, line)) ++lost;
        const bool personKept = now.compare(0, person.size(), person) == 0;
        if (lost || !personKept) ++lostRounds;
        if ((lost || !personKept) && (blockSaidDone || undoSaidDone)) ++successOverLoss;
        blocked += blockSaidDone;
        undone += undoSaidDone;
        refused += !blockSaidDone + !undoSaidDone;
        writes += static_cast<int>(written.size());
        std::printf("round %d: other program wrote %u lines, %d lost%s; block: %s; undo: %s\n", round,
                    static_cast<unsigned>(written.size()), lost, personKept ? "" : ", the person's lines changed",
                    blockSaidDone ? "done" : blockSaid.c_str(), undoSaidDone ? "done" : undoSaid.c_str());
        std::fflush(stdout);
    }
    other.quit = true;
    SetEvent(other.running);
    WaitForSingleObject(thread, 5000);
    std::printf("figures: %d rounds, %d lines written by the other program, blocks done %d, undos done %d, "
                "refused with a message %d, success over a lost line %d\n",
                rounds, writes, blocked, undone, refused, successOverLoss);
    std::printf("%d of %d rounds lost a line of the other program\n", lostRounds, rounds);
    return lostRounds;
}
