/*
 * The benchmark starts a child with its standard input and output joined to two anonymous pipes
 * and waits for it to say "ready". After that, each of Begin, Sample and End goes through Ask,
 * which writes one request line and reads one answer line. ReadLine keeps any bytes after the
 * first newline in pending_, so answers that arrive together are still split line by line. Once an
 * exchange fails, ready_ stays false and every later Ask fails before using the pipes. ServeTwin
 * is the child's loop: it answers the same line protocol on stdin and stdout by calling the steps
 * it is given.
 */
#include "bench/twin_process.h"

#include <cstdio>
#include <cstring>
#include <sstream>

TwinProcess::TwinProcess(const std::string& commandLine) {
    // Both pipes are created inheritable. The parent's own ends are made non-inheritable below, so
    // the child holds only its ends; otherwise the child's copy of toChild_ would keep its input
    // open after the parent closes it.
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
    // CreateProcessA may write into the command-line buffer, so it gets a writable copy.
    std::string line = commandLine;
    const bool started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process_);
    // The child now holds its own copies of these ends. Closing the parent's copies lets ReadFile
    // on fromChild_ fail once the child exits, instead of blocking.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) {
        // An empty process_ keeps the destructor from writing "quit", waiting on the child or
        // closing its handles.
        process_ = {};
        return;
    }
    std::string answer;
    // Blocks until the child's first line arrives.
    ready_ = ReadLine(answer) && answer == "ready";
}

TwinProcess::~TwinProcess() {
    if (process_.hProcess) {
        WriteLine("quit");
        // The child gets 15 seconds to leave after "quit"; after that it is terminated.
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
            // Removes a trailing carriage return, so "ready\r\n" still compares equal to "ready".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        char chunk[4096];
        DWORD got = 0;
        // A failed read or a zero-byte read means the child has gone; any partial line stays in
        // pending_.
        if (!ReadFile(fromChild_, chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
        pending_.append(chunk, got);
    }
}

bool TwinProcess::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    // A short write counts as a failure.
    return toChild_ && WriteFile(toChild_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool TwinProcess::Ask(const std::string& request, std::vector<double>* numbers) {
    std::string answer;
    if (!ready_ || !WriteLine(request) || !ReadLine(answer)) {
        // Only a failed exchange marks the twin gone. A "none" answer makes Ask return false but
        // leaves ready_ set.
        ready_ = false;
        return false;
    }
    std::istringstream words(answer);
    std::string word;
    if (!(words >> word) || word != "ok") return false;
    if (numbers)
        for (double value; words >> value;) numbers->push_back(value);
    return true;
}

bool TwinProcess::Begin(const std::string& name) { return Ask("begin " + name, nullptr); }

double TwinProcess::Sample() {
    std::vector<double> ms;
    // Exactly one number must follow "ok"; anything else yields -1.
    return Ask("sample", &ms) && ms.size() == 1 ? ms[0] : -1.0;
}

void TwinProcess::End() { Ask("end", nullptr); }

int ServeTwin(const TwinSteps& steps) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        char name[256] = {};
        // "quit" is checked first, and it ends the loop without an answer.
        if (std::strncmp(line, "quit", 4) == 0) break;
        // %255s reads the name up to the first whitespace and at most 255 characters, which fits
        // name with its terminator.
        if (std::sscanf(line, "begin %255s", name) == 1) {
            std::printf(steps.begin(name) ? "ok\n" : "none\n");
        } else if (std::strncmp(line, "sample", 6) == 0) {
            const double ms = steps.sample();
            // A negative time from the step becomes "none", which the parent's Sample turns into
            // -1.
            if (ms >= 0) std::printf("ok %.6f\n", ms);
            else std::printf("none\n");
        } else if (std::strncmp(line, "end", 3) == 0) {
            steps.end();
            std::printf("ok\n");
        } else {
            std::printf("none\n");
        }
        // Each answer is flushed, since stdout to a pipe is buffered and the parent's ReadLine
        // would otherwise wait.
        std::fflush(stdout);
    }
    return 0;
}
