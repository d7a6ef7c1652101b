// "メッセージ" and "ゲームウエイト" on the sample's first stage: a message of an ID updated in place, replaced or removed; halting key messages with and without their lead-in and sound, also from an item's list; timed waits drawn for their frames; a message until the stage's end that does not halt; nothing after a close.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "app/WaitingFlows.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "flow/commands/CmdMessage.h"
#include "gfx/text/MessageSurfaces.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Message.h"
#include "support/GameKeys.h"
#include "support/StageRun.h"

namespace cmdmessagetest {
namespace {

enum : int { P_DISP = 6, P_TIME = 7, P_HALT = 8, P_HAS_ID = 12, P_ID = 13, P_REMOVE = 15 };
constexpr int kMessageSound = 11, kMessageEndSound = 12;

cFlowCmd Message(const char* text, std::initializer_list<std::pair<int, int>> params) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_MESSAGE;
  cmd.m_strText = text;
  cmd.m_vecParam.assign(19, 0);
  for (const auto& [index, value] : params) cmd.m_vecParam[static_cast<std::size_t>(index)] = value;
  return cmd;
}

class CmdMessageTest : public waittest::WaitingStageTest {
 protected:
  std::list<cMessage>& Messages() const { return Stage().Messages(); }

  // The command run by the hero, here on the test's thread: only for messages that do not wait.
  void Run(const cFlowCmd& cmd, int waiting = 0) {
    cCmdRun cmdRun;
    cmdRun.m_pCmd = &cmd;
    CmdMessage(cFlowContext{Stage(), run->Hero(), nullptr, cmdRun}, waiting);
  }
  // Queues the commands for the hero's next flow step, where they wait on the game thread.
  void Queue(std::vector<std::pair<const cFlowCmd*, int>> commands, bool gameWait = false) {
    std::vector<std::function<int()>> calls;
    cStage* stage = &Stage();
    cPlayer* hero = &run->Hero();
    for (const auto& entry : commands) {
      const cFlowCmd* cmd = entry.first;
      const int waiting = entry.second;
      calls.push_back([=] {
        cCmdRun cmdRun;
        cmdRun.m_pCmd = cmd;
        const cFlowContext ctx{*stage, *hero, nullptr, cmdRun};
        if (gameWait)
          CmdGameWait(ctx);
        else
          CmdMessage(ctx, waiting);
        return 0;
      });
    }
    flows->Queue(std::move(calls));
  }
  // Frames, with button 1 pressed anew on every even one, until the queued commands returned.
  int FramesUntilReturned(int limit = 60) {
    for (int frame = 1; frame <= limit; ++frame) {
      run->Frames(1, frame % 2 == 0 ? std::vector<int>{kButton1} : std::vector<int>{});
      if (flows->Returned()) return frame;
    }
    return limit + 1;
  }
  long Sounds(int n) const {
    const std::vector<int>& played = run->SoundsPlayed();
    return std::count(played.begin(), played.end(), n);
  }
};

TEST_F(CmdMessageTest, AMessageOfAnIdIsUpdatedInPlaceReplacedAtItsPlaceOrRemoved) {
  const std::size_t surfaces = Off_Msg.size();
  Run(Message("abc", {{P_HAS_ID, 1}, {P_ID, 5}}));
  Run(Message("other", {{P_HAS_ID, 1}, {P_ID, 6}}));
  ASSERT_EQ(Messages().size(), 2u);
  const cMessage* shown = &Messages().front();
  const DDSURFACEDATA* surface = shown->m_lpSurface;
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(Off_Msg.size(), surfaces + 2);

  Run(Message("xyz", {{P_HAS_ID, 1}, {P_ID, 5}}));
  EXPECT_EQ(&Messages().front(), shown) << "the same size: updated in place";
  EXPECT_EQ(Messages().front().m_lpSurface, surface);
  EXPECT_EQ(Messages().front().m_strText, "xyz");

  const int width = shown->m_nWidth;
  Run(Message("longer text", {{P_HAS_ID, 1}, {P_ID, 5}}));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages().front().m_strText, "longer text") << "replaced at its place, first";
  EXPECT_GT(Messages().front().m_nWidth, width);
  EXPECT_EQ(Off_Msg.size(), surfaces + 2) << "the replaced message took its surface with it";

  struct Case {
    std::initializer_list<std::pair<int, int>> params;
    std::size_t left;
  } removals[] = {
      {{{P_HAS_ID, 1}, {P_ID, 9}, {P_REMOVE, 1}}, 2},  // no message of that ID
      {{{P_REMOVE, 1}, {P_ID, 5}}, 2},                 // a removal without an ID
      {{{P_HAS_ID, 1}, {P_ID, 5}, {P_REMOVE, 1}}, 1},
  };
  for (const Case& c : removals) {
    Run(Message("", c.params));
    EXPECT_EQ(Messages().size(), c.left);
  }
  EXPECT_EQ(Messages().front().m_nMessageId, 6);
  EXPECT_EQ(Off_Msg.size(), surfaces + 1);
}

TEST_F(CmdMessageTest, HaltingKeyMessagesWaitForTheirKeyAndAContinuationHasNoLeadInNorSound) {
  const std::size_t surfaces = Off_Msg.size();
  const cFlowCmd key = Message("press", {{P_HALT, 1}});
  Queue({{&key, 0}, {&key, 1}});
  // The first holds ten frames before a press counts (frame 12), the second takes the next press.
  EXPECT_EQ(FramesUntilReturned(), 14);
  EXPECT_EQ(Sounds(kMessageSound), 1);
  EXPECT_EQ(Sounds(kMessageEndSound), 2);
  EXPECT_TRUE(Messages().empty()) << "each went after its wait";
  EXPECT_EQ(Off_Msg.size(), surfaces);
}

// An item's list of two key messages: only its first has the lead-in and the sound.
TEST_F(CmdMessageTest, AnItemsMessagesAfterItsFirstHaveNoLeadInNorSound) {
  cFlowCmd key = Message("press", {{P_HALT, 1}});
  key.m_cNumbering = CMDNUM_ITEM;
  key.m_cType = ITEMCMD_MESSAGE;
  const std::vector<cFlowCmd> item = {key, key};
  cPlayer* hero = &run->Hero();
  flows->Queue({[hero, &item] { return hero->RunCmdList(item); }});
  EXPECT_EQ(FramesUntilReturned(), 14);
  EXPECT_EQ(Sounds(kMessageSound), 1);
  EXPECT_EQ(Sounds(kMessageEndSound), 2);
  EXPECT_EQ(flows->Results(), std::vector<int>{0});
}

TEST_F(CmdMessageTest, TimedWaitsDrawTheirFramesAndAMessageUntilTheStageEndsDoesNotHalt) {
  const cFlowCmd timed = Message("a while", {{P_DISP, MSGDISP_TIME}, {P_TIME, 1}, {P_HALT, 1}});
  Queue({{&timed, 0}});
  EXPECT_EQ(FramesUntilReturned(), 7) << "six frames of the message, then the play frame's own";
  EXPECT_TRUE(Messages().empty());

  cFlowCmd wait;
  wait.m_cType = CMD_GAME_WAIT;
  wait.m_vecParam = {2};
  Queue({{&wait, 0}}, true);
  run->Frames(1);
  ASSERT_FALSE(flows->Returned());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().front().m_nKind, MSGKIND_TIMER);
  EXPECT_EQ(FramesUntilReturned(), 12) << "twelve frames in all";
  EXPECT_TRUE(Messages().empty());

  const cFlowCmd lasting = Message("to the end", {{P_DISP, MSGDISP_STAGE}, {P_HALT, 1}});
  Queue({{&lasting, 0}});
  EXPECT_EQ(FramesUntilReturned(), 1);
  EXPECT_EQ(Messages().size(), 1u) << "it stays until the stage ends";
}

TEST_F(CmdMessageTest, NothingIsShownAfterAClose) {
  g_bCloseDecided = 1;
  Run(Message("late", {}));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace cmdmessagetest
