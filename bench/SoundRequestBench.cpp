// Benchmark: what one sound effect and one music request cost the thread that asks for them (the
// game thread), which starts them itself while a window thread runs the player's main loop (a
// turn, then a one-millisecond sleep) beside it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "data/user/SaveData.h"
#include "platform/Clock.h"
#include "platform/window/Message.h"
#include "sound/BgmRequest.h"
#include "sound/PlaySe.h"
#include "support/RecordingMusic.h"
#include "support/SoundLog.h"

namespace {

constexpr int kSounds = 17;  // the system sounds

// Music requests go to a control that only notes them: the cost measured is the request's.
class QuietMusic : public cMusicControl {
 public:
  int SetTrack(int, const char*, int) override { return 1; }
  int Play(int, int, int, int, int) override { return 1; }
  void Stop() override {}
};

// A window on a thread of its own, served as the player's main loop serves its window; nothing
// is asked of it.
class WindowThread {
 public:
  WindowThread() {
    m_Thread = std::thread([this] {
      HWND window = plat::CreateWindow(Proc);
      m_Ready = true;
      plat::MSG msg;
      while (!m_Stop) {
        if (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
        plat::Sleep(1);
      }
      plat::DestroyWindow(window);
    });
    while (!m_Ready) std::this_thread::yield();
  }
  ~WindowThread() {
    m_Stop = true;
    m_Thread.join();
  }

 private:
  static LRESULT Proc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  std::thread m_Thread;
  std::atomic<bool> m_Ready{false};
  std::atomic<bool> m_Stop{false};
};

void BM_SoundEffectStartedDirectly(benchmark::State& state) {
  SoundLog table;  // silent sounds in the table's place
  WindowThread window;
  int n = 0;
  for (auto _ : state) PlaySystemSe(n++ % kSounds);
}
BENCHMARK(BM_SoundEffectStartedDirectly)->Unit(benchmark::kMicrosecond);

void BM_MusicRequestCarriedOutDirectly(benchmark::State& state) {
  QuietMusic music;
  ScopedMusicTarget target(music);
  WindowThread window;
  cSaveData play;
  for (auto _ : state) RequestMusic(play, 5, 0);  // a slot past the table's: the request alone
}
BENCHMARK(BM_MusicRequestCarriedOutDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
