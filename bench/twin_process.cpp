#include "bench/twin_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

TwinProcess::TwinProcess(const std::string& commandLine) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &toChild_, &inherit, 0)) return;
    if (!CreatePipe(&fromChild_, &childOut, &inherit, 0)) {
        CloseHandle(childIn);
        return;
    }
    SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = childIn;
    start.hStdOutput = childOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string line = commandLine;
    const bool started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process_);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) {
        process_ = {};
        return;
    }
    std::string answer;
    ready_ = ReadLine(answer) && answer == "ready";
}

TwinProcess::~TwinProcess() {
    if (process_.hProcess) {
        WriteLine("quit");
        if (WaitForSingleObject(process_.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    if (toChild_) CloseHandle(toChild_);
    if (fromChild_) CloseHandle(fromChild_);
}

bool TwinProcess::ReadLine(std::string& line) {
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        char chunk[4096];
        DWORD got = 0;
        if (!ReadFile(fromChild_, chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
        pending_.append(chunk, got);
    }
}

bool TwinProcess::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    return toChild_ && WriteFile(toChild_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

std::vector<double> TwinProcess::Run(const std::string& name, int count) {
    std::string answer;
    if (!ready_ || !WriteLine("run " + name + " " + std::to_string(count)) || !ReadLine(answer)) {
        ready_ = false;
        return {};
    }
    std::istringstream words(answer);
    std::string word;
    std::vector<double> samples;
    if (!(words >> word) || word != "ok") return {};
    for (double ms; words >> ms;) samples.push_back(ms);
    return samples;
}

int ServeTwin(const std::function<std::vector<double>(const std::string&, int)>& run) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        char name[256] = {};
        int count = 0;
        if (std::strncmp(line, "quit", 4) == 0) break;
        if (std::sscanf(line, "run %255s %d", name, &count) != 2) {
            std::printf("none\n");
        } else {
            const std::vector<double> samples = run(name, count);
            if (samples.empty()) {
                std::printf("none\n");
            } else {
                std::printf("ok");
                for (double ms : samples) std::printf(" %.6f", ms);
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }
    return 0;
}
