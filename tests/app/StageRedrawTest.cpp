// Drawing only draws: a frame of the sample's first stage drawn again, under Direct3D and
// DirectDraw at 32 bits, shows the same pixels and leaves the game as it was; the hero's death,
// which the frames' steps finish, still restarts the stage on its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/FlashColor.h"
#include "gfx/pictures/Palette.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "stage/draw/DistanceDisplay.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"
#include "support/StageState.h"

namespace {

constexpr unsigned int kSeed = 1000;

struct Mode {
  const char* name;
  int direct3D;
};
void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

// The state a frame's drawing could change, as named values: the stage's (StageState), and the
// play scene's phase and what its step readied of the map and the marks, the background layers'
// scroll, the lives and sounds, and the colours.
class Snapshot : public StageState {
 public:
  explicit Snapshot(const StageRun& run) : StageState(run.Stage()) {
    const cStageScene& scene = *run.Scene();
    Add("phase", scene.m_nPhase);
    Add("step", scene.m_nStep);
    Add("frames shown", scene.m_nFramesShown);
    Add("mark counter shown", scene.m_nShownMarkCounter);
    for (const std::vector<ShownBlock>& layer : scene.m_vecShownBlock) Add("blocks shown", layer.size());
    for (const cBackgroundData& layer : GameSession().m_StageData.m_vecBackground) {
      Add("layer offset x", layer.m_dOffsetX);
      Add("layer offset y", layer.m_dOffsetY);
    }
    Add("lives", GameSession().m_PlayData.m_nLives);
    Add("score", GameSession().m_PlayData.m_nScore);
    Add("sounds", run.SoundsPlayed().size());
    for (const FLASHCOLOR& flash : g_FlashColorTable) Add("flash colour", flash.dwColor);
    for (const PALETTEENTRY& entry : ScreenPal)
      Add("palette entry", entry.peRed << 16 | entry.peGreen << 8 | entry.peBlue);
  }
};

int PixelsDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing;
}

void PrepareGame(int direct3D) {
  WriteWindowSystemIni(direct3D);
  // The step taken away so that the hero's shots reach the first walker.
  ChangeStage(RemoveTheStep);
}

const cChara* Vanishing(const cStage& stage) {
  for (const cChara& c : stage.Charas())
    if (c.m_bDead && c.m_CharaEffect.m_sIndex != 0) return &c;
  return nullptr;
}

bool InPlay(const cStage& stage, int id) {
  return std::any_of(stage.Charas().begin(), stage.Charas().end(), [id](const cChara& c) { return c.m_nId == id; });
}

class StageRedraw : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    const int direct3D = GetParam().direct3D;
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] { PrepareGame(direct3D); }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    ASSERT_EQ(lpDTCon != nullptr, direct3D != 0);
    ASSERT_EQ(nBpp, 32);
    // The sparks' jitter must not depend on the clock the stage was seeded with.
    run->Stage().Random().Seed(kSeed);
  }
  // A frame of the hero walking right, firing every eighth frame.
  void Play() {
    ++m_nFrame;
    run->Frames(1, m_nFrame % 8 == 0 ? std::vector<int>{kRight, kButton3} : std::vector<int>{kRight});
  }
  // The frame just played, drawn again over a cleared screen: the same pixels, no random number
  // drawn, nothing of the game changed.
  void ExpectTheFrameDrawnAgain() {
    SCOPED_TRACE(testing::Message() << "frame " << m_nFrame);
    const Snapshot before(*run);
    const std::vector<std::uint32_t> drawn = run->FramePixels();
    const cRandom random = run->Stage().Random();
    DDFillSurface(&BackBuffer, 0);
    run->DrawAgain();
    EXPECT_EQ(run->Stage().Random(), random) << "drawing drew a random number";
    EXPECT_EQ(PixelsDiffering(run->FramePixels(), drawn), 0);
    EXPECT_EQ(before.FirstDifference(Snapshot(*run)), "");
  }
  std::unique_ptr<StageRun> run;
  int m_nFrame = 0;
};

// The hero walks and fires until a walker it shot vanishes while a shot flies; each frame from
// then until the walker's vanishing has ended, animations, effects, the vanishing, the clouds' own
// scroll and the shots in play, is drawn again.
TEST_P(StageRedraw, EachFrameDrawnAgainShowsTheSamePixelsAndLeavesTheGameAsItWas) {
  const cStageScene& scene = *run->Scene();
  while (m_nFrame < 300 && !(Vanishing(scene.m_Stage) && !scene.m_Stage.Shots().empty())) Play();
  ASSERT_NE(Vanishing(scene.m_Stage), nullptr);
  ASSERT_FALSE(scene.m_Stage.Shots().empty());
  EXPECT_GT(run->Hero().m_dSpeedX, 0.0) << "the hero walks";
  EXPECT_TRUE(GameSession().m_StageData.m_vecBackground.back().m_bAutoScrollX) << "the clouds scroll by themselves";
  const int walker = Vanishing(scene.m_Stage)->m_nId;
  const int vanishFrom = m_nFrame;
  while (InPlay(scene.m_Stage, walker) && m_nFrame < vanishFrom + 60) {
    ASSERT_NO_FATAL_FAILURE(ExpectTheFrameDrawnAgain());
    Play();
  }
  EXPECT_FALSE(InPlay(scene.m_Stage, walker)) << "the vanishing ended, in the frame drawn last";
  ExpectTheFrameDrawnAgain();
}

// The hero's death burst runs 31 frames (its value climbs past 32 in steps of 32/30); the hero then
// stays gone for the stage's 60 frames a second, and on the 61st frame after that, the 92nd after
// the death, a life is taken and the stage starts again.
TEST(StageRestart, TheHerosDeathTakesALifeAndRestartsTheStageOnItsFrame) {
  constexpr int kBurstFrames = 31, kRestartFrame = 92;
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  ASSERT_EQ(GameSession().m_StageData.m_nFps, 60);
  // A story play from the world map counts its lives; a start file's would not.
  GameSession().m_nPlayMode = PLAYMODE_STORY;
  g_bDirectStart = 0;
  g_SystemData.m_bStoryContinue = 0;
  GameSession().m_PlayData.m_nLives = 3;
  run.Stage().KillChara(run.Hero());
  ASSERT_TRUE(run.Hero().m_bDead);
  for (int frame = 1; frame < kRestartFrame; ++frame) {
    run.Frames(1);
    ASSERT_EQ(run.Phase(), PLAYPHASE_PLAY) << frame;
    ASSERT_TRUE(run.Hero().m_bDead) << frame;
    ASSERT_EQ(run.Hero().m_CharaEffect.m_sIndex != 0, frame < kBurstFrames) << frame;
    ASSERT_EQ(run.Hero().m_nVanishCount, std::max(frame - kBurstFrames, 0)) << frame;
    ASSERT_EQ(GameSession().m_PlayData.m_nLives, 3) << frame;
  }
  run.Frames(1);
  EXPECT_EQ(run.Phase(), PLAYPHASE_CAPTION);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
  EXPECT_FALSE(run.Hero().m_bDead) << "the stage was set up again";
  EXPECT_DOUBLE_EQ(run.Hero().m_dX, 392.5) << "back at the start";
}

INSTANTIATE_TEST_SUITE_P(Modes, StageRedraw, ::testing::Values(Mode{"Direct3D32", 1}, Mode{"DirectDraw32", 0}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
