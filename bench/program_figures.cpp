#include "bench/program_figures.h"

#include <algorithm>
#include <cmath>

#include "bench/gallery_figures.h"
#include "bench/timing.h"

namespace {

constexpr DWORD kStartTimeoutMs = 30000;

// Ends the program and closes the handles. It is ended outright: under Wine
// a program that closes its window takes two idle seconds to end, and how
// it ends is no part of any figure.
void CloseProgram(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return;
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = {};
}

bool Start(std::string commandLine, PROCESS_INFORMATION& process) {
    STARTUPINFOA start{};
    start.cb = sizeof start;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                          &process);
}

BOOL CALLBACK FindShownWindow(HWND window, LPARAM found) {
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The thread's first shown top-level window without an owner.
HWND ShownWindow(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, FindShownWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM unpainted) {
    if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(unpainted) = true;
    return FALSE;
}

// Whether the window and every shown child have nothing left to paint.
bool Painted(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

// Waits from `begin` until the started program's main window is painted
// with its queue empty; the milliseconds since `begin`, negative on time-out
// or when the program ended.
double WaitFirstFrame(const PROCESS_INFORMATION& process, double begin, HWND* window) {
    for (;;) {
        // Idle means the program asked for a message and found none, paint
        // messages included; a library that pumps messages before the window
        // is shown makes it idle too early, so the window is looked at as well.
        const DWORD left = static_cast<DWORD>(std::max(0.0, kStartTimeoutMs - (NowMs() - begin)));
        const DWORD idle = WaitForInputIdle(process.hProcess, left);
        if (idle == WAIT_TIMEOUT) return -1.0;
        HWND shown = ShownWindow(process.dwThreadId);
        if (shown && Painted(shown)) {
            if (window) *window = shown;
            return NowMs() - begin;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) return -1.0;
        if (NowMs() - begin > kStartTimeoutMs) return -1.0;
    }
}

}  // namespace

double GalleryStartMs(const std::string& gallery, bool plain) {
    static int starts = 0;
    const std::string eventName = "SkinBenchFirstFrame" + std::to_string(GetCurrentProcessId()) + "_" +
                                  std::to_string(++starts);
    HANDLE shown = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    if (!shown) return -1.0;
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!Start("\"" + gallery + "\"" + (plain ? " --plain" : "") + " --first-frame-event " + eventName, process)) {
        CloseHandle(shown);
        return -1.0;
    }
    HANDLE waits[] = {shown, process.hProcess};
    const DWORD which = WaitForMultipleObjects(2, waits, FALSE, kStartTimeoutMs);
    const double elapsed = NowMs() - begin;
    CloseProgram(process);
    CloseHandle(shown);
    return which == WAIT_OBJECT_0 ? elapsed : -1.0;
}

double ProgramStartMs(const std::string& program) {
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!Start("\"" + program + "\"", process)) return -1.0;
    const double elapsed = WaitFirstFrame(process, begin, nullptr);
    CloseProgram(process);
    return elapsed;
}

ProgramWindow::ProgramWindow(const std::string& program, POINT at) {
    if (!Start("\"" + program + "\"", process_)) {
        process_ = {};
        return;
    }
    if (WaitFirstFrame(process_, NowMs(), &window_) < 0) {
        window_ = nullptr;
        return;
    }
    RECT bounds{}, client{};
    GetWindowRect(window_, &bounds);
    GetClientRect(window_, &client);
    client_ = SIZE{client.right, client.bottom};
    frame_ = SIZE{(bounds.right - bounds.left) - client.right, (bounds.bottom - bounds.top) - client.bottom};
    SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    Settle();
}

ProgramWindow::~ProgramWindow() { CloseProgram(process_); }

void ProgramWindow::Step(int i) {
    constexpr int kStepX = 6, kStepY = 4, kSwing = 16;
    const int phase = i % (2 * kSwing), k = phase < kSwing ? phase : 2 * kSwing - phase;
    SetWindowPos(window_, nullptr, 0, 0, client_.cx + frame_.cx + k * kStepX, client_.cy + frame_.cy + k * kStepY,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // The program may start painting on its own as soon as the resize
    // returns, and a paint it has begun no longer shows as left to do: the
    // message sent after the paints waits until the program asks for its
    // next message, that is until the paint it was in has ended.
    for (int tries = 0; tries < 5; ++tries) {
        RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
        if (Painted(window_)) break;
    }
}

void ProgramWindow::Begin() {
    if (!window_ || !IsWindow(window_)) return;
    Settle();
    if (batch_ == 0) {
        Step(next_++);  // warm-up
        const double start = NowMs();
        Step(next_++);
        Step(next_++);
        const double each = std::max((NowMs() - start) / 2.0, 1e-3);
        batch_ = std::clamp(static_cast<int>(std::ceil(kMinSampleMs / each)), 1, 1000);
    }
}

double ProgramWindow::Sample() {
    if (!window_ || !IsWindow(window_) || batch_ == 0) return -1.0;
    const double start = NowMs();
    for (int b = 0; b < batch_; ++b) Step(next_++);
    return (NowMs() - start) / batch_;
}
