// The sample's first stage played headless with the warp and vanish commands: the hero's dash, the bomb past the pit that halts play for its explosion and clears the view of enemies, and the shooter that takes the hero for its target before it fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/stage/StageData.h"
#include "gfx/device/Device.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/chara/Targets.h"
#include "stage/shots/Shot.h"
#include "support/GameKeys.h"
#include "support/PlaceHero.h"
#include "support/StageRun.h"

namespace warpscene {
namespace {

constexpr double kDash = 48;       // three half blocks
constexpr double kStepLeft = 512;  // the brick step's left face, in world pixels
constexpr int kEnemyGroup = 2;
constexpr int kExplosionFrames = 36;  // six frames of a tenth of a second
constexpr int kShooterColumn = 14;

class WarpScene : public ::testing::Test {
 protected:
  void Start(const StageRun::Options& options = {}) {
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  cStage& Stage() const { return run->Stage(); }
  // The hero put with its feet on the ground row, its left side at `left`.
  void PutHero(double left) const { PlaceHero(run->Hero(), left, run->Hero().m_dBottom); }
  // Up with button 3 for one frame, then let go for a few.
  void Dash() const {
    run->Frames(1, {SDL_SCANCODE_UP, kButton3});
    run->Frames(3);
  }
  std::unique_ptr<StageRun> run;
};

TEST_F(WarpScene, TheDashJumpsThreeHalfBlocksAheadButNotIntoTheBrickStep) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const cPlayer& hero = run->Hero();
  ASSERT_EQ(hero.m_nDir, 1) << "facing right, toward the step";
  const double x = hero.m_dX, y = hero.m_dY;
  Dash();
  EXPECT_EQ(hero.m_dX, x + kDash);
  // A standing hero's height wavers by a fraction from frame to frame.
  EXPECT_NEAR(hero.m_dY, y, 1.0) << "on the ground, as it was";
  Dash();
  EXPECT_EQ(hero.m_dX, x + 2 * kDash);
  ASSERT_GE(hero.m_dRight + kDash, kStepLeft) << "a third dash would end in the step";
  Dash();
  EXPECT_EQ(hero.m_dX, x + 2 * kDash) << "it does not happen";
  EXPECT_LT(hero.m_dRight, kStepLeft);
}

bool IsBomb(const cItem& item) {
  return std::any_of(item.m_ItemData.m_vecCmd.begin(), item.m_ItemData.m_vecCmd.end(),
                     [](const cFlowCmd& c) { return c.m_cType == ITEMCMD_VANISH; });
}

TEST_F(WarpScene, TheBombHaltsPlayForItsExplosionAndClearsTheViewOfEnemies) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const cItem* bomb = nullptr;
  for (const cItem& item : Stage().Items())
    if (IsBomb(item)) bomb = &item;
  ASSERT_NE(bomb, nullptr);
  const double bombX = bomb->m_dX;
  cPlayer& hero = run->Hero();
  const int hp = hero.m_nHp;
  // On the ground just before it, between it and the pit, until the view has come along and
  // whoever is in it is seen.
  PutHero(bombX - 36);
  run->Frames(20);
  std::set<int> inView, outOfView;
  for (const cChara& c : Stage().Charas()) {
    if (c.m_nBlockKind != kEnemyGroup || c.m_bDead) continue;
    // Well inside or well outside the view, so the frames to come change neither.
    if (c.m_bOnScreen && c.m_rcScreen.left > 64 && c.m_rcScreen.right < 576)
      inView.insert(c.m_nId);
    else if (!c.m_bOnScreen && c.m_dX < Stage().Camera().m_ScrollX.m_dPos - 160)
      outOfView.insert(c.m_nId);
  }
  ASSERT_FALSE(inView.empty()) << "the ghost behind the goal at least";
  ASSERT_FALSE(outOfView.empty());

  PutHero(bombX);
  ASSERT_TRUE(run->RunUntil([&] { return run->Waiting(); }, 5)) << "taking it halts play";
  ASSERT_EQ(Stage().Effects().size(), 1u) << "the explosion";
  const int frameCount = Stage().Clock().m_nFrameCount;
  int frozen = 1;  // the pick-up's frame returned with the wait's first
  while (frozen < 100) {
    run->Frames(1);
    if (!run->Waiting()) break;
    ++frozen;
  }
  EXPECT_EQ(frozen, kExplosionFrames);
  EXPECT_EQ(Stage().Clock().m_nFrameCount, frameCount) << "the pick-up's frame ended after the wait";
  run->Frames(1);
  std::set<int> left;
  for (const cChara& c : Stage().Charas())
    if (!c.m_bVanish) left.insert(c.m_nId);
  for (int id : inView) EXPECT_EQ(left.count(id), 0u) << id << " in view vanished";
  for (int id : outOfView) EXPECT_EQ(left.count(id), 1u) << id << " out of view stays";
  EXPECT_EQ(hero.m_nHp, hp) << "the hero is not of their group";
  EXPECT_FALSE(std::any_of(Stage().Items().begin(), Stage().Items().end(), IsBomb)) << "taken once";

  // Its shake goes on after the halt and ends with the stage drawn straight to the back buffer.
  ASSERT_NE(Stage().Screen().m_ScrEffect.m_sIndex, 0) << "shaking";
  ASSERT_NE(lpDTCon, nullptr) << "the sample runs under Direct3D";
  EXPECT_EQ(lpDTCon->bVirtualBackBuffer, 1);
  ASSERT_TRUE(run->RunUntil([&] { return Stage().Screen().m_ScrEffect.m_sIndex == 0; }, 600));
  run->Frames(1);
  EXPECT_EQ(lpDTCon->bVirtualBackBuffer, 0);
}

// The shooter moved into the first screen, right of the step and left of the gap.
void MoveShooterInView() {
  ChangeStage([](cStageData& stage) {
    for (cCharaData& c : stage.m_vecChara)
      if (c.m_strName == std::string("うつぼう"_sj)) c.m_sCellX = kShooterColumn;
  });
}

TEST_F(WarpScene, TheShooterTakesTheHeroForItsTargetAndAimsAtHim) {
  ASSERT_NO_FATAL_FAILURE(Start(StageRun::Options{.prepare = MoveShooterInView}));
  cPlayer& hero = run->Hero();
  cChara* shooter = nullptr;
  for (cChara& c : Stage().Charas())
    if (c.m_CharaData.m_strName == std::string("うつぼう"_sj)) shooter = &c;
  ASSERT_NE(shooter, nullptr);
  // Its target taken away: its next round sets it again before it fires.
  SetTarget(*shooter, 0, nullptr, 1);
  const auto aimedFan = [&] {
    int aimed = 0;
    for (const cShot& s : Stage().Shots()) aimed += s.m_lpShooter == shooter && s.m_lpTarget == &hero;
    return aimed == 3;
  };
  ASSERT_TRUE(run->RunUntil(aimedFan, 400)) << "a fan aimed at the hero";
  EXPECT_EQ(shooter->m_vecTarget[0], &hero);
}

}  // namespace
}  // namespace warpscene
