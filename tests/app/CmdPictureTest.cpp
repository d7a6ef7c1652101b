// "ピクチャーの表示", "背景の変更", "効果音の再生" and "BGMの再生" on the sample's first stage: pictures
// of an ID kept, replaced in place or removed with their files loaded once; a file that fails;
// timed and key halts, a picture ending during another's halt, a close during a halt; the
// background layers and their return on a restart; the sound's on-screen gate; the music request.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/WaitingFlows.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "flow/commands/CmdShowPicture.h"
#include "flow/commands/CmdStageMedia.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Picture.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace cmdpicturetest {
namespace {

enum : int { P_NUMBER = 0, P_POS = 1, P_PERCENT = 7, P_DISP = 8, P_TIME = 9, P_HALT = 10, P_HAS_ID = 12, P_ID = 13 };
constexpr int kSign = 1, kArrowSign = 2;  // the sample's pictures
constexpr int kSound = 1;

cFlowCmd Command(int type, std::initializer_list<std::pair<int, int>> params) {
  cFlowCmd cmd;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[static_cast<std::size_t>(type)].m_nParamCount), 0);
  for (const auto& [index, value] : params) cmd.m_vecParam[static_cast<std::size_t>(index)] = value;
  return cmd;
}
// A picture at its size until the stage ends, at the screen's top-left corner.
cFlowCmd Picture(int number, std::initializer_list<std::pair<int, int>> params = {}) {
  cFlowCmd cmd =
      Command(CMD_SHOW_PICTURE,
              {{P_NUMBER, number}, {P_POS, PICPOS_SCREEN_TOPLEFT}, {P_PERCENT, 100}, {P_DISP, PICDISP_STAGE}});
  for (const auto& [index, value] : params) cmd.m_vecParam[static_cast<std::size_t>(index)] = value;
  return cmd;
}

class CmdPictureTest : public waittest::WaitingStageTest {
 protected:
  void SetUp() override {
    WaitingStageTest::SetUp();
    ASSERT_GT(g_Database.m_vecPicture.size(), 2u) << "the sign and the arrow sign";
  }
  std::list<ShownPicture>& Pictures() const { return Stage().ShownPictures(); }

  // The command run by the hero here, on the test's thread: only for commands that do not wait.
  void Run(void (*handler)(const cFlowContext&), const cFlowCmd& cmd, cCharaBase* by = nullptr) {
    cCmdRun cmdRun;
    cmdRun.m_pCmd = &cmd;
    handler(cFlowContext{Stage(), by ? *by : run->Hero(), nullptr, cmdRun});
  }
  // Queues the picture commands for the hero's next flow step, where they wait on the game thread.
  void Queue(const cFlowCmd* cmd) {
    cStage* stage = &Stage();
    cPlayer* hero = &run->Hero();
    flows->Queue({[=] {
      cCmdRun cmdRun;
      cmdRun.m_pCmd = cmd;
      CmdShowPicture(cFlowContext{*stage, *hero, nullptr, cmdRun});
      return 0;
    }});
  }
  int FramesUntilReturned(int limit, const std::vector<int>& held = {}) {
    for (int frame = 1; frame <= limit; ++frame) {
      run->Frames(1, held);
      if (flows->Returned()) return frame;
    }
    return limit + 1;
  }
  // What a loaded surface is made of: another load makes another.
  static const void* Loaded(const ShownPicture& p) {
    return p.surface.lpDT ? static_cast<const void*>(p.surface.lpDT) : static_cast<const void*>(p.surface.lpDDS);
  }
  std::vector<int> Shown() const {
    std::vector<int> numbers;
    for (const ShownPicture& p : Pictures()) numbers.push_back(p.picture.m_sPicture * 100 + p.picture.m_nPictureId);
    return numbers;
  }
};

TEST_F(CmdPictureTest, APictureOfAnIdIsKeptReplacedInItsPlaceOrRemoved) {
  ASSERT_TRUE(Pictures().empty());
  Run(CmdShowPicture, Picture(kSign, {{P_HAS_ID, 1}, {P_ID, 3}}));
  ASSERT_EQ(Pictures().size(), 1u);
  const void* loaded = Loaded(Pictures().front());
  ASSERT_NE(loaded, nullptr);
  EXPECT_GT(Pictures().front().picture.m_nWidth, 0) << "the file's size";

  Run(CmdShowPicture, Picture(kSign, {{P_HAS_ID, 1}, {P_ID, 3}}));
  ASSERT_EQ(Pictures().size(), 1u) << "shown again under its ID";
  EXPECT_EQ(Loaded(Pictures().front()), loaded) << "the same file is not loaded again";

  Run(CmdShowPicture, Picture(kSign, {{P_HAS_ID, 1}, {P_ID, 4}}));
  Run(CmdShowPicture, Picture(kSign));
  Run(CmdShowPicture, Picture(kArrowSign, {{P_HAS_ID, 1}, {P_ID, 3}}));
  EXPECT_EQ(Shown(), (std::vector<int>{203, 104, 100})) << "replaced at its place";
  EXPECT_NE(Loaded(Pictures().front()), loaded) << "another file: loaded";

  struct Removal {
    std::initializer_list<std::pair<int, int>> params;
    std::vector<int> left;
  } removals[] = {
      {{{P_HAS_ID, 1}, {P_ID, 9}}, {203, 104, 100}},  // no picture of that ID
      {{{P_HAS_ID, 1}, {P_ID, 4}}, {203, 100}},
      {{}, {}},  // picture 0 without an ID takes all
  };
  for (const Removal& r : removals) {
    Run(CmdShowPicture, Picture(0, r.params));
    EXPECT_EQ(Shown(), r.left);
  }
}

TEST_F(CmdPictureTest, AFileThatFailsIsReportedAndLeavesThePicturesAsTheyWere) {
  Run(CmdShowPicture, Picture(kSign, {{P_HAS_ID, 1}, {P_ID, 3}}));
  g_Database.m_vecPicture[kArrowSign].m_strFile = "bmp\\picture\\Missing.bmp";
  Run(CmdShowPicture, Picture(kArrowSign, {{P_HAS_ID, 1}, {P_ID, 3}}));
  Run(CmdShowPicture, Picture(kArrowSign));
  Run(CmdShowPicture, Picture(99, {{P_HAS_ID, 1}, {P_ID, 3}}));  // past Picture.dat
  EXPECT_EQ(Shown(), std::vector<int>{103});
  EXPECT_NE(run->Log().find("err V[99]"), std::string::npos) << run->Log();
  EXPECT_NE(run->Log().find("bmp\\picture\\Missing.bmp"), std::string::npos) << run->Log();
  run->Frames(1);
  EXPECT_TRUE(run->CloseAsked());
}

TEST_F(CmdPictureTest, HaltingPicturesWaitForTheirTimeOrKeyThenGo) {
  const cFlowCmd timed = Picture(kSign, {{P_DISP, PICDISP_TIME}, {P_TIME, 1}, {P_HALT, 1}});
  Queue(&timed);
  EXPECT_EQ(FramesUntilReturned(30), 7) << "six frames of the picture, then the play frame's own";
  EXPECT_TRUE(Pictures().empty());

  const cFlowCmd key = Picture(kSign, {{P_DISP, PICDISP_KEY}, {P_HALT, 1}});
  Queue(&key);
  EXPECT_EQ(FramesUntilReturned(5), 6) << "no key, no end";
  EXPECT_EQ(FramesUntilReturned(5, {kButton1}), 1);
  EXPECT_TRUE(Pictures().empty());

  // A picture until the stage ends does not halt.
  const cFlowCmd lasting = Picture(kSign, {{P_HALT, 1}});
  Queue(&lasting);
  EXPECT_EQ(FramesUntilReturned(2), 1);
  EXPECT_EQ(Pictures().size(), 1u);
}

// Before a halting picture that takes the place of ID 5: a picture counting its time in frozen
// frames, which ends during the halt. The halting one still goes, not the one after it.
TEST_F(CmdPictureTest, APictureEndingDuringAHaltLeavesTheOthersInPlace) {
  Run(CmdShowPicture, Picture(kSign, {{P_DISP, PICDISP_TIME}, {P_TIME, 1}, {P_HALT, 0}}));
  Pictures().back().picture.m_bTimeInPause = 1;
  Run(CmdShowPicture, Picture(kSign, {{P_HAS_ID, 1}, {P_ID, 5}}));
  Run(CmdShowPicture, Picture(kArrowSign, {{P_HAS_ID, 1}, {P_ID, 7}}));
  // Twelve frozen frames: the first picture's six end in their middle.
  const cFlowCmd halting =
      Picture(kArrowSign, {{P_HAS_ID, 1}, {P_ID, 5}, {P_DISP, PICDISP_TIME}, {P_TIME, 2}, {P_HALT, 1}});
  Queue(&halting);
  run->Frames(2);
  ASSERT_FALSE(flows->Returned());
  ASSERT_EQ(Shown(), (std::vector<int>{100, 205, 207})) << "halting, the first picture still shown";
  FramesUntilReturned(30);
  EXPECT_EQ(Shown(), std::vector<int>{207});
}

TEST_F(CmdPictureTest, ACloseDuringAHaltEndsItAndNothingIsShownAfterIt) {
  const cFlowCmd key = Picture(kSign, {{P_DISP, PICDISP_KEY}, {P_HALT, 1}});
  Queue(&key);
  run->Frames(2);
  ASSERT_FALSE(flows->Returned());
  g_bCloseDecided = 1;
  EXPECT_LE(FramesUntilReturned(5), 5);
  EXPECT_TRUE(Pictures().empty());
  Run(CmdShowPicture, Picture(kSign));
  EXPECT_TRUE(Pictures().empty());
}

TEST_F(CmdPictureTest, BackgroundLayersAreShownHiddenOrTurnedAndComeBackOnARestart) {
  std::vector<cBackgroundData>& layers = Stage().Data().m_vecBackground;
  ASSERT_GE(layers.size(), 2u);
  const int first = layers[0].m_bShow;
  struct Row {
    int number, mode;
    int shown;  // layer 1 after it
  } rows[] = {{1, 1, 0}, {1, 2, 1}, {1, 2, 0}, {1, 0, 1}, {1, 1, 0}, {1, 3, 0}, {0, 0, 0}, {99, 0, 0}};
  for (const Row& r : rows) {
    Run(CmdChangeBackground, Command(CMD_CHANGE_BACKGROUND, {{0, r.number}, {1, r.mode}}));
    EXPECT_EQ(layers[0].m_bShow, r.shown) << r.number << " " << r.mode;
  }
  run->Stage().KillChara(run->Hero());
  ASSERT_TRUE(run->RunUntil([&] { return !run->Hero().m_bDead; }, 200)) << "set up again";
  EXPECT_EQ(Stage().Data().m_vecBackground[0].m_bShow, first);
}

TEST_F(CmdPictureTest, ASoundWaitsForItsCharacterOnScreenWhenAskedAndTheMusicIsRequested) {
  cCharaBase& hero = run->Hero();
  for (const int option : {0, 1})
    for (const int onScreen : {0, 1}) {
      const std::size_t before = run->SoundsPlayed().size();
      cFlowCmd sound = Command(CMD_PLAY_SOUND, {{0, kSound}});
      sound.m_cCmdOption = static_cast<std::int8_t>(option);
      hero.m_bOnScreen = onScreen;
      Run(CmdPlaySound, sound);
      EXPECT_EQ(run->SoundsPlayed().size() - before, option == 0 || onScreen ? 1u : 0u) << option << onScreen;
    }
  Run(CmdPlayBgm, Command(CMD_PLAY_BGM, {{0, 2}, {1, 0}}));
  run->Frames(2);
  EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, 2);
  EXPECT_EQ(GameSession().m_PlayData.m_bBgmLoop, 0);
}

}  // namespace
}  // namespace cmdpicturetest
