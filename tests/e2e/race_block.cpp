// Drives two running copies of the tool at once: in every round it puts a
// person's hosts file in place, posts the click on "一键拦截" to both copies
// back to back (well within a millisecond), answers both messages and checks
// that the file holds the person's lines untouched and both lists. Prints one
// line per round; the exit code is the number of rounds that went wrong.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/block_lists.h"

namespace {

constexpr int kBlockButton = 1100;
constexpr int kRadioYouku = 1001;
constexpr int kRadioSina = 1002;

// A person's file as many keep it: a large blocking list of their own, a few
// lines of their own, and a last line without a break. Its size also makes
// each copy's read, change and write take as long as on such a file.
std::string PersonsFile() {
    std::string file = "# 127.0.0.1 localhost\r\n127.0.0.1 my.own.example\r\n";
    char line[64];
    for (int i = 0; i < 100000; ++i) {
        wsprintfA(line, "0.0.0.0 ads%06d.tracker.example\r\n", i);
        file += line;
    }
    return file + "# a person's own line";
}

struct Tool {
    HWND window;
    DWORD process;
};

BOOL CALLBACK CollectTools(HWND window, LPARAM out) {
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string_view(cls) == "VideoAdBlockMain") {
        Tool t{window, 0};
        GetWindowThreadProcessId(window, &t.process);
        reinterpret_cast<std::vector<Tool>*>(out)->push_back(t);
    }
    return TRUE;
}

struct BoxSearch {
    const std::vector<Tool>* tools;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBoxes(HWND window, LPARAM out) {
    auto* search = reinterpret_cast<BoxSearch*>(out);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::string_view(cls) == "#32770" && IsWindowVisible(window) &&
        std::any_of(search->tools->begin(), search->tools->end(), [&](const Tool& t) { return t.process == process; }))
        search->boxes.push_back(window);
    return TRUE;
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

bool WriteAll(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A list counts when it stands on lines of its own.
bool HoldsList(const std::string& file, std::string_view list) {
    for (size_t at = file.find(list); at != std::string::npos; at = file.find(list, at + 1)) {
        const size_t end = at + list.size();
        const bool starts = at == 0 || file[at - 1] == '\n';
        const bool ends = end == file.size() || file[end] == '\r' || file[end] == '\n';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    std::vector<Tool> tools;
    EnumWindows(CollectTools, reinterpret_cast<LPARAM>(&tools));
    if (tools.size() != 2) {
        std::printf("expected two running copies of the tool, found %u\n", static_cast<unsigned>(tools.size()));
        return 100;
    }
    // Each copy blocks a list of its own, so both must end up in the file.
    SendMessageA(GetDlgItem(tools[0].window, kRadioSina), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(tools[1].window, kRadioYouku), BM_CLICK, 0, 0);
    if (IsDlgButtonChecked(tools[0].window, kRadioSina) != BST_CHECKED ||
        IsDlgButtonChecked(tools[1].window, kRadioYouku) != BST_CHECKED) {
        std::printf("could not choose the lists\n");
        return 100;
    }

    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string folder = std::string(system) + "\\drivers\\etc\\";
    const std::string hosts = folder + "hosts";
    const std::string_view sina = BlockListText(SiteList::Sina), youku = BlockListText(SiteList::Youku);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    const std::string kOriginal = PersonsFile();
    int failed = 0;
    for (int round = 1; round <= rounds; ++round) {
        // Every round starts as a first use: no backup and no record.
        for (const char* name : {"hosts.bak", "hosts.videoadblock", "hosts.videoadblock.bak"})
            DeleteFileA((folder + name).c_str());
        if (!WriteAll(hosts, kOriginal)) {
            std::printf("round %d: cannot write %s\n", round, hosts.c_str());
            return 100;
        }

        // Nothing of this process comes between the two posts.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        LARGE_INTEGER first, second;
        QueryPerformanceCounter(&first);
        PostMessageA(tools[0].window, WM_COMMAND, MAKEWPARAM(kBlockButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(tools[0].window, kBlockButton)));
        PostMessageA(tools[1].window, WM_COMMAND, MAKEWPARAM(kBlockButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(tools[1].window, kBlockButton)));
        QueryPerformanceCounter(&second);
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
        const double apartMs = 1000.0 * static_cast<double>(second.QuadPart - first.QuadPart) /
                               static_cast<double>(frequency.QuadPart);

        // Answer both messages; any title but the success message's is a
        // failure reported by the tool.
        std::set<HWND> answered;
        std::vector<std::wstring> titles;
        for (int wait = 0; answered.size() < 2 && wait < 600; ++wait) {
            BoxSearch search{&tools, {}};
            EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&search));
            for (HWND box : search.boxes) {
                if (!answered.insert(box).second) continue;
                wchar_t title[128] = {};
                GetWindowTextW(box, title, 128);
                titles.push_back(title);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(50);
        }
        // Both copies are idle again once their boxes are gone.
        for (int wait = 0; wait < 200; ++wait) {
            BoxSearch search{&tools, {}};
            EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&search));
            if (search.boxes.empty()) break;
            Sleep(50);
        }

        const std::string now = ReadAll(hosts);
        std::string fault;
        if (answered.size() < 2) fault = "a copy showed no message";
        for (const std::wstring& t : titles)
            if (t != L" 友情提醒") fault = "a copy reported a failure";
        if (now.compare(0, kOriginal.size(), kOriginal) != 0) fault = "the person's lines were changed";
        else if (!HoldsList(now, sina)) fault = "the 新浪 list is missing";
        else if (!HoldsList(now, youku)) fault = "the 优酷 list is missing";
        std::printf("round %d: posted %.3f ms apart, %u bytes: %s\n", round, apartMs,
                    static_cast<unsigned>(now.size()), fault.empty() ? "both lists" : fault.c_str());
        if (!fault.empty()) ++failed;
        std::fflush(stdout);
    }
    std::printf("%d of %d rounds went wrong\n", failed, rounds);
    return failed;
}
