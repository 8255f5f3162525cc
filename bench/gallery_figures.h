#pragma once
// The timed work on the gallery window. The benchmark times it on a skinned
// gallery in its own process and, through its twin, on an unskinned one
// (--plain) in a child process: the same code on both sides, one sample at
// a time, so that the two sides take turns.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class SamplingProfiler;

// Figure-name prefixes to time (--only); none given times every figure.
void AddOnlyFigures(const char* commaList);
bool Wanted(const std::string& name);
// " --only a,b" as given, for a child process; empty when none was.
std::string OnlyArgument();

// The client sizes the window-picture paths are timed at.
extern const SIZE kBenchSizes[3];
std::string SizeLabel(SIZE size);

// Creates and shows the gallery window at `at`, starting the skin first
// unless `plain`; null when that fails.
HWND OpenGallery(bool plain, POINT at);

// Shows the tab page and settles.
void ShowPage(HWND window, int page);

// An operation costing less than this is timed in batches, one sample per
// batch, so that the clock and the scheduler's jitter stay small beside it.
// Longer batches came out noisier, not steadier: a long run of paints
// queues more copies for the window system than it takes in the meantime.
constexpr double kMinSampleMs = 5.0;

// Keeps the process on one processor, the first it may use, the same for
// the benchmark and its twin: on a virtual machine one virtual processor
// can be slower than the other for minutes, which no taking of turns evens
// out between two processes that each stay on their own.
void KeepToOneProcessor();

class GalleryFigures {
public:
    GalleryFigures(HWND window, bool plain);
    GalleryFigures(const GalleryFigures&) = delete;
    GalleryFigures& operator=(const GalleryFigures&) = delete;

    // The wanted figures, in the order the benchmark times them.
    const std::vector<std::string>& Names() const { return names_; }
    bool Has(const std::string& name) const { return works_.count(name) != 0; }
    // Whether the unskinned gallery has the figure too (the composition,
    // the paint from the buffer and the fade tick are the skin's own).
    bool HasTwin(const std::string& name) const;
    // The client size the figure is timed at.
    SIZE Size(const std::string& name) const;

    // Readies the figure (size, page, what it needs); false for a figure
    // this side does not have. Then each Sample() times one batch of its
    // operation, in milliseconds per operation, until End().
    bool Begin(const std::string& name);
    double Sample();
    void End();
    // Repeats the figure's operation `runs` times under the profiler.
    bool Profile(const std::string& name, int runs, SamplingProfiler& profiler);

private:
    struct Work {
        SIZE size{};        // the client size it needs
        int page = 0;       // the tab page it needs
        bool twin = true;
        DWORD gapMs = 0;    // idle time after each operation, not timed
        std::function<void()> begin, end;  // around a batch, not timed
        std::function<void(int)> step;     // one operation; its argument counts on
        int batch = 0;      // operations per sample, found on the first run
        int next = 0;
    };

    void Add(const std::string& name, Work work);
    void Prepare(Work& work);

    Work* current_ = nullptr;  // the figure begun
    HWND window_;
    std::int32_t position_ = 0;  // the skinned window's registry position
    HDC dc_ = nullptr;
    int page_ = -1;              // the page shown; -1 when not known
    std::vector<std::string> names_;
    std::map<std::string, Work> works_;
    int listRowsBefore_ = 0;
    LPARAM wheelAt_ = 0;
    BYTE control_ = 0;           // the Ctrl key's state before a page switch
};
