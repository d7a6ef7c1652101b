// Benchmark: the scene manager's own cost per frame with an empty scene (no graphics, no pacing),
// and how far the two frame gates let frames through from their schedule on the real clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "scene/SceneManager.h"
#include "shell/Timing.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudgetUs = 1e6 / 60.0;

class EmptyScene : public cScene {
 public:
  using cScene::cScene;
  void Run() override { EnterOnFirstRun(); }
};

// Prints the mean cost of one Frame call, taken over 20,000 calls so that the clock's own reads
// weigh nothing.
void FrameCost() {
  RegisterScene(SCENE_TITLE,
                [](cPlaySession& session) { return std::unique_ptr<cScene>(std::make_unique<EmptyScene>(session)); });
  cSceneManager manager;
  cSceneManager::m_nScene = SCENE_TITLE;
  cSceneManager::m_nFps = 0;  // the gate lets every frame through
  constexpr int kFrames = 20000;
  // A hundred untimed frames first, so that one-time work such as the scene's first run stays out
  // of the mean.
  for (int i = 0; i < 100; ++i) manager.Frame();
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) manager.Frame();
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
  std::printf("frame with an empty scene, no graphics: %.2f us = %.3f%% of a 60 fps frame\n", us,
              100.0 * us / kFrameBudgetUs);
  RegisterScene(SCENE_TITLE, nullptr);
}

// Polls the gate with 1 ms sleeps, so the distances include the sleep's overshoot. The gate is a
// plain function pointer, so the lambdas passed in must capture nothing.
void Jitter(const char* name, bool (*gate)()) {
  ResetTimingState();
  constexpr int kFrames = 600;
  std::vector<double> distance;
  Clock::time_point first;
  for (int k = 0; k < kFrames; ++k) {
    while (!gate()) plat::Sleep(1);
    const Clock::time_point now = Clock::now();
    // The first pass is the schedule's zero, so a constant delay of the gate does not show.
    if (k == 0) first = now;
    // The integer division keeps due times in whole milliseconds: frames 1, 2 and 3 are due at 16,
    // 33 and 50 ms.
    const double dueUs = static_cast<double>(k * 1000 / 60) * 1000.0;
    // Early and late passes count alike.
    distance.push_back(std::abs(std::chrono::duration<double, std::micro>(now - first).count() - dueUs));
  }
  std::sort(distance.begin(), distance.end());
  // Of the 600 sorted distances, p50 is index 300 and p99 index 594.
  std::printf("%s gate over %d frames at 60 fps: distance from schedule p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", name,
              kFrames, distance[kFrames / 2] / 1000, distance[kFrames * 99 / 100] / 1000, distance.back() / 1000);
}

}  // namespace

int main() {
  FrameCost();
  Jitter("DirectDraw", [] { return IsFrameTime(60); });
  SetDirect3DActiveQuery([] { return true; });
  Jitter("Direct3D", [] { return FrameWait(60, 0, nullptr); });
  SetDirect3DActiveQuery(nullptr);
  return 0;
}
