// Stopwatches, counters and frame gates over the millisecond clock.
#include "shell/Timing.h"

#include <atomic>

#include "platform/Clock.h"

namespace {

// Used by the one thread that runs frames at a time (thGame, or thPause while it waits).
DWORD g_timerStart;
DWORD g_frameTime;
DWORD g_countEvery;

bool g_fpsFirst = true;
DWORD g_fpsSecond, g_fpsFrames, g_fpsValue;

bool g_gateFirst = true;
DWORD g_gateDue;

bool g_waitFirst = true;
DWORD dwTime_OneSec;
int nFrameCt_OneSec;

std::atomic<bool (*)()> g_isDirect3DActive{nullptr};

}  // namespace

DWORD TimerStart() { return g_timerStart = plat::TimeGetTime(); }

DWORD TimerElapsed(int restart) {
  DWORD now = plat::TimeGetTime();
  DWORD elapsed = now - g_timerStart;
  if (restart) g_timerStart = now;
  return elapsed;
}

DWORD FrameTimerStart() { return TimerStart(); }

DWORD FrameTimerElapsed(int measure) {
  if (measure) g_frameTime = plat::TimeGetTime() - g_timerStart;
  return g_frameTime;
}

int CountEvery(int mode, DWORD n) {
  if (mode == 0) {
    g_countEvery = 0;
    return 0;
  }
  if (mode == 2) return g_countEvery == 0 ? 1 : 0;
  if (++g_countEvery >= n) {
    g_countEvery = 0;
    return 1;
  }
  return 0;
}

DWORD CountFps(int count) {
  if (g_fpsFirst) {
    g_fpsFirst = false;
    g_fpsSecond = plat::TimeGetTime();
  }
  if (count) {
    DWORD now = plat::TimeGetTime();
    if (now - g_fpsSecond > 999) {
      g_fpsValue = g_fpsFrames;
      g_fpsSecond = now;
      g_fpsFrames = 0;
      return g_fpsValue;
    }
    ++g_fpsFrames;
  }
  return g_fpsValue;
}

bool IsFrameTime(int fps) {
  if (g_gateFirst) {
    g_gateFirst = false;
    g_gateDue = plat::TimeGetTime();
  }
  DWORD now = plat::TimeGetTime();
  if (fps == 0) return true;
  // Compared as a signed difference, so the gate keeps working when the clock wraps.
  if (static_cast<std::int32_t>(now - g_gateDue) < 0) return false;
  g_gateDue = now + static_cast<DWORD>(1000 / fps);
  return true;
}

bool FrameWait(int fps, int, const void*) {
  bool (*isActive)() = g_isDirect3DActive.load();
  if (!isActive || !isActive() || fps == 0) return true;
  if (g_waitFirst) {
    g_waitFirst = false;
    dwTime_OneSec = plat::TimeGetTime();
  }
  DWORD now = plat::TimeGetTime();
  double due = nFrameCt_OneSec * (1000.0 / fps);
  if (due > static_cast<double>(now - dwTime_OneSec)) return false;
  if (++nFrameCt_OneSec >= fps) {
    nFrameCt_OneSec = 0;
    dwTime_OneSec = now;
  }
  return true;
}

void SetDirect3DActiveQuery(bool (*isActive)()) { g_isDirect3DActive.store(isActive); }

void ResetTimingState() {
  g_timerStart = g_frameTime = g_countEvery = 0;
  g_fpsFirst = true;
  g_fpsSecond = g_fpsFrames = g_fpsValue = 0;
  g_gateFirst = true;
  g_gateDue = 0;
  g_waitFirst = true;
  dwTime_OneSec = 0;
  nFrameCt_OneSec = 0;
}
