// Times the skin on the gallery window, the engine's big resizable window,
// and on the classic programs, each figure beside its unskinned twin.
//
// The host's speed drifts (up to threefold within an hour on a shared
// virtual machine), so a twin timed minutes after its figure says little.
// The runs are split into rounds; in each round every figure is timed for
// its share of the runs skinned, in this process, and unskinned, in a
// long-lived child process holding the gallery with --plain (the "twin"),
// the two taking turns (which goes first alternates by round). A figure's
// ratio is the median of its per-round ratios, its spread their
// interquartile range: the drift between rounds does not enter a ratio.
// Start-ups of the skinned and unskinned programs alternate one by one.
//
// Figures: full composition, a paint from the buffer and one live-resize
// step at three client sizes; a caption-button fade tick; the paint of one
// control per family; a whole-window repaint; a page switch by Ctrl+Tab; a
// wheel notch on the list view; the gallery's start-up to its first frame;
// each classic program's start-up to its first frame and its window
// resized and painted again; the private bytes after start-up and one pass
// over every page.
//
// Usage: skin_bench [runs] [--csv] [--only NAME[,NAME...]] [--startup-versus GALLERY]
// --only times just the figures whose names begin with one of the NAMEs
// (e.g. --only control:list,list_scroll), skinned and unskinned alike.
// --startup-versus times the start-up of another build's SkinGallery.exe
// too, its starts taking turns with this build's, so the two compare within
// one run.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/gallery_figures.h"
#include "bench/memory_figures.h"
#include "bench/profiler.h"
#include "bench/program_figures.h"
#include "bench/timing.h"
#include "bench/twin_process.h"
#include "gallery/gallery_controls.h"
#include "skin/skin.h"

namespace {

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of("\\/") + 1); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The classic programs (tests/classic), each built unskinned as PROGRAM.exe
// and skinned as PROGRAMSkinned.exe from one source.
struct Classic {
    const char* name;
    const char* program;
    bool resizable;
};
constexpr Classic kClassics[] = {
    {"notepad", "ClassicNotepad", true},         {"paint_menu", "ClassicPaintMenu", true},
    {"button_log", "ClassicButtonLog", true},    {"about_dialog", "ClassicAboutDialog", true},
    {"fixed_dialog", "ClassicFixedDialog", false},
};

// One figure's samples over all rounds and its per-round ratios.
struct Result {
    std::string name;
    SIZE size{};
    const char* unit = "ms";
    bool twin = true;
    std::vector<double> skinned, plain, ratios;
};

class Results {
public:
    Result& operator[](const std::string& name) {
        const auto found = index_.find(name);
        if (found != index_.end()) return all_[found->second];
        index_[name] = all_.size();
        all_.push_back(Result{name});
        return all_.back();
    }
    const std::vector<Result>& All() const { return all_; }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<Result> all_;
};

// One round's samples of a figure: its ratio is the ratio of the round's
// medians. A side that failed (negative or none) gives no ratio.
void AddRound(Result& result, const std::vector<double>& skinned, const std::vector<double>& plain) {
    auto valid = [](const std::vector<double>& v) {
        return !v.empty() && std::all_of(v.begin(), v.end(), [](double x) { return x >= 0; });
    };
    if (valid(skinned)) result.skinned.insert(result.skinned.end(), skinned.begin(), skinned.end());
    if (valid(plain)) result.plain.insert(result.plain.end(), plain.begin(), plain.end());
    if (valid(skinned) && valid(plain) && Quantile(plain, 0.5) > 0)
        result.ratios.push_back(Quantile(skinned, 0.5) / Quantile(plain, 0.5));
}

// The part of `total` that round `round` of `rounds` takes.
int Share(int total, int round, int rounds) { return total * (round + 1) / rounds - total * round / rounds; }

// A figure's target: a ratio to its unskinned twin, or milliseconds.
struct Target {
    double limit;
    bool ms;
};

std::optional<Target> TargetFor(const std::string& name) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (name == "compose:1920x1080") return Target{8.0, true};
    if (name == "startup" || starts("classic_startup:") || starts("resize_step:")) return Target{1.2, false};
    if (name == "list_scroll" || name == "gallery_repaint" || name == "page_switch" ||
        starts("classic_resize_repaint:"))
        return Target{1.3, false};
    if (starts("control:")) return Target{2.0, false};
    if (name == "private_kb") return Target{1.5, false};
    return std::nullopt;
}

// Columns of UTF-8 text: its code points.
std::string Pad(const std::string& text, std::size_t width, bool right = false) {
    std::size_t columns = 0;
    for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
    const std::string fill(columns < width ? width - columns : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string Number(double value, const char* unit) {
    char text[64];
    if (std::strcmp(unit, "KiB") == 0) std::snprintf(text, sizeof text, "%.0f KiB", value);
    else std::snprintf(text, sizeof text, value < 10 ? "%.3f %s" : "%.2f %s", value, unit);
    return text;
}

void PrintTable(const std::vector<Result>& results) {
    std::printf("%s %s %s %s %s %s\n", Pad("figure", 36).c_str(), Pad("skinned", 13, true).c_str(),
                Pad("unskinned", 13, true).c_str(), Pad("ratio (spread)", 22, true).c_str(),
                Pad("target", 9, true).c_str(), "met");
    for (const Result& r : results) {
        if (r.skinned.empty() && r.plain.empty()) continue;
        std::string name = r.name;
        // "resize_step 800x580": a size reads apart from the name.
        if (const auto colon = name.find(':');
            colon != std::string::npos && std::isdigit(static_cast<unsigned char>(name[colon + 1])))
            name[colon] = ' ';
        const double skinned = Quantile(r.skinned, 0.5), plain = Quantile(r.plain, 0.5);
        const double ratio = Quantile(r.ratios, 0.5);
        std::string ratioText, target, met;
        if (!r.ratios.empty()) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f× (%.2f–%.2f)", ratio, Quantile(r.ratios, 0.25),
                          Quantile(r.ratios, 0.75));
            ratioText = text;
        }
        if (const std::optional<Target> t = TargetFor(r.name)) {
            char text[32];
            std::snprintf(text, sizeof text, t->ms ? "≤ %g ms" : "≤ %g×", t->limit);
            target = text;
            const bool measured = t->ms ? !r.skinned.empty() : !r.ratios.empty();
            met = !measured ? "?" : (t->ms ? skinned : ratio) <= t->limit ? "yes" : "no";
        }
        std::printf("%s %s %s %s %s %s\n", Pad(name, 36).c_str(),
                    Pad(r.skinned.empty() ? "" : Number(skinned, r.unit), 13, true).c_str(),
                    Pad(r.plain.empty() ? "" : Number(plain, r.unit), 13, true).c_str(),
                    Pad(ratioText, 22, true).c_str(), Pad(target, 9, true).c_str(), met.c_str());
    }
}

void PrintCsv(const std::vector<Result>& results) {
    std::printf("figure,width,height,skinned,unskinned,ratio,ratio_q1,ratio_q3,target,met\n");
    auto field = [](bool present, double value) {
        char text[32] = "";
        if (present) std::snprintf(text, sizeof text, "%.4f", value);
        return std::string(text);
    };
    for (const Result& r : results) {
        if (r.skinned.empty() && r.plain.empty()) continue;
        const bool ratio = !r.ratios.empty();
        std::string target, met;
        if (const std::optional<Target> t = TargetFor(r.name)) {
            char text[32];
            std::snprintf(text, sizeof text, t->ms ? "ms<=%g" : "ratio<=%g", t->limit);
            target = text;
            const double value = t->ms ? Quantile(r.skinned, 0.5) : Quantile(r.ratios, 0.5);
            if (t->ms ? !r.skinned.empty() : ratio) met = value <= t->limit ? "yes" : "no";
        }
        std::printf("%s,%ld,%ld,%s,%s,%s,%s,%s,%s,%s\n", r.name.c_str(), r.size.cx, r.size.cy,
                    field(!r.skinned.empty(), Quantile(r.skinned, 0.5)).c_str(),
                    field(!r.plain.empty(), Quantile(r.plain, 0.5)).c_str(),
                    field(ratio, Quantile(r.ratios, 0.5)).c_str(), field(ratio, Quantile(r.ratios, 0.25)).c_str(),
                    field(ratio, Quantile(r.ratios, 0.75)).c_str(), target.c_str(), met.c_str());
    }
}

// Repeats one piece of work under the sampling profiler and writes the
// samples: a gallery figure ("control:FAMILY", "compose:WxH",
// "resize_step:WxH", "gallery_repaint", "page_switch", "list_scroll") or
// "startup" (creating and showing the gallery window, in this process),
// skinned or plain.
int RunProfile(const std::string& work, bool plain, int runs) {
    SamplingProfiler profiler;
    if (work == "startup") {
        profiler.Start();
        HWND window = OpenGallery(plain, POINT{0, 0});
        profiler.Stop();
        if (!window) return 1;
        profiler.Write(stdout);
        return 0;
    }
    HWND window = OpenGallery(plain, POINT{0, 0});
    if (!window) return 1;
    GalleryFigures figures(window, plain);
    if (!figures.Profile(work, runs, profiler)) {
        std::fprintf(stderr, "skin_bench: nothing to profile by the name %s\n", work.c_str());
        return 2;
    }
    profiler.Write(stdout);
    DestroyWindow(window);
    Pump();
    return 0;
}

// The twin's side: the unskinned gallery at `at`, timed on request.
int RunTwin(POINT at) {
    KeepToOneProcessor();
    HWND window = OpenGallery(true, at);
    if (!window) return 1;
    GalleryFigures figures(window, true);
    const int result = ServeTwin(TwinSteps{[&](const std::string& name) { return figures.Begin(name); },
                                           [&] { return figures.Sample(); }, [&] { figures.End(); }});
    DestroyWindow(window);
    Pump();
    return result;
}

// Where the windows timed side by side stand: apart, so that none covers
// another, when the screen is large enough (bench/run makes it so).
struct Layout {
    bool wide = false;
    POINT skinned{0, 0};
    POINT Twin() const { return wide ? POINT{2048, 0} : POINT{0, 0}; }
    POINT Classic(int slot) const { return wide ? POINT{(slot % 6) * 680, 1200 + (slot / 6) * 660} : POINT{0, 0}; }
    POINT Idle() const { return wide ? POINT{4080, 2540} : POINT{0, 0}; }
};

LRESULT CALLBACK IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A small window of no interest that holds the activation while the
// figures are timed, so that the skinned and the unskinned windows are
// both inactive and stay so, whatever was started and closed before.
HWND MakeIdleWindow(POINT at) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = IdleProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SkinBenchIdle";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"SkinBenchIdle", L"", WS_POPUP | WS_VISIBLE, at.x, at.y, 16,
                                  16, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

void HoldActivation(HWND idle) {
    if (idle && GetForegroundWindow() != idle) SetForegroundWindow(idle);
}

// Each side takes at least this long over a figure's samples in a round:
// a cheap figure gets more samples than the runs asked for.
constexpr double kRoundMs = 400.0;

}  // namespace

int main(int argc, char** argv) {
    int runs = 100;
    bool csv = false;
    std::string versus;  // another build's gallery, whose start-up is timed too
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--only") == 0) AddOnlyFigures(argv[i + 1]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--csv") == 0) csv = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) ++i;
        else if (std::strcmp(argv[i], "--twin") == 0 && i + 2 < argc)
            return RunTwin(POINT{std::atoi(argv[i + 1]), std::atoi(argv[i + 2])});
        else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
            const bool plain = i + 2 < argc && std::strcmp(argv[i + 2], "--plain") == 0;
            const int at = i + (plain ? 3 : 2);
            return RunProfile(argv[i + 1], plain, at < argc ? std::max(1, std::atoi(argv[at])) : 200);
        } else if (std::strcmp(argv[i], "--memory-twin") == 0 && i + 2 < argc)
            return RunMemoryTwin(std::strcmp(argv[i + 1], "plain") == 0, argv[i + 2]);
        else if (std::strcmp(argv[i], "--startup-versus") == 0 && i + 1 < argc)
            versus = argv[++i];
        else if (std::atoi(argv[i]) > 0) runs = std::max(5, std::atoi(argv[i]));
        else {
            std::fprintf(stderr,
                         "usage: skin_bench [runs] [--csv] [--only NAME[,NAME...]] [--startup-versus GALLERY]\n");
            return 2;
        }
    }
    const int rounds = std::clamp(runs / 3, 1, 10);
    const int starts = std::max(rounds, runs);

    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Layout layout;
    layout.wide = screen.cx >= 4080 && screen.cy >= 2500;
    if (!layout.wide)
        std::fprintf(stderr, "skin_bench: on a screen under 4080x2500 the windows timed side by side overlap, "
                             "which makes the twins' figures unequal\n");

    KeepToOneProcessor();
    HWND window = OpenGallery(false, layout.skinned);
    if (!window || FindSkinnedWindow(window) < 1) {
        std::fprintf(stderr, "skin_bench: the gallery window could not be created and skinned\n");
        return 1;
    }
    GalleryFigures skinned(window, false);
    Results results;
    for (const std::string& name : skinned.Names()) {
        Result& r = results[name];
        r.size = skinned.Size(name);
        r.twin = skinned.HasTwin(name);
    }
    std::unique_ptr<TwinProcess> twin;
    if (std::any_of(skinned.Names().begin(), skinned.Names().end(),
                    [&](const std::string& name) { return skinned.HasTwin(name); })) {
        std::string command = "\"";
        command += ThisProgram();
        command += "\" --twin " + std::to_string(layout.Twin().x) + " " + std::to_string(layout.Twin().y);
        command += OnlyArgument();
        twin = std::make_unique<TwinProcess>(command);
        if (!twin->Ready()) std::fprintf(stderr, "skin_bench: the unskinned twin did not start\n");
    }

    // Start-ups: a skinned and an unskinned program, started in turn.
    struct Starts {
        std::string name;
        std::function<double()> skinned, plain;
    };
    std::vector<Starts> startFigures;
    const std::string gallery = Folder(ThisProgram()) + "SkinGallery.exe";
    if (Wanted("startup")) {
        startFigures.push_back({"startup", [=] { return GalleryStartMs(gallery, false); },
                                [=] { return GalleryStartMs(gallery, true); }});
        if (!versus.empty())
            startFigures.push_back({"startup_versus", [=] { return GalleryStartMs(versus, false); },
                                    [=] { return GalleryStartMs(versus, true); }});
    }
    // The classic programs: start-ups, and a window of each kept open, the
    // skinned and the unskinned build side by side.
    struct Resizes {
        std::string name;
        std::unique_ptr<ProgramWindow> skinned, plain;
    };
    std::vector<Resizes> resizeFigures;
    int slot = 0;
    for (const Classic& c : kClassics) {
        const std::string plainProgram = Folder(ThisProgram()) + c.program + ".exe",
                          skinnedProgram = Folder(ThisProgram()) + c.program + "Skinned.exe";
        const std::string startName = std::string("classic_startup:") + c.name,
                          resizeName = std::string("classic_resize_repaint:") + c.name;
        const bool built = Exists(plainProgram) && Exists(skinnedProgram);
        if (!built && (Wanted(startName) || (c.resizable && Wanted(resizeName)))) {
            std::fprintf(stderr, "skin_bench: %s is not built; its figures are left out\n", c.program);
            continue;
        }
        if (Wanted(startName))
            startFigures.push_back({startName, [=] { return ProgramStartMs(skinnedProgram); },
                                    [=] { return ProgramStartMs(plainProgram); }});
        if (c.resizable && Wanted(resizeName)) {
            Resizes r{resizeName, std::make_unique<ProgramWindow>(skinnedProgram, layout.Classic(slot)),
                      std::make_unique<ProgramWindow>(plainProgram, layout.Classic(slot + 1))};
            slot += 2;
            if (!r.skinned->Window() || !r.plain->Window())
                std::fprintf(stderr, "skin_bench: %s did not show its window\n", c.program);
            results[resizeName];
            resizeFigures.push_back(std::move(r));
        }
    }
    for (const Starts& s : startFigures) results[s.name].unit = "ms";

    HWND idle = MakeIdleWindow(layout.Idle());
    // Samples of one figure, the skinned and the unskinned one by one in
    // turn (which goes first alternates), until each side has `n` and has
    // spent kRoundMs on them.
    auto sampleInTurns = [](int n, int round, const std::function<double()>& skinnedSample,
                            const std::function<double()>& plainSample, std::vector<double>& s,
                            std::vector<double>& p) {
        double spentSkinned = 0, spentPlain = 0;
        auto timed = [](const std::function<double()>& sample, std::vector<double>& into, double& spent) {
            const double start = NowMs();
            into.push_back(sample());
            spent += NowMs() - start;
        };
        for (int i = 0; (i < n || spentSkinned < kRoundMs || (plainSample && spentPlain < kRoundMs)) && i < 100 * n;
             ++i) {
            const bool plainFirst = (round + i) % 2 == 1;
            if (plainSample && plainFirst) timed(plainSample, p, spentPlain);
            timed(skinnedSample, s, spentSkinned);
            if (plainSample && !plainFirst) timed(plainSample, p, spentPlain);
            if (s.back() < 0 || (!p.empty() && p.back() < 0)) break;
        }
    };

    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "skin_bench: round %d of %d\n", round + 1, rounds);
        const int n = Share(runs, round, rounds);
        HoldActivation(idle);
        for (const std::string& name : skinned.Names()) {
            Result& result = results[name];
            const bool paired = result.twin && twin && twin->Ready() && twin->Begin(name);
            if (!skinned.Begin(name)) {
                if (paired) twin->End();
                continue;
            }
            std::vector<double> s, p;
            sampleInTurns(n, round, [&] { return skinned.Sample(); },
                          paired ? std::function<double()>([&] { return twin->Sample(); }) : nullptr, s, p);
            skinned.End();
            if (paired) twin->End();
            AddRound(result, s, p);
        }
        for (Resizes& r : resizeFigures) {
            r.plain->Begin();
            r.skinned->Begin();
            std::vector<double> s, p;
            sampleInTurns(n, round, [&] { return r.skinned->Sample(); }, [&] { return r.plain->Sample(); }, s, p);
            AddRound(results[r.name], s, p);
        }
        const int k = Share(starts, round, rounds);
        for (const Starts& f : startFigures) {
            std::vector<double> s, p;
            for (int j = 0; j < k; ++j) {
                if ((round + j) % 2 == 1) p.push_back(f.plain());
                s.push_back(f.skinned());
                if ((round + j) % 2 == 0) p.push_back(f.plain());
            }
            AddRound(results[f.name], s, p);
        }
    }
    if (idle) DestroyWindow(idle);
    resizeFigures.clear();
    twin.reset();
    DestroyWindow(window);
    Pump();

    if (Wanted("private_kb")) {
        std::map<std::string, double> skinnedMemory = MemoryTwin(false), plainMemory = MemoryTwin(true);
        for (const char* name : {"private_kb", "private_kb_heap"}) {
            Result& r = results[name];
            r.unit = "KiB";
            AddRound(r, {skinnedMemory.count(name) ? skinnedMemory[name] : -1.0},
                     {plainMemory.count(name) ? plainMemory[name] : -1.0});
        }
    }

    if (csv) {
        PrintCsv(results.All());
        return 0;
    }
    std::printf("skin_bench: screen %ldx%ld; %d rounds, in each at least %d runs of every figure (%.0f ms' worth), "
                "the skinned and the unskinned taking turns; %d starts of each program, alternating\n",
                screen.cx, screen.cy, rounds, runs / rounds, kRoundMs, starts);
    std::printf("times: medians, ms per operation; ratio: the median of the per-round ratios of skinned to "
                "unskinned; spread: their interquartile range\n\n");
    PrintTable(results.All());
    return 0;
}
