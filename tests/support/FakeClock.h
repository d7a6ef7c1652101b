// A fake millisecond clock for tests: time moves only when the code under test sleeps.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(std::uint32_t start = 0) : now_(start) {
    fake_.now = [this] { return now_.load(); };
    fake_.sleep = [this](std::uint32_t ms) { now_ += ms; };
    plat::SetFakeClock(&fake_);
  }
  ~ScopedFakeClock() { plat::SetFakeClock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  std::uint32_t now() const { return now_; }
  void set(std::uint32_t t) { now_ = t; }
  void advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::atomic<std::uint32_t> now_;
  plat::FakeClock fake_;
};
