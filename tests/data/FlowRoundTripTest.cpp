// Flows read and written at the current version, and copies that never share a part.
#include <gtest/gtest.h>

#include "FakeFlowRefs.h"
#include "FlowFileWriter.h"
#include "data/RecordList.h"

namespace {
// Builds flows from descriptors, writes them as version 912 files, loads them back and compares,
// then checks that copied flows and commands own their parts. EveryCommandFlow supplies the main
// input, using the helpers above it, and the FlowRoundTrip fixture sets up the references for
// loading. The FlowCopy tests work on objects in memory and need no fixture. This table gives the
// number of parameters per command type, so its 40 entries must stay in the order of the CMD_
// values.
constexpr int kCounts[CMD_TYPE_COUNT] = {0, 0,  0,  0, 0, 0, 0, 0, 0, 1, 5, 0, 0,  0, 0, 0, 4, 9, 1, 19,
                                         0, 16, 22, 5, 3, 2, 3, 1, 2, 9, 3, 3, 16, 8, 2, 1, 2, 0, 5, 2};

bool HasMovePart(int type) { return (type >= CMD_MOVE_STRAIGHT && type <= CMD_STOP_MOVE) || type == CMD_WARP; }
bool HasShotPart(int type) { return type >= CMD_SHOT && type <= CMD_SUMMON_ITEM; }

// Each value tells its type and position, so a swapped or shifted parameter shows up: type 10 has
// five parameters and gets {3, 1001, 1002, 1003, 1004}, the 3 being 10 % 7. A type with a count of
// 0 gets an empty list.
std::vector<std::int32_t> Params(int type) {
  std::vector<std::int32_t> p;
  for (int i = 0; i < kCounts[type]; ++i) p.push_back(type * 100 + i);
  if (!p.empty()) p[0] = type % 7;  // a small index where parameter 0 names a database record
  return p;
}

// A flow with one command of every type, each with the parts its type uses, and an item
// "change flows" command carrying two flows.
FlowDesc EveryCommandFlow() {
  FlowDesc flow;
  flow.body = {{"m_cFlowId", {3}},       {"m_cGroup", {2}},         {"m_cTrigger", {TRIGGER_ATK_HIT}},
               {"m_cKeyTolerance", {5}}, {"m_bOtherIsTarget", {1}}, {"m_cTargetSlot", {2}},
               {"m_bKeyContinuous", {1}}};
  flow.conds = {{{"m_cKind", {COND_STATUS}}, {"m_nConst", {-12345}}, {"m_cCompare", {CMP_GE}}, {"m_cLeftCoord", {2}}},
                {{"m_cKind", {COND_DISTANCE}}, {"m_sRightVarIndex", {999}}, {"m_cCondOption2", {1}}}};
  KeyCondDesc key;
  key.body = {{"m_sHoldMin", {2}}, {"m_sHoldMax", {30}}, {"m_cMatchMode", {KEYJOIN_ONE}}};
  // 25 states with the first and last set go past the 19 expected of the default key condition
  // stored next to it, so a reader with a fixed length would fail.
  key.states.assign(25, 0);
  key.states[0] = 1;
  key.states[24] = 2;
  flow.keys = {key, KeyCondDesc{}};
  for (int type = 0; type < CMD_TYPE_COUNT; ++type) {
    CmdDesc cmd;
    cmd.body = {{"m_cType", {type}},        {"m_sUseTime", {type + 10}}, {"m_sUseTimeStep", {-type}},
                {"m_bInstant", {type % 2}}, {"m_sSound", {type}},        {"m_cCmdOption", {1}},
                {"m_sAnime", {type + 1}}};
    cmd.params = Params(type);
    if (type == CMD_MESSAGE || type == CMD_EXEC_CODE || type == CMD_SHOW_PICTURE) cmd.text = "\x83\x5C text";
    if (HasMovePart(type)) cmd.move = FieldValues{{"m_cMoveMode", {1}}, {"m_dMoveScale", {0.25}}, {"m_sTargetX", {-7}}};
    if (HasShotPart(type))
      cmd.shot =
          FieldValues{{"m_cShotNum", {3}}, {"m_cScale", {2}}, {"m_nPower", {999999}}, {"m_sFormParam", {1, 2, 3}}};
    if (type == CMD_SWORD) cmd.body["m_sUseTime"] = {50};  // the sum of sword type 0's steps
    if (type == CMD_FLOW_CONTROL)
      cmd.condList = CondListDesc{{{"m_bEnabled", {1}}, {"m_cMatchMode", {1}}}, {{{"m_cKind", {COND_COMMON_VAR}}}}};
    flow.cmds.push_back(cmd);
  }
  CmdDesc change;
  change.body = {{"m_cNumbering", {1}}, {"m_cType", {ITEMCMD_CHANGE_FLOW}}, {"m_cCmdOption", {1}}};
  change.params = {1, 26};
  FlowDesc sub;
  sub.body = {{"m_cFlowId", {7}}, {"m_cKeyTolerance", {3}}};
  // The two sub-flows differ only in m_bExcluded, and the test expects both back; a load that
  // dropped marked flows would leave one.
  FlowDesc marked = sub;
  marked.body["m_bExcluded"] = {1};
  change.flows = {sub, marked};
  flow.cmds.push_back(change);
  return flow;
}

class FlowRoundTrip : public ::testing::Test {
 protected:
  FlowRoundTrip() {
    // These steps add up to the 50 that EveryCommandFlow stores as the sword command's use time;
    // change both together.
    refs.SwordTimes(0, {30, 20});
    refs.KeepMarkedFlows(true);
  }
  FakeFlowRefs refs;
};

// The loaded flow is checked twice: member by member, and by saving it again. The saved bytes hold
// only the record, so that comparison skips the first 4 bytes of the file, its version.
TEST_F(FlowRoundTrip, EveryCommandTypeIsReadAndWrittenUnchanged) {
  const RecordWriter file = DataFile(912, [](RecordWriter& w) { WriteFlow(w, 912, EveryCommandFlow()); });
  cFlow flow;
  ASSERT_TRUE(LoadExactly(flow, file));

  // One command for each of the 40 types, plus the change-flows command at index 40.
  ASSERT_EQ(flow.m_vecCmd.size(), 41u);
  for (int type = 0; type < CMD_TYPE_COUNT; ++type) {
    SCOPED_TRACE(type);
    const cFlowCmd& cmd = flow.m_vecCmd[type];
    EXPECT_EQ(cmd.m_cNumbering, 0);
    EXPECT_EQ(cmd.m_cType, type);
    EXPECT_EQ(cmd.m_vecParam, Params(type));
    EXPECT_EQ(cmd.m_sAnime, type + 1);
    EXPECT_EQ(cmd.m_pEdMove != nullptr, HasMovePart(type));
    EXPECT_EQ(cmd.m_pEdShot != nullptr, HasShotPart(type));
    EXPECT_EQ(cmd.m_pCondList != nullptr, type == CMD_FLOW_CONTROL);
  }
  EXPECT_EQ(flow.m_vecCmd[CMD_WARP].m_pEdMove->m_dMoveScale, 0.25);
  EXPECT_EQ(flow.m_vecCmd[CMD_SHOT].m_pEdShot->m_nPower, 999999);
  EXPECT_EQ(flow.m_vecCmd[CMD_FLOW_CONTROL].m_pCondList->m_vecCond.size(), 1u);
  EXPECT_EQ(flow.m_vecCmd[CMD_EXEC_CODE].m_strText, "\x83\x5C text");
  EXPECT_EQ(flow.m_vecKeyCond[0].m_vecKeyState.size(), 25u);
  EXPECT_EQ(flow.m_vecKeyCond[0].m_vecKeyState[24], 2);
  EXPECT_EQ(flow.m_vecKeyCond[1].m_vecKeyState.size(), 19u);
  EXPECT_EQ(flow.m_vecCmd[40].m_vecFlow.size(), 2u);
  EXPECT_EQ(flow.m_vecCond[0].m_nConst, -12345);
  EXPECT_EQ(flow.m_cTrigger, TRIGGER_ATK_HIT);

  // Written back, the flow is byte for byte the file it came from.
  EXPECT_EQ(SavedBytes(flow), std::vector<std::uint8_t>(file.Bytes().begin() + 4, file.Bytes().end()));
}

// LoadExactly has to succeed, so the stored name is still consumed; only the member is empty
// afterwards.
TEST_F(FlowRoundTrip, NameIsEmptiedAfterLoading) {
  FlowDesc desc;
  desc.name = "abc";
  cFlow flow;
  ASSERT_TRUE(LoadExactly(flow, DataFile(912, [&](RecordWriter& w) { WriteFlow(w, 912, desc); })));
  EXPECT_EQ(flow.m_strName, "");
}

TEST_F(FlowRoundTrip, EachLoadTakesExactlyOneRecord) {
  FlowDesc first = EveryCommandFlow();
  FlowDesc second;
  second.body = {{"m_cFlowId", {9}}, {"m_cTrigger", {TRIGGER_DEAD}}};
  const RecordWriter file = DataFile(912, [&](RecordWriter& w) {
    WriteFlow(w, 912, first);
    WriteFlow(w, 912, second);
    // This word follows the second record. If either load took too few or too many bytes, the
    // count left at the end would not be 4.
    w.Int(0x5A5A5A5A);
  });
  DataFilePtr in = OpenBytes(file.Bytes());
  cFlow a, b;
  ASSERT_TRUE(a.Load(*in));
  ASSERT_TRUE(b.Load(*in));
  EXPECT_EQ(b.m_cFlowId, 9);
  EXPECT_EQ(b.m_cTrigger, TRIGGER_DEAD);
  EXPECT_EQ(in->Remaining(), 4u);
}

TEST_F(FlowRoundTrip, FlowListReplacesWhatTheListHeld) {
  const RecordWriter file = DataFile(912, [](RecordWriter& w) {
    w.Int(3);
    for (int id = 1; id <= 3; ++id) WriteFlow(w, 912, {{{"m_cFlowId", {id}}}});
  });
  // Starting with five flows separates the outcomes: appending would give 8, keeping the tail
  // would give 5, and only a replaced list gives 3.
  std::vector<cFlow> flows(5);
  DataFilePtr in = OpenBytes(file.Bytes());
  ASSERT_TRUE(LoadRecordList(flows, *in));
  ASSERT_EQ(flows.size(), 3u);
  EXPECT_EQ(flows[2].m_cFlowId, 3);
  // A default flow searches three steps back through the key input.
  EXPECT_EQ(cFlow().m_cKeyTolerance, 3);
  EXPECT_EQ(cFlowCmd().m_cCmdOption, 1);
}

TEST(FlowCopy, CommandsNeverSharePartsAfterACopy) {
  cFlowCmd source;
  source.m_cType = CMD_SHOT;
  CreateEdShot(source.m_pEdShot);
  CreateEdMove(source.m_pEdMove);
  CreateCondList(source.m_pCondList);
  source.m_pEdShot->m_sSpeed = 40;
  source.m_pEdMove->m_sDistance = 8;
  source.m_pCondList->m_vecCond.resize(2);
  source.m_pCondList->m_vecCond[1].m_nConst = 5;

  // The parts are held by std::shared_ptr, so a plain memberwise copy would leave both commands
  // pointing at one part. One copy goes through the copy constructor and one through assignment,
  // because either could fail alone.
  cFlowCmd a = source;
  cFlowCmd b;
  b = source;
  for (cFlowCmd* copy : {&a, &b}) {
    ASSERT_TRUE(copy->m_pEdShot && copy->m_pEdMove && copy->m_pCondList);
    EXPECT_NE(copy->m_pEdShot, source.m_pEdShot);
    EXPECT_NE(copy->m_pEdMove, source.m_pEdMove);
    EXPECT_NE(copy->m_pCondList, source.m_pCondList);
    EXPECT_EQ(copy->m_pEdShot->m_sSpeed, 40);
    EXPECT_EQ(copy->m_pEdMove->m_sDistance, 8);
    EXPECT_EQ(copy->m_pCondList->m_vecCond[1].m_nConst, 5);
  }
  // Different values in a and b show that the two copies do not share with each other either.
  a.m_pEdShot->m_sSpeed = 1;
  b.m_pEdShot->m_sSpeed = 2;
  a.m_pCondList->m_vecCond[1].m_nConst = 6;
  EXPECT_EQ(source.m_pEdShot->m_sSpeed, 40);
  EXPECT_EQ(b.m_pEdShot->m_sSpeed, 2);
  EXPECT_EQ(source.m_pCondList->m_vecCond[1].m_nConst, 5);
}

TEST(FlowCopy, CopyingACommandWithoutAPartReleasesTheTargetsPart) {
  cFlowCmd target;
  CreateEdShot(target.m_pEdShot);
  const cFlowCmd empty;
  // Assignment has to carry over the missing part too; skipping a null source would leave the
  // target with its old shot part.
  target = empty;
  EXPECT_EQ(target.m_pEdShot, nullptr);

  std::shared_ptr<cEdMove> dst;
  CopyEdMove(dst, nullptr);
  EXPECT_EQ(dst, nullptr);  // copying never creates an empty default part
}

TEST(FlowCopy, FlowListsCopyDeeplyThroughSubFlows) {
  std::vector<cFlow> flows(2);
  flows[1].m_vecCmd.resize(1);
  cFlowCmd& change = flows[1].m_vecCmd[0];
  change.m_vecFlow.resize(1);
  change.m_vecFlow[0].m_vecCmd.resize(1);
  CreateEdShot(change.m_vecFlow[0].m_vecCmd[0].m_pEdShot);

  std::vector<cFlow> copy(5);
  // The shot part sits below a flow, a command, a sub-flow and another command, so the copy must
  // be deep at every level. The target must also shrink from five flows to two.
  copy = flows;
  ASSERT_EQ(copy.size(), 2u);
  auto& original = flows[1].m_vecCmd[0].m_vecFlow[0].m_vecCmd[0].m_pEdShot;
  auto& copied = copy[1].m_vecCmd[0].m_vecFlow[0].m_vecCmd[0].m_pEdShot;
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, original);
  copied->m_cGroup = 6;
  EXPECT_EQ(original->m_cGroup, 0);
}

// Several of these defaults are not zero, so a part that was merely zero-filled would fail.
TEST(FlowCopy, NewPartsHoldTheirDefaults) {
  std::shared_ptr<cEdMove> move;
  std::shared_ptr<cEdShot> shot;
  std::shared_ptr<cCondList> conds;
  CreateEdMove(move);
  CreateEdShot(shot);
  CreateCondList(conds);
  EXPECT_EQ(move->m_cMoveOption2, 1);
  EXPECT_EQ(move->m_cMoveOption3, 1);
  EXPECT_EQ(move->m_cFlag[0], 1);
  EXPECT_EQ(move->m_cFlag[3], 1);
  EXPECT_EQ(move->m_cFlag[5], 1);
  EXPECT_EQ(move->m_cFlag[6], 0);
  EXPECT_EQ(move->m_sMoveValue1, 10);
  EXPECT_EQ(move->m_dMoveScale, 1.0);
  EXPECT_EQ(shot->m_bMirrorAngle, 1);
  EXPECT_EQ(shot->m_bMirrorOffsetX, 1);
  EXPECT_EQ(shot->m_bGroupOfShooter, 1);
  EXPECT_EQ(shot->m_cScale, 1);
  EXPECT_EQ(conds->m_bEnabled, 0);
  EXPECT_TRUE(conds->m_vecCond.empty());
}

// Clear resets the hold time but keeps the key states, only bringing their number to 19: 25 ones
// become 19 ones, and 3 twos stay in front of added zeros.
TEST(FlowCopy, KeyConditionClearKeepsNineteenStates) {
  cKeyCond key;
  key.m_vecKeyState.assign(25, 1);
  key.m_sHoldMax = 9;
  key.Clear();
  EXPECT_EQ(key.m_vecKeyState, std::vector<std::int8_t>(19, 1));
  EXPECT_EQ(key.m_sHoldMax, 0);
  key.m_vecKeyState.assign(3, 2);
  key.Clear();
  ASSERT_EQ(key.m_vecKeyState.size(), 19u);
  EXPECT_EQ(key.m_vecKeyState[2], 2);
  EXPECT_EQ(key.m_vecKeyState[3], 0);
}

// The offset is base plus step times index, negated when the second argument is 1 and mirroring is
// on: 10 + 3 * 2 = 16, then -16 for X; -4 + 1 * 2 = -2, then 2 for Y.
TEST(FlowCopy, LaunchOffsetsMirrorForARightFacingShooter) {
  cEdShot shot;
  shot.m_sOffsetX = 10;
  shot.m_sOffsetXStep = 3;
  shot.m_sOffsetY = -4;
  shot.m_sOffsetYStep = 1;
  EXPECT_EQ(shot.GetLaunchOffsetX(2, 0), 16);
  EXPECT_EQ(shot.GetLaunchOffsetX(2, 1), -16);  // mirrored by default
  EXPECT_EQ(shot.GetLaunchOffsetY(2, 1), -2);   // Y is not mirrored by default
  shot.m_bMirrorOffsetY = 1;
  EXPECT_EQ(shot.GetLaunchOffsetY(2, 1), 2);
}
}  // namespace
