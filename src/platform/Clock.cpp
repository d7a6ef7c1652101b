// The millisecond clock and sleeps over the monotonic clock, with the test hook for a fake clock.
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Thread.h"

namespace plat {

namespace {
std::atomic<const FakeClock*> g_fake{nullptr};
}

std::uint32_t TimeGetTime() {
  if (const FakeClock* fake = g_fake.load()) return fake->now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(ms.count());
}

void Sleep(std::uint32_t ms) {
  // A sleep is a safe point: a suspended thread parks here.
  SafePoint();
  if (const FakeClock* fake = g_fake.load()) {
    fake->sleep(ms);
  } else if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  SafePoint();
}

void SetFakeClock(const FakeClock* clock) { g_fake.store(clock); }

}  // namespace plat
