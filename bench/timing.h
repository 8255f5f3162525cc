#pragma once
// The benchmark's clock, its statistics and the waits between its phases.
#include <windows.h>

#include <vector>

// Milliseconds on the performance counter.
double NowMs();

// The q-quantile (0..1) of `values`, interpolated between the two nearest
// ranks; 0 for none.
double Quantile(std::vector<double> values, double q);

void Pump();

// Copies to the screen are queued for the window system; each phase starts
// once the previous one's queue has drained, so it pays only for its own work.
void Settle();
