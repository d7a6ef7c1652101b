// Stopwatches, counters and frame gates over the millisecond clock.
#include "shell/Timing.h"

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace {

// Used by the one thread that runs frames at a time (thGame, or thWaitDraw while it waits).
DWORD g_timerStart;
DWORD g_frameTime;

bool g_fpsFirst = true;
DWORD g_fpsSecond, g_fpsFrames, g_fpsValue;

// The DirectDraw gate's schedule: frame k of a run is due at anchor + k * 1000 / fps whole
// milliseconds, each due time taken from the anchor. Stepping 1000 / fps whole ms from each frame
// would run 62.5 frames a second at 60.
class FrameSchedule {
 public:
  bool Pass(DWORD now, int fps) {
    if (fps <= 0) return true;
    if (!m_bStarted || fps != m_nFps) Anchor(now, fps);
    if (Before(now, Due(m_nFrame))) return false;
    // A frame or more behind (a stall, a dialog): start again from now instead of running the
    // missed frames back to back.
    if (!Before(now, Due(m_nFrame + 1))) Anchor(now, fps);
    // After a whole second the anchor moves by exactly 1000 ms, keeping the frame count small.
    if (++m_nFrame == static_cast<DWORD>(fps)) {
      m_dwAnchor += 1000;
      m_nFrame = 0;
    }
    return true;
  }
  void Reset() { *this = FrameSchedule(); }
  // Until the next frame is due, at least 1 ms (also before the first frame).
  DWORD Left(DWORD now) const {
    const DWORD due = Due(m_nFrame);
    return m_bStarted && Before(now, due) ? due - now : 1;
  }

 private:
  void Anchor(DWORD now, int fps) {
    m_bStarted = true;
    m_nFps = fps;
    m_dwAnchor = now;
    m_nFrame = 0;
  }
  DWORD Due(DWORD k) const {
    return m_dwAnchor + static_cast<DWORD>(std::uint64_t{k} * 1000 / static_cast<DWORD>(m_nFps));
  }
  // Compared as a signed difference, so the schedule keeps working when the clock wraps.
  static bool Before(DWORD now, DWORD due) { return static_cast<std::int32_t>(now - due) < 0; }

  bool m_bStarted = false;
  int m_nFps = 0;
  DWORD m_dwAnchor = 0;
  DWORD m_nFrame = 0;
};

// The Direct3D gate's pacing second: frame k of it is due k * 1000 / fps ms after its start, not
// rounded: the time since the start is compared as since * fps >= k * 1000, so no frame passes a
// fraction of a millisecond early (16 ms for the 16.67 ms of frame 1 at 60). After fps frames the
// next one, due at the second's end, starts a new second at the time it passes; starting it at
// the time of the second's last frame would let the next frame through at once.
class PacingSecond {
 public:
  bool Pass(DWORD now, int fps) {
    if (fps <= 0) return true;
    if (!m_bStarted || fps != m_nFps) Start(now, fps);
    if (!Due(now, m_nFrame)) return false;
    // A frame or more behind (a stall, a dialog) starts a new second too, instead of running the
    // missed frames back to back.
    if (m_nFrame == m_nFps || Due(now, m_nFrame + 1)) Start(now, fps);
    ++m_nFrame;
    return true;
  }
  void Reset() { *this = PacingSecond(); }
  // Until the next frame is due, in whole milliseconds rounded up; at least 1 ms.
  DWORD Left(DWORD now) const {
    if (!m_bStarted || Due(now, m_nFrame)) return 1;
    const std::int64_t toGo = std::int64_t{m_nFrame} * 1000 - Since(now) * m_nFps;  // in ms * fps
    return static_cast<DWORD>((toGo + m_nFps - 1) / m_nFps);
  }

 private:
  void Start(DWORD now, int fps) {
    m_bStarted = true;
    m_nFps = fps;
    m_dwStart = now;
    m_nFrame = 0;
  }
  // A signed difference, so the second keeps working when the clock wraps.
  std::int64_t Since(DWORD now) const { return static_cast<std::int32_t>(now - m_dwStart); }
  bool Due(DWORD now, int k) const { return Since(now) * m_nFps >= std::int64_t{k} * 1000; }

  bool m_bStarted = false;
  int m_nFps = 0;
  DWORD m_dwStart = 0;
  int m_nFrame = 0;  // frames passed in this second
};

FrameSchedule g_gateSchedule;  // IsFrameTime
PacingSecond g_waitSecond;     // FrameWait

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

int CountEvery(DWORD& counter, int mode, DWORD n) {
  if (mode == 0) {
    counter = 0;
    return 0;
  }
  if (mode == 2) return counter == 0 ? 1 : 0;
  if (++counter >= n) {
    counter = 0;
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

bool IsFrameTime(int fps) { return g_gateSchedule.Pass(plat::TimeGetTime(), fps); }

bool FrameWait(int fps, int, const void*) {
  bool (*isActive)() = g_isDirect3DActive.load();
  if (!isActive || !isActive()) return true;
  return g_waitSecond.Pass(plat::TimeGetTime(), fps);
}

DWORD FrameTimeLeft() { return g_gateSchedule.Left(plat::TimeGetTime()); }
DWORD FrameWaitLeft() { return g_waitSecond.Left(plat::TimeGetTime()); }

void SetDirect3DActiveQuery(bool (*isActive)()) { g_isDirect3DActive.store(isActive); }

void ResetTimingState() {
  g_timerStart = g_frameTime = 0;
  g_fpsFirst = true;
  g_fpsSecond = g_fpsFrames = g_fpsValue = 0;
  g_gateSchedule.Reset();
  g_waitSecond.Reset();
}
