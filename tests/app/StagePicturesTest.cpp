// The sample's first stage headless with the play scene's own pictures: the families loaded on entry, a close stopping the entry between two pictures, a missing effect picture logged while the play goes on, pictures and effects leaving their lists when they end, and a stage set-up emptying both lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/draw/StagePictures.h"
#include "support/GameRun.h"
#include "support/SlowFile.h"
#include "support/StageRun.h"

namespace {

constexpr int kHit = 1, kExplosion = 2;  // the sample's effects
constexpr int kTicksPerFrame = 6;        // each of their frames lasts a tenth of a second

class StagePictures : public ::testing::Test {
 protected:
  void Start(const StageRun::Options& options = {}) {
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  // A picture of one colour on the side given, shown for `frames` frames.
  ShownPicture& AddPicture(int side, int frames) {
    PictureArgs args;
    args.nPosKind = PICPOS_SCREEN_TOPLEFT;
    args.nUnit = 1;
    args.nPictureW = args.nPictureH = 16;
    args.bFixed = 1;
    args.nSide = side;
    args.nDispMode = PICDISP_TIME;
    args.nTime = frames;
    ShownPicture& shown = run->Scene()->m_Stage.ShownPictures().emplace_back(args);
    EXPECT_TRUE(DDCreateSurface(&shown.surface, 16, 16, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&shown.surface, 40);
    return shown;
  }
  // A frame of the pictures of one side, and of the effects: their step, then their draw.
  void ShowPictures(int side, int frozen) {
    run->Scene()->AdvancePictures(side, frozen);
    run->Scene()->DrawPictures(&BackBuffer, side);
  }
  void ShowEffects(int frozen) {
    run->Scene()->AdvanceEffects(frozen);
    run->Scene()->DrawEffects(&BackBuffer);
  }
  std::unique_ptr<StageRun> run;
};

TEST_F(StagePictures, EnteringThePlayLoadsTheDedicatedBitmapsSwordsAndEffects) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_GE(g_Database.m_vecEffect.size(), 3u);
  EXPECT_EQ(run->Stage().Pictures().m_Effect.m_vecSurface.size(), 2 * (g_Database.m_vecEffect.size() - 1));
  EXPECT_EQ(run->Stage().Pictures().m_BmpExc.m_vecSurface.size(), 4 * (g_Database.m_vecBmpCharaExc.size() - 1));
  EXPECT_EQ(run->Stage().Pictures().m_Sword.m_vecSurface.size(), 4 * g_Database.m_vecSwordType.size());
  for (const DDSURFACEDATA& sd : run->Stage().Pictures().m_Effect.m_vecSurface) EXPECT_GT(sd.nWidth, 0);
  EXPECT_EQ(run->Log().find("読み込み失敗"), std::string::npos) << run->Log();
}

// A close decided while the entry loads the play's pictures (one arriving slowly, as from a slow
// disk) stops the entry before its next picture: the pictures after it (a background layer, which
// the run log names as missing once it is tried), the families and the stage's world are never
// made, and the scene never runs.
TEST(StageEntryClose, ACloseDuringTheEntryStopsItBeforeItsNextPicture) {
  GameRun run(
      [] {
        g_bTestPlay = 1;
        ChangeStage([](cStageData& stage) {
          cBackgroundData missing;
          missing.m_strPicture = "bmp\\NoSuchLayer.bmp";
          stage.m_vecBackground.push_back(missing);
        });
      },
      StageRun::Options().stageFile);
  ASSERT_TRUE(run.Started()) << run.Log();
  SlowFile slow("bmp/Item.bmp");
  ASSERT_TRUE(slow.Made());
  // The stop a decided close raises at once; the window's thread then ends the game thread.
  std::future<bool> fed =
      std::async(std::launch::async, [&] { return slow.FeedOnceRead([] { g_bCloseDecided = 1; }); });
  run.Frames(2);
  EXPECT_TRUE(fed.get()) << "the slow picture was not read, or not wholly";
  auto* scene = dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(run.Log().find("NoSuchLayer"), std::string::npos) << run.Log();
  cStagePictures& pictures = scene->m_Stage.Pictures();
  for (const cPictureFamily* family : {&pictures.m_BmpExc, &pictures.m_Sword, &pictures.m_Effect})
    EXPECT_TRUE(family->m_vecSurface.empty());
  EXPECT_FALSE(scene->m_bStageReady);
  EXPECT_TRUE(scene->m_Stage.Players().empty());
}

TEST_F(StagePictures, AMissingEffectPictureIsLoggedAndThePlayGoesOnWithoutIt) {
  ASSERT_NO_FATAL_FAILURE(Start({.prepare = [] { std::filesystem::remove("bmp/effect/Explosion.bmp"); }}));
  const std::string log = run->Log();
  EXPECT_NE(log.find("エフェクト bmp\\effect\\Explosion.bmp 読み込み失敗！"), std::string::npos) << log;
  EXPECT_FALSE(run->CloseAsked());
  EXPECT_GT(run->Stage().Pictures().m_Effect.m_vecSurface[2 * kHit - 2].nWidth, 0);
  EXPECT_EQ(run->Stage().Pictures().m_Effect.m_vecSurface[2 * kExplosion - 2].nWidth, 0) << "left empty";
  // The explosion still plays its frames, from an empty picture.
  cStageScene& scene = *run->Scene();
  scene.m_Stage.Effects().emplace_back(kExplosion, 600, 300, 64, 64, 0);
  for (int tick = 1; tick < 6 * kTicksPerFrame; ++tick) ShowEffects(0);
  EXPECT_EQ(scene.m_Stage.Effects().size(), 1u);
  ShowEffects(0);
  EXPECT_TRUE(scene.m_Stage.Effects().empty()) << "ended with its last frame";
}

TEST_F(StagePictures, PicturesOfTheSideDrawnAndEffectsLeaveTheirListsWhenTheyEnd) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cStageScene& scene = *run->Scene();
  AddPicture(0, 1);
  AddPicture(1, 1);
  ShowPictures(1, 0);
  ShowPictures(1, 0);
  ASSERT_EQ(scene.m_Stage.ShownPictures().size(), 1u) << "the front picture's time is over";
  EXPECT_EQ(scene.m_Stage.ShownPictures().front().picture.m_nSide, 0);
  EXPECT_EQ(scene.m_Stage.ShownPictures().front().picture.m_nTime, 1) << "the back one was not drawn";

  scene.m_Stage.Effects().emplace_back(kHit, 600, 300, 32, 32, 0);
  scene.m_Stage.Effects().emplace_back(kHit, 600, 300, 32, 32, 0);
  scene.m_Stage.Effects().front().m_bAlwaysAnimate = 1;
  for (int tick = 0; tick < 4 * kTicksPerFrame; ++tick) ShowEffects(1);
  ASSERT_EQ(scene.m_Stage.Effects().size(), 1u) << "the always-animated one ended in frozen frames";
  EXPECT_EQ(scene.m_Stage.Effects().front().m_bAlwaysAnimate, 0);
}

TEST_F(StagePictures, AStageSetUpEmptiesTheEffectsAndPictures) {
  ASSERT_NO_FATAL_FAILURE(Start());
  cStageScene& scene = *run->Scene();
  AddPicture(0, 100);
  scene.m_Stage.Effects().emplace_back(kHit, 600, 300, 32, 32, 1);
  scene.SetupStage(true, false);
  EXPECT_TRUE(scene.m_Stage.ShownPictures().empty());
  EXPECT_TRUE(scene.m_Stage.Effects().empty());
}

}  // namespace
