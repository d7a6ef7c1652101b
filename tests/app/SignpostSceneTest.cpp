// The sample's flows that show pictures, background layers and music, headless: the first stage's
// signpost shows its board over itself every frame while the hero comes (loaded once), the arrow
// board under the same ID once he has passed, and changes the music near the goal; the second
// stage's guard shows the rainbow layer when it falls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Picture.h"
#include "support/GameKeys.h"
#include "support/PlaceHero.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace signpostscene {
namespace {

constexpr int kSign = 1, kArrowSign = 2, kOggTrack = 2;

cChara* Named(cStage& stage, const char* name) {
  for (cChara& c : stage.Charas())
    if (c.m_CharaData.m_strName == name) return &c;
  return nullptr;
}

// The hero put with its feet on the ground at `left`.
void PutHero(cPlayer& hero, double left) {
  ShiftHero(hero, left - hero.m_dX, 0.0);
  hero.m_dSpeedX = 0.0;
}

TEST(SignpostScene, TheBoardStandsOverThePostWhileTheHeroComesThenTheArrowAndTheGoalMusic) {
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  cStage& stage = run.Stage();
  cChara* post = Named(stage, "たてふだ"_sj);
  ASSERT_NE(post, nullptr);
  EXPECT_TRUE(stage.ShownPictures().empty()) << "far from the hero";
  EXPECT_NE(GameSession().m_PlayData.m_nBgmNo, kOggTrack);

  // The bomb past the pit would hold play while the hero goes on.
  while (!stage.Items().empty()) stage.RemoveItem(*stage.Items().begin());
  // On the ground past the pit, a cell before the post, walking toward it.
  PutHero(run.Hero(), post->m_dX - 36);
  const void* loaded = nullptr;
  int shownFrames = 0;
  for (int frame = 0; frame < 40 && run.Hero().m_dRight < post->m_dX; ++frame) {
    SCOPED_TRACE(frame);
    run.Frames(1, {kRight});
    if (stage.ShownPictures().empty()) continue;
    ASSERT_EQ(stage.ShownPictures().size(), 1u);
    const ShownPicture& board = stage.ShownPictures().front();
    EXPECT_EQ(board.picture.m_sPicture, kSign);
    EXPECT_EQ(board.picture.m_nPictureId, 1);
    const void* surface = board.surface.lpDT ? static_cast<const void*>(board.surface.lpDT) : board.surface.lpDDS;
    if (!loaded) loaded = surface;
    EXPECT_EQ(surface, loaded) << "shown again every step, loaded once";
    // Centred over the post, its foot 16 dots below the post's middle, at the scroll of the frame.
    const int scrollX = static_cast<int>(stage.Camera().m_ScrollX.m_dPos),
              scrollY = static_cast<int>(stage.Camera().m_ScrollY.m_dPos);
    EXPECT_EQ(board.picture.m_nShownX,
              static_cast<int>(post->m_dX + post->m_nWidth / 2 - board.picture.m_nWidth / 2) - scrollX);
    EXPECT_EQ(board.picture.m_nShownY,
              static_cast<int>(post->m_dY + post->m_nHeight / 2 - board.picture.m_nHeight / 2) - 16 - scrollY);
    ++shownFrames;
  }
  EXPECT_GT(shownFrames, 5);
  EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, kOggTrack) << "the goal's music";

  PutHero(run.Hero(), post->m_dRight + 8);
  run.Frames(2);
  ASSERT_EQ(stage.ShownPictures().size(), 1u);
  EXPECT_EQ(stage.ShownPictures().front().picture.m_sPicture, kArrowSign) << "under the same ID";
}

TEST(SignpostScene, TheGuardsFallShowsTheRainbow) {
  StageRun run(StageRun::Options{.stageFile = "data/stg4/Stage2.stg4_912"});
  ASSERT_TRUE(run.Started()) << run.Log();
  // The narrator's two opening messages each hold play until a fresh press of button 1.
  for (int press = 0; press < 40 && (run.Waiting() || run.Phase() != PLAYPHASE_PLAY); ++press) {
    run.Frames(1);
    run.Frames(1, {kButton1});
  }
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  cStage& stage = run.Stage();
  const auto& layers = stage.Data().m_vecBackground;
  ASSERT_GE(layers.size(), 2u);
  EXPECT_EQ(layers[1].m_bShow, 0) << "hidden at first";
  cChara* guard = Named(stage, "まもりん"_sj);
  ASSERT_NE(guard, nullptr);
  // The hero, left of the guard, turns to it and shoots until it falls.
  run.Frames(1, {kRight});
  for (int frame = 0; frame < 300 && Named(stage, "まもりん"_sj) && !guard->m_bDead; ++frame)
    run.Frames(1, frame % 8 == 0 ? std::vector<int>{kButton3} : std::vector<int>{});
  ASSERT_TRUE(Named(stage, "まもりん"_sj) == nullptr || guard->m_bDead);
  EXPECT_TRUE(run.RunUntil([&] { return layers[1].m_bShow != 0; }, 10));
}

}  // namespace
}  // namespace signpostscene
