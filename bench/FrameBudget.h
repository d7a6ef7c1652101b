// What every frame benchmark reports: the milliseconds per iteration and their share of the
// 16 ms a frame has at 60 frames a second.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

inline constexpr double kFrameBudgetMs = 16.0;

// Milliseconds per iteration of the state's loop, which began at `start`.
inline double MsPerIteration(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The counters "ms" and "budget_fraction".
inline void ReportFrameShare(benchmark::State& state, double ms) {
  state.counters["ms"] = ms;
  state.counters["budget_fraction"] = ms / kFrameBudgetMs;
}
