#pragma once
// The DPI the test's prefix was made at: each DPI test runs once per prefix
// (96, 144, 192) and first checks that the window really is at that DPI, so
// a prefix whose setting did not take fails instead of passing at 96.
#include <cmath>
#include <cstdlib>

inline int ExpectedDpi() {
    const char* given = std::getenv("TEST_EXPECTED_DPI");
    return given && *given ? std::atoi(given) : 96;
}

// `value` 96-DPI pixels at the prefix's DPI, unrounded: sizes must be within
// a pixel of it.
inline double Expected(double value) { return value * ExpectedDpi() / 96.0; }
