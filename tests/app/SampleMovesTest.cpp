// The sample's special move, guard and defeat code on the first stage in play, headless: a key sequence within its tolerance, a walk paused and a hop started by another flow while the hero is near, and statements of the expression language run by a death flow.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/StageRunFixture.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/PaletteData.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"

namespace samplemoves {
namespace {

constexpr int kDown = SDL_SCANCODE_DOWN;
constexpr int kGuardEntry = 8;                // the guard's entry in the sample's common palette
constexpr int kMoveTolerance = 8;             // frames the move allows between its keys
constexpr int kGuardWalk = 1, kGuardHop = 2;  // the guard's flow IDs
constexpr int kBigShotScale = 3;
constexpr double kGuardWalkPerFrame = 1.0;  // its walk: ten tenths of a pixel a frame

// The hero alone, the brick step out of its way.
void HeroAlone(cStageData& stage) {
  RemoveTheStep(stage);
  std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
}

// The guard of the game's common palette, placed at cell (x, 12) as the sample places its enemies.
void PlaceGuard(cStageData& stage, int x) {
  ASSERT_EQ(g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE]), 1);
  cCharaData guard = g_CommonPalette.m_vecChara.at(kGuardEntry);
  guard.m_sCellX = static_cast<std::int16_t>(x);
  guard.m_sCellY = 12;
  guard.m_nPlaceValue = -1;
  stage.m_vecChara.push_back(guard);
}

class SampleMoves : public StageRunTest {
 protected:
  // Down, down-forward, then forward with button 3, with `gap` frames of no key between them.
  void EnterMove(int forward, int gap) {
    run->Frames(2, {kDown});
    run->Frames(gap);
    run->Frames(2, {kDown, forward});
    run->Frames(gap);
    run->Frames(1, {forward, kButton3});
  }
  int MovesCounted() { return run->Hero().m_vecVar.at(1); }
  bool BigShotFlying() const {
    return std::any_of(Stage().Shots().begin(), Stage().Shots().end(),
                       [](const cShot& s) { return s.m_EdShot.m_cScale == kBigShotScale; });
  }
  cChara* Guard() const {
    return FindChara([](const cChara& c) { return c.m_CharaData.m_strName == "まもりん"_sj; });
  }
  static const cFlowRun& FlowOf(const cChara& chara, int id) {
    for (const cFlowRun& run : chara.m_vecFlowRun)
      if (run.m_pFlow && run.m_pFlow->m_cFlowId == id) return run;
    ADD_FAILURE() << "no flow " << id;
    return chara.m_vecFlowRun.front();
  }
};

TEST_F(SampleMoves, TheMoveFiresWithinItsToleranceFacingEitherWay) {
  ASSERT_NO_FATAL_FAILURE(Start(HeroAlone));
  for (const int forward : {kRight, kLeft}) {
    // The hero faces the way it last walked.
    run->Frames(1, {forward});
    run->Frames(20);
    for (int gap = 0; gap <= kMoveTolerance + 1; ++gap) {
      const int before = MovesCounted();
      EnterMove(forward, gap);
      const bool fires = gap <= kMoveTolerance;
      EXPECT_EQ(MovesCounted(), before + (fires ? 1 : 0)) << "gap " << gap << (forward == kLeft ? " facing left" : "");
      if (gap == 0) {
        EXPECT_TRUE(BigShotFlying());
      }
      run->Frames(30);  // the shots gone, the keys long let go
    }
  }
}

TEST_F(SampleMoves, TheGuardStopsAndHopsWhileTheHeroIsNearThenWalksOn) {
  ASSERT_NO_FATAL_FAILURE(Start([](cStageData& stage) {
    HeroAlone(stage);
    PlaceGuard(stage, 8);
  }));
  cChara* guard = Guard();
  ASSERT_NE(guard, nullptr);
  run->Frames(1);
  EXPECT_FALSE(FlowOf(*guard, kGuardWalk).m_bPaused) << "the hero is five cells away";
  const double ground = guard->m_dY;
  ASSERT_TRUE(run->RunUntil([&] { return FlowOf(*guard, kGuardWalk).m_bPaused != 0; }, 300))
      << "the guard walks up to the hero";
  const double stoppedAt = guard->m_dX;
  ASSERT_TRUE(run->RunUntil([&] { return guard->m_dY < ground - 8; }, 60)) << "it hops";
  EXPECT_EQ(guard->m_dX, stoppedAt) << "on the spot";
  EXPECT_TRUE(FlowOf(*guard, kGuardHop).m_bRunning || guard->m_bJumped);

  // The hero six cells away, the guard still on screen: the walk goes on.
  cPlayer& hero = run->Hero();
  hero.m_dX = guard->m_dX + 6 * 32;
  hero.FixPosX();
  ASSERT_TRUE(run->RunUntil([&] { return FlowOf(*guard, kGuardWalk).m_bPaused == 0; }, 60));
  double lastY = guard->m_dY;
  ASSERT_TRUE(run->RunUntil(
      [&] {
        const bool still = guard->m_dY == lastY;
        lastY = guard->m_dY;
        return still;
      },
      60))
      << "landed";
  // Walking again at its pace: a pixel a frame.
  for (int frame = 0; frame < 10; ++frame) {
    const double x = guard->m_dX;
    run->Frames(1);
    EXPECT_NEAR(std::abs(guard->m_dX - x), kGuardWalkPerFrame, 1e-9) << frame;
  }
  EXPECT_FALSE(FlowOf(*guard, kGuardWalk).m_bPaused);
}

TEST_F(SampleMoves, DefeatingTheGuardHealsTheHeroAndCountsInC1) {
  ASSERT_NO_FATAL_FAILURE(Start([](cStageData& stage) {
    HeroAlone(stage);
    PlaceGuard(stage, 9);
  }));
  cPlayer& hero = run->Hero();
  hero.m_nHp = 1;
  const int c1 = GameSession().m_PlayData.m_CommonVar.at(1);
  ASSERT_NE(Guard(), nullptr);
  // The hero faces the guard and shoots before it comes near.
  run->Frames(1, {kRight});
  run->Frames(1, {kButton3});
  ASSERT_TRUE(run->RunUntil([&] { return Guard() == nullptr || Guard()->m_bDead; }, 120)) << "the shot defeats it";
  run->Frames(2);
  EXPECT_EQ(hero.m_nHp, 2);
  EXPECT_EQ(GameSession().m_PlayData.m_CommonVar.at(1), c1 + 1);
}

}  // namespace
}  // namespace samplemoves
