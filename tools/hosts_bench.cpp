// Times the hosts command's own work on a large hosts file: the first block
// of all sites (which also makes the backup and the record), a block of one
// more site on top, and the undo of both, each a median of many runs on a
// fresh copy of the file. Never part of the test suite.
// Usage: hosts_bench [runs] [megabytes]   (default 15 runs, 5 MB)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/block_lists.h"
#include "app/hosts.h"

namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A community block list of about `bytes` bytes, CR LF, as people keep them.
ByteSet CommunityFile(std::size_t bytes) {
    std::string text = "# 127.0.0.1 localhost\r\n# a community block list\r\n";
    char line[80];
    for (unsigned i = 0; text.size() < bytes; ++i) {
        wsprintfA(line, "0.0.0.0 ad%u.tracker%u.example.com\r\n", i * 2654435761u % 1000000u, i % 977);
        text += line;
    }
    return {text.begin(), text.end()};
}

bool Write(const std::string& path, const ByteSet& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(f);
    return ok && done == bytes.size();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

ByteSet ListBytes(SiteList list) {
    const std::string_view text = BlockListText(list);
    return {text.begin(), text.end()};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::size_t megabytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "hosts_bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string hosts = folder + "\\hosts";
    const ByteSet file = CommunityFile(megabytes * 1024 * 1024);
    const ByteSet all = ListBytes(SiteList::AllSites);
    // Not in the all-sites list as its exact bytes once a line is changed.
    ByteSet extra = ListBytes(SiteList::Sina);
    extra.insert(extra.begin(), '#');

    std::vector<double> first, again, undo;
    for (int run = 0; run < runs; ++run) {
        for (const char* name : {"hosts.bak", "hosts.videoadblock", "hosts.videoadblock.bak"})
            DeleteFileA((folder + "\\" + name).c_str());
        if (!Write(hosts, file)) {
            std::printf("cannot write %s\n", hosts.c_str());
            return 1;
        }
        double start = Now();
        HostsResult r = AppendBlockList(hosts, all);
        first.push_back(Now() - start);
        start = Now();
        HostsResult r2 = AppendBlockList(hosts, extra);
        again.push_back(Now() - start);
        start = Now();
        HostsResult u = RemoveBlockLists(hosts);
        undo.push_back(Now() - start);
        if (!r.ok || !r2.ok || !u.ok || u.removedLines != 37) {
            std::printf("run %d went wrong: %s%s%s (%d lines removed)\n", run, r.error.c_str(), r2.error.c_str(),
                        u.error.c_str(), u.removedLines);
            return 1;
        }
    }
    for (const char* name : {"hosts", "hosts.bak", "hosts.videoadblock", "hosts.videoadblock.bak"})
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());

    std::printf("hosts file of %.1f MB, median of %d runs:\n", static_cast<double>(file.size()) / (1024 * 1024), runs);
    std::printf("  first block (backup, record, all sites)  %8.1f ms\n", Median(first));
    std::printf("  block on top                             %8.1f ms\n", Median(again));
    std::printf("  undo of both                             %8.1f ms\n", Median(undo));
    std::printf("  undo / block on top                      %8.2f\n", Median(undo) / Median(again));
    return 0;
}
