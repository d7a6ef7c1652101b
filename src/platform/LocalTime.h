// The local wall-clock time as a SYSTEMTIME, with a test hook that fixes it.
#pragma once

#include "platform/Types.h"

// Stored as 16 raw bytes by the save files: eight 16-bit fields in this order.
struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

namespace plat {

// The current local date and time (day of week 0 = Sunday).
void GetLocalTime(SYSTEMTIME& out);

// Test hook: while set, GetLocalTime returns *time.
void SetFakeLocalTime(const SYSTEMTIME* time);

}  // namespace plat
