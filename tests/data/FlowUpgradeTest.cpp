// Flows, conditions and command parts read from files of older data versions.
#include <gtest/gtest.h>

#include "FakeFlowRefs.h"
#include "FlowFileWriter.h"

namespace {
// Writes records in the layout of a chosen version, loads them through the current classes and
// checks what the upgrade steps make of them. LoadAt and LoadFlow load into a fresh record; the
// movement and shot tests use their own lambdas, which can start from a preset record, so that a
// reset can be told from a value left alone. Many cases stand on both sides of a version boundary.
// Every test first creates a FakeFlowRefs, which is passed to no call and so matters only by being
// alive during the loads.
template <class T, class W>
T LoadAt(int version, W write) {
  T record;
  // ASSERT_TRUE cannot be used here, because it returns without a value. After a failed load the
  // test is marked as failed, but the caller still gets the record as far as it was filled.
  EXPECT_TRUE(LoadExactly(record, DataFile(version, write))) << "version " << version;
  return record;
}

cFlow LoadFlow(int version, const FlowDesc& desc) {
  return LoadAt<cFlow>(version, [&](RecordWriter& w) { WriteFlow(w, version, desc); });
}

struct TriggerCase {
  int version;
  int trigger;
  int group;
  int wantTrigger;
  int wantGroup;
};

// The steps run from the stored version upward, each working on the previous result. Trigger 11 of
// version 131 becomes 12, then 14, and ends as 16, while 11 of version 132 misses the first step
// and ends as 15. Below 163 the group is cleared as well, unless the trigger is 0.
TEST(FlowUpgrade, TriggersAreRenumberedStepByStep) {
  FakeFlowRefs refs;
  const TriggerCase cases[] = {
      {912, 22, 4, 22, 4}, {900, 22, 4, 22, 4},  // current numbering
      {899, 0, 4, 0, 4},   {899, 1, 4, 1, 4},   {899, 2, 4, 3, 4},   {899, 3, 4, 5, 4}, {899, 19, 4, 22, 4},
      {899, 20, 4, 24, 4}, {899, 21, 4, 25, 4}, {899, 22, 4, 26, 4},  // the last one before 900 is "none"
      {762, 18, 4, 20, 4}, {761, 17, 4, 19, 4}, {761, 18, 4, 25, 4}, {164, 5, 4, 7, 4}, {163, 5, 4, 9, 4},
      {163, 4, 4, 6, 4},   {162, 4, 4, 6, 0},   {162, 0, 4, 0, 4},  // the group goes only with a trigger
      {132, 11, 4, 15, 0}, {131, 11, 4, 16, 0}, {131, 10, 4, 14, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " trigger " << c.trigger);
    const cFlow flow = LoadFlow(c.version, {{{"m_cTrigger", {c.trigger}}, {"m_cGroup", {c.group}}}});
    EXPECT_EQ(flow.m_cTrigger, c.wantTrigger);
    EXPECT_EQ(flow.m_cGroup, c.wantGroup);
  }
}

TEST(FlowUpgrade, FieldsMissingFromOldFlowsKeepTheirDefaults) {
  FakeFlowRefs refs;
  // The same values are offered to each version, and the writer leaves out what that version has
  // no field for. At 761 only the key tolerance arrives, at 766 also m_bOtherIsTarget, and at 767
  // the target slot too.
  const FieldValues body = {{"m_bOtherIsTarget", {1}}, {"m_cTargetSlot", {3}}, {"m_cKeyTolerance", {7}}};
  const cFlow v761 = LoadFlow(761, {body});
  EXPECT_EQ(v761.m_bOtherIsTarget, 0);
  EXPECT_EQ(v761.m_cTargetSlot, 0);
  EXPECT_EQ(v761.m_cKeyTolerance, 7);
  const cFlow v766 = LoadFlow(766, {body});
  EXPECT_EQ(v766.m_bOtherIsTarget, 1);
  EXPECT_EQ(v766.m_cTargetSlot, 0);
  const cFlow v767 = LoadFlow(767, {body});
  EXPECT_EQ(v767.m_cTargetSlot, 3);
  // Version 675 stores no name at all.
  EXPECT_EQ(FieldCount(kFlowFields, 675), 8);
  EXPECT_EQ(LoadFlow(675, {}).m_strName, "");
}

TEST(FlowUpgrade, AWholeFlowOfVersion100ReadsEveryOldLayoutAndUpgradesEachRecord) {
  FakeFlowRefs refs;
  FlowDesc desc;
  desc.name = "no name before 676";
  desc.body = {{"m_cFlowId", {2}}, {"m_cGroup", {5}}, {"m_cTrigger", {11}}, {"m_cKeyTolerance", {4}}};
  // Kind 5 of version 100 first becomes 7 and is then treated as a distance condition, which gives
  // it the operand kind checked below. The renumbering has to come first, or the distance step
  // would not recognise it.
  desc.conds = {{{"m_cKind", {5}}, {"m_nConst", {9}}, {"dropped1", {-1}}, {"m_cCompare", {CMP_LT}}}};
  desc.keys = {KeyCondDesc{{{"m_sHoldMax", {6}}}}};
  CmdDesc target;
  target.body = {{"m_cType", {CMD_SET_TARGET}}};
  // Distinct values make each move visible: after loading, indexes 0, 3, 11 and 15 hold 0, index
  // 12 holds 1, and the values 10, 11, 14 and 15 are gone.
  target.params = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // Five stored parameters come back as four, {1, 2, 3, 0}. The condition part is not written at
  // this version, yet the loaded command has one, disabled: a flow-control command gets the part
  // even when the file holds none.
  CmdDesc control;
  control.body = {{"m_cType", {CMD_FLOW_CONTROL}}};
  control.params = {1, 2, 3, 4, 5};
  control.condList = CondListDesc{{{"m_bEnabled", {1}}}, {}};  // no condition part before 764
  // The graphic moves from 50 to 51, and m_bMirrorAngle must end as 0 although a new shot part
  // starts with 1.
  CmdDesc shot;
  shot.body = {{"m_cType", {CMD_SHOT}}};
  shot.shot = FieldValues{{"m_sGraphic", {50}}, {"m_cSummonOption1", {1}}, {"m_bMirrorAngle", {1}}};
  CmdDesc charge;
  charge.body = {{"m_cType", {CMD_MOVE_CHARGE}}};
  // The angle 45 is dropped to 0, while m_sMoveValue1 keeps its 25. m_cMoveOption2 ends as 1 here,
  // whereas a movement part loaded without its command at version 157 ends with 0.
  charge.move = FieldValues{{"m_sAngle", {45}}, {"m_sMoveValue1", {25}}};
  desc.cmds = {target, control, shot, charge};

  const cFlow flow = LoadFlow(100, desc);
  EXPECT_EQ(flow.m_strName, "");
  EXPECT_EQ(flow.m_cTrigger, TRIGGER_BLOCK_ABOVE);  // 11, then 12, 14, 15 and 16
  EXPECT_EQ(flow.m_cGroup, 0);
  EXPECT_EQ(flow.m_cKeyTolerance, 4);
  ASSERT_EQ(flow.m_vecCond.size(), 1u);
  EXPECT_EQ(flow.m_vecCond[0].m_cKind, COND_DISTANCE);
  EXPECT_EQ(flow.m_vecCond[0].m_nConst, 9);
  EXPECT_EQ(flow.m_vecCond[0].m_cCompare, CMP_LT);
  EXPECT_EQ(flow.m_vecCond[0].m_cOperandKind, OPERAND_RANDOM);
  ASSERT_EQ(flow.m_vecKeyCond.size(), 1u);
  EXPECT_EQ(flow.m_vecKeyCond[0].m_sHoldMax, 6);
  ASSERT_EQ(flow.m_vecCmd.size(), 4u);
  EXPECT_EQ(flow.m_vecCmd[0].m_vecParam, (std::vector<std::int32_t>{0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}));
  EXPECT_EQ(flow.m_vecCmd[1].m_vecParam, (std::vector<std::int32_t>{1, 2, 3, 0}));
  ASSERT_NE(flow.m_vecCmd[1].m_pCondList, nullptr);
  EXPECT_EQ(flow.m_vecCmd[1].m_pCondList->m_bEnabled, 0);
  const cEdShot& part = *flow.m_vecCmd[2].m_pEdShot;
  EXPECT_EQ(part.m_sGraphic, 51);
  EXPECT_EQ(part.m_bMirrorAngle, 0);  // not stored before 158
  EXPECT_EQ(part.m_cSummonOption2, 1);
  const cEdMove& move = *flow.m_vecCmd[3].m_pEdMove;
  EXPECT_EQ(move.m_sAngle, 0);
  EXPECT_EQ(move.m_cMoveOption2, 1);
  EXPECT_EQ(move.m_sMoveValue1, 25);
}

// The first list holds the fields to store, the second only the members to check, so a case says
// nothing about a member it does not name.
struct CondCase {
  const char* what;
  int version;
  FieldValues in;
  FieldValues want;
};

// The status rows chain several steps. Left status 10 of version 167 goes up by 1, by 1 again and
// by 2, which gives 14; version 168 misses the first step and gives 13, and version 203 misses two
// and gives 12. The right status 12 stays in all three, because it belongs to the system subject.
// That subject is 2 until the step before 767 makes it 5, so steps on either side of that one must
// look for different numbers.
TEST(CondUpgrade, KindsSubjectsAndStatusesFollowTheLaterNumbering) {
  FakeFlowRefs refs;
  // A status condition comparing a target's status with a status of the old system subject.
  const FieldValues statusOperands = {{"m_cKind", {4}},         {"m_cLeftSubject", {1}},
                                      {"m_cLeftStatus", {10}},  {"m_cOperandKind", {OPERAND_STATUS}},
                                      {"m_cRightSubject", {2}}, {"m_cRightStatus", {12}}};
  // Distance conditions stored before 746 get operand kind 1 and right subject 1. Version 745
  // keeps the left subject and source, 657 loses the source, and 656 loses both.
  const CondCase cases[] = {
      {"kinds from 5 moved up by 2", 159, {{"m_cKind", {5}}}, {{"m_cKind", {7}}}},
      {"kind 4 stays", 159, {{"m_cKind", {4}}}, {{"m_cKind", {4}}}},
      {"current kinds stay", 912, {{"m_cKind", {5}}}, {{"m_cKind", {5}}}},
      {"kinds of 160 stay", 160, {{"m_cKind", {5}}}, {{"m_cKind", {5}}}},
      {"kind 6 on status 2 flips the comparison",
       160,
       {{"m_cKind", {6}}, {"m_cLeftStatus", {2}}, {"m_cCompare", {2}}},
       {{"m_cCompare", {3}}}},
      {"kind 6 on another status keeps it",
       160,
       {{"m_cKind", {6}}, {"m_cLeftStatus", {1}}, {"m_cCompare", {2}}},
       {{"m_cCompare", {2}}}},
      {"no flip from 161", 161, {{"m_cKind", {6}}, {"m_cLeftStatus", {2}}, {"m_cCompare", {2}}}, {{"m_cCompare", {2}}}},
      {"status condition through every step",
       167,
       statusOperands,
       {{"m_cLeftSubject", {1}}, {"m_cLeftStatus", {14}}, {"m_cRightSubject", {5}}, {"m_cRightStatus", {12}}}},
      {"status condition of 168",
       168,
       statusOperands,
       {{"m_cLeftStatus", {13}}, {"m_cRightSubject", {5}}, {"m_cRightStatus", {12}}}},
      {"status condition of 203",
       203,
       statusOperands,
       {{"m_cLeftStatus", {12}}, {"m_cRightSubject", {5}}, {"m_cRightStatus", {12}}}},
      {"statuses of a variable source stay",
       167,
       {{"m_cKind", {4}},
        {"m_cLeftSource", {1}},
        {"m_cLeftStatus", {10}},
        {"m_cOperandKind", {OPERAND_VAR}},
        {"m_cRightStatus", {12}}},
       {{"m_cLeftStatus", {10}}, {"m_cRightStatus", {12}}}},
      {"status condition 2", 209, {{"m_cKind", {5}}, {"m_cLeftStatus", {6}}}, {{"m_cLeftStatus", {7}}}},
      {"status condition 2 of the old system subject",
       209,
       {{"m_cKind", {5}}, {"m_cLeftSubject", {2}}, {"m_cLeftStatus", {6}}},
       {{"m_cLeftSubject", {5}}, {"m_cLeftStatus", {6}}}},
      {"status condition 2 of 210", 210, {{"m_cKind", {5}}, {"m_cLeftStatus", {6}}}, {{"m_cLeftStatus", {6}}}},
      {"subjects of 767 stay",
       767,
       {{"m_cKind", {4}}, {"m_cLeftSubject", {2}}, {"m_cRightSubject", {3}}, {"m_cLeftStatus", {1}}},
       {{"m_cLeftSubject", {2}}, {"m_cRightSubject", {3}}, {"m_cLeftStatus", {1}}}},
      {"coordinates of 883 stay", 883, {{"m_cKind", {4}}, {"m_cLeftStatus", {6}}}, {{"m_cLeftStatus", {6}}}},
      {"distance condition of 657",
       657,
       {{"m_cKind", {7}}, {"m_cLeftSubject", {3}}, {"m_cLeftSource", {2}}},
       {{"m_cLeftSubject", {3}}, {"m_cLeftSource", {0}}, {"m_cOperandKind", {1}}, {"m_cRightSubject", {1}}}},
      {"system subject moved from 2 to 5",
       766,
       {{"m_cKind", {4}}, {"m_cLeftSubject", {2}}, {"m_cRightSubject", {3}}, {"m_cLeftStatus", {1}}},
       {{"m_cLeftSubject", {5}}, {"m_cRightSubject", {6}}, {"m_cLeftStatus", {1}}}},
      {"target subjects of kind 5",
       766,
       {{"m_cKind", {5}}, {"m_cLeftSubject", {1}}, {"m_cRightSubject", {2}}},
       {{"m_cLeftSubject", {1}}, {"m_cRightSubject", {5}}}},
      {"coordinates got two statuses",
       882,
       {{"m_cKind", {4}},
        {"m_cLeftStatus", {6}},
        {"m_cOperandKind", {OPERAND_STATUS}},
        {"m_cRightSubject", {5}},
        {"m_cRightStatus", {7}}},
       {{"m_cLeftStatus", {8}}, {"m_cRightStatus", {7}}}},
      {"distance condition before 657",
       656,
       {{"m_cKind", {7}}, {"m_cLeftSubject", {3}}, {"m_cLeftSource", {2}}},
       {{"m_cLeftSubject", {0}}, {"m_cLeftSource", {0}}, {"m_cOperandKind", {1}}, {"m_cRightSubject", {1}}}},
      {"distance condition of 745",
       745,
       {{"m_cKind", {7}}, {"m_cLeftSubject", {3}}, {"m_cLeftSource", {2}}},
       {{"m_cLeftSubject", {3}}, {"m_cLeftSource", {2}}, {"m_cOperandKind", {1}}, {"m_cRightSubject", {1}}}},
      {"distance condition of 746",
       746,
       {{"m_cKind", {7}}, {"m_cLeftSource", {2}}, {"m_cOperandKind", {3}}},
       {{"m_cLeftSource", {2}}, {"m_cOperandKind", {3}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const cCond cond = LoadAt<cCond>(c.version, [&](RecordWriter& w) { WriteCond(w, c.version, c.in); });
    // Named members rather than a structured binding: the lambda below captures the name.
    for (const auto& entry : c.want) {
      const auto& name = entry.first;
      const auto& values = entry.second;
      const auto field =
          std::find_if(kCondFields.begin(), kCondFields.end(), [&](const auto& f) { return name == f.name; });
      // Stops on a name that is not in the table; the next line would otherwise read through the
      // end iterator.
      ASSERT_NE(field, kCondFields.end()) << name;
      EXPECT_EQ(field->get(cond, 0), values[0].v) << name;
    }
  }
}

TEST(CondUpgrade, MembersOldFilesLackAreResetOnlyWhereTheStepsSay) {
  FakeFlowRefs refs;
  for (int version : {882, 891}) {
    for (int kind : {4, 1}) {
      SCOPED_TRACE(testing::Message() << "version " << version << " kind " << kind);
      // The record is filled before loading, to show whether a step resets a member or leaves it
      // alone. For kind 4 the options fall to 0, for kind 1 the 5 stays. The left coordinate mode
      // comes from the file at 891; at 882 it is 0 for kind 4 and the preset 2 for kind 1.
      cCond cond;
      cond.m_cLeftOption = 5;
      cond.m_cRightOption = 5;
      cond.m_cLeftCoord = 2;
      ASSERT_TRUE(LoadExactly(cond, DataFile(version, [&](RecordWriter& w) {
                                WriteCond(w, version, {{"m_cKind", {kind}}, {"m_cLeftCoord", {1}}});
                              })));
      EXPECT_EQ(cond.m_cLeftOption, kind == 4 ? 0 : 5);
      EXPECT_EQ(cond.m_cRightOption, kind == 4 ? 0 : 5);
      // The coordinate modes are stored from 883.
      EXPECT_EQ(cond.m_cLeftCoord, version == 891 ? 1 : kind == 4 ? 0 : 2);
    }
  }
}

TEST(PartUpgrade, MovementPartOfOldFiles) {
  FakeFlowRefs refs;
  const FieldValues stored = {{"m_cMoveOption2", {1}},  {"m_cMoveOption8", {1}}, {"m_cFlag8", {1}},
                              {"m_cMoveOption10", {1}}, {"m_cMoveOption3", {0}}, {"m_dMoveScale", {2.5}}};
  const auto load = [&](int version, const cEdMove& before) {
    cEdMove move = before;
    EXPECT_TRUE(LoadExactly(
        move, DataFile(version, [&](RecordWriter& w) { WriteBody(w, kEdMoveFields, version, stored, {}); })));
    return move;
  };
  cEdMove preset;
  preset.m_cFlag8 = 1;
  preset.m_cMoveOption10 = 1;

  // Version 157 ends with options 2 and 8 at 0 although the input sets both, while 161 keeps them.
  // Flag 8 and option 10 end as 0 at both versions, against the preset 1.
  const cEdMove v157 = load(157, preset);
  EXPECT_EQ(v157.m_cMoveOption2, 0);
  EXPECT_EQ(v157.m_cMoveOption8, 0);
  EXPECT_EQ(v157.m_cFlag8, 0);
  EXPECT_EQ(v157.m_cMoveOption10, 0);
  EXPECT_EQ(v157.m_cMoveOption3, 0);
  EXPECT_EQ(v157.m_dMoveScale, 2.5);
  EXPECT_EQ(v157.m_cMoveOption11, 0);

  const cEdMove v161 = load(161, preset);
  EXPECT_EQ(v161.m_cMoveOption2, 1);
  EXPECT_EQ(v161.m_cMoveOption8, 1);
  EXPECT_EQ(v161.m_cFlag8, 0);
  EXPECT_EQ(v161.m_cMoveOption10, 0);

  EXPECT_EQ(load(829, cEdMove()).m_cMoveOption10, 2);  // "still animation" moved to 2
  EXPECT_EQ(load(830, cEdMove()).m_cMoveOption10, 1);
}

TEST(PartUpgrade, ShotPartOfOldFiles) {
  FakeFlowRefs refs;
  const auto load = [](int version, FieldValues stored, const cEdShot& before = cEdShot()) {
    cEdShot shot = before;
    EXPECT_TRUE(LoadExactly(
        shot, DataFile(version, [&](RecordWriter& w) { WriteBody(w, kEdShotFields, version, stored, {}); })));
    return shot;
  };
  const FieldValues stored = {{"m_bMirrorAngle", {0}}, {"m_cSummonOption1", {1}}, {"m_cSummonOption2", {0}},
                              {"m_cMoveKind", {5}},    {"m_bScrollSync", {0}},    {"m_bPierceChara", {1}},
                              {"m_cScale", {3}},       {"m_bAccel", {1}},         {"m_sAccel", {4}}};
  // Both members start non-zero, so the zeros expected at version 200, and at 670 for the form
  // target, can only come from a reset.
  cEdShot preset;
  preset.m_cFormTarget = 2;
  preset.m_bAccel = 1;

  // m_bPierceBlockChara is not among the input values, yet it must end as 1 here and as 0 at
  // version 636.
  const cEdShot v200 = load(200, stored, preset);
  EXPECT_EQ(v200.m_bMirrorAngle, 0);    // read from the file
  EXPECT_EQ(v200.m_cSummonOption2, 0);  // read from the file
  EXPECT_EQ(v200.m_bScrollSync, 1);     // homing kinds move with the view
  EXPECT_EQ(v200.m_bAccel, 0);
  EXPECT_EQ(v200.m_bPierceBlockChara, 1);
  EXPECT_EQ(v200.m_cFormTarget, 0);
  EXPECT_EQ(v200.m_cScale, 3);

  const cEdShot v157 = load(157, stored);
  EXPECT_EQ(v157.m_bMirrorAngle, 0);
  EXPECT_EQ(v157.m_cSummonOption2, 1);

  // Before 212 the stored scroll flag gives way to one that follows from the move kind: kind 5
  // gives 1 over a stored 0, and kind 8 gives 0 over a stored 1. From 212 the stored value counts.
  EXPECT_EQ(load(211, stored).m_bScrollSync, 1);
  EXPECT_EQ(load(212, stored).m_bScrollSync, 0);
  EXPECT_EQ(load(211, {{"m_cMoveKind", {8}}, {"m_bScrollSync", {1}}}).m_bScrollSync, 0);
  const cEdShot v213 = load(213, stored);
  EXPECT_EQ(v213.m_bAccel, 1);
  EXPECT_EQ(v213.m_sAccel, 4);
  EXPECT_EQ(load(636, stored).m_bPierceBlockChara, 0);
  EXPECT_EQ(load(670, stored, preset).m_cFormTarget, 0);
  EXPECT_EQ(load(671, {{"m_cFormTarget", {2}}}).m_cFormTarget, 2);
}

TEST(PartUpgrade, ConditionListsGainedTheirConditionsAt766) {
  FakeFlowRefs refs;
  // Both versions are offered the same two conditions. At 765 only the enabled flag arrives, and
  // the load must still end exactly at the end of the file.
  const CondListDesc desc{{{"m_bEnabled", {1}}}, {{{"m_cKind", {1}}}, {{"m_cKind", {2}}}}};
  const auto v765 = LoadAt<cCondList>(765, [&](RecordWriter& w) { WriteCondList(w, 765, desc); });
  EXPECT_EQ(v765.m_bEnabled, 1);
  EXPECT_TRUE(v765.m_vecCond.empty());
  const auto v766 = LoadAt<cCondList>(766, [&](RecordWriter& w) { WriteCondList(w, 766, desc); });
  ASSERT_EQ(v766.m_vecCond.size(), 2u);
  EXPECT_EQ(v766.m_vecCond[1].m_cKind, 2);
}

TEST(PartUpgrade, CommandsBefore764HaveNoConditionPart) {
  FakeFlowRefs refs;
  CmdDesc desc;
  // A wait command is used because a flow-control command gets a condition part even from older
  // files, which would hide the difference.
  desc.body = {{"m_cType", {CMD_WAIT}}};
  desc.condList = CondListDesc{{{"m_bEnabled", {1}}}, {}};  // the writer leaves it out before 764
  const auto v763 = LoadAt<cFlowCmd>(763, [&](RecordWriter& w) { WriteCmd(w, 763, desc); });
  EXPECT_EQ(v763.m_pCondList, nullptr);
  const auto v764 = LoadAt<cFlowCmd>(764, [&](RecordWriter& w) { WriteCmd(w, 764, desc); });
  ASSERT_NE(v764.m_pCondList, nullptr);
  EXPECT_EQ(v764.m_pCondList->m_bEnabled, 1);
}

TEST(PartUpgrade, KeyConditionsKeepTheStoredNumberOfStates) {
  FakeFlowRefs refs;
  KeyCondDesc desc;
  // A number above the usual 19 is kept as stored; with no states given, the record still ends
  // with 19 zeros.
  desc.states.assign(25, 1);
  const auto key = LoadAt<cKeyCond>(912, [&](RecordWriter& w) { WriteKeyCond(w, 912, desc); });
  EXPECT_EQ(key.m_vecKeyState, std::vector<std::int8_t>(25, 1));
  desc.states.clear();
  const auto none = LoadAt<cKeyCond>(912, [&](RecordWriter& w) { WriteKeyCond(w, 912, desc); });
  EXPECT_EQ(none.m_vecKeyState, std::vector<std::int8_t>(19, 0));
}
}  // namespace
