#pragma once
// The unskinned twin: a child process of the benchmark that holds the plain
// gallery and times one batch of a figure each time it is asked, over its
// standard input and output, so that its batches take turns with the
// skinned ones in the benchmark's own process. One long-lived child pays
// its start-up once.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TwinProcess {
public:
    // Starts `commandLine` and waits until it says it is ready.
    explicit TwinProcess(const std::string& commandLine);
    ~TwinProcess();
    TwinProcess(const TwinProcess&) = delete;
    TwinProcess& operator=(const TwinProcess&) = delete;

    bool Ready() const { return ready_; }
    // `count` samples of the figure, or none when the twin has no such
    // figure or has gone.
    std::vector<double> Run(const std::string& name, int count);

private:
    bool ReadLine(std::string& line);
    bool WriteLine(const std::string& line);

    HANDLE toChild_ = nullptr, fromChild_ = nullptr;
    PROCESS_INFORMATION process_{};
    std::string pending_;
    bool ready_ = false;
};

// The twin's side: says "ready", then answers each "run NAME COUNT" line
// with "ok" and the samples, or "none", until "quit" or the end of input.
int ServeTwin(const std::function<std::vector<double>(const std::string& name, int count)>& run);
