#pragma once
// Programs the benchmark starts: the gallery and the classic programs, each
// timed from its start to its first frame, and a classic program's window
// resized and painted again from outside, as the window system would.
#include <windows.h>

#include <string>
#include <vector>

// Milliseconds from starting the gallery program (with --plain when
// `plain`) to its first frame on the screen, which it signals itself; the
// program is ended again. Negative when it showed none within 30 s.
double GalleryStartMs(const std::string& gallery, bool plain);

// Milliseconds from starting the program to its first frame on the screen:
// its main window shown with nothing left to paint, in it or its children,
// and its message queue empty; the program is ended again. Negative when
// it showed none within 30 s.
double ProgramStartMs(const std::string& program);

// A program started once and kept open while its window is resized.
class ProgramWindow {
public:
    // Starts the program and moves its main window to `at`.
    ProgramWindow(const std::string& program, POINT at);
    ~ProgramWindow();  // ends the program
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    HWND Window() const { return window_; }
    // Readies the resizes; then each Sample() is the milliseconds per
    // resize of the window by a few pixels (back and forth above its first
    // size) and the paint that follows, until everything the resize left
    // to paint is painted, over a batch of them. Negative once the window
    // has gone.
    void Begin();
    double Sample();

private:
    void Step(int i);

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    SIZE client_{}, frame_{};  // its first client size; the window's size beyond it
    int batch_ = 0, next_ = 0;
};
