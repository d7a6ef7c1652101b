// The sample's first stage played headless with shots: the hero's shot flies straight ahead until
// the brick step takes it, its sword swings above it for the sword's three steps, and an enemy's
// fan of three leaves at its angles and turns toward the hero two cells out.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "data/records/BlockData.h"
#include "data/stage/StageData.h"
#include "data/stage/ViewMargin.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

// The sample's settings: the hero's shot flies 6 pixels a frame, the fan's shots 30 degrees apart
// (the first volley 1 pixel a frame, each next one a pixel faster up to 4) and turn once 4 half blocks
// out; the sword has three steps of a tenth of a second.
constexpr double kHeroShotSpeed = 6.0, kFanSpeed = 1.0;
constexpr int kFanTurnHbl = 4, kSwordSteps = 3, kHeroShotRangeCells = 10;
constexpr double kStepLeft = 512;  // the brick step's left face, in world pixels
constexpr int kShooterColumn = 14;
constexpr double kDegToRad = 0.017453292519943278;
// The first walker, and where the shooter stands in reach of the hero's start with the step gone;
// frames within which both shots of a fan that reach the hero have arrived there.
constexpr int kFirstWalkerColumn = 11, kNearShooterColumn = 6, kFanSpreadFrames = 30;

// The firework's sparks are left out: they fly up, out of the way of every shot looked at here.
std::vector<const cShot*> Shots(const cStageScene& scene, int isShot) {
  std::vector<const cShot*> out;
  for (const cShot& s : scene.m_Stage.Shots())
    if (s.m_bIsShot == isShot && !(s.m_lpShooter && s.m_lpShooter->m_CharaData.m_strName == "はなび"_sj))
      out.push_back(&s);
  return out;
}

// The shooter moved into the first screen, right of the step and left of the gap.
void MoveShooterInView() {
  ChangeStage([](cStageData& stage) {
    for (cCharaData& c : stage.m_vecChara)
      if (c.m_strName == std::string("うつぼう"_sj)) c.m_sCellX = kShooterColumn;
  });
}

// A 200-cell stage as an editor writes it (both camera values 0) with the hero alone near its
// right end, and its shots kept however far right of the view they fly: only their range ends them.
constexpr int kWideStageCells = 200, kFarColumn = 177;
void WidenStageAndMoveHeroRight() {
  ChangeStage([](cStageData& stage) {
    const cBlockData ground = stage.m_vecBlock.back();  // the last column's bottom-row ground
    for (int x = stage.m_nWidth; x < kWideStageCells; ++x)
      for (int y = 13; y < 15; ++y) {
        cBlockData cell = ground;
        cell.m_sCellX = static_cast<std::int16_t>(x);
        cell.m_sCellY = static_cast<std::int16_t>(y);
        stage.m_vecBlock.push_back(cell);
      }
    stage.m_nWidth = kWideStageCells;
    stage.m_nCameraX = stage.m_nCameraY = 0;
    cCharaData hero = stage.m_vecChara[static_cast<std::size_t>(stage.FindHeroIndex())];
    hero.m_sCellX = kFarColumn;
    stage.m_vecChara = {hero};
    stage.m_vecItem.clear();
    stage.m_ViewMargin[VIEWMARGIN_SHOT1].m_bRight = stage.m_ViewMargin[VIEWMARGIN_SHOT2].m_bRight = 0;
  });
}

class ShotScene : public ::testing::Test {
 protected:
  void Start(const StageRun::Options& options = {}) {
    run.reset();  // one game runs at a time
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    steps = GameSession().m_StageData.m_nStepsPerFrame;
  }
  std::unique_ptr<StageRun> run;
  int steps = 0;
};

TEST_F(ShotScene, TheHerosShotFliesAheadUntilTheBrickStepTakesIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const cPlayer& hero = run->Hero();
  run->Frames(1, {kButton3});
  std::vector<const cShot*> shots = Shots(*run->Scene(), 1);
  ASSERT_EQ(shots.size(), 1u);
  const double y = shots[0]->m_dY;
  // Ahead of the hero at its centre height: a 16-pixel shot.
  EXPECT_EQ(shots[0]->m_nWidth, 16);
  EXPECT_DOUBLE_EQ(y + 8, hero.m_rcScreen.top + static_cast<int>(run->Scene()->m_Stage.Camera().m_ScrollY.m_dPos) +
                              (hero.m_rcCell.bottom >> 1));
  double x = shots[0]->m_dX;
  int frames = 0;
  while (!Shots(*run->Scene(), 1).empty() && frames < 120) {
    run->Frames(1);
    ++frames;
    shots = Shots(*run->Scene(), 1);
    if (shots.empty()) break;
    EXPECT_NEAR(shots[0]->m_dX - x, kHeroShotSpeed, 1e-9) << "frame " << frames;
    EXPECT_DOUBLE_EQ(shots[0]->m_dY, y);
    x = shots[0]->m_dX;
  }
  // Gone in the frame its right edge reaches the step's first column.
  EXPECT_LT(x + 15, kStepLeft);
  EXPECT_GE(x + 15 + kHeroShotSpeed, kStepLeft);
}

// Far from the stage's start the hero's shot flies its whole range of ten cells.
TEST_F(ShotScene, AShotFarRightOnAWideStageFliesItsRange) {
  ASSERT_NO_FATAL_FAILURE(Start(StageRun::Options{.prepare = WidenStageAndMoveHeroRight}));
  ASSERT_EQ(GameSession().m_StageData.m_nWidth, kWideStageCells);
  run->Frames(1, {kButton3});
  std::vector<const cShot*> shots = Shots(*run->Scene(), 1);
  ASSERT_EQ(shots.size(), 1u);
  const double start = shots[0]->m_dX;
  EXPECT_GT(start, 320.0 + kFarColumn * 32);
  double x = start;
  while (true) {
    run->Frames(1);
    shots = Shots(*run->Scene(), 1);
    if (shots.empty()) break;
    EXPECT_NEAR(shots[0]->m_dX - x, kHeroShotSpeed, 1e-9) << "at " << x;
    x = shots[0]->m_dX;
  }
  // The range counts from the shooter, a little behind where the shot starts.
  EXPECT_GE(x - start, (kHeroShotRangeCells - 1) * 32);
  EXPECT_LE(x - start, kHeroShotRangeCells * 32);
}

// The shooter's arrangement sets each volley's speed from its variable, grown by 10 before it
// and back to 10 past 40.
TEST_F(ShotScene, EachOfTheShootersVolleysFliesAPixelAFrameFasterUpToFourThenFromOneAgain) {
  ASSERT_NO_FATAL_FAILURE(Start(StageRun::Options{.prepare = MoveShooterInView}));
  const double expected[] = {1.0, 2.0, 3.0, 4.0, 1.0};
  std::vector<double> speeds;
  int lastId = -1;
  for (int frame = 0; frame < 900 && speeds.size() < std::size(expected); ++frame) {
    run->Frames(1);
    for (const cShot* shot : Shots(*run->Scene(), 1))
      if (shot->m_nId > lastId && !shot->m_bTurnDone) {
        lastId = shot->m_nId + 2;  // the volley's three
        speeds.push_back(std::hypot(shot->m_dVelX, shot->m_dVelY) * steps);
        break;
      }
  }
  ASSERT_EQ(speeds.size(), std::size(expected));
  for (std::size_t k = 0; k < speeds.size(); ++k) EXPECT_NEAR(speeds[k], expected[k], 1e-9) << k;
}

// The shooter four cells from a hero who stands still, with nothing else near: two shots of its
// first fan reach him within a few frames, and the second fan a second after them. At the kit's
// default of no grace after a hit each of the two costs a hit point, in the sample's second of
// grace only the first does.
void ShooterNearTheHero(bool kitDefault) {
  ChangeStage([kitDefault](cStageData& stage) {
    RemoveTheStep(stage);
    std::erase_if(stage.m_vecChara, [](const cCharaData& c) {
      return c.m_strName == std::string("あるきん"_sj) && c.m_sCellX == kFirstWalkerColumn;
    });
    for (cCharaData& c : stage.m_vecChara)
      if (c.m_strName == std::string("うつぼう"_sj)) c.m_sCellX = kNearShooterColumn;
    if (kitDefault) stage.m_nHitInvincibleOp = 0;
  });
}

TEST_F(ShotScene, AVolleyCostsAHeroWhoStandsStillOneHitPoint) {
  const struct {
    const char* name;
    bool kitDefault;
    int hpLost;
  } cases[] = {{"the sample's grace", false, 1}, {"no grace, as the kit leaves it", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Start(StageRun::Options{.prepare = [&c] { ShooterNearTheHero(c.kitDefault); }}));
    const cPlayer& hero = run->Hero();
    const int hp = hero.m_nHp;
    ASSERT_TRUE(run->RunUntil([&] { return hero.m_nHp < hp; }, 400));
    run->Frames(kFanSpreadFrames);
    EXPECT_EQ(hero.m_nHp, hp - c.hpLost);
  }
}

TEST_F(ShotScene, TheSwordSwingsAboveTheHeroForItsThreeSteps) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const cPlayer& hero = run->Hero();
  run->Frames(1, {kButton4});
  std::vector<const cShot*> swords = Shots(*run->Scene(), 0);
  ASSERT_EQ(swords.size(), 1u);
  const cShot& sword = *swords[0];
  // Its first step stands above the hero's cell, centred on it.
  const int scrollX = static_cast<int>(run->Scene()->m_Stage.Camera().m_ScrollX.m_dPos);
  const int scrollY = static_cast<int>(run->Scene()->m_Stage.Camera().m_ScrollY.m_dPos);
  EXPECT_DOUBLE_EQ(sword.m_dBottom + 1, hero.m_rcScreen.top + scrollY);
  EXPECT_DOUBLE_EQ(sword.m_dX + (sword.m_nWidth >> 1), hero.m_rcScreen.left + scrollX + (hero.m_rcCell.right >> 1));
  // Each step lasts a tenth of a second and one more logic step: the sword is gone once they ran.
  const int swordSteps = kSwordSteps * (6 * steps + 1);
  run->Frames(swordSteps / steps - 1);
  EXPECT_EQ(Shots(*run->Scene(), 0).size(), 1u) << "still swinging";
  run->Frames(2);
  EXPECT_TRUE(Shots(*run->Scene(), 0).empty());
}

TEST_F(ShotScene, TheShooterFiresAFanThatTurnsTowardTheHero) {
  ASSERT_NO_FATAL_FAILURE(Start(StageRun::Options{.prepare = MoveShooterInView}));
  const cPlayer& hero = run->Hero();
  ASSERT_TRUE(run->RunUntil([&] { return Shots(*run->Scene(), 1).size() == 3; }, 300));
  std::vector<const cShot*> fan = Shots(*run->Scene(), 1);
  // Fired ahead (left) at 0 - 30, 0 and 0 + 30 degrees: velocity (-s cos a, -s sin a) a step.
  const double s = kFanSpeed / steps;
  const double angles[] = {-30.0, 0.0, 30.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(fan[i]->m_dVelX, -s * std::cos(angles[i] * kDegToRad), 1e-9) << i;
    EXPECT_NEAR(fan[i]->m_dVelY, -s * std::sin(angles[i] * kDegToRad), 1e-9) << i;
    EXPECT_EQ(fan[i]->m_bTurnDone, 0);
  }
  // They turn in the step that has them 4 half blocks out: after value x 16 / speed steps. The one
  // heading down into the floor has been taken by it before.
  const int upId = fan[2]->m_nId, levelId = fan[1]->m_nId;
  const int turnStep = static_cast<int>(kFanTurnHbl * 16 / s);
  run->Frames(turnStep / steps + 1);
  fan = Shots(*run->Scene(), 1);
  ASSERT_EQ(fan.size(), 2u);
  EXPECT_EQ(fan[0]->m_nId, levelId);
  EXPECT_EQ(fan[1]->m_nId, upId);
  for (const cShot* shot : fan) {
    ASSERT_EQ(shot->m_bTurnDone, 1);
    EXPECT_NEAR(std::hypot(shot->m_dVelX, shot->m_dVelY), s, 1e-9);
    // Heading for the hero, who stands left of them.
    EXPECT_LT(shot->m_dVelX, 0.0);
    const double towardHero = std::atan2(hero.m_dY - shot->m_dY, hero.m_dX - shot->m_dX);
    EXPECT_NEAR(std::atan2(shot->m_dVelY, shot->m_dVelX), towardHero, 0.2);
  }
}

}  // namespace
