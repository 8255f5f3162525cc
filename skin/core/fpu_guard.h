#pragma once
// Where a call comes in from outside the engine (the system calling a window
// procedure, a program calling the C interface) the floating-point state is
// the caller's: another language may unmask exceptions or change precision,
// and GDI+ and the painters expect the default state. The guard saves the
// caller's control word, starts the call from a clean FPU and gives the
// caller its word back.
#include <cstdint>

class FpuGuard {
public:
    FpuGuard() {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_));
        __asm__ __volatile__("fninit");
    }
    ~FpuGuard() { __asm__ __volatile__("fldcw %0" : : "m"(saved_)); }
    FpuGuard(const FpuGuard&) = delete;
    FpuGuard& operator=(const FpuGuard&) = delete;

private:
    std::uint16_t saved_ = 0;
};
