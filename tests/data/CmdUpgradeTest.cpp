// Command parameters, types and parts of files older than the current data version.
#include <gtest/gtest.h>

#include <limits>
#include <span>

#include "FakeFlowRefs.h"
#include "FlowFileWriter.h"
#include "shell/Globals.h"

namespace {
using P = std::vector<std::int32_t>;

// Parameters 0 to n-1 zero except the ones given.
P With(std::size_t n, std::initializer_list<std::pair<int, int>> set) {
  P p(n, 0);
  // The positions are not checked, so each must be below n.
  for (auto [i, v] : set) p[static_cast<std::size_t>(i)] = v;
  return p;
}

// Writes one command in the layout of the given version and loads it back. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void, so after a failed load the caller
// still gets a command and its own checks run too.
cFlowCmd LoadCmd(int version, const CmdDesc& desc) {
  cFlowCmd cmd;
  EXPECT_TRUE(LoadExactly(cmd, DataFile(version, [&](RecordWriter& w) { WriteCmd(w, version, desc); })))
      << "version " << version;
  return cmd;
}

// Describes a command with just its numbering, its type and its parameters. Numbering 0 means
// command types and 1 item kinds, so the same type number can name two different commands. Tests
// that need a movement, shot or sub-flow add it to the result.
CmdDesc Desc(int numbering, int type, P params) {
  CmdDesc desc;
  desc.body = {{"m_cNumbering", {numbering}}, {"m_cType", {type}}};
  desc.params = std::move(params);
  return desc;
}

// A status operation of the 14-parameter layout; both operands name statuses later layouts renumber.
const P kOldStatusOp = With(14, {{3, 1}, {4, 10}, {6, 2}, {12, 1}, {13, 12}});

struct CmdCase {
  const char* what;
  int version;
  int numbering;
  int type;
  // As the file stores them, so the list may be shorter or longer than the type's current count.
  P params;
  int wantType;
  // The whole list after loading, including the zeros that fill it up to the type's count.
  P wantParams;
};

// Runs the cases one by one. The type is compared as well as the parameters, since upgrades can
// renumber it.
void ExpectUpgrades(std::span<const CmdCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const cFlowCmd cmd = LoadCmd(c.version, Desc(c.numbering, c.type, c.params));
    EXPECT_EQ(cmd.m_cType, c.wantType);
    EXPECT_EQ(cmd.m_vecParam, c.wantParams);
  }
}

// A file passes through all the steps newer than its version, so an expected value is often the
// sum of several. The old status operation shows this: at 167 its operand 10 becomes 14, one from
// the step ending at 167, one from the step ending at 202 and two from the step ending at 881.
TEST(CmdUpgrade, ParametersFollowEveryLaterLayout) {
  FakeFlowRefs refs;
  // Target setting of 100: a 0 goes in at position 2, then positions 10, 11 and 14 become 0, 1 and
  // 0, then a 0 goes in at the front and the list is cut to 16. Order matters, as the reset
  // positions count before the front insertion. Up to 733 the types from 24 on were numbered one
  // lower, which is why 37 ends as the arrangement, 38. An arrangement's first parameter also
  // names a type, so its 24 becomes 25.
  const CmdCase cases[] = {
      {"target setting of 100 through three layouts",
       100,
       0,
       21,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       21,
       {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}},
      {"type 24 of 700 became the get-item command", 700, 0, 24, {0, 5}, CMD_GET_ITEM, {0, 5}},
      {"type 23 of 700 stays", 700, 0, 23, {3, 7}, 23, {6, 7, 0, 0, 0}},
      {"current files are not upgraded", 912, 0, 23, {3, 7}, 23, {3, 7, 0, 0, 0}},
      {"arrangement of 725", 725, 0, 37, {0, 5}, CMD_ARRANGE, {11, 8, 0, 0, 0}},
      {"arrangement of 726 past every insertion", 726, 0, 37, {11, 15}, CMD_ARRANGE, {11, 23, 0, 0, 0}},
      {"arrangement of 733 names a type that moved", 733, 0, 37, {24, 3}, CMD_ARRANGE, {25, 3, 0, 0, 0}},
      {"stage clear of 144", 144, 0, 17, {1, 2, 3}, 17, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
      {"stage clear destination of 721", 721, 0, 17, {2, 5}, 17, {3, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"music of 165", 165, 0, 35, {4}, CMD_PLAY_BGM, {4, 1}},
      {"music of 166", 166, 0, 35, {4, 0}, CMD_PLAY_BGM, {4, 0}},
      {"status operation of 167", 167, 0, 22, kOldStatusOp, 22,
       With(22, {{3, 1}, {4, 14}, {6, 2}, {12, 1}, {13, 16}, {20, 2}})},
      {"status operation of 766", 766, 0, 22, With(22, {{3, 2}, {4, 7}, {6, 2}, {12, 3}, {13, 7}}), 22,
       With(22, {{3, 5}, {4, 7}, {6, 2}, {12, 6}, {13, 9}, {20, 2}})},
      {"picture of 193",
       193,
       0,
       31,
       {1, 2, 3, 4, 5, 6, 7},
       CMD_SHOW_PICTURE,
       {1, 2, 3, 4, 5, 6, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"picture of 890", 890, 0, 32, {3, 4}, 32, With(16, {{0, 3}, {1, 5}})},
      {"character effect of 194", 194, 0, 29, {5, 6}, CMD_PLAY_CHARA_EFFECT, {5, 0, 6}},
      {"flow control of 202", 202, 0, 16, {1, 2, 3, 4, 5}, 16, {1, 2, 3, 0}},
      {"status operation 2 of 209", 209, 0, 23, {0, 6}, 23, {0, 7, 0, 0, 0}},
      {"status operation 2 of 209 on the system", 209, 0, 23, {2, 6}, 23, {5, 6, 0, 0, 0}},
      {"graphic change of 218", 218, 0, 25, {3, 118}, CMD_CHANGE_GRAPHIC, {3, 119, 0}},
      {"graphic change of 218 at the limit", 218, 0, 25, {3, 119}, CMD_CHANGE_GRAPHIC, {3, 119, 0}},
      {"graphic change of 218 of another kind", 218, 0, 25, {2, 50}, CMD_CHANGE_GRAPHIC, {2, 50, 0}},
      {"message of 544", 544, 0, 19, {7}, 19, With(19, {{0, 7}, {10, 1}, {14, 1}, {16, 1}})},
      {"message of 545", 545, 0, 19, With(11, {{0, 3}, {10, 1}}), 19, With(19, {{0, 3}, {14, 1}, {16, 1}})},
      {"message of 890", 890, 0, 19, {8}, 19, With(19, {{0, 9}})},
      {"turn of 766", 766, 0, 9, {4}, 9, {10}},
      {"turn of 766 to the left", 766, 0, 9, {3}, 9, {3}},
      {"status operation 2 of 819", 819, 0, 23, {1, 2, 3, 4, 5, 6, 7}, 23, {1, 2, 3, 4, 5}},
      {"animation of 878", 878, 0, 28, {5, 9}, 28, {5, 0}},
      {"effect of 890", 890, 0, 29, {7, 4}, 29, With(9, {{0, 7}, {1, 5}})},
      {"arrangement of 897", 897, 0, 38, {32, 0}, 38, {32, 1, 0, 0, 0}},
      {"arrangement of 897 without a parameter", 897, 0, 38, {32, -1}, 38, {32, -1, 0, 0, 0}},
      {"arrangement of 898, type 11", 898, 0, 38, {11, 14}, 38, {11, 15, 0, 0, 0}},
      {"arrangement of 898, type 11 low", 898, 0, 38, {11, 13}, 38, {11, 13, 0, 0, 0}},
      {"arrangement of 898, type 29", 898, 0, 38, {29, 5}, 38, {29, 6, 0, 0, 0}},
      {"arrangement of 898, type 22", 898, 0, 38, {22, 0}, 38, {22, 2, 0, 0, 0}},
      {"arrangement of 898, type 14 unset", 898, 0, 38, {14, -1}, 38, {14, -1, 0, 0, 0}},
      // The last version each step still runs at.
      {"target setting of 188",
       188,
       0,
       21,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       21,
       {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}},
      {"status operation of 202", 202, 0, 22, kOldStatusOp, 22,
       With(22, {{3, 1}, {4, 13}, {6, 2}, {12, 1}, {13, 15}, {20, 2}})},
      {"message of 555", 555, 0, 19, With(19, {}), 19, With(19, {{16, 1}})},
      {"message of 722", 722, 0, 19, With(19, {{17, 4}}), 19, With(19, {})},
      {"picture of 722", 722, 0, 31, With(16, {{14, 4}}), CMD_SHOW_PICTURE, With(16, {})},
      {"arrangement of 726", 726, 0, 37, {11, 5}, CMD_ARRANGE, {11, 8, 0, 0, 0}},
      {"target setting of 746", 746, 0, 21, With(16, {{10, 5}, {11, 5}, {14, 5}}), 21, With(16, {{12, 1}})},
      {"flow control of 759", 759, 0, 16, {1, 2, 3, 4}, 16, {1, 2, 3, 0}},
      {"target setting of 766", 766, 0, 21, With(16, {{0, 7}}), 21, With(16, {{1, 7}})},
      {"status operation of 881", 881, 0, 22, With(22, {{4, 7}, {18, 3}}), 22, With(22, {{4, 9}, {20, 2}})},
      {"status operation of 891", 891, 0, 22, With(22, {{20, 7}}), 22, With(22, {{20, 2}})},
      // Item commands take the steps of the command type their kind stands for.
      {"item status operation of 167", 167, 1, 7, kOldStatusOp, 7,
       With(22, {{3, 1}, {4, 14}, {6, 2}, {12, 1}, {13, 16}, {20, 2}})},
      {"item kind 9 of 733 became get-item", 733, 1, 9, {1, 3}, ITEMCMD_GET_ITEM, {1, 3}},
      {"item kind 8 of 733 stays", 733, 1, 8, {0}, 8, {0, 0, 0, 0, 0}},
      {"item arrangement of 898", 898, 1, 23, {11, 14}, ITEMCMD_ARRANGE, {11, 15, 0, 0, 0}},
      {"item flow change is not a flow control", 202, 1, 1, {1, 2, 3}, ITEMCMD_CHANGE_FLOW, {1, 2}},
  };
  ExpectUpgrades(cases);
}

// The counterpart of the test above: the same kinds of command one version later, where the step
// in question must leave them alone. Later steps still run, so the result need not equal the
// input.
TEST(CmdUpgrade, AtItsOwnVersionAStepNoLongerRuns) {
  FakeFlowRefs refs;
  // For example, the status operation of 168 gains 3 instead of the 4 it gains at 167, and 10 ends
  // as 13. Target setting of 189 keeps its 3 next to the 2, because the insertion at position 2
  // ended with 188, while the resets and the front insertion still apply.
  const CmdCase cases[] = {
      {"music", 166, 0, 35, {4}, CMD_PLAY_BGM, {4, 0}},
      {"status operation", 168, 0, 22, kOldStatusOp, 22,
       With(22, {{3, 1}, {4, 13}, {6, 2}, {12, 1}, {13, 15}, {20, 2}})},
      {"target setting",
       189,
       0,
       21,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       21,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
      {"picture",
       194,
       0,
       31,
       {1, 2, 3, 4, 5, 6, 7},
       CMD_SHOW_PICTURE,
       With(16, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}})},
      {"character effect", 195, 0, 29, {5, 6}, CMD_PLAY_CHARA_EFFECT, {5, 6, 0}},
      {"status operation of 203", 203, 0, 22, kOldStatusOp, 22,
       With(22, {{3, 1}, {4, 12}, {6, 2}, {12, 1}, {13, 14}, {20, 2}})},
      {"status operation 2", 210, 0, 23, {0, 6}, 23, {0, 6, 0, 0, 0}},
      {"graphic change", 219, 0, 25, {3, 118}, CMD_CHANGE_GRAPHIC, {3, 118, 0}},
      {"picture before 545", 544, 0, 31, With(16, {{11, 5}}), CMD_SHOW_PICTURE, With(16, {})},
      {"picture of 545", 545, 0, 31, With(16, {{11, 5}}), CMD_SHOW_PICTURE, With(16, {{11, 5}})},
      {"message", 546, 0, 19, With(19, {{0, 3}, {10, 1}}), 19, With(19, {{0, 3}, {10, 1}, {14, 1}, {16, 1}})},
      {"message of 547", 547, 0, 19, With(19, {{11, 5}}), 19, With(19, {{11, 5}, {16, 1}})},
      {"picture of 547", 547, 0, 31, With(16, {{12, 5}}), CMD_SHOW_PICTURE, With(16, {{12, 5}})},
      {"message of 556", 556, 0, 19, With(19, {}), 19, With(19, {})},
      {"stage clear", 722, 0, 17, {2, 5}, 17, {2, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"message of 723", 723, 0, 19, With(19, {{17, 4}}), 19, With(19, {{17, 4}})},
      {"picture of 723", 723, 0, 31, With(16, {{14, 4}}), CMD_SHOW_PICTURE, With(16, {{14, 4}})},
      {"arrangement of 726", 726, 0, 37, {0, 5}, CMD_ARRANGE, {0, 5, 0, 0, 0}},
      {"arrangement of 727", 727, 0, 37, {11, 5}, CMD_ARRANGE, {11, 5, 0, 0, 0}},
      {"type 24 of 734 stays", 734, 0, 24, {1, 2, 3}, CMD_VANISH, {1, 2, 3}},
      {"arrangement of 734", 734, 0, 38, {24, 3}, CMD_ARRANGE, {24, 3, 0, 0, 0}},
      {"target setting of 747", 747, 0, 21, With(16, {{10, 5}, {11, 5}, {14, 5}}), 21,
       With(16, {{11, 5}, {12, 5}, {15, 5}})},
      {"flow control", 760, 0, 16, {1, 2, 3, 4}, 16, {1, 2, 3, 4}},
      {"target setting of 767", 767, 0, 21, With(16, {{0, 7}}), 21, With(16, {{0, 7}})},
      {"turn", 767, 0, 9, {4}, 9, {4}},
      {"status operation 2 of 767", 767, 0, 23, {3, 7}, 23, {3, 7, 0, 0, 0}},
      {"animation", 879, 0, 28, {5, 9}, 28, {5, 9}},
      {"status operation of 882", 882, 0, 22, With(22, {{4, 7}, {18, 3}}), 22, With(22, {{4, 7}, {18, 3}, {20, 2}})},
      {"message of 891", 891, 0, 19, {8}, 19, With(19, {{0, 8}})},
      {"effect of 891", 891, 0, 29, {7, 4}, 29, With(9, {{0, 7}, {1, 4}})},
      {"picture of 891", 891, 0, 32, {3, 4}, 32, With(16, {{0, 3}, {1, 4}})},
      {"status operation of 892", 892, 0, 22, With(22, {{20, 7}}), 22, With(22, {{20, 7}})},
      {"arrangement of 898", 898, 0, 38, {32, 0}, 38, {32, 0, 0, 0, 0}},
      {"arrangement of 899", 899, 0, 38, {11, 14}, 38, {11, 14, 0, 0, 0}},
  };
  ExpectUpgrades(cases);
  // From 764 a flow control's condition part is whatever the file holds.
  EXPECT_EQ(LoadCmd(764, Desc(0, CMD_FLOW_CONTROL, {1})).m_pCondList, nullptr);
  CmdDesc warp = Desc(0, CMD_WARP, {});
  // A mode of 2 and an option of 0 are both values that older files have changed, so an unchanged
  // one shows that its step did not run.
  warp.move = FieldValues{{"m_cMoveMode", {2}}, {"m_cMoveOption3", {0}}};
  // At 767 the mode step is over, so 2 stays, but the option step still turns 0 into 1. At 882
  // that one is over too.
  const cFlowCmd w767 = LoadCmd(767, warp);
  EXPECT_EQ(w767.m_pEdMove->m_cMoveMode, 2);
  EXPECT_EQ(w767.m_pEdMove->m_cMoveOption3, 1);
  EXPECT_EQ(LoadCmd(882, warp).m_pEdMove->m_cMoveOption3, 0);
}

// A parameter may hold any 32-bit value. Adding to the largest one with plain signed arithmetic is
// undefined in C++, so these cases pin the wrapped result.
TEST(CmdUpgrade, ParametersAtTheEndOfTheRangeWrapAsStoredValues) {
  FakeFlowRefs refs;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // kMax + 1 is kMin, so the turn's step of 6 gives kMin + 5 and the operand kind's step of 3
  // gives kMin + 2. The arrangements move by one only: after the first addition the value is
  // negative and lies below the later insertion points, whereas a small value such as 5 at 726
  // passes three of them and becomes 8.
  const CmdCase cases[] = {
      {"graphic change of 218", 218, 0, 25, {3, kMax}, CMD_CHANGE_GRAPHIC, {3, kMin, 0}},
      {"status operation 2 of 209", 209, 0, 23, {0, kMax}, 23, {0, kMin, 0, 0, 0}},
      {"arrangement of 726", 726, 0, 37, {11, kMax}, CMD_ARRANGE, {11, kMin, 0, 0, 0}},
      {"turn of 766", 766, 0, 9, {kMax}, 9, {kMin + 5}},
      {"status operation of 766", 766, 0, 22, With(22, {{3, kMax}, {6, 2}, {12, kMax - 1}}), 22,
       With(22, {{3, kMin + 2}, {6, 2}, {12, kMin + 1}, {20, 2}})},
      {"status operation 2 of 766", 766, 0, 23, {kMax}, 23, {kMin + 2, 0, 0, 0, 0}},
      {"status operation of 881", 881, 0, 22, With(22, {{4, kMax}, {6, 2}, {13, kMax}}), 22,
       With(22, {{4, kMin + 1}, {6, 2}, {13, kMin + 1}, {20, 2}})},
      {"arrangement of 897", 897, 0, 38, {32, kMax}, 38, {32, kMin, 0, 0, 0}},
      {"arrangement of 898", 898, 0, 38, {22, kMax}, 38, {22, kMin, 0, 0, 0}},
  };
  ExpectUpgrades(cases);
}

TEST(CmdUpgrade, FlowControlGetsADisabledConditionPartBefore764) {
  FakeFlowRefs refs;
  const cFlowCmd flowControl = LoadCmd(763, Desc(0, CMD_FLOW_CONTROL, {1}));
  // ASSERT, because the next line reads through the pointer.
  ASSERT_NE(flowControl.m_pCondList, nullptr);
  EXPECT_EQ(flowControl.m_pCondList->m_bEnabled, 0);
  EXPECT_EQ(LoadCmd(763, Desc(0, CMD_WAIT, {})).m_pCondList, nullptr);
  // Item kind 1 must not be taken for a flow control, although adding the offset between the
  // numberings would lead to that type.
  EXPECT_EQ(LoadCmd(763, Desc(1, ITEMCMD_CHANGE_FLOW, {})).m_pCondList, nullptr);
}

TEST(CmdUpgrade, PartsOfOldCommands) {
  FakeFlowRefs refs;
  CmdDesc shot = Desc(0, CMD_SHOT, {});
  // At 219 a shot graphic of 50 moves up to 51, and at 220 it stays.
  shot.shot = FieldValues{{"m_sGraphic", {50}}};
  EXPECT_EQ(LoadCmd(219, shot).m_pEdShot->m_sGraphic, 51);
  EXPECT_EQ(LoadCmd(220, shot).m_pEdShot->m_sGraphic, 50);
  // The same old version leaves 119 where it is, as the graphic change command does.
  shot.shot = FieldValues{{"m_sGraphic", {119}}};
  EXPECT_EQ(LoadCmd(219, shot).m_pEdShot->m_sGraphic, 119);

  CmdDesc charge = Desc(0, CMD_MOVE_CHARGE, {});
  // Both angles are non-zero and the option is 0, so all three show the step: up to 513 the angles
  // are cleared and the option is set to 1, and from 514 the stored values stay.
  charge.move = FieldValues{{"m_sAngle", {30}}, {"m_sAngleStep", {5}}, {"m_cMoveOption2", {0}}};
  const cFlowCmd c513 = LoadCmd(513, charge);
  EXPECT_EQ(c513.m_pEdMove->m_sAngle, 0);
  EXPECT_EQ(c513.m_pEdMove->m_sAngleStep, 0);
  EXPECT_EQ(c513.m_pEdMove->m_cMoveOption2, 1);
  EXPECT_EQ(LoadCmd(514, charge).m_pEdMove->m_sAngle, 30);

  // A warp of 766 runs the warp steps of 767, 882 and 892; as an item command too.
  for (int numbering : {0, 1}) {
    CmdDesc warp = Desc(numbering, numbering == 0 ? int{CMD_WARP} : int{ITEMCMD_WARP}, {});
    warp.move = FieldValues{{"m_cMoveMode", {2}}, {"m_cMoveOption3", {0}}, {"m_cMoveOption4", {0}}};
    const cFlowCmd w766 = LoadCmd(766, warp);
    // The mode gains 3, so 2 becomes 5. The options come from separate steps with separate last
    // versions, and 766 is old enough for all of them.
    EXPECT_EQ(w766.m_pEdMove->m_cMoveMode, 5) << numbering;
    EXPECT_EQ(w766.m_pEdMove->m_cMoveOption3, 1);
    EXPECT_EQ(w766.m_pEdMove->m_cMoveOption4, 1);
    EXPECT_EQ(w766.m_pEdMove->m_cMoveOption7, 2);
  }
  CmdDesc warp = Desc(0, CMD_WARP, {});
  // Mode 1 with option 7 at 1 isolates the last warp step: 891 still turns the option into 2, 892
  // keeps the stored 1.
  warp.move = FieldValues{{"m_cMoveMode", {1}}, {"m_cMoveOption7", {1}}};
  EXPECT_EQ(LoadCmd(891, warp).m_pEdMove->m_cMoveOption7, 2);
  const cFlowCmd w892 = LoadCmd(892, warp);
  EXPECT_EQ(w892.m_pEdMove->m_cMoveMode, 1);
  EXPECT_EQ(w892.m_pEdMove->m_cMoveOption7, 1);
}

TEST(CmdUpgrade, CommandsLackingWhatAStepReadsStillLoad) {
  FakeFlowRefs refs;
  // Parts that only damaged files omit: the steps on them are skipped.
  for (const auto& [version, type] : {std::pair{766, int{CMD_WARP}}, {513, CMD_MOVE_CHARGE}, {219, CMD_SHOT}}) {
    const cFlowCmd cmd = LoadCmd(version, Desc(0, type, {}));
    EXPECT_EQ(cmd.m_pEdMove, nullptr) << version;
    EXPECT_EQ(cmd.m_pEdShot, nullptr) << version;
  }
  CmdDesc sword = Desc(0, CMD_SWORD, {});
  // The sword has no part of its own here either, yet the fields of the command body must still be
  // read.
  sword.body["m_sUseTime"] = {17};
  EXPECT_EQ(LoadCmd(912, sword).m_sUseTime, 17);
  // Parameters a step reads beyond a short vector count as 0.
  EXPECT_EQ(LoadCmd(167, Desc(0, 22, {0})).m_vecParam, With(22, {{20, 2}}));
  // The missing second parameter is taken as 0, and the two insertions for type 22 then make it 2,
  // just as for a stored 0.
  EXPECT_EQ(LoadCmd(898, Desc(0, 38, {22})).m_vecParam, (P{22, 2, 0, 0, 0}));
}

TEST(CmdUpgrade, ParameterCountsAreFittedToTheType) {
  FakeFlowRefs refs;
  // The count comes from the type table: extra values are cut from the end and missing ones are
  // filled with 0. A type without parameters, such as the code command, loses whatever was stored.
  EXPECT_EQ(LoadCmd(912, Desc(0, CMD_FLOW_CONTROL, {1, 2, 3, 4, 5, 6, 7})).m_vecParam, (P{1, 2, 3, 4}));
  EXPECT_EQ(LoadCmd(912, Desc(0, CMD_FLOW_CONTROL, {})).m_vecParam, (P{0, 0, 0, 0}));
  EXPECT_TRUE(LoadCmd(912, Desc(0, CMD_EXEC_CODE, {1, 2})).m_vecParam.empty());
  EXPECT_EQ(LoadCmd(912, Desc(1, ITEMCMD_STATUS_OPERATION, {})).m_vecParam.size(), 22u);
}

TEST(CmdUpgrade, ExcludedSubFlowsGoUnlessKept) {
  FakeFlowRefs refs;
  CmdDesc change = Desc(1, ITEMCMD_CHANGE_FLOW, {0, 0});
  // id % 2 marks flows 1 and 3, so 2 and 4 remain in their order when the marked ones are removed.
  for (int id = 1; id <= 4; ++id) change.flows.push_back({{{"m_cFlowId", {id}}, {"m_bExcluded", {id % 2}}}});
  const cFlowCmd removed = LoadCmd(912, change);
  ASSERT_EQ(removed.m_vecFlow.size(), 2u);
  EXPECT_EQ(removed.m_vecFlow[0].m_cFlowId, 2);
  EXPECT_EQ(removed.m_vecFlow[1].m_cFlowId, 4);
  refs.KeepMarkedFlows(true);
  EXPECT_EQ(LoadCmd(912, change).m_vecFlow.size(), 4u);
  // Switched off again so that the next load shows the test play keeping the flows by itself.
  refs.KeepMarkedFlows(false);
  g_bTestPlay = 1;  // a test play keeps them too
  EXPECT_EQ(LoadCmd(912, change).m_vecFlow.size(), 4u);
  // The flag is global, so it has to be cleared for the tests after this one. The check before it
  // is an EXPECT, which lets this line run even when it fails.
  g_bTestPlay = 0;
}

// Calls the removal directly on a list, without a file. The marked flows sit between unmarked
// ones, so a removal that swapped in the last element or skipped a neighbour would give other ids
// than 1, 3, 5.
TEST(CmdUpgrade, RemoveMarkedFlowsKeepsTheOrderOfTheRest) {
  std::vector<cFlow> flows(5);
  for (int i = 0; i < 5; ++i) {
    flows[i].m_cFlowId = static_cast<std::int8_t>(i + 1);
    // The mark is 2 here and not 1, so any test for exactly 1 would leave these two flows in
    // place.
    flows[i].m_bExcluded = static_cast<std::int8_t>(i == 1 || i == 3 ? 2 : 0);
  }
  RemoveMarkedFlows(flows);
  ASSERT_EQ(flows.size(), 3u);
  EXPECT_EQ(flows[0].m_cFlowId, 1);
  EXPECT_EQ(flows[1].m_cFlowId, 3);
  EXPECT_EQ(flows[2].m_cFlowId, 5);
}
}  // namespace
