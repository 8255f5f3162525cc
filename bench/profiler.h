#pragma once
// A sampling profiler for the benchmark: a thread stops the thread that
// started it about once a millisecond, notes where it was and every return
// address into this program found on its stack, and lets it go on. Wine's
// modules carry no symbols a Linux profiler can read and the program's own
// frames keep no frame pointers, so the stack is scanned instead: a word
// counts as a frame when it points just after a call instruction in this
// program's code. Each sample is written as one line, "sample MODULE LEAF
// FRAME...", innermost first; bench/profile turns the addresses into
// function names and sums them.
#include <windows.h>

#include <cstdio>

class SamplingProfiler {
public:
    SamplingProfiler();
    ~SamplingProfiler();
    SamplingProfiler(const SamplingProfiler&) = delete;
    SamplingProfiler& operator=(const SamplingProfiler&) = delete;

    void Start();
    void Stop();
    void Write(std::FILE* out) const;

private:
    static DWORD WINAPI Run(void* self);
    void Sample();

    HANDLE target_ = nullptr, thread_ = nullptr;
    volatile LONG running_ = 0;
    const BYTE* stackTop_ = nullptr;
    const BYTE *codeBegin_ = nullptr, *codeEnd_ = nullptr;
    struct Counts;
    Counts* counts_;
};
