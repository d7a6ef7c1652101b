// Waits inside a logic step on the sample's first stage: timed and key waits drawn by the wait-drawing thread over the frozen stage, the private input, the close and its stop wherever the window is, the ranking page, and many waits with stops at random frames for the thread checkers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "app/WaitingFlows.h"
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/MainWindow.h"
#include "shell/WorkerThreads.h"
#include "sound/PlaySe.h"
#include "stage/StageFlows.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace waittest {
namespace {

class PauseWait : public WaitingStageTest {
 protected:
  cStageScene& Scene() const { return *run->Scene(); }
  // Queues one wait through the stage's interface.
  void Arm(int mode, int button, int frames, int noLeadIn = 0) {
    cStage* stage = &Stage();
    flows->Queue({[=] { return stage->RunWait(mode, button, frames, noLeadIn, mode == WAITMODE_MESSAGE); }});
  }
  // Frames run, button 1 pressed on those `pressed` picks, until the queued calls returned; the
  // frames it took, or limit + 1.
  int FramesUntilReturned(const std::function<bool(int)>& pressed, int limit = 60) {
    for (int frame = 1; frame <= limit; ++frame) {
      run->Frames(1, pressed(frame) ? std::vector<int>{kButton1} : std::vector<int>{});
      if (flows->Returned()) return frame;
    }
    return limit + 1;
  }
};

const auto kNoKeys = [](int) { return false; };

TEST_F(PauseWait, ATimedWaitDrawsItsFramesOverTheFrozenStage) {
  for (const int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    const int shown = Scene().m_nFramesShown, played = Stage().Clock().m_nFrameCount;
    const double x = run->Hero().m_dX, y = run->Hero().m_dY;
    Arm(WAITMODE_GAME, 0, n);
    int frames = 0;
    for (; frames < n + 3 && !flows->Returned(); ++frames) {
      run->Frames(1);
      // The stage stands still while the wait draws: one play frame began, no step goes on.
      EXPECT_EQ(Stage().Clock().m_nFrameCount, played + 1);
      EXPECT_EQ(run->Hero().m_dX, x);
      if (!flows->Returned()) {
        EXPECT_EQ(run->Hero().m_dY, y);
      }
    }
    EXPECT_EQ(frames, n + 1) << "n frames of the wait, then the play frame's own";
    EXPECT_EQ(Scene().m_nFramesShown, shown + n + 1);
    EXPECT_EQ(flows->Results(), std::vector<int>{1});
    EXPECT_EQ(thWaitDraw.Handle(), nullptr);
  }
}

TEST_F(PauseWait, AKeyWaitEndsOnANewPressAfterItsLeadIn) {
  struct Case {
    int mode, noLeadIn, frames, sound;
  } cases[] = {{WAITMODE_MESSAGE, 0, 12, 12}, {WAITMODE_MESSAGE, 1, 2, 12}, {WAITMODE_PICTURE, 0, 2, SE_DECIDE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.noLeadIn);
    Scene().m_bReleaseButtons = 0;
    Arm(c.mode, 1, 0, c.noLeadIn);
    // Pressed anew every other frame from the wait's second: only the lead-in holds the wait.
    EXPECT_EQ(FramesUntilReturned([](int frame) { return frame % 2 == 0; }), c.frames);
    EXPECT_EQ(run->SoundsPlayed().back(), c.sound);
    EXPECT_EQ(Scene().m_bReleaseButtons, 1);
    EXPECT_TRUE(flows->InputKept()) << "the wait polls its own copy of the input";
    run->Frames(2);
  }
}

TEST_F(PauseWait, AKeyHeldFromBeforeTheWaitMustBeLetGoAndPressedAgain) {
  run->Hold(kButton1);
  run->Frames(1);
  Arm(WAITMODE_PICTURE, 1, 0);
  EXPECT_EQ(FramesUntilReturned([](int) { return true; }, 20), 21);
  run->Release(kButton1);
  EXPECT_EQ(FramesUntilReturned([](int frame) { return frame == 2; }), 2);
}

TEST_F(PauseWait, TheHeroDoesNotActOnThePressThatEndedTheWait) {
  run->Frames(30);  // settled on the ground
  const double ground = run->Hero().m_dY;
  Arm(WAITMODE_PICTURE, 1, 0);
  run->Frames(1);
  run->Hold(kButton1);
  ASSERT_EQ(FramesUntilReturned([](int) { return true; }), 1);
  run->Frames(10, {kButton1});
  EXPECT_GT(run->Hero().m_dY, ground - 1) << "the held press is not a jump";
  run->Release(kButton1);
  run->Frames(1);
  run->Frames(4, {kButton1});
  EXPECT_LT(run->Hero().m_dY, ground - 4) << "a new press jumps";
}

TEST_F(PauseWait, AnAbortBeforeAWaitReturnsAtOnceWithoutAThread) {
  const int shown = Scene().m_nFramesShown;
  g_bCloseDecided = 1;
  EXPECT_EQ(Stage().RunWait(WAITMODE_GAME, 0, 5, 0, false), 0);
  EXPECT_EQ(Scene().m_nFramesShown, shown);
  EXPECT_EQ(thWaitDraw.Handle(), nullptr);
}

// The stop a close raises (a signal raises it from its own thread, before the window's thread
// closes) ends the wait running and every later one at once, drawing nothing more, whether the
// window is in front, behind another program's window or minimised: the latter two run no game
// frame that could notice the close later.
TEST_F(PauseWait, TheClosesStopEndsEveryWaitAtOnceWhereverTheWindowIs) {
  const struct {
    int place;  // 1 active, 0 inactive, 2 minimised
    int mode, button, frames;
  } cases[] = {{1, WAITMODE_MESSAGE, 1, 0},
               {0, WAITMODE_MESSAGE, 1, 0},
               {2, WAITMODE_PICTURE, 1, 0},
               {0, WAITMODE_GAME, 0, 600},
               {2, WAITMODE_GAME, 0, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place << " " << c.mode);
    cStage* stage = &Stage();
    flows->Queue({[=] { return stage->RunWait(c.mode, c.button, c.frames, 1, c.mode == WAITMODE_MESSAGE); },
                  [=] { return stage->RunWait(WAITMODE_GAME, 0, 3, 0, false); }});
    run->Frames(2);
    ASSERT_FALSE(flows->Returned());
    ASSERT_NE(thWaitDraw.Handle(), nullptr);
    if (c.place == 2) plat::MinimiseDisplay();
    plat::SendMessage(g_hWnd, WM_ACTIVATEAPP, c.place == 1 ? 1 : 0, 0);
    const int shown = Scene().m_nFramesShown;
    cMainWindow::CloseWithoutAsking();
    run->Frames(1);
    ASSERT_TRUE(flows->Returned());
    EXPECT_EQ(flows->Results(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Scene().m_nFramesShown, shown + 1) << "only the play frame's own picture";
    EXPECT_EQ(thWaitDraw.Handle(), nullptr);
    const int played = Stage().Clock().m_nFrameCount;
    run->Frames(2);
    EXPECT_EQ(Stage().Clock().m_nFrameCount, played) << "the play stands still while the close ends it";
    g_bCloseDecided = 0;
    plat::RestoreDisplay();
    plat::SendMessage(g_hWnd, WM_ACTIVATEAPP, 1, 0);
  }
}

TEST_F(PauseWait, TheRankingPageSwitchesKindsAndEndsOnButton1) {
  const int mode = GameSession().m_nPlayMode;
  cRankSetting& setting = g_SystemData.m_vecRankSetting[static_cast<std::size_t>(mode)];
  setting.m_bRanking = 1;
  setting.m_vecKind.assign(RANKKIND_COUNT, 0);
  setting.m_vecKind[RANKKIND_SCORE] = setting.m_vecKind[RANKKIND_CLEARTIME] = 1;
  g_RankSet.Reset();
  for (cRankTable& table : g_RankSet.m_vecTable)
    for (int value : {300, 200, 100}) table.Insert("abc", value);
  GameSession().m_PlayData.m_nRankKind = RANKKIND_TIMELEFT;  // not enabled: the page starts at the first that is
  Scene().m_vecResultRank = {1, -1, 0, -1, -1};
  cStageScene* scene = &Scene();
  flows->Queue({[=] { return scene->ShowRanking(); }});
  run->Frames(2);
  ASSERT_FALSE(flows->Returned());
  const auto cell = [this](int place) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pixels.push_back(run->PixelAt(184 + x, 64 + 16 * (place + 1) + y));
    return pixels;
  };
  EXPECT_EQ(GameSession().m_PlayData.m_nRankKind, RANKKIND_CLEARTIME);
  EXPECT_NE(cell(0), cell(1)) << "the mark stands beside place 1 of the clear times";
  const std::size_t sounds = run->SoundsPlayed().size();
  run->Frames(1, {kButton4});
  EXPECT_EQ(GameSession().m_PlayData.m_nRankKind, RANKKIND_SCORE);
  EXPECT_EQ(run->SoundsPlayed().size(), sounds + 1);
  EXPECT_EQ(run->SoundsPlayed().back(), 6);
  EXPECT_NE(cell(1), cell(0)) << "and beside place 2 of the scores";
  run->Frames(1);
  EXPECT_EQ(FramesUntilReturned([](int) { return true; }), 1);
  EXPECT_EQ(run->SoundsPlayed().back(), SE_DECIDE);
  EXPECT_EQ(flows->Results(), std::vector<int>{1});
}

// Many waits of every kind, with a signal's stop at random frames: what the thread checkers watch.
TEST_F(PauseWait, ManyWaitsWithStopsAtRandomFrames) {
  std::mt19937 random(7);
  cStage* stage = &Stage();
  for (int wait = 0; wait < 200; ++wait) {
    const bool key = random() % 2 == 0;
    const int frames = static_cast<int>(random() % 4), mode = static_cast<int>(random() % 5);
    const int closeAt = random() % 6 == 0 ? static_cast<int>(random() % 4) : -1;
    flows->Queue({[=] { return stage->RunWait(mode, key ? 1 : 0, frames, 1, mode == WAITMODE_MESSAGE); }});
    for (int frame = 0; frame < 40 && !flows->Returned(); ++frame) {
      if (frame == closeAt && thWaitDraw.Handle()) cMainWindow::CloseWithoutAsking();
      run->Frames(1, random() % 2 ? std::vector<int>{kButton1} : std::vector<int>{});
    }
    ASSERT_TRUE(flows->Returned()) << wait;
    run->Frames(1);
    g_bCloseDecided = 0;  // taken back only so that the next wait runs
  }
}

}  // namespace
}  // namespace waittest
