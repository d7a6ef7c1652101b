// Which scene lives: one per frame, made by its registered maker, entered on its first run.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>

#include "ClosingWindow.h"
#include "TestScenes.h"
#include "platform/Thread.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Report.h"
#include "shell/Timing.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"

namespace {

// Frames without graphics on a fake clock, with a main window that counts WM_CLOSE.
class SceneSwitch : public ::testing::Test {
 protected:
  // The frame rate is a static of the manager, so it outlives each test and is set again here. A
  // report that fails to open ends SetUp with a fatal failure, and the test body is then skipped.
  void SetUp() override {
    ResetTimingState();
    cSceneManager::m_nFps = 60;
    ASSERT_TRUE(ReportOpen((dir_.path() + "/Report_Game.txt").c_str()));
  }
  void TearDown() override {
    manager_.DeleteScenes();
    // The out-of-memory test installs an answerer that refers to a string local to its body, so it
    // must be gone before another test can raise a message box.
    plat::SetMessageBoxAnswerer(nullptr);
  }
  // The types whose scene exists.
  std::vector<int> Alive() const {
    // The list comes out in ascending type order. Comparing it with a one-element vector therefore
    // proves two things at once: the expected scene exists and no other does.
    std::vector<int> types;
    for (int t = 0; t < SCENE_COUNT; ++t)
      if (manager_.GetScene(t)) types.push_back(t);
    return types;
  }
  // Spends one frame in which the running scene names its successor and fades out. The switch
  // itself falls in the frame after, which the caller has to run. The hook takes `next` by value
  // because it is stored in a global.
  void FadeOutTo(int next) {
    g_OnRun = [next](cScene& scene) {
      cSceneManager::m_nNextScene = next;
      scene.FadeOut();
    };
    ASSERT_EQ(manager_.Frame(), 1);
    // Left in place, the hook would ask for the same fade again in the next scene's run.
    g_OnRun = nullptr;
  }

  // Members are destroyed in reverse order: the manager, declared last, goes first, while the
  // makers, the clock, the folder and the window still exist.
  ClosingWindow window_;
  ScratchDir dir_;
  ScopedFakeClock clock_;
  TestScenes scenes_;
  cSceneManager manager_;
};

TEST_F(SceneSwitch, ExactlyTheCurrentSceneLivesAfterEachSwitch) {
  // A new scene enters in its first frame; one that stays current is not entered again.
  const struct {
    int type;
    int enters;
  } steps[] = {{SCENE_TITLE, 1}, {SCENE_WORLDMAP, 1}, {SCENE_MAPMENU, 1}, {SCENE_WORLDMAP, 1}, {SCENE_STAGESELECT, 1},
               {SCENE_PLAY, 1},  {SCENE_PLAY, 0},     {SCENE_OPTION, 1},  {SCENE_TITLE, 1}};
  for (const auto& step : steps) {
    cSceneManager::m_nScene = step.type;
    // The counter runs on through the whole test, so each step looks at the difference. The second
    // SCENE_PLAY in a row adds 0, while the return from SCENE_MAPMENU to SCENE_WORLDMAP adds 1
    // because the earlier map scene is gone.
    const int entersBefore = g_nEnters;
    ASSERT_EQ(manager_.Frame(), 1);
    EXPECT_EQ(Alive(), std::vector<int>{step.type}) << step.type;
    // The manager's table cannot show a scene that it dropped without destroying. The count of
    // live objects can.
    EXPECT_EQ(g_nLiveScenes.load(), 1) << step.type;
    EXPECT_EQ(g_nEnters - entersBefore, step.enters) << step.type;
  }
  manager_.DeleteScenes();
  EXPECT_EQ(g_nLiveScenes.load(), 0);
  EXPECT_EQ(Alive(), std::vector<int>{});
}

TEST_F(SceneSwitch, ASceneFadingOutToItselfIsEnteredAgainAsTheSameObject) {
  cSceneManager::m_nScene = SCENE_PLAY;
  ASSERT_EQ(manager_.Frame(), 1);
  const cScene* first = manager_.GetScene(SCENE_PLAY);
  FadeOutTo(SCENE_PLAY);
  // Phase -1 marks a scene that is to be entered on its next frame. That is how the same object
  // reaches its second entry below.
  EXPECT_EQ(first->m_nPhase, -1);
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_PLAY);
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(manager_.GetScene(SCENE_PLAY), first);
  EXPECT_EQ(g_nEnters.load(), 2);
  EXPECT_EQ(g_nLiveScenes.load(), 1);
  // Fading out to another scene replaces it in the next frame.
  FadeOutTo(SCENE_WORLDMAP);
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(Alive(), std::vector<int>{SCENE_WORLDMAP});
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_PLAY);
}

TEST_F(SceneSwitch, AnUnregisteredTypeIsRefusedAndTheRunningSceneStays) {
  cSceneManager::m_nScene = SCENE_WORLDMAP;
  ASSERT_EQ(manager_.Frame(), 1);
  const cScene* map = manager_.GetScene(SCENE_WORLDMAP);
  // A null maker withdraws the type, so the fade below asks for a scene that nobody can make.
  RegisterScene(SCENE_OPTION, nullptr);
  FadeOutTo(SCENE_OPTION);
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(Alive(), std::vector<int>{SCENE_WORLDMAP});
  EXPECT_EQ(manager_.GetScene(SCENE_WORLDMAP), map);
  // The refusal also puts the current type back to the scene that was kept, so the static and the
  // living object agree again.
  EXPECT_EQ(cSceneManager::m_nScene, SCENE_WORLDMAP);
  EXPECT_EQ(g_nEnters.load(), 2);  // the scene that faded out runs again from its entry
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("Scene 5 cannot be made"), std::string::npos);
  // A refused type is not fatal: no close is sent, unlike when a maker runs out of memory.
  EXPECT_EQ(window_.Closes(), 0);
}

// A close asks the game thread to stop while a scene enters (a slow load): the entry ends early
// and leaves its scene half built, so the scene's phases must not run on it.
TEST_F(SceneSwitch, ASceneWhoseEntryAStopCutShortDoesNotRun) {
  // Shared by both threads. The hook reads `handle` on the new thread, but StartThread's result is
  // stored on this one, so the thread waits for `started`, which is set after that store. `frames`
  // is a plain int and may be read here only once the thread has finished.
  struct GameThread {
    explicit GameThread(cSceneManager& m) : manager(m) {}
    cSceneManager& manager;
    plat::ThreadHandle handle;
    std::atomic<bool> started{false};
    int frames = 0;
  } game(manager_);
  // The hook runs inside the scene's entry on the game thread, so that thread requests its own
  // stop halfway through the entry.
  g_OnEnter = [&game] { plat::RequestThreadStop(game.handle); };
  game.handle = plat::StartThread(
      [](void* arg) -> unsigned {
        auto& g = *static_cast<GameThread*>(arg);
        while (!g.started) std::this_thread::yield();
        // The first frame has its entry cut short; the second shows that the scene is neither
        // entered again nor run. Each frame returns 1, hence 2 in all with one entry and no run.
        g.frames = g.manager.Frame() + g.manager.Frame();
        return 0;
      },
      &game);
  ASSERT_NE(game.handle, nullptr);
  game.started = true;
  ASSERT_TRUE(plat::WaitThreadFinished(game.handle, 10000));
  plat::ReleaseThread(game.handle);
  EXPECT_EQ(game.frames, 2);
  EXPECT_EQ(g_nEnters.load(), 1);
  EXPECT_EQ(g_nRuns.load(), 0);
  EXPECT_EQ(manager_.GetScene(SCENE_TITLE)->m_nPhase, 0);
  EXPECT_EQ(window_.Closes(), 0) << "the close that asked for the stop is the window's own";
  // Entered again (a restart) and built this time, it runs.
  g_OnEnter = nullptr;
  // Setting -1 by hand requests a new entry. This frame runs on the test's own thread, which
  // nobody asked to stop, so the entry completes and the run follows in the same frame.
  manager_.GetScene(SCENE_TITLE)->m_nPhase = -1;
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(g_nRuns.load(), 1);
}

TEST_F(SceneSwitch, TheStageInPlayLivesOnlyWithThePlayScene) {
  cSceneManager::m_nScene = SCENE_PLAY;
  ASSERT_EQ(manager_.Frame(), 1);
  auto* play = dynamic_cast<CountedPlayScene*>(manager_.GetScene(SCENE_PLAY));
  ASSERT_NE(play, nullptr);
  // Stage() answers with the play scene's own member, so the pointer is good only as long as that
  // scene. The title answers null.
  EXPECT_EQ(play->Stage(), &play->m_Stage);
  EXPECT_EQ(manager_.GetScene(SCENE_TITLE), nullptr);
  FadeOutTo(SCENE_TITLE);
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(manager_.GetScene(SCENE_PLAY), nullptr);
  EXPECT_EQ(manager_.GetScene(SCENE_TITLE)->Stage(), nullptr) << "the title plays no stage";
  cSceneManager::m_nScene = SCENE_PLAY;
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_NE(manager_.GetScene(SCENE_PLAY), nullptr);
  manager_.DeleteScenes();
  EXPECT_EQ(manager_.GetScene(SCENE_PLAY), nullptr);
}

TEST_F(SceneSwitch, TheGamePlaysOnTheSessionOfTheManagerThatOwnsItWhileItLives) {
  EXPECT_NE(&manager_.Session(), &g_SceneManager.Session()) << "every manager owns a session";
  EXPECT_EQ(PlayedSession(), &manager_.Session());
  cPaletteData palette;
  manager_.Session().m_lpStagePalette = &palette;
  EXPECT_EQ(PlayedStagePalette(), &palette);
  cSceneManager::m_nScene = SCENE_PLAY;
  ASSERT_EQ(manager_.Frame(), 1);
  auto* play = dynamic_cast<CountedPlayScene*>(manager_.GetScene(SCENE_PLAY));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(&play->m_Stage.Session(), &manager_.Session()) << "a scene plays on its manager's session";
  {
    // Constructing a manager makes its session the played one, and destroying it hands play back
    // to the session before. Nested managers must therefore end in reverse order, which the block
    // ensures.
    cSceneManager inner;
    EXPECT_EQ(PlayedSession(), &inner.Session());
    EXPECT_EQ(PlayedStagePalette(), NoStagePalette()) << "a new session addresses no stage";
  }
  EXPECT_EQ(PlayedSession(), &manager_.Session()) << "the session played on before comes back";
  EXPECT_EQ(PlayedStagePalette(), &palette);
  manager_.DeleteScenes();
  // The session only points at the palette, a local of this test, while the fixture's manager
  // lives on until after the body. The pointer is reset before the palette goes.
  manager_.Session().m_lpStagePalette = NoStagePalette();
}

TEST_F(SceneSwitch, AMakerOutOfMemoryShowsTheMessageAndCloses) {
  std::string shown;
  plat::SetMessageBoxAnswerer([&](const std::string& text, const std::string&, UINT) {
    shown = text;
    return IDOK;
  });
  // The body only throws, so the return type has to be spelled out; it would otherwise be deduced
  // as void and not fit a maker.
  RegisterScene(SCENE_TITLE, [](cPlaySession&) -> std::unique_ptr<cScene> { throw std::bad_alloc(); });
  // The exception must not leave Frame: it still returns 1, with the message shown, no scene left
  // behind and one close sent to the window.
  ASSERT_EQ(manager_.Frame(), 1);
  EXPECT_EQ(shown, "メモリが不足しています！");
  EXPECT_EQ(Alive(), std::vector<int>{});
  EXPECT_EQ(window_.Closes(), 1);
}

}  // namespace
