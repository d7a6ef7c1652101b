// Millisecond clock and sleeps; tests can replace the clock with a fake one.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
std::uint32_t TimeGetTime();
// Sleeps about ms milliseconds (1 ms sleeps are precise to well under a millisecond).
void Sleep(std::uint32_t ms);

// Test hook: while set, TimeGetTime returns now() and Sleep(ms) calls sleep(ms).
struct FakeClock {
  std::function<std::uint32_t()> now;
  std::function<void(std::uint32_t)> sleep;
};
void SetFakeClock(const FakeClock* clock);

}  // namespace plat
