// The local time: plausible fields from the host clock, and the test hook that fixes it.
#include <gtest/gtest.h>

#include "platform/LocalTime.h"

namespace {

TEST(LocalTimeTest, HostTimeHasPlausibleFieldsAndTheHookReplacesIt) {
  SYSTEMTIME now;
  plat::GetLocalTime(now);
  EXPECT_GE(now.wYear, 2000);
  EXPECT_GE(now.wMonth, 1);
  EXPECT_LE(now.wMonth, 12);
  EXPECT_GE(now.wDay, 1);
  EXPECT_LE(now.wDay, 31);
  EXPECT_LE(now.wDayOfWeek, 6);
  EXPECT_LE(now.wHour, 23);
  EXPECT_LE(now.wMilliseconds, 999);

  const SYSTEMTIME fixed{2031, 2, 3, 4, 5, 6, 7, 8};
  plat::SetFakeLocalTime(&fixed);
  SYSTEMTIME got;
  plat::GetLocalTime(got);
  plat::SetFakeLocalTime(nullptr);
  EXPECT_EQ(got.wYear, 2031);
  EXPECT_EQ(got.wDayOfWeek, 3);
  EXPECT_EQ(got.wMilliseconds, 8);
}

}  // namespace
