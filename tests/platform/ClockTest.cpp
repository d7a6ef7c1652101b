// The fake clock hook of the millisecond clock.
#include <gtest/gtest.h>

#include "platform/Clock.h"

TEST(Clock, FakeClockReplacesTimeAndSleep) {
  std::uint32_t now = 0xFFFFFFF0u;  // wraps like a tick count
  plat::FakeClock fake{[&] { return now; }, [&](std::uint32_t ms) { now += ms; }};
  plat::SetFakeClock(&fake);
  EXPECT_EQ(plat::TimeGetTime(), 0xFFFFFFF0u);
  plat::Sleep(32);
  EXPECT_EQ(plat::TimeGetTime(), 0x10u);
  plat::SetFakeClock(nullptr);
  std::uint32_t a = plat::TimeGetTime();
  plat::Sleep(2);
  EXPECT_GE(plat::TimeGetTime() - a, 2u);
}
