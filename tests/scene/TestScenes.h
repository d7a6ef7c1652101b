// Small scenes for the manager's tests: they count themselves, their entries and their runs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "data/stage/StageData.h"
#include "flow/FlowInterpreter.h"
#include "scene/SceneManager.h"
#include "stage/Stage.h"

// Live test scenes, entries and runs of all of them.
inline std::atomic<int> g_nLiveScenes{0};
inline std::atomic<int> g_nEnters{0};
inline std::atomic<int> g_nRuns{0};
// What the next Enter does (ask its thread to stop, for instance); cleared by TestScenes.
inline std::function<void()> g_OnEnter;
// What each Run does once entered (draw, lose the display, fade out...).
inline std::function<void(cScene&)> g_OnRun;

class CountedScene : public cScene {
 public:
  CountedScene(cPlaySession& session, int type) : cScene(session), m_nType(type) { ++g_nLiveScenes; }
  ~CountedScene() override { --g_nLiveScenes; }
  void Enter() override {
    ++g_nEnters;
    if (g_OnEnter) g_OnEnter();
  }
  void Run() override {
    if (!EnterOnFirstRun()) return;
    ++g_nRuns;
    if (g_OnRun) g_OnRun(*this);
  }
  // The last phase of a real scene: hand over to the next scene and wait to be entered again.
  void FadeOut() override {
    cSceneManager::m_nPrevScene = m_nType;
    cSceneManager::m_nScene = cSceneManager::m_nNextScene;
    m_nPhase = -1;
  }
  const int m_nType;
};

// The play scene plays a stage of its own.
class CountedPlayScene : public CountedScene {
 public:
  explicit CountedPlayScene(cPlaySession& session)
      : CountedScene(session, SCENE_PLAY), m_Stage{m_Data, PlayerFlows(), session, g_bCloseDecided} {}
  cStage* Stage() override { return &m_Stage; }
  cStageData m_Data;
  cStage m_Stage;
};

template <int Type>
std::unique_ptr<cScene> MakeCounted(cPlaySession& session) {
  if constexpr (Type == SCENE_PLAY)
    return std::make_unique<CountedPlayScene>(session);
  else
    return std::make_unique<CountedScene>(session, Type);
}

// Registers the counted scenes of every type for one test and takes them away afterwards.
class TestScenes {
 public:
  TestScenes() {
    RegisterScene(SCENE_TITLE, MakeCounted<SCENE_TITLE>);
    RegisterScene(SCENE_WORLDMAP, MakeCounted<SCENE_WORLDMAP>);
    RegisterScene(SCENE_MAPMENU, MakeCounted<SCENE_MAPMENU>);
    RegisterScene(SCENE_STAGESELECT, MakeCounted<SCENE_STAGESELECT>);
    RegisterScene(SCENE_PLAY, MakeCounted<SCENE_PLAY>);
    RegisterScene(SCENE_OPTION, MakeCounted<SCENE_OPTION>);
    Clear();
    cSceneManager::m_nScene = cSceneManager::m_nNextScene = cSceneManager::m_nPrevScene = SCENE_TITLE;
  }
  ~TestScenes() {
    for (int t = 0; t < SCENE_COUNT; ++t) RegisterScene(static_cast<SceneType>(t), nullptr);
    Clear();
    cSceneManager::m_nScene = SCENE_TITLE;
  }
  TestScenes(const TestScenes&) = delete;
  TestScenes& operator=(const TestScenes&) = delete;

 private:
  static void Clear() {
    g_nEnters = 0;
    g_nRuns = 0;
    g_OnEnter = nullptr;
    g_OnRun = nullptr;
  }
};
