#pragma once
// The unskinned twin: a child process of the benchmark that holds the plain
// gallery and times one sample of a figure each time it is asked, over its
// standard input and output, so that its samples take turns with the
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
    // The same steps as GalleryFigures' on the twin's side: false, or a
    // negative sample, when the twin has no such figure or has gone.
    bool Begin(const std::string& name);
    double Sample();
    void End();

private:
    bool ReadLine(std::string& line);
    bool WriteLine(const std::string& line);
    // Sends a request and reads the answer's words after "ok"; false when
    // the answer is not "ok" or the twin has gone.
    bool Ask(const std::string& request, std::vector<double>* numbers);

    HANDLE toChild_ = nullptr, fromChild_ = nullptr;
    PROCESS_INFORMATION process_{};
    std::string pending_;
    bool ready_ = false;
};

// The twin's side: says "ready", then answers "begin NAME", "sample" and
// "end" with "ok" (a sample with its time) or "none", until "quit" or the
// end of input.
struct TwinSteps {
    std::function<bool(const std::string& name)> begin;
    std::function<double()> sample;
    std::function<void()> end;
};
int ServeTwin(const TwinSteps& steps);
