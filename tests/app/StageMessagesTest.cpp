// The sample's second stage, headless: its narrator's messages at the start hold play until their key, the count of defeats follows a defeat, a defeat's game wait holds the stage, and a close during a wait ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Message.h"
#include "support/GameKeys.h"
#include "support/StageRun.h"

namespace stagemessages {
namespace {

constexpr const char* kStage = "data/stg4/Stage2.stg4_912";
constexpr int kOpeningFrames = 9;
constexpr int kLeadIn = 10;
constexpr int kDefeatWaitFrames = 18;  // 0.3 seconds

class StageTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>(StageRun::Options{.stageFile = kStage});
    ASSERT_NE(run->Scene(), nullptr) << run->Log();
    ASSERT_TRUE(run->Waiting()) << "the first message halts the stage's start";
  }
  cStage& Stage() const { return run->Scene()->m_Stage; }
  const cMessage* Shown() const { return Stage().Messages().empty() ? nullptr : &Stage().Messages().front(); }
  // Bright pixels in the message's place: its text is white.
  int Ink(const cMessage& m) const {
    int ink = 0;
    for (int y = m.m_nShownY; y < m.m_nShownY + m.m_nHeight; ++y)
      for (int x = m.m_nShownX; x < m.m_nShownX + m.m_nWidth; ++x) {
        const std::uint32_t p = run->PixelAt(x, y);
        ink += (p >> 16 & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p & 0xFF) >= 0xC0;
      }
    return ink;
  }
  // Ends the message waiting for its key with a fresh press.
  void Answer() {
    run->Frames(1);
    run->Frames(1, {kButton1});
  }
  std::unique_ptr<StageRun> run;
};

TEST_F(StageTwo, TheStartMessagesOpenShowTheirTextAndHoldPlayUntilTheirKey) {
  const cMessage* first = Shown();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_strText, "ゴールをめざせ！"_sj);
  const cPlayer& hero = Stage().Players()[0];
  const double heroX = hero.m_dX, heroY = hero.m_dY;
  const int timeLeft = Stage().TimeLimit().m_nTimeLeft, played = Stage().Clock().m_nPlayFrames;

  // The first frame drew it; the window grows for nine frames, then the text shows.
  int opening = 0, open = 0;
  for (int frame = 2; frame <= kLeadIn + 2; ++frame) {
    // A press in the lead-in is not taken.
    run->Frames(1, frame == 5 ? std::vector<int>{kButton1} : std::vector<int>{});
    ASSERT_EQ(Shown(), first) << frame;
    if (frame == 3) opening = Ink(*first);
    if (frame == kOpeningFrames + 2) open = Ink(*first);
  }
  EXPECT_GT(open, opening + 50) << "box only while it opens, its glyphs afterwards";
  EXPECT_EQ(hero.m_dX, heroX);
  EXPECT_EQ(hero.m_dY, heroY);
  EXPECT_EQ(Stage().TimeLimit().m_nTimeLeft, timeLeft);
  EXPECT_EQ(Stage().Clock().m_nPlayFrames, played);

  Answer();
  const cMessage* keys = Shown();
  ASSERT_NE(keys, nullptr);
  EXPECT_NE(keys->m_strText.find("ジャンプ"_sj), std::string::npos) << "the keys follow";
  EXPECT_TRUE(run->Waiting());
  run->Frames(kLeadIn);
  Answer();
  ASSERT_TRUE(run->RunUntil([&] { return !run->Waiting() && run->Phase() == PLAYPHASE_PLAY; }, 300));
  ASSERT_EQ(Stage().Messages().size(), 1u) << "the count stays";
  EXPECT_EQ(Stage().Messages().front().m_strText, "たおした数  0"_sj);
  // The press that ended the wait is not the hero's jump.
  const double standing = hero.m_dY;
  run->Frames(10, {kButton1});
  EXPECT_GE(hero.m_dY, standing - 1);
}

TEST_F(StageTwo, ADefeatHoldsTheStageForItsGameWaitAndTheCountFollows) {
  for (int i = 0; i < 2; ++i) {
    run->Frames(kLeadIn);
    Answer();
  }
  ASSERT_TRUE(run->RunUntil([&] { return !run->Waiting() && run->Phase() == PLAYPHASE_PLAY; }, 300));
  cPlayer& hero = Stage().Players()[0];
  // A jump attack: up, then button 2 in the air, unhurt until the hero stands again.
  // Standing, and the press that ended the messages let go.
  ASSERT_TRUE(run->RunUntil([&] { return !hero.m_bAirborne; }, 30));
  run->Frames(2, {kButton1});
  ASSERT_TRUE(hero.m_bAirborne || hero.m_bJumped);
  run->Frames(1, {kButton2});
  ASSERT_EQ(hero.m_CharaData.m_nBodyPower, 3) << "armed in the air";
  const std::string walkerName = "あるきん"_sj;
  cChara* walker = nullptr;
  for (cChara& c : Stage().Charas())
    if (!c.m_bDead && c.m_CharaData.m_strName == walkerName) walker = &c;
  ASSERT_NE(walker, nullptr);
  // The walker is brought onto the hero until the attack takes it.
  for (int frame = 0; frame < 30 && !run->Waiting(); ++frame) {
    walker->m_dX = hero.m_dX;
    walker->m_dY = hero.m_dY;
    walker->FixPosX();
    walker->FixPosY();
    run->Frames(1);
  }
  ASSERT_TRUE(run->Waiting()) << "the defeat's game wait";
  EXPECT_EQ(Stage().StageVars().at(1), 1);
  // Held in the air: nothing moves while the wait draws its frames.
  const int frameCount = Stage().Clock().m_nFrameCount;
  const double heroY = hero.m_dY;
  int frozen = 1;  // the defeat's frame returned with the wait's first
  while (frozen < 100) {
    run->Frames(1);
    if (!run->Waiting()) break;
    ++frozen;
    EXPECT_EQ(hero.m_dY, heroY);
  }
  EXPECT_EQ(frozen, kDefeatWaitFrames);
  EXPECT_EQ(Stage().Clock().m_nFrameCount, frameCount) << "the defeat's frame ended after the wait";
  // The count is read again every 30 play frames.
  const auto counted = [&] {
    return std::any_of(Stage().Messages().begin(), Stage().Messages().end(),
                       [](const cMessage& m) { return m.m_strText == "たおした数  1"_sj; });
  };
  EXPECT_TRUE(run->RunUntil(counted, 31));
}

TEST_F(StageTwo, TheClosesStopDuringTheStartMessageEndsItAndShowsNoMore) {
  run->Frames(3);
  ASSERT_TRUE(run->Waiting());
  // What a decided close raises first (a signal from its own thread) before it ends the threads.
  cMainWindow::CloseWithoutAsking();
  run->Frames(1);
  EXPECT_FALSE(run->Waiting());
  EXPECT_TRUE(Stage().Messages().empty()) << "the later messages of the flow were not shown";
}

}  // namespace
}  // namespace stagemessages
