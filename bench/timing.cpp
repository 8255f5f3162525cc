/*
 * Gives the benchmark its millisecond clock from the performance counter, interpolated quantiles
 * of its samples, and a wait that lets queued drawing and window messages drain between phases.
 */
#include "bench/timing.h"

#include <algorithm>
#include <cmath>

double NowMs() {
    // The counter's frequency does not change while the system runs, so it is queried once, on the
    // first call.
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // With 5 values and q = 0.9, at = 3.6, so the result is values[3] + 0.6 × (values[4] −
    // values[3]); with q = 0.5, at = 2.0 and the result is values[2].
    const double at = q * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(at));
    // The min keeps the upper index in range when at lands on the last index, as with q = 1 or a
    // single value.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Settle() {
    GdiFlush();
    Pump();
    Sleep(200);
    Pump();
}
