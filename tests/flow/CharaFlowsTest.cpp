// Flows on a character: installing with loop unrolling and preparation, the anime schedule, relinking, removal, trigger rules, key conditions and target slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/records/AnimeData.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/FlowInterpreter.h"
#include "flow/commands/CmdJump.h"
#include "flow/conditions/KeyCondCheck.h"
#include "flow/runs/FlowList.h"
#include "flow/runs/FlowRun.h"
#include "shell/Input.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace {

constexpr int kHeldDir = 2;  // the fixture holds right: the start direction a started flow records
constexpr int kNotStarted = -1;

cFlowCmd Cmd(int type, int useTime = 0, int instant = 0) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_sUseTime = static_cast<std::int16_t>(useTime);
  cmd.m_bInstant = static_cast<std::int8_t>(instant);
  return cmd;
}

cFlowCmd Loop(int repeat, int length) {
  cFlowCmd cmd = Cmd(CMD_LOOP);
  cmd.m_vecParam = {repeat, length};
  return cmd;
}

cFlow Flow(int id, int trigger = TRIGGER_ALWAYS, int group = 0, std::vector<cFlowCmd> cmds = {Cmd(CMD_WAIT)}) {
  cFlow flow;
  flow.m_cFlowId = static_cast<std::int8_t>(id);
  flow.m_cTrigger = static_cast<std::int8_t>(trigger);
  flow.m_cGroup = static_cast<std::int8_t>(group);
  flow.m_vecCmd = std::move(cmds);
  return flow;
}

// Commands as letters: X, Y, Z and the other letters are plain commands of their own types
// (A = 1); "L" takes the next (repetitions, length) pair of `loops`.
std::vector<cFlowCmd> Letters(const std::string& text, const std::vector<std::pair<int, int>>& loops = {}) {
  std::vector<cFlowCmd> cmds;
  std::size_t loop = 0;
  for (const char c : text) {
    if (c == 'L') {
      cmds.push_back(Loop(loops.at(loop).first, loops.at(loop).second));
      ++loop;
    } else {
      cmds.push_back(Cmd(c - 'A' + 1));
    }
  }
  return cmds;
}

std::string Text(const std::vector<cFlowCmd>& cmds) {
  std::string text;
  for (const cFlowCmd& cmd : cmds) text += static_cast<char>('A' + cmd.m_cType - 1);
  return text;
}

std::vector<int> Ids(const cCharaBase& chara) {
  std::vector<int> ids;
  for (const cFlow& flow : chara.m_CharaData.m_vecFlow) ids.push_back(flow.m_cFlowId);
  return ids;
}

// Every run stands at its own index and points into the character's own flow, commands and key
// conditions.
void ExpectLinked(const cCharaBase& chara) {
  const std::vector<cFlow>& flows = chara.m_CharaData.m_vecFlow;
  ASSERT_EQ(chara.m_vecFlowRun.size(), flows.size());
  for (std::size_t i = 0; i < flows.size(); ++i) {
    const cFlowRun& run = chara.m_vecFlowRun[i];
    EXPECT_EQ(run.m_nIndex, static_cast<int>(i));
    EXPECT_EQ(run.m_pFlow, &flows[i]) << i;
    ASSERT_EQ(run.m_vecCmdRun.size(), flows[i].m_vecCmd.size()) << i;
    for (std::size_t k = 0; k < run.m_vecCmdRun.size(); ++k)
      EXPECT_EQ(run.m_vecCmdRun[k].m_pCmd, &flows[i].m_vecCmd[k]);
    ASSERT_EQ(run.m_vecKeyCond.size(), flows[i].m_vecKeyCond.size()) << i;
    for (std::size_t k = 0; k < run.m_vecKeyCond.size(); ++k) EXPECT_EQ(run.m_vecKeyCond[k], &flows[i].m_vecKeyCond[k]);
  }
}

// A key condition pressing right (line 2) for at least one frame.
cKeyCond PressRight() {
  cKeyCond cond;
  cond.m_vecKeyState[kHeldDir] = 1;
  cond.m_bAnyHold = 1;
  return cond;
}

// Flows whose start conditions hold as a test says; they note the target in slot 2 seen while
// they are tested.
class CondFlows : public cFlowInterpreter {
 public:
  CondFlows() : cFlowInterpreter(PlayerCmdTable()) {}
  bool CheckFlowCond(cFlowRun&, cCharaBase& chara) const override {
    seenTarget = chara.m_vecTarget[2];
    return holds;
  }
  bool holds = true;
  mutable cCharaBase* seenTarget = nullptr;
};

// A hero holding right on input record 0 and one stage character, reset without definitions.
class CharaFlows : public PlaySessionTest, public TestStage {
 protected:
  CharaFlows() : TestStage({.flows = &PlayerFlows()}) {}
  void SetUp() override {
    savedAnime = g_Database.m_vecAnime;
    Hold(kHeldDir, 5);
    hero = scene.NewPlayer();
    hero->ResetFromData(nullptr, 0, 0, 0);
    hero->m_lpInput = &GameSession().m_Input[0];
    chara = &scene.NewChara();
    chara->ResetFromData(nullptr, 0, 0, 0);
    chara->m_nOperation = 1;
  }
  void TearDown() override { g_Database.m_vecAnime = savedAnime; }
  // Direction line `line` alone pressed for `frames` frames (0: nothing held).
  static void Hold(int line, int frames) {
    for (auto& list : GameSession().m_Input[0].m_vecDirTransition) list.front() = INPUTTRANSITION{0, 7};
    if (line > 0)
      GameSession().m_Input[0].m_vecDirTransition[static_cast<std::size_t>(line)].front() = INPUTTRANSITION{1, frames};
  }
  void Install(std::vector<cFlow> flows) {
    chara->SetFlowList(flows, 0, -1);
    for (cFlowRun& run : chara->m_vecFlowRun) run.m_nStartDir = kNotStarted;
  }
  bool Started(std::size_t i) const { return chara->m_vecFlowRun.at(i).m_nStartDir == kHeldDir; }

  std::vector<cAnimeData> savedAnime;
  cPlayer* hero = nullptr;
  cChara* chara = nullptr;
};

TEST_F(CharaFlows, InstallingUnrollsTheLoopsOfEveryFlow) {
  const struct {
    const char* in;
    std::vector<std::pair<int, int>> loops;
    const char* out;
  } cases[] = {
      {"LXYZ", {{3, 2}}, "XYXYXYZ"},
      {"ALB", {{1, 1}}, "AB"},              // one repetition leaves the block once
      {"ALB", {{0, 1}}, "AB"},              // so does none
      {"ALB", {{-4, 1}}, "AB"},             // and a negative count
      {"ALBC", {{3, 9}}, "ABCBCBC"},        // a block past the end is cut there
      {"ABL", {{5, 2}}, "AB"},              // nothing left to repeat
      {"LLXY", {{2, 2}, {2, 1}}, "XXXXY"},  // a loop inside the block unrolls in each copy
      {"LXY", {{INT_MIN, INT_MAX}}, "XY"},  // absurd negative count
      {"ALB", {{2, -3}}, "AB"},             // negative length
  };
  for (const auto& c : cases) {
    std::vector<cFlow> flows = {Flow(1, TRIGGER_ALWAYS, 0, Letters(c.in, c.loops)),
                                Flow(2, TRIGGER_ALWAYS, 0, Letters(c.in, c.loops))};
    EXPECT_EQ(chara->SetFlowList(flows, 0, -1), 2) << c.in;
    for (const cFlow& flow : chara->m_CharaData.m_vecFlow) EXPECT_EQ(Text(flow.m_vecCmd), c.out) << c.in;
    ExpectLinked(*chara);
  }
}

TEST_F(CharaFlows, AbsurdRepetitionCountsStayBoundedWhenInstalled) {
  for (const int repeat : {INT_MAX, 2000000000}) {
    chara->SetFlowList({Flow(1, TRIGGER_ALWAYS, 0, Letters("LXYZ", {{repeat, INT_MAX}}))}, 0, -1);
    const std::size_t size = chara->m_CharaData.m_vecFlow.at(0).m_vecCmd.size();
    EXPECT_LE(size, 16384u + 3) << repeat;
    EXPECT_GT(size, 16000u) << repeat;
    EXPECT_EQ(chara->m_vecFlowRun.at(0).m_vecCmdRun.size(), size);
  }
}

TEST_F(CharaFlows, InsertionPlacesTheFlowsAndRelinksEveryRun) {
  const struct {
    int pos;
    std::vector<int> ids;
  } cases[] = {
      {1, {1, 7, 8, 2, 3}},  {0, {7, 8, 1, 2, 3}},
      {-1, {1, 2, 3, 7, 8}}, {3, {1, 2, 3, 7, 8}},  // not a flow index: appended
      {-5, {1, 2, 3, 7, 8}},                        // neither
  };
  for (const auto& c : cases) {
    chara->ResetFromData(nullptr, 0, 0, 0);
    cFlow keyed = Flow(3);
    keyed.m_vecKeyCond = {PressRight(), PressRight()};
    chara->SetFlowList({Flow(1), Flow(2), keyed}, 0, -1);
    chara->m_CharaData.m_vecFlow.shrink_to_fit();  // the insertion must reallocate
    chara->m_vecFlowRun.shrink_to_fit();
    cFlow edge = Flow(7);
    edge.m_vecKeyCond = {PressRight()};
    cFlow continuous = Flow(8, TRIGGER_ALWAYS, 0, Letters("LXY", {{2, 1}}));
    continuous.m_bKeyContinuous = 1;

    EXPECT_EQ(chara->SetFlowList({edge, continuous}, 1, c.pos), 2);

    EXPECT_EQ(Ids(*chara), c.ids) << c.pos;
    ExpectLinked(*chara);
    for (const cFlowRun& run : chara->m_vecFlowRun) {
      const int id = run.m_pFlow->m_cFlowId;
      // Serials follow the installation order; only the inserted edge flow waits for a release.
      EXPECT_EQ(run.m_nSerial, id <= 3 ? id - 1 : id - 4) << c.pos << " flow " << id;
      EXPECT_EQ(run.m_bKeyLatch, id == 7 ? 1 : 0) << c.pos << " flow " << id;
    }
    EXPECT_EQ(Text(chara->m_CharaData
                       .m_vecFlow[static_cast<std::size_t>(std::find(c.ids.begin(), c.ids.end(), 8) - c.ids.begin())]
                       .m_vecCmd),
              "XXY");
    EXPECT_EQ(chara->m_nFlowSerial, 5);
  }
}

TEST_F(CharaFlows, InstallingPreparesEachCommandRun) {
  Physics(1.0, 2);
  chara->m_sClone = 2;
  cFlowCmd wait = Cmd(CMD_WAIT, 3);
  wait.m_sUseTimeStep = 1;
  cFlowCmd homing = Cmd(CMD_MOVE_HOMING, 1);
  CreateEdMove(homing.m_pEdMove);
  homing.m_pEdMove->m_cPrepareMode = 0;
  homing.m_pEdMove->m_sMoveValue1 = 30;
  homing.m_pEdMove->m_sMoveValue2 = 10;
  homing.m_pEdMove->m_cMoveOption9 = 1;
  homing.m_pEdMove->m_sMoveValue3 = 80;
  homing.m_pEdMove->m_cMoveOption1 = 5;
  homing.m_pEdMove->m_sHomingSlack = 4;
  homing.m_pEdMove->m_sHomingSlackStep = 3;
  cFlowCmd jump = Cmd(CMD_JUMP, 99);
  jump.m_vecParam = {0, 0, 6};
  chara->SetFlowList({Flow(1, TRIGGER_ALWAYS, 0, {wait, homing, jump})}, 0, -1);

  const std::vector<cCmdRun>& runs = chara->m_vecFlowRun.at(0).m_vecCmdRun;
  EXPECT_EQ(runs[0].m_nDuration, (3 + 1 * 2) * 2 * 6);
  EXPECT_DOUBLE_EQ(runs[1].m_dSpeed, (30 + 10 * 2) * 0.1 / 2);
  EXPECT_DOUBLE_EQ(runs[1].m_dMaxSpeed, 80 * 0.1 / 2);
  EXPECT_EQ(runs[1].m_nMoveDir, 5);
  EXPECT_EQ(runs[1].m_nPrepA, (4 + 3 * 2) * 2);
  // The jump's use time comes from its height, in the character's copy of the command too.
  const int jumpTime = chara->CalcJumpTime(6);
  EXPECT_EQ(chara->m_CharaData.m_vecFlow[0].m_vecCmd[2].m_sUseTime, jumpTime);
  EXPECT_EQ(runs[2].m_nDuration, jumpTime * 2 * 6);
  EXPECT_DOUBLE_EQ(runs[2].m_dSpeed, chara->CalcJumpSpeedHbl(6));
}

TEST_F(CharaFlows, CircleMovesArePreparedFromFacingAndMode) {
  Physics(1.0, 2);
  const struct {
    const char* name;
    int facing, flag4, flag5, mode;
    int dir, prepB, prepC, duration;
    double speed;
    int useTime = 1;
    int moveValue = 10;
  } cases[] = {
      // angle 30, distance 90, speed 10 (0.5 a step), use time 1 (12 steps)
      {"facing left: time given", 0, 1, 1, 0, 1, 60, 180, 12, 120.0 / 12 / 2},
      {"facing right: angles turned", 1, 1, 0, 0, 0, 420, 540, 12, 120.0 / 12 / 2},
      {"facing right: turned twice", 1, 1, 1, 0, 1, 420, 540, 12, 120.0 / 12 / 2},
      {"facing right without the turn", 1, 0, 1, 0, 0, 60, 180, 12, 120.0 / 12 / 2},
      {"speed given", 0, 0, 0, 1, 1, 60, 180, 120, 0.5},
      {"other mode", 0, 0, 0, 2, 1, 60, 180, 12, 0.5},
      // Nothing to spread the turn over, or no speed to turn at: held still, and done at once.
      {"time 0", 0, 0, 0, 0, 1, 60, 180, 0, 0.0, 0},
      {"speed 0", 0, 0, 0, 1, 1, 60, 180, 0, 0.0, 1, 0},
  };
  for (const auto& c : cases) {
    chara->ResetFromData(nullptr, 0, 0, 0);
    chara->m_CharaData.m_cFacing = static_cast<std::int8_t>(c.facing);
    cFlowCmd circle = Cmd(CMD_MOVE_CIRCLE, c.useTime);
    CreateEdMove(circle.m_pEdMove);
    cEdMove& move = *circle.m_pEdMove;
    move.m_cMoveOption1 = 1;
    move.m_cFlag[3] = static_cast<std::int8_t>(c.flag4);
    move.m_cFlag[4] = static_cast<std::int8_t>(c.flag5);
    move.m_cPrepareMode = static_cast<std::int8_t>(c.mode);
    move.m_sMoveValue1 = static_cast<std::int16_t>(c.moveValue);
    move.m_sAngle = 30;
    move.m_sDistance = 90;
    move.m_sHomingSlack = 25;  // past the largest radius
    chara->SetFlowList({Flow(1, TRIGGER_ALWAYS, 0, {circle})}, 0, -1);
    const cCmdRun& run = chara->m_vecFlowRun.at(0).m_vecCmdRun.at(0);
    EXPECT_EQ(run.m_nMoveDir, c.dir) << c.name;
    EXPECT_EQ(run.m_nPrepA, 20 * 16 * 2) << c.name;
    EXPECT_EQ(run.m_nPrepB, c.prepB) << c.name;
    EXPECT_EQ(run.m_nPrepC, c.prepC) << c.name;
    EXPECT_EQ(run.m_nDuration, c.duration) << c.name;
    EXPECT_DOUBLE_EQ(run.m_dSpeed, c.speed) << c.name;
  }
}

TEST_F(CharaFlows, AnimeScheduleLeadsTheCommandInsideTheCommandsBeforeIt) {
  Physics(1.0, 2);  // a tenth of a second is 12 steps
  // Lead-in of 2 + 3 tenths = 30 frames = 60 steps, then the loop-end frame.
  cAnimeData anime;
  anime.m_vecFrame.assign(3, cAnimeFrame());
  anime.m_vecFrame[0].m_nWait = 2;
  anime.m_vecFrame[1].m_nWait = 3;
  anime.m_vecFrame[2].m_nWait = 4;
  anime.m_vecFrame[2].m_bLock = 1;
  g_Database.m_vecAnime.assign(2, cAnimeData());
  g_Database.m_vecAnime[1] = anime;
  const auto withAnime = [](cFlowCmd cmd) {
    cmd.m_sAnime = 1;
    return cmd;
  };
  cFlowCmd moveOwnAnime = withAnime(Cmd(CMD_MOVE_STRAIGHT, 5));
  CreateEdMove(moveOwnAnime.m_pEdMove);
  moveOwnAnime.m_pEdMove->m_cMoveOption10 = 2;
  cFlowCmd moveWalkAnime = moveOwnAnime;
  moveWalkAnime.m_pEdMove->m_cMoveOption10 = 0;
  cFlowCmd jump = withAnime(Cmd(CMD_JUMP));
  jump.m_vecParam = {0, 0, 4};

  const struct {
    const char* name;
    std::vector<cFlowCmd> cmds;
    std::vector<AnimeSchedEntry> expected;
  } cases[] = {
      // 24 steps, then the instant one (not counted), then 48: the lead-in fits, from step 72 - 60.
      {"fits",
       {Cmd(CMD_WAIT, 4), Cmd(CMD_WAIT, 9, 1), Cmd(CMD_WAIT, 2), withAnime(Cmd(CMD_WAIT, 5))},
       {{12, 12, 1, 0, 30, 30, 1}}},
      {"too short: the rest is skipped", {Cmd(CMD_WAIT, 1), withAnime(Cmd(CMD_WAIT, 5))}, {{0, 0, 1, 24, 6, 30, 1}}},
      {"first command", {withAnime(Cmd(CMD_WAIT, 5))}, {{0, 0, 1, 30, 0, 30, 1}}},
      {"a move's own animation", {moveOwnAnime}, {{0, 0, 1, 30, 0, 30, 1}}},
      {"a move's walking animation", {moveWalkAnime}, {}},
      {"no animation", {Cmd(CMD_WAIT, 5)}, {}},
      {"a jump does not hold its last frame",
       {jump},
       {{0, 0, 1, 30, 0, static_cast<std::int16_t>(chara->CalcJumpTime(4) * 6), 0}}},
  };
  for (const auto& c : cases) {
    chara->SetFlowList({Flow(1, TRIGGER_ALWAYS, 0, c.cmds)}, 0, -1);
    const std::vector<AnimeSchedEntry>& sched = chara->m_vecFlowRun.at(0).m_vecAnimeSched;
    ASSERT_EQ(sched.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < sched.size(); ++i) {
      const AnimeSchedEntry& got = sched[i];
      const AnimeSchedEntry& want = c.expected[i];
      EXPECT_EQ(got.m_nStartStep, want.m_nStartStep) << c.name;
      EXPECT_EQ(got.m_nStartStepCopy, want.m_nStartStepCopy) << c.name;
      EXPECT_EQ(got.m_sAnime, want.m_sAnime) << c.name;
      EXPECT_EQ(got.m_sSkip, want.m_sSkip) << c.name;
      EXPECT_EQ(got.m_sPlay, want.m_sPlay) << c.name;
      EXPECT_EQ(got.m_sUseTime, want.m_sUseTime) << c.name;
      EXPECT_EQ(got.m_bHold, want.m_bHold) << c.name;
    }
  }
}

TEST_F(CharaFlows, RemoveFlowTakesTheFlowItsRunAndItsAnimations) {
  chara->SetFlowList({Flow(1), Flow(2), Flow(3)}, 0, -1);
  for (const int serial : {0, 1, 1, -1}) chara->m_lstAnimeRun.emplace_back().m_nSerial = serial;

  RemoveFlow(*chara, 1);
  EXPECT_EQ(Ids(*chara), (std::vector<int>{1, 3}));
  ExpectLinked(*chara);
  std::vector<int> serials;
  for (const cAnimeRun& anime : chara->m_lstAnimeRun) serials.push_back(anime.m_nSerial);
  EXPECT_EQ(serials, (std::vector<int>{0, -1}));

  RemoveFlow(*chara, 5);  // reported, nothing taken in its place
  RemoveFlow(*chara, -1);
  EXPECT_EQ(Ids(*chara), (std::vector<int>{1, 3}));
}

TEST_F(CharaFlows, RemoveFlowsByIdTakesEveryFlowOfTheId) {
  const struct {
    int id;
    int first;
    std::vector<int> left;
  } cases[] = {
      {2, 1, {1, 0, 3}},            // adjacent ones too; a flow without an ID never matches
      {5, -1, {1, 2, 2, 0, 2, 3}},  // none
      {0, 0, {}},                   // all
  };
  for (const auto& c : cases) {
    chara->ResetFromData(nullptr, 0, 0, 0);
    chara->m_lstAnimeRun.clear();
    chara->SetFlowList({Flow(1), Flow(2), Flow(2), Flow(0), Flow(2), Flow(3)}, 0, -1);
    chara->m_lstAnimeRun.emplace_back().m_nSerial = 5;   // flow 3's
    chara->m_lstAnimeRun.emplace_back().m_nSerial = -1;  // a command's own
    EXPECT_EQ(RemoveFlowsById(*chara, c.id), c.first) << c.id;
    EXPECT_EQ(Ids(*chara), c.left) << c.id;
    ExpectLinked(*chara);
    EXPECT_EQ(chara->m_lstAnimeRun.size(), c.id == 0 ? 0u : 2u) << c.id;
  }
}

// Every removed running flow ends, releasing its group.
TEST_F(CharaFlows, RemovingAllFlowsEndsTheRunningOnes) {
  chara->SetFlowList({Flow(1, TRIGGER_ALWAYS, 4), Flow(2, TRIGGER_ALWAYS, 6)}, 0, -1);
  chara->m_vecFlowRun[0].m_bRunning = 1;
  EXPECT_EQ(RemoveFlowsById(*chara, 0), 0);
  EXPECT_EQ(chara->m_vecGroupEnded[4], 1);
  EXPECT_EQ(chara->m_vecGroupEnded[6], 0);
  EXPECT_EQ(chara->m_bGroupEnded, 1);
}

TEST_F(CharaFlows, ResetFlowFrameFlagsClearsTheTriesStartsAndStartedGroups) {
  chara->SetFlowList({Flow(1), Flow(2)}, 0, -1);
  for (cFlowRun& run : chara->m_vecFlowRun) run.m_bTriedThisFrame = run.m_bStartedThisFrame = run.m_bRunning = 1;
  chara->m_vecGroupStarted[3] = chara->m_vecGroupBusy[3] = 1;
  chara->ResetFlowFrameFlags();
  for (const cFlowRun& run : chara->m_vecFlowRun) {
    EXPECT_EQ(run.m_bTriedThisFrame, 0);
    EXPECT_EQ(run.m_bStartedThisFrame, 0);
    EXPECT_EQ(run.m_bRunning, 1);
  }
  EXPECT_EQ(chara->m_vecGroupStarted[3], 0);
  EXPECT_EQ(chara->m_vecGroupBusy[3], 1);  // a running flow still holds it
}

TEST_F(CharaFlows, TryRulesOfTheOptions) {
  struct Case {
    const char* name;
    int p, q, r;  // once per frame, every step, tried before the conditions
    int triedBefore;
    bool conds;  // the flow has a start condition (which fails until conditions are evaluated)
    bool running;
    bool started;
    int triedAfter;
  };
  const Case cases[] = {
      {"new rules", 0, 0, 0, 0, false, false, true, 1},
      {"new rules: tried already", 0, 0, 0, 1, false, false, false, 1},
      {"new rules: conditions fail, not marked tried", 0, 0, 0, 0, true, false, false, 0},
      {"R: marked tried before the conditions", 0, 0, 1, 0, true, false, false, 1},
      {"R: started", 0, 0, 1, 0, false, false, true, 1},
      {"R: tried already", 0, 0, 1, 1, false, false, false, 1},
      {"P: tried already", 1, 0, 0, 1, false, false, false, 1},
      {"P: marked tried even while running", 1, 0, 0, 0, false, true, false, 1},
      {"P and Q: tried at every step", 1, 1, 0, 1, false, false, true, 1},
      {"Q: tried at every step", 0, 1, 0, 1, false, false, true, 1},
      {"Q and R: started without a mark", 0, 1, 1, 0, false, false, true, 0},
      {"Q: running", 0, 1, 0, 0, false, true, false, 0},
  };
  for (const Case& c : cases) {
    g_SystemData.m_bLegacyTrigger744 = c.p;
    g_SystemData.m_bLegacyTrigger525 = c.q;
    g_SystemData.m_bLegacyTrigger861 = c.r;
    cFlow flow = Flow(1);
    if (c.conds) flow.m_vecCond.emplace_back();
    Install({flow});
    cFlowRun& run = chara->m_vecFlowRun[0];
    run.m_bTriedThisFrame = c.triedBefore;
    run.m_bRunning = c.running;
    chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    EXPECT_EQ(Started(0), c.started) << c.name;
    EXPECT_EQ(run.m_bTriedThisFrame, c.triedAfter) << c.name;
  }
}

TEST_F(CharaFlows, TriggerGroupAndIdRules) {
  struct Case {
    const char* name;
    int trigger, group, id;  // of the flow
    int runTrigger, flowId;  // of the call
    int busy, groupStarted;  // group 3's flags
    int paused, stopped, startedThisFrame;
    bool started;
  };
  const Case cases[] = {
      {"plain", TRIGGER_ALWAYS, 0, 0, TRIGGER_ALWAYS, 0, 0, 0, 0, 0, 0, true},
      {"another trigger", TRIGGER_HIT_CHARA, 0, 0, TRIGGER_ALWAYS, 0, 0, 0, 0, 0, 0, false},
      {"group busy", TRIGGER_ALWAYS, 3, 0, TRIGGER_ALWAYS, 0, 1, 0, 0, 0, 0, false},
      {"group started this frame", TRIGGER_ALWAYS, 3, 0, TRIGGER_ALWAYS, 0, 0, 1, 0, 0, 0, false},
      {"another group busy", TRIGGER_ALWAYS, 2, 0, TRIGGER_ALWAYS, 0, 1, 1, 0, 0, 0, true},
      {"groups bind only trigger 0", TRIGGER_HIT_CHARA, 3, 0, TRIGGER_HIT_CHARA, 0, 1, 1, 0, 0, 0, true},
      {"paused", TRIGGER_ALWAYS, 0, 0, TRIGGER_ALWAYS, 0, 0, 0, 1, 0, 0, false},
      {"stopped", TRIGGER_ALWAYS, 0, 0, TRIGGER_ALWAYS, 0, 0, 0, 0, 1, 0, false},
      {"started this frame", TRIGGER_ALWAYS, 0, 0, TRIGGER_ALWAYS, 0, 0, 0, 0, 0, 1, false},
      {"the ID asked for", TRIGGER_ALWAYS, 0, 4, TRIGGER_ALWAYS, 4, 0, 0, 0, 0, 0, true},
      {"another ID", TRIGGER_ALWAYS, 0, 5, TRIGGER_ALWAYS, 4, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    chara->ResetFromData(nullptr, 0, 0, 0);
    Install({Flow(c.id, c.trigger, c.group)});
    cFlowRun& run = chara->m_vecFlowRun[0];
    run.m_bPaused = c.paused;
    run.m_bStopped = c.stopped;
    run.m_bStartedThisFrame = c.startedThisFrame;
    chara->m_vecGroupBusy[3] = static_cast<char>(c.busy);
    chara->m_vecGroupStarted[3] = static_cast<char>(c.groupStarted);
    chara->RunFlowByTrigger(c.runTrigger, nullptr, c.flowId);
    EXPECT_EQ(Started(0), c.started) << c.name;
  }
}

TEST_F(CharaFlows, TheStartDirectionComesFromTheCharactersController) {
  GameSession().m_Input.resize(2);
  GameSession().m_Input[1].m_vecDirTransition[4].front() = INPUTTRANSITION{1, 3};  // controller 2 holds down
  hero->m_lpInput = &GameSession().m_Input[0];
  const struct { int operation, pad, dir; } cases[] = {{0, 1, 4}, {0, 0, kHeldDir}, {1, 1, kHeldDir}};
  for (const auto& c : cases) {
    chara->m_nOperation = c.operation;
    chara->m_CharaData.m_cPlayerNo = static_cast<std::int8_t>(c.pad);
    Install({Flow(1)});
    chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    EXPECT_EQ(chara->m_vecFlowRun[0].m_nStartDir, c.dir) << c.operation << " " << c.pad;
  }
}

// "character ID/flow ID" of a command's context.
std::string Describe(const cFlowContext& ctx) {
  return std::to_string(ctx.chara.m_nId) + "/" + std::to_string(ctx.flow ? ctx.flow->m_pFlow->m_cFlowId : 0);
}

// A command whose handler starts another character's flows goes on in its own context: the flow
// started inside it runs its command in a context of its own, and nothing is restored afterwards.
TEST_F(CharaFlows, ACommandStartingAnotherCharactersFlowGoesOnInItsOwnContext) {
  static std::vector<std::string> seen;
  static cCharaBase* other;
  seen.clear();
  other = hero;
  hero->m_nId = 1;
  chara->m_nId = 2;
  cCmdTable table;
  table.m_Handlers[CMD_WAIT] = [](const cFlowContext& ctx) {
    seen.push_back(Describe(ctx));
    other->RunFlowByTrigger(TRIGGER_STAGE_START, nullptr, 0);
    seen.push_back(Describe(ctx));
  };
  table.m_Handlers[CMD_FLOW_CONTROL] = [](const cFlowContext& ctx) { seen.push_back(Describe(ctx)); };
  const cFlowInterpreter flows(table);
  scene.UseFlows(flows);
  hero->SetFlowList({Flow(5, TRIGGER_STAGE_START, 0, {Cmd(CMD_FLOW_CONTROL, 0, 1)})}, 0, -1);
  Install({Flow(1)});
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  StepFlowRun(chara->m_vecFlowRun[0], flows, *chara);
  EXPECT_EQ(seen, (std::vector<std::string>{"2/1", "1/5", "2/1"}));
}

// The other party of the event becomes the flow's target while its conditions are tested, and
// stays only when the flow starts.
TEST_F(CharaFlows, TheOtherPartyBecomesATargetOnlyWhenTheFlowStarts) {
  cChara& kept = scene.NewChara();
  cChara& other = scene.NewChara();
  kept.ResetFromData(nullptr, 0, 0, 0);
  other.ResetFromData(nullptr, 0, 0, 0);
  CondFlows condFlows;
  cStage condScene(Data(), condFlows, GameSession(), g_bCloseDecided);
  // The character plays in the noting stage, whose hero reads the same keys.
  condScene.NewPlayer()->m_lpInput = &GameSession().m_Input[0];
  chara->m_lpStage = &condScene;
  struct Case {
    const char* name;
    bool keptBefore;
    bool condHolds;
    bool keysHeld;
    bool otherGiven;
    bool started;
  };
  const Case cases[] = {
      {"starts", true, true, true, true, true},
      {"conditions fail", true, false, true, true, false},
      {"keys fail", true, true, false, true, false},
      {"conditions fail on an empty slot", false, false, true, true, false},
      {"no other party", true, true, true, false, true},
  };
  for (const Case& c : cases) {
    chara->ClearRefs();
    chara->ResetFromData(nullptr, 0, 0, 0);
    if (c.keptBefore) SetTarget(*chara, 2, &kept, 1);
    cFlow flow = Flow(1, TRIGGER_HIT_CHARA);
    flow.m_bOtherIsTarget = 1;
    flow.m_cTargetSlot = 2;
    flow.m_bKeyContinuous = 1;
    flow.m_vecKeyCond = {PressRight()};
    Install({flow});
    Hold(c.keysHeld ? kHeldDir : 0, 5);
    condFlows.holds = c.condHolds;
    condFlows.seenTarget = nullptr;

    chara->RunFlowByTrigger(TRIGGER_HIT_CHARA, c.otherGiven ? &other : nullptr, 0);

    cCharaBase* const before = c.keptBefore ? &kept : nullptr;
    EXPECT_EQ(condFlows.seenTarget, c.otherGiven ? &other : before) << c.name;
    EXPECT_EQ(Started(0), c.started) << c.name;
    cCharaBase* const after = c.started && c.otherGiven ? &other : before;
    EXPECT_EQ(chara->m_vecTarget[2], after) << c.name;
    EXPECT_EQ(std::count(other.m_vecRefBy.begin(), other.m_vecRefBy.end(), CharaRef{chara, 2}), after == &other ? 1 : 0)
        << c.name;
    EXPECT_EQ(std::count(kept.m_vecRefBy.begin(), kept.m_vecRefBy.end(), CharaRef{chara, 2}), after == &kept ? 1 : 0)
        << c.name;
  }
  chara->ClearRefs();
  chara->m_lpStage = &scene;
}

TEST_F(CharaFlows, SetTargetKeepsTheBackReferences) {
  cChara& a = scene.NewChara();
  cChara& b = scene.NewChara();
  a.ResetFromData(nullptr, 0, 0, 0);
  b.ResetFromData(nullptr, 0, 0, 0);
  const auto refs = [&](const cCharaBase& on) { return on.m_vecRefBy; };
  using Refs = std::vector<CharaRef>;

  SetTarget(*chara, 1, &a, 0);
  EXPECT_EQ(chara->m_vecTarget[1], &a);
  EXPECT_EQ(refs(a), (Refs{{chara, 1}}));

  SetTarget(*chara, 1, &a, 0);  // again: one entry
  EXPECT_EQ(refs(a), (Refs{{chara, 1}}));

  SetTarget(*chara, 3, &a, 0);  // a second slot on the same target
  EXPECT_EQ(refs(a), (Refs{{chara, 1}, {chara, 3}}));

  SetTarget(*chara, 1, &b, 0);  // replaced: the old entry goes, the other slot's stays
  EXPECT_EQ(refs(a), (Refs{{chara, 3}}));
  EXPECT_EQ(refs(b), (Refs{{chara, 1}}));

  SetTarget(*chara, 1, nullptr, 0);  // null without clearFirst changes nothing
  EXPECT_EQ(chara->m_vecTarget[1], &b);
  EXPECT_EQ(refs(b), (Refs{{chara, 1}}));

  SetTarget(*chara, 1, nullptr, 1);
  EXPECT_EQ(chara->m_vecTarget[1], nullptr);
  EXPECT_TRUE(refs(b).empty());

  SetTarget(*chara, 0, chara, 1);  // itself
  EXPECT_EQ(refs(*chara), (Refs{{chara, 0}}));

  SetTarget(*chara, 7, &b, 1);  // a bad slot is reported and slot 0 written, with its own entry
  EXPECT_EQ(chara->m_vecTarget[0], &b);
  EXPECT_TRUE(refs(*chara).empty());
  EXPECT_EQ(refs(b), (Refs{{chara, 0}}));

  // Removing a target clears every slot that pointed at it.
  a.ClearRefs();
  EXPECT_EQ(chara->m_vecTarget[3], nullptr);
  chara->ClearRefs();
  EXPECT_TRUE(refs(b).empty());
}

TEST_F(CharaFlows, KeySequenceOfOneConditionAtTheNewestRuns) {
  struct Case {
    const char* name;
    int line, frames;  // the direction line held now (0 none) and for how long
    int setting;       // on line 2 (right): 1 pressed, 2 released
    int holdMin, holdMax, anyHold;
    int mirror, faceLeft;
    int expected;
  };
  const Case cases[] = {
      {"within the hold bounds", kHeldDir, 5, 1, 3, 8, 0, 0, 0, 1},
      {"held too briefly", kHeldDir, 2, 1, 3, 8, 0, 0, 0, 0},
      {"held too long", kHeldDir, 9, 1, 3, 8, 0, 0, 0, 0},
      {"any hold", kHeldDir, 90, 1, 3, 8, 1, 0, 0, 1},
      {"released", 0, 7, 2, 0, 0, 0, 0, 0, 1},
      {"not released", kHeldDir, 5, 2, 0, 0, 0, 0, 0, 0},
      {"mirrored: right is read as left", 1, 5, 1, 0, 0, 1, 1, 1, 1},
      {"mirrored: right itself fails", kHeldDir, 5, 1, 0, 0, 1, 1, 1, 0},
      {"mirror only when facing left", kHeldDir, 5, 1, 0, 0, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Hold(c.line, c.frames);
    cKeyCond cond;
    cond.m_vecKeyState[kHeldDir] = static_cast<std::int8_t>(c.setting);
    cond.m_sHoldMin = static_cast<std::int16_t>(c.holdMin);
    cond.m_sHoldMax = static_cast<std::int16_t>(c.holdMax);
    cond.m_bAnyHold = static_cast<std::int8_t>(c.anyHold);
    cond.m_bMirrorByFacing = static_cast<std::int8_t>(c.mirror);
    EXPECT_EQ(MatchKeySequence(GameSession().m_Input[0], {&cond}, c.faceLeft != 0, {}), c.expected) << c.name;
  }
  // Modes over two lines: right held, up not.
  Hold(kHeldDir, 5);
  cKeyCond two = PressRight();
  two.m_vecKeyState[3] = 1;
  const int modes[][2] = {{KEYJOIN_ALL, 0}, {KEYJOIN_ANY, 1}, {KEYJOIN_ONE, 1}};
  for (const auto& [mode, expected] : modes) {
    two.m_cMatchMode = static_cast<std::int8_t>(mode);
    EXPECT_EQ(MatchKeySequence(GameSession().m_Input[0], {&two}, false, {}), expected) << "mode " << mode;
  }
  two.m_vecKeyState[3] = 2;  // up released: both hold, so "exactly one" fails
  two.m_cMatchMode = KEYJOIN_ONE;
  EXPECT_EQ(MatchKeySequence(GameSession().m_Input[0], {&two}, false, {}), 0);
  // Right twice needs a first press that ended before the held one began; an empty sequence
  // never matches.
  cKeyCond right = PressRight();
  EXPECT_EQ(MatchKeySequence(GameSession().m_Input[0], {&right, &right}, false, {}), 0);
  EXPECT_EQ(MatchKeySequence(GameSession().m_Input[0], {}, false, {}), 0);
}

TEST_F(CharaFlows, EdgeFlowsFireOnANewKeyMatchOnly) {
  cFlow edge = Flow(1, TRIGGER_ALWAYS, 5);
  edge.m_vecKeyCond = {PressRight()};
  Install({edge});
  cFlowRun& run = chara->m_vecFlowRun[0];
  const struct {
    bool held;
    int result, latch, groupTaken;
  } steps[] = {
      {true, 1, 1, 0},   // a new match
      {true, 0, 1, 1},   // still held: no start, the group stays taken
      {false, 0, 0, 0},  // released
      {true, 1, 1, 0},   // pressed anew
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    chara->m_vecGroupBusy[5] = chara->m_vecGroupEnded[5] = 0;
    chara->m_bGroupEnded = 0;
    Hold(steps[i].held ? kHeldDir : 0, 5);
    EXPECT_EQ(CheckFlowKeyConds(*chara, run), steps[i].result) << i;
    EXPECT_EQ(run.m_bKeyLatch, steps[i].latch) << i;
    EXPECT_EQ(run.m_bKeyResult, 0) << i;
    EXPECT_EQ(chara->m_vecGroupBusy[5], steps[i].groupTaken) << i;
    EXPECT_EQ(chara->m_vecGroupEnded[5], steps[i].groupTaken) << i;
    EXPECT_EQ(chara->m_bGroupEnded, steps[i].groupTaken) << i;
  }
}

TEST_F(CharaFlows, KeyConditionKinds) {
  Install({Flow(1)});
  EXPECT_EQ(CheckFlowKeyConds(*chara, chara->m_vecFlowRun[0]), 1);  // none: always

  cFlow continuous = Flow(2);
  continuous.m_bKeyContinuous = 1;
  continuous.m_vecKeyCond = {PressRight()};
  Install({continuous});
  cFlowRun& run = chara->m_vecFlowRun[0];
  for (const bool held : {true, true, false}) {
    Hold(held ? kHeldDir : 0, 5);
    EXPECT_EQ(CheckFlowKeyConds(*chara, run), held ? 1 : 0);
    EXPECT_EQ(run.m_bKeyResult, held ? 1 : 0);
  }

  // An edge flow installed while its keys are held waits until they are released.
  cFlow edge = Flow(3);
  edge.m_vecKeyCond = {PressRight()};
  Hold(kHeldDir, 5);
  chara->SetFlowList({edge}, 1, -1);
  cFlowRun& added = chara->m_vecFlowRun.back();
  added.m_nStartDir = kNotStarted;
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  EXPECT_NE(added.m_nStartDir, kHeldDir);
  Hold(0, 5);
  chara->ResetFlowFrameFlags();
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  Hold(kHeldDir, 1);
  chara->ResetFlowFrameFlags();
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  EXPECT_EQ(added.m_nStartDir, kHeldDir);
}

// A started trigger-0 flow takes its group for the rest of the frame.
TEST_F(CharaFlows, AStartedGroupHoldsItsOtherFlowsUntilTheNextFrame) {
  Install({Flow(1, TRIGGER_ALWAYS, 4), Flow(2, TRIGGER_ALWAYS, 4)});
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  EXPECT_TRUE(Started(0));
  EXPECT_FALSE(Started(1));
  EXPECT_EQ(chara->m_vecFlowRun[0].m_bStartedThisFrame, 1);
  // A later logic step of the frame: the group is no longer busy, but it started in this frame.
  EndFlowRun(chara->m_vecFlowRun[0], *chara);
  chara->m_vecGroupBusy[4] = 0;
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  EXPECT_FALSE(Started(1));
  chara->ResetFlowFrameFlags();
  chara->m_vecFlowRun[0].m_bStopped = 1;  // only the second flow may take the group now
  chara->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  EXPECT_TRUE(Started(1));
}

TEST_F(CharaFlows, HpGoneOrAVanishEndsTheUpdate) {
  cChara& chara = *this->chara;
  chara.m_vecFlowRun.resize(2);
  chara.m_nStepCounter = 2;
  EXPECT_EQ(chara.Update(0), 1);
  EXPECT_EQ(chara.m_nStepCounter, 1);
  chara.m_nHp = 3;
  chara.m_bVanish = 1;
  EXPECT_EQ(chara.Update(0), 1);
  chara.m_vecFlowRun.clear();  // no flow looked at: only the HP decides
  EXPECT_EQ(chara.Update(0), 0);
}

// The jump command hands the jumper its flow's keys: whether the flow starts on key conditions
// and whether the last of them holds now on the jumper's own input.
TEST_F(CharaFlows, TheJumpCommandReadsItsFlowsKeysOnTheJumpersInput) {
  struct KeyedHero : cPlayer {
    void Jump(cCmdRun&, const JumpKeys& keys) override { seen = keys; }
    JumpKeys seen;
  } jumper;
  jumper.m_lpInput = &GameSession().m_Input[0];
  cCmdRun run;
  cFlow flow;
  cFlowRun flowRun;
  flowRun.m_pFlow = &flow;
  cKeyCond pressLeft;
  pressLeft.m_vecKeyState[1] = 1;
  pressLeft.m_bAnyHold = 1;
  const struct {
    const char* name;
    std::vector<cKeyCond> keys;
    int line;  // the direction line held
    bool keyed, held;
  } cases[] = {
      {"no key conditions", {}, kHeldDir, false, false},
      {"held", {PressRight()}, kHeldDir, true, true},
      {"let go", {PressRight()}, 0, true, false},
      {"the last condition counts", {pressLeft, PressRight()}, kHeldDir, true, true},
      {"only the last", {PressRight(), pressLeft}, kHeldDir, true, false},
  };
  for (const auto& c : cases) {
    flow.m_vecKeyCond = c.keys;
    Hold(c.line, 5);
    jumper.seen = {};
    CmdJump(cFlowContext{scene, jumper, &flowRun, run});
    EXPECT_EQ(jumper.seen.bKeyed, c.keyed) << c.name;
    EXPECT_EQ(jumper.seen.bHeld, c.held) << c.name;
  }
  jumper.m_lpInput = nullptr;  // operated by nobody: no key holds
  CmdJump(cFlowContext{scene, jumper, &flowRun, run});
  EXPECT_TRUE(jumper.seen.bKeyed);
  EXPECT_FALSE(jumper.seen.bHeld);
  CmdJump(cFlowContext{scene, jumper, nullptr, run});
  EXPECT_FALSE(jumper.seen.bKeyed) << "a jump outside any flow";
}

// A character whose flow calls can be made directly, with the flow change a command would make.
class CallingChara : public cChara {
 public:
  static inline CallingChara* self = nullptr;
};

TEST_F(CharaFlows, AFlowChangeDuringAStepFreesNothingInUseAndKeepsTheStepsWork) {
  CallingChara caller;
  CallingChara::self = &caller;
  caller.m_lpStage = &scene;
  caller.ResetFromData(nullptr, 0, 0, 0);
  caller.SetFlowList({Flow(1), Flow(2), Flow(3)}, 0, -1);
  caller.m_CharaData.m_vecFlow.shrink_to_fit();
  caller.m_vecFlowRun.shrink_to_fit();

  // Flows inserted in front: the stepped run moves, and what the step did after the change
  // arrives in its new place.
  int live = -1;
  const int result = CallFlowRun(
      caller, 1, PlayerFlows(),
      [](cFlowRun& run, const cFlowInterpreter&, cCharaBase&) {
        CallingChara& c = *CallingChara::self;
        c.SetFlowList({Flow(7), Flow(8)}, 1, 0);
        run.m_nCurCmd = 5;                        // the stepping goes on in the old record
        run.m_pFlow->m_vecCmd[0].m_sUseTime = 9;  // as an arrangement would change its command
        return static_cast<int>(run.m_pFlow->m_cFlowId);
      },
      &live);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(live, 3);
  EXPECT_EQ(Ids(caller), (std::vector<int>{7, 8, 1, 2, 3}));
  ExpectLinked(caller);
  EXPECT_EQ(caller.m_vecFlowRun[3].m_nCurCmd, 5);
  EXPECT_EQ(caller.m_CharaData.m_vecFlow[3].m_vecCmd[0].m_sUseTime, 9);

  // The stepped flow removes itself: nothing is left to settle.
  CallFlowRun(
      caller, 3, PlayerFlows(),
      [](cFlowRun& run, const cFlowInterpreter&, cCharaBase&) {
        RemoveFlowsById(*CallingChara::self, run.m_pFlow->m_cFlowId);
        run.m_nCurCmd = 6;
        return 0;
      },
      &live);
  EXPECT_EQ(live, -1);
  EXPECT_EQ(Ids(caller), (std::vector<int>{7, 8, 1, 3}));
  ExpectLinked(caller);

  // Without a change the run stays where it is.
  CallFlowRun(
      caller, 0, PlayerFlows(), [](cFlowRun& run, const cFlowInterpreter&, cCharaBase&) { return run.m_nCurCmd = 2; },
      &live);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(caller.m_vecFlowRun[0].m_nCurCmd, 2);
  CallingChara::self = nullptr;
}

}  // namespace
