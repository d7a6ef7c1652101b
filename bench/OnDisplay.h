// Benchmark programs that draw: a 640 x 480 display open around the benchmarks they register.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/window/Display.h"
#include "platform/window/Message.h"

namespace bench_display {
inline LRESULT Ignore(HWND, UINT, WPARAM, LPARAM) { return 0; }
}  // namespace bench_display

// Opens the display, calls registerAll() and runs what it registered; 1 when no display opens.
template <class Register>
int RunOnDisplay(int argc, char** argv, Register registerAll) {
  HWND window = plat::CreateWindow(bench_display::Ignore);
  if (!plat::OpenDisplay(window, 640, 480)) return 1;
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plat::CloseDisplay();
  plat::DestroyWindow(window);
  return 0;
}
