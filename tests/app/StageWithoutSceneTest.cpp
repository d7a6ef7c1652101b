// The sample's first stage built and stepped by its stage object alone, with no play scene, window or fixed pictures, under the keys the play scene recorded in its own run: the same hero, characters, score and counters, frame by frame to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/BareStage.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"
#include "stage/objects/chara/Chara.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"
#include "support/StageState.h"
#include "support/WorkDir.h"

namespace stagewithoutscene {
namespace {

constexpr int kFrames = 600;

// Right with a jump now and then and a shot every eighth frame, then back to the left.
std::vector<int> Keys(int frame) {
  std::vector<int> keys = {frame < 360 ? kRight : kLeft};
  if (frame % 45 < 12) keys.push_back(kButton1);
  if (frame % 8 == 0) keys.push_back(kButton3);
  return keys;
}

// What the two runs are compared on: the stage's counters, the hero, the characters in play
// and the play data of the stage's session. Drawing moves the animations and ends vanishings, and a stage nobody shows
// does not draw: the characters still vanishing are left out.
class PlayValues : public StageState {
 public:
  PlayValues() = default;
  explicit PlayValues(const cStage& stage) {
    AddCounters(stage);
    AddPlayData(stage.PlayData());
    const cPlayer* hero = stage.Hero();
    Add("hero", hero != nullptr);
    if (hero) AddChara("hero", *hero);
    for (const cChara& chara : stage.Charas())
      if (!chara.m_bDead) AddChara("character " + std::to_string(chara.m_nId), chara);
    Add("shots", stage.Shots().size());
    Add("items", stage.Items().size());
  }

 private:
  void AddChara(const std::string& name, const cCharaBase& chara) {
    Add(name + " x", chara.m_dX);
    Add(name + " y", chara.m_dY);
    Add(name + " speed x", chara.m_dSpeedX);
    Add(name + " speed y", chara.m_dSpeedY);
    Add(name + " hp", chara.m_nHp);
    Add(name + " exists", chara.m_bExist);
  }
};

TEST(StageWithoutScene, StepsLikeThePlaySceneUnderTheKeysItRecorded) {
  int seed = 0;
  cSaveData playAtStart;
  PlayValues sceneAtStart;
  // By the stage's frame count: a frame of the run in which a command's wait holds the stage
  // (a message waiting for its key) ends inside a logic step and is not one of them.
  std::map<int, PlayValues> sceneFrames;
  cReplay recorded;
  {
    StageRun run;
    ASSERT_TRUE(run.Started()) << run.Log();
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    ASSERT_TRUE(g_SystemData.m_bReplay) << "the sample records its plays";
    seed = run.Stage().RandSeed();
    playAtStart = GameSession().m_PlayData;
    sceneAtStart = PlayValues(run.Stage());
    const double startX = run.Hero().m_dX;
    double farthest = startX;
    for (int frame = 0; frame < kFrames; ++frame) {
      run.Frames(1, Keys(frame));
      ASSERT_EQ(run.Phase(), PLAYPHASE_PLAY) << "the hero lives through the keys, frame " << frame;
      if (!run.Waiting()) sceneFrames[run.Stage().Clock().m_nFrameCount] = PlayValues(run.Stage());
      farthest = std::max(farthest, run.Hero().m_dX);
    }
    ASSERT_GT(farthest, startX + 100) << "the hero went places";
    recorded = GameSession().m_Replay;
  }

  // The game has ended: no window and no fixed picture is left for the stage to lean on.
  for (const DDSURFACEDATA& slot : g_SurfaceTable) {
    ASSERT_EQ(slot.lpDDS, nullptr);
    ASSERT_EQ(slot.lpDT, nullptr);
  }
  ScopedWorkDir dir;
  LoadSampleFirstStage();
  const PlayDataState application(GameSession().m_PlayData);
  BareStage bare(seed, playAtStart);
  EXPECT_EQ(PlayValues(bare.Stage()).FirstDifference(sceneAtStart), "") << "as the play begins";

  recorded.m_nIndexA = recorded.m_nRunPosA = recorded.m_nIndexB = recorded.m_nRunPosB = 0;
  cInput words;
  std::size_t compared = 0;
  while (!recorded.Play(words)) {
    ASSERT_EQ(bare.Frame(words.m_wDirection, words.m_wButton), STEP_GO_ON);
    const int frame = bare.Stage().Clock().m_nFrameCount;
    const auto scene = sceneFrames.find(frame);
    ASSERT_NE(scene, sceneFrames.end()) << "a frame recorded that the scene did not play: " << frame;
    ASSERT_EQ(PlayValues(bare.Stage()).FirstDifference(scene->second), "") << "frame " << frame;
    ++compared;
  }
  EXPECT_EQ(compared, sceneFrames.size());
  EXPECT_GT(bare.Stage().PlayData().m_nScore, playAtStart.m_nScore) << "the hero scored, in his own session";
  EXPECT_EQ(PlayDataState(GameSession().m_PlayData).FirstDifference(application), "")
      << "the application's session is not his";
  EXPECT_GT(compared, kFrames * 9u / 10) << "a wait held the scene's stage for a few frames at most";
}

}  // namespace
}  // namespace stagewithoutscene
