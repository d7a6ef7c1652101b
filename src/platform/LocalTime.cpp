// The local wall-clock time through the C library, with the test hook.
#include "platform/LocalTime.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace plat {

namespace {
// Fills a SYSTEMTIME with the local time from the system clock, or with a copy of the fake time
// while one is set. Only the pointer is held here, so the caller's struct must outlive its use.
std::atomic<const SYSTEMTIME*> g_fakeTime{nullptr};
}

void GetLocalTime(SYSTEMTIME& out) {
  if (const SYSTEMTIME* fake = g_fakeTime.load()) {
    out = *fake;
    return;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0.
  out.wYear = static_cast<WORD>(local.tm_year + 1900);
  out.wMonth = static_cast<WORD>(local.tm_mon + 1);
  out.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  out.wDay = static_cast<WORD>(local.tm_mday);
  out.wHour = static_cast<WORD>(local.tm_hour);
  out.wMinute = static_cast<WORD>(local.tm_min);
  out.wSecond = static_cast<WORD>(local.tm_sec);
  // Before 1970 the remainder can be negative and would wrap in an unsigned WORD.
  out.wMilliseconds = static_cast<WORD>(ms < 0 ? 0 : ms);
}

void SetFakeLocalTime(const SYSTEMTIME* time) { g_fakeTime.store(time); }

}  // namespace plat
