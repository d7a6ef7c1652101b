// Benchmark: what one sound effect and one music request cost the thread that asks for them (the
// game thread), started directly, and for comparison sent as a request to a window thread that
// runs the player's main loop (a turn, then a one-millisecond sleep) and carries it out.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "platform/Clock.h"
#include "platform/Message.h"
#include "shell/MainWindow.h"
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

// A window on a thread of its own, served as the player's main loop serves its window.
class WindowThread {
 public:
  WindowThread() {
    m_Thread = std::thread([this] {
      m_Window = plat::CreateWindow(Proc);
      m_Ready = true;
      plat::MSG msg;
      while (!m_Stop) {
        if (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
        plat::Sleep(1);
      }
      plat::DestroyWindow(m_Window);
    });
    while (!m_Ready) std::this_thread::yield();
  }
  ~WindowThread() {
    m_Stop = true;
    m_Thread.join();
  }
  HWND Window() const { return m_Window; }

 private:
  static LRESULT Proc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WMU_PLAYSE) PlaySystemSe(static_cast<int>(wParam));
    if (msg == WMU_PLAYBGM) RequestMusic(wParam, lParam);
    return 0;
  }
  std::thread m_Thread;
  std::atomic<HWND> m_Window{nullptr};
  std::atomic<bool> m_Ready{false};
  std::atomic<bool> m_Stop{false};
};

void BM_SoundEffectStartedDirectly(benchmark::State& state) {
  SoundLog table;  // silent sounds in the table's place
  WindowThread window;  // there, as in the player, but not asked
  int n = 0;
  for (auto _ : state) PlaySystemSe(n++ % kSounds);
}
BENCHMARK(BM_SoundEffectStartedDirectly)->Unit(benchmark::kMicrosecond);

void BM_SoundEffectAskedOfTheWindowThread(benchmark::State& state) {
  SoundLog table;  // silent sounds in the table's place
  WindowThread window;
  int n = 0;
  for (auto _ : state) plat::SendMessage(window.Window(), WMU_PLAYSE, static_cast<WPARAM>(n++ % kSounds), 0);
}
BENCHMARK(BM_SoundEffectAskedOfTheWindowThread)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_MusicRequestCarriedOutDirectly(benchmark::State& state) {
  QuietMusic music;
  ScopedMusicTarget target(music);
  WindowThread window;
  for (auto _ : state) RequestMusic(5, 0);  // a slot past the table's: the request alone
}
BENCHMARK(BM_MusicRequestCarriedOutDirectly)->Unit(benchmark::kMicrosecond);

void BM_MusicRequestAskedOfTheWindowThread(benchmark::State& state) {
  QuietMusic music;
  ScopedMusicTarget target(music);
  WindowThread window;
  for (auto _ : state) plat::SendMessage(window.Window(), WMU_PLAYBGM, 5, 0);
}
BENCHMARK(BM_MusicRequestAskedOfTheWindowThread)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
