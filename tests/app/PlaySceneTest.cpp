// The sample's first stage played headless: the hero stands, walks into the step, jumps onto it, falls into the gap and tries again; the pause menu; what the frame shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "gfx/GfxMode.h"
#include "gfx/device/Device.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "stage/draw/CellRect.h"
#include "stage/draw/DistanceDisplay.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

// The frame as a picture beside the test binary when a frame check fails.
void KeepFrame(const StageRun& run, const char* name) {
  if (::testing::Test::HasFailure()) run.SaveFrame(std::string(name) + ".bmp");
}

class PlayScene : public ::testing::Test {
 protected:
  void Start(const StageRun::Options& options = {}) {
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  std::unique_ptr<StageRun> run;
};

TEST_F(PlayScene, TheHeroStandsOnTheFloorUnderTheCameraAtTheStageCorner) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(nBpp, 32);
  cPlayer& hero = run->Hero();
  EXPECT_DOUBLE_EQ(hero.m_dX, 392.5);
  EXPECT_DOUBLE_EQ(hero.m_dY, 712.0);
  EXPECT_DOUBLE_EQ(run->Scene()->m_Stage.Camera().m_ScrollX.m_dPos, 320.0);
  EXPECT_DOUBLE_EQ(run->Scene()->m_Stage.Camera().m_ScrollY.m_dPos, 320.0);
  for (int frame = 0; frame < 120; ++frame) {
    run->Frames(1);
    ASSERT_GE(hero.m_dBottom, 735.0) << "frame " << frame;
    ASSERT_LT(hero.m_dBottom, 736.0) << "frame " << frame;
  }
  EXPECT_EQ(run->Phase(), PLAYPHASE_PLAY);
}

// A stage whose map has no cells cannot be set up: the player says why, naming the stage file and
// its map's size, and closes.
TEST_F(PlayScene, AStageWithoutCellsIsRefusedWithItsMessage) {
  for (const bool noColumns : {true, false}) {
    SCOPED_TRACE(noColumns);
    StageRun refused(StageRun::Options{.prepare = [noColumns] {
      ChangeStage([noColumns](cStageData& stage) { (noColumns ? stage.m_nWidth : stage.m_nHeight) = 0; });
    }});
    EXPECT_FALSE(refused.Started());
    EXPECT_TRUE(refused.CloseAsked());
    const std::string box =
        "ステージの大きさが不正なため、ステージの初期設定に失敗しました！\n"
        "ステージファイル data/stg4/Stage1.stg4_912\n(the map is " +
        std::string(noColumns ? "0 x 15" : "58 x 0") + " cells)";
    EXPECT_EQ(refused.Boxes(), std::vector<std::string>{box});
    EXPECT_NE(refused.Log().find(box), std::string::npos) << refused.Log();
  }
}

TEST_F(PlayScene, WalkingRightStopsAtTheStepAndAJumpLandsOnIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cPlayer& hero = run->Hero();
  run->Frames(90, {kRight});
  EXPECT_GE(hero.m_dRight, 511.9);
  EXPECT_LT(hero.m_dRight, 512.0);
  EXPECT_TRUE(hero.m_bBlockedRight);

  // Up beside the step, then right over it: the hero comes down on the step's top.
  run->Hold(kButton1);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_dBottom < 664.0; }, 60)) << hero.m_dBottom;
  run->Release(kButton1);
  run->Hold(kRight);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_dX > 512.0; }, 30)) << hero.m_dX;
  run->Release(kRight);
  const auto onStep = [&] { return hero.m_dX > 512.0 && hero.m_dBottom >= 671.0 && hero.m_dBottom < 672.0; };
  ASSERT_TRUE(run->RunUntil(onStep, 120)) << hero.m_dX << " " << hero.m_dBottom;
  run->Frames(30);
  EXPECT_TRUE(onStep()) << "it stays on the step: " << hero.m_dX << " " << hero.m_dBottom;
  EXPECT_EQ(hero.m_bAirborne, 0);
}

TEST_F(PlayScene, TheGapKillsTheHeroAndTheStageStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cPlayer& hero = run->Hero();
  // To the step, over it, then on along the floor into the gap.
  run->Frames(90, {kRight});
  run->Hold(kRight);
  run->Hold(kButton1);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_dX > 560.0; }, 300)) << hero.m_dX;
  run->Release(kButton1);
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_bDead != 0; }, 900)) << hero.m_dX << " " << hero.m_dY;
  EXPECT_GE(hero.m_dX, 930.0) << "it fell at the gap";
  EXPECT_LT(hero.m_dX, 992.0);
  run->Release(kRight);
  const auto& sounds = run->SoundsPlayed();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 8), sounds.end()) << "the hero's death sound";
  ASSERT_TRUE(run->RunUntil([&] { return !run->Hero().m_bDead; }, 120));
  EXPECT_DOUBLE_EQ(run->Hero().m_dX, 392.5) << "back at the start";
  EXPECT_TRUE(run->ReachPlay(10)) << "a direct start skips the captions";
}

TEST_F(PlayScene, SpacePausesAndButton2Resumes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  run->Frames(1, {kSpace});
  ASSERT_EQ(run->Phase(), PLAYPHASE_PAUSE);
  const double x = run->Hero().m_dX;
  run->Frames(5, {kRight});
  EXPECT_DOUBLE_EQ(run->Hero().m_dX, x) << "nothing moves while paused";
  run->Frames(1, {kButton2});
  run->Frames(1);
  EXPECT_EQ(run->Phase(), PLAYPHASE_PLAY);
  run->Frames(10, {kRight});
  EXPECT_GT(run->Hero().m_dX, x);
}

TEST_F(PlayScene, TheFrameShowsTheSkyAndTheHerosCell) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cPlayer& hero = run->Hero();
  // Once the hero's appearance effect has ended, the cell of its sheet, pixel for pixel where it
  // is not transparent.
  ASSERT_TRUE(run->RunUntil([&] { return hero.m_CharaEffect.m_sIndex == 0; }, 60));
  run->Frames(1);
  CellRef tint, cell;
  const int row = hero.GetDrawRow(&tint);
  GetCellRect(&cell, hero.Pictures(), CELLUSE_OBJECT, hero.m_CharaData.m_cGraphicKind, hero.m_nGraphic, row, &hero,
              hero.UpdateAnime(1));
  int shown = 0, wrong = 0;
  for (int dy = 0; dy < 32; ++dy)
    for (int dx = 0; dx < 32; ++dx) {
      // Under Direct3D a mirrored sheet reads its owner's texture with each cell turned round.
      const bool turned = lpDTCon && cell.lpSource->nMirrorW;
      const DWORD source = PixelAt(cell.lpSource, cell.sx + (turned ? 31 - dx : dx), cell.sy + dy);
      if (lpDTCon ? (source >> 24) == 0 : source == dwColorKey) continue;
      ++shown;
      if (run->PixelAt(hero.m_rcScreen.left + dx, hero.m_rcScreen.top + dy) != (source & 0xFFFFFF)) ++wrong;
    }
  EXPECT_GT(shown, 100);
  EXPECT_EQ(wrong, 0);
  const std::uint32_t sky = run->PixelAt(600, 40);
  int skyColour = 16;
  for (const cBackgroundData& layer : GameSession().m_StageData.m_vecBackground)
    if (layer.m_bShow && layer.m_bFill) {
      skyColour = layer.m_nFillColor;
      break;
    }
  EXPECT_EQ(sky, StageRun::PaletteColour(skyColour));
  // The floor under the hero shows its block picture.
  const int x = hero.m_rcScreen.left + 16;
  const int floorY = static_cast<int>(hero.m_dBottom - run->Scene()->m_Stage.Camera().m_ScrollY.m_dPos) + 16;
  EXPECT_NE(run->PixelAt(x, floorY), sky) << "floor at " << x << "," << floorY;
  KeepFrame(*run, "PlayScene_Frame");
}

TEST_F(PlayScene, TheFrameShowsTheHerosDistanceRangeOverTheMap) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cCond cond;
  cond.m_cKind = COND_DISTANCE;
  cond.m_cLeftSource = 1;  // always shown
  cond.m_cLeftStatus = 1;  // palette entries 212 to 215
  cond.m_nConst = 4;       // 64 dots on both sides
  run->Hero().m_CharaData.m_vecCond.push_back(cond);
  run->Stage().Screen().m_nDistanceMarkCounter = 0;
  run->Frames(1);
  const RECT& r = run->Hero().m_rcScreen;
  const int width = r.right - r.left + 1;
  const int low = r.left + width / 2 - width / 2 - 64, high = r.left + width / 2 + width / 2 + 64;
  // Down the whole screen below the status bar, over the sky and the map alike.
  for (const int x : {low, high})
    for (const int y : {20, 240, 479}) EXPECT_EQ(run->PixelAt(x, y), StageRun::PaletteColour(212)) << x << "," << y;
  KeepFrame(*run, "PlayScene_DistanceRange");
}

TEST_F(PlayScene, FreePlayFromTheTitleShowsBothCaptionsThenPlays) {
  run = std::make_unique<StageRun>(StageRun::Options{.fromTitle = true});
  ASSERT_TRUE(run->Started()) << run->Log();
  ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_CAPTION; }, 200));
  int frames = 0;
  while (run->Phase() == PLAYPHASE_CAPTION && frames < 400) {
    run->Frames(1);
    ++frames;
  }
  EXPECT_EQ(run->Phase(), PLAYPHASE_PLAY);
  EXPECT_EQ(frames, 2 * kCaptionFrames + 1) << "79 frames of each caption, then play";
  EXPECT_EQ(GameSession().m_nPlayMode, PLAYMODE_FREE);
}

}  // namespace
