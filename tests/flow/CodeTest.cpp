// The expression language run on characters of a small stage: arithmetic, groups and calls, assignments with their clamps and side effects, and failures.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/PairStage.h"
#include "flow/code/Code.h"
#include "flow/code/StatusCoords.h"
#include "flow/code/StatusValue.h"
#include "flow/commands/CmdExecCode.h"
#include "gfx/GfxMode.h"
#include "shell/Report.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace codetest {
namespace {

// Runs expression text in two ways: RunCode takes a whole statement and answers 1 or 0, while
// EvalCodeParen takes an expression and hands back its value. Both act for self on a two-character
// stage, and the tests read back what was touched: common and stage variables, character fields,
// system values and the captured message boxes. Failure travels through the global g_bCodeError,
// which has to be 0 before an expression is evaluated on its own. Options in g_SystemData change
// some results, so the tests that compare settings switch them before running the text.
class CodeTest : public pairtest::PairStage {
 protected:
  // The maxima go into def before the base class sets up the pair, and the clamp and gauge tests
  // count on them: 100 HP and 50 SP. The common variables are refilled with zeros afterwards, at a
  // size that has to include index 1000, which the clamp test writes.
  void SetUp() override {
    def.m_nMaxHp = 100;
    def.m_nMaxSp = 50;
    PairStage::SetUp();
    GameSession().m_PlayData.m_CommonVar.assign(SAVE_COMMONVAR_COUNT, 0);
  }
  int Run(const std::string& text) { return RunCode(scene, text, *self); }
  // The statement's value, with the failure flag as RunCode would start it.
  int Value(const std::string& text) {
    g_bCodeError = 0;
    return EvalCodeParen(scene, text, *self);
  }
  // at() throws on an index outside the bank, so a wrong index ends the test instead of touching
  // other memory.
  static int& C(int index) { return GameSession().m_PlayData.m_CommonVar.at(static_cast<std::size_t>(index)); }

  std::vector<std::string> boxes;

 private:
  // Has to stay below boxes: members are built in order of declaration, so the vector exists
  // before it is handed over here and is destroyed only after this member.
  ShownBoxes m_Shown{boxes};
};

// No row expects 42 as an assigned value, so finding it in C1 proves that nothing was stored.
constexpr int kStart = 42;  // C1 before every statement of the tables

TEST_F(CodeTest, StatementsAssignWhatTheirOperatorsGive) {
  struct Case {
    const char* text;
    // With 1, a result replaces the left operand and the right one stays for the next operator. In
    // 1 + 2 + 3 the first sum, 3, is what C1 takes, and the second sum starts from the kept 2. In
    // 2 + 3 * 4 the product is worked out first, so both settings give 14.
    int keepRight;
    int c1;           // C1 afterwards
    int ran;          // RunCode's result
    const char* box;  // the one box shown, or null
  };
  // Operators need spaces around them: "5 -1" is the number 5 followed by the number -1, and
  // "C1=5" assigns nothing. Division by zero at the level of the assignment stops it and leaves C1
  // at 42, but inside parentheses it counts as 0 and the outer sum goes on, so (C2 / 0) + 1 stores
  // 1 in a statement that still fails. C1 = C2 = 5 stores the 8 of C2 before the second assignment
  // is refused; nothing is rolled back.
  const Case cases[] = {
      {"C1 = 2 + 3 * 4", 0, 14, 1, nullptr},
      {"C1 = 2 + 3 * 4", 1, 14, 1, nullptr},
      {"C1 = 1 + 2 + 3", 0, 6, 1, nullptr},
      {"C1 = 1 + 2 + 3", 1, 3, 1, nullptr},
      {"C1 = 10 - 4 - 3", 0, 3, 1, nullptr},
      {"C1 = 10 - 4 - 3", 1, 6, 1, nullptr},
      {"C1 = 3 - -2", 0, 5, 1, nullptr},
      {"C1 = 5 -1", 0, 5, 1, nullptr},
      {"C1 = (1 + 2) * 3", 0, 9, 1, nullptr},
      {"C1 = 2*(3)", 0, 2, 1, nullptr},
      {"C1 = ((2 + 3) * (4 - 1)) % 4", 0, 3, 1, nullptr},
      {"C1 = -7 / 2", 0, -3, 1, nullptr},
      {"C1 = -7 % 3", 0, -1, 1, nullptr},
      {"C1 = 12ab", 0, 12, 1, nullptr},
      {"C1 = abc", 0, 0, 1, nullptr},
      {"C1 = foo(3)", 0, 0, 1, nullptr},
      {"C1 = C2 * 2", 0, 16, 1, nullptr},
      {"C1 = S5", 0, 9, 1, nullptr},
      {"C1=5", 0, kStart, 1, nullptr},
      {"  C1   =   7  ", 0, 7, 1, nullptr},
      {"C1 = 7 / 0", 0, kStart, 0, "0除算が行われました！(C1 = 7 / 0)"},
      {"C1 = 7 % 0", 0, kStart, 0, "0除算が行われました！(C1 = 7 % 0)"},
      {"C1 = C2 = 5", 0, 8, 0, "代入先が不正です！"},
      {"C1 = (C2 / 0) + 1", 0, 1, 0, "0除算が行われました！(C2 / 0)"},
      {"C1 = rand(1)", 0, kStart, 0, "関数 rand の引数が不正です！"},
      {"C1 = rand(1,2,3)", 0, kStart, 0, "関数 rand の引数が不正です！"},
      {"C1 = rand(1, 2", 0, kStart, 0, "関数 rand で\")\"が見つかりません！"},
      {"C1 = (1 + 2", 0, kStart, 0, ")が見つかりません！"},
      {"foo.hp = 1", 0, kStart, 0, "オブジェクト \"foo.\" が認識できません！"},
      {"5 = C1", 0, kStart, 0, "代入先が不正です！"},
      {"C1 = rand(4,4) + rand(rand(2,2),2)", 0, 6, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " keepRight " << c.keepRight);
    // The option and the variables are set again for each row, because a row may leave C1 changed
    // and the option on.
    g_SystemData.m_bLegacyCode752 = c.keepRight;
    C(1) = kStart;
    C(2) = 8;
    scene.StageVars()[5] = 9;
    boxes.clear();
    EXPECT_EQ(Run(c.text), c.ran);
    // The flag and the result have to agree: a statement that returns 1 leaves 0 here, a failed
    // one leaves 1.
    EXPECT_EQ(g_bCodeError, 1 - c.ran);
    EXPECT_EQ(C(1), c.c1);
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

TEST_F(CodeTest, ValuesWrapAndSaturateInsteadOfOverflowing) {
  struct Case {
    const char* text;
    int value;
  };
  // Arithmetic wraps at 32 bits while a written number saturates. 65537 * 65537 is 4295098369,
  // which leaves 131073 after taking off 4294967296. The smallest integer divided by -1 has no
  // 32-bit result and would be undefined in plain C++, so the evaluator has to treat it apart.
  const Case cases[] = {
      {"2147483647 + 1", INT_MIN},
      {"-2147483648 - 1", INT_MAX},
      {"65536 * 65536", 0},
      {"65537 * 65537", 131073},
      {"-2147483648 / -1", INT_MIN},
      {"-2147483648 % -1", 0},
      {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN},
      {"+12", 12},
      {"7 - 2", 5},
      {"1 + 2 + 3", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Value(c.text), c.value);
    EXPECT_EQ(g_bCodeError, 0);
  }
  // The chain that keeps its right operands ends with the last sum.
  g_SystemData.m_bLegacyCode752 = 1;
  // The first sum leaves 3 and keeps 2, then 2 + 3 gives 5. The expression's value is the last
  // result, whereas an assignment in front of the same chain takes the first one, 3.
  EXPECT_EQ(Value("1 + 2 + 3"), 5);
}

TEST_F(CodeTest, RandDrawsFromTheStagesSequenceBetweenItsBounds) {
  // A copy of the generator, taken before the first statement. Each statement has to draw exactly
  // one number, or the two sequences part; the reversed bounds of rand(5,1) are put in order and
  // match Range(1, 5).
  cRandom expected = scene.Random();
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(Run("C1 = rand(5,1)"), 1);
    EXPECT_EQ(C(1), expected.Range(1, 5));
  }
}

TEST_F(CodeTest, EmptyStatementsRunWithoutError) {
  // The third text is given its length of 7, because a plain literal would be cut at the leading
  // zero byte and become the empty string of the first case.
  for (const std::string& text : {std::string(), std::string("   "), std::string("\0C1 = 5", 7)}) {
    C(1) = kStart;
    EXPECT_EQ(Run(text), 1);
    EXPECT_EQ(C(1), kStart);
  }
  // A zero byte ends the text: what follows it is not read.
  EXPECT_EQ(Run(std::string("C1 = 5\0 + 1", 11)), 1);
  // Reading on past the zero byte would have given 6.
  EXPECT_EQ(C(1), 5);
}

// One row per status and system value: a value past each end of its range is clamped.
TEST_F(CodeTest, AssignmentsClampToTheirRange) {
  using Read = int (*)(const cCharaBase&);
  struct Case {
    const char* text;
    int stored;
    Read read;  // null: the coordinates, checked by the statement's value only
  };
  // Rows share one character and are not undone, so the order matters: the HP and SP rows need the
  // maxima of 100 and 50 and have to come before the rows that change those maxima. The clamp has
  // to act on the full integer: 130 cut to a signed byte first would be -126 and end at -20
  // instead of 20, and 40000 cut to 16 bits would be negative instead of reaching 200.
  const Case cases[] = {
      {"my.v1 = 1000000", 999999, [](const cCharaBase& c) { return c.m_vecVar[1]; }},
      {"my.v8 = -1000000", -999999, [](const cCharaBase& c) { return c.m_vecVar[8]; }},
      {"my.hp = 999999", 100, [](const cCharaBase& c) { return c.m_nHp; }},
      {"my.hp = -1", 0, [](const cCharaBase& c) { return c.m_nHp; }},
      {"my.sp = 51", 50, [](const cCharaBase& c) { return c.m_nSp; }},
      {"my.sp = -1", 0, [](const cCharaBase& c) { return c.m_nSp; }},
      {"my.mhp = 0", 1, [](const cCharaBase& c) { return c.m_CharaData.m_nMaxHp; }},
      {"my.mhp = 1000000", 999999, [](const cCharaBase& c) { return c.m_CharaData.m_nMaxHp; }},
      {"my.msp = -5", 1, [](const cCharaBase& c) { return c.m_CharaData.m_nMaxSp; }},
      {"my.cid = 100", 99, [](const cCharaBase& c) { return int{c.m_CharaData.m_cCharaId}; }},
      {"my.cid = -1", 0, [](const cCharaBase& c) { return int{c.m_CharaData.m_cCharaId}; }},
      {"my.z = 9", 7, [](const cCharaBase& c) { return int{c.m_CharaData.m_cZOrder}; }},
      {"my.mark = 120", 119, [](const cCharaBase& c) { return int{c.m_CharaData.m_sMarkNumber}; }},
      {"my.sight = 41", 40, [](const cCharaBase& c) { return int{c.m_CharaData.m_cSightRange}; }},
      {"my.power = -1000000", -999999, [](const cCharaBase& c) { return c.m_CharaData.m_nBodyPower; }},
      {"my.imp = 130", 20, [](const cCharaBase& c) { return int{c.m_CharaData.m_cBodyImpact}; }},
      {"my.imp = -21", -20, [](const cCharaBase& c) { return int{c.m_CharaData.m_cBodyImpact}; }},
      {"my.def = -1", 0, [](const cCharaBase& c) { return c.m_CharaData.m_nDefence; }},
      {"my.impd = 21", 20, [](const cCharaBase& c) { return int{c.m_CharaData.m_cImpactResist}; }},
      {"my.stop = 40000", 200, [](const cCharaBase& c) { return int{c.m_CharaData.m_sStopEase}; }},
      {"my.getsc = 1000000", 999999, [](const cCharaBase& c) { return c.m_CharaData.m_nScore; }},
      {"my.x_rel = 20000", 16384, nullptr},
      {"my.x_abs = -20000", -16384, nullptr},
      {"my.x_scr = 20000", 16384, nullptr},
      {"my.y_rel = -20000", -16384, nullptr},
      {"my.y_abs = 20000", 16384, nullptr},
      {"my.y_scr = -20000", -16384, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An assignment's value is what was stored after the clamp, not the number written in the
    // text.
    EXPECT_EQ(Value(c.text), c.stored);
    if (c.read) {
      EXPECT_EQ(c.read(*self), c.stored);
    }
  }

  struct SysCase {
    const char* text;
    int stored;
    const int* field;
  };
  // The field addresses are taken once, before any statement runs, so they hold only as long as no
  // statement resizes the two variable banks.
  const SysCase sysCases[] = {
      {"time = 1000", 999, &scene.TimeLimit().m_nTimeLeft},
      {"time = -1", 0, &scene.TimeLimit().m_nTimeLeft},
      {"scrlx = 481", 480, &scene.Data().m_nAutoScrollSpeedX},
      {"scrly = -481", -480, &scene.Data().m_nAutoScrollSpeedY},
      {"score = 1000000", 999999, &GameSession().m_PlayData.m_nScore},
      {"score = -1", 0, &GameSession().m_PlayData.m_nScore},
      {"life = 100", 99, &GameSession().m_PlayData.m_nLives},
      {"life = -1", 0, &GameSession().m_PlayData.m_nLives},
      {"C1000 = 1000000", 999999, &GameSession().m_PlayData.m_CommonVar[1000]},
      {"S1000 = -1000000", -999999, &scene.StageVars()[1000]},
  };
  for (const SysCase& c : sysCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Value(c.text), c.stored);
    EXPECT_EQ(*c.field, c.stored);
  }
}

TEST_F(CodeTest, ReadsSeeStatusesAndSystemValues) {
  self->m_vecVar[3] = -77;
  other->m_nHp = 33;
  scene.TimeLimit().m_nTimeLeft = 120;
  GameSession().m_PlayData.m_nScore = 4500;
  // The product binds first, 33 * 2 = 66, and the rest is added from left to right to 4609. tg
  // without a number reads the other character of the pair.
  EXPECT_EQ(Value("my.v3 + tg.hp * 2 + time + score"), -77 + 66 + 120 + 4500);
  // A relative coordinate counts from self: a character 200 pixels to the right reads 200.
  EXPECT_EQ(Value("tg1.x_rel"), 200);
  EXPECT_EQ(Value("my.x_rel"), 0);
  // After the first token an unknown object reads self.
  EXPECT_EQ(Value("C1 = foo.hp"), self->m_nHp);
  // foo.hp shows a box only as the first token of a statement, as in the statement table; here it
  // is read quietly as self.
  EXPECT_EQ(boxes, std::vector<std::string>{});
}

TEST_F(CodeTest, CoordinatesMoveTheCharacterToTheAssignedValue) {
  struct Case {
    const char* text;
    int mode;
  };
  const Case cases[] = {{"my.x_scr = 400", COORD_SCREEN}, {"my.x_abs = 700", COORD_ABS}, {"my.x_rel = 0", COORD_REL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Reading back in the mode that was used for the assignment has to return the assignment's own
    // value, so the row does not depend on where the camera or the character stood.
    const int value = Value(c.text);
    int read = 0;
    ASSERT_TRUE(GetCoordX(read, self, c.mode, self));
    EXPECT_EQ(read, value);
  }
  // A relative X moves by the value.
  const int before = self->CellCentreX();
  Value("my.x_rel = 64");
  EXPECT_EQ(self->CellCentreX(), before + 64);
}

// A Y coordinate is read at the centre and set at the foot of a walking character, or at its
// centre under the option.
TEST_F(CodeTest, YIsSetAtTheFootOrTheCentreByTheOption) {
  struct Case {
    int centre;
    int anchor;  // where the assigned value lands
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.centre);
    g_SystemData.m_bLegacyCode896 = c.centre;
    self->m_bFly = 0;
    Value("my.y_scr = 400");
    int read = 0;
    // The anchor is passed explicitly, 1 for the foot and 0 for the centre. Reading my.y_scr back
    // would measure at the centre and miss 400 whenever the value was set at the foot.
    ASSERT_TRUE(GetCoordY(read, self, COORD_SCREEN, c.anchor, self));
    EXPECT_EQ(read, 400);
  }
}

TEST_F(CodeTest, AssignmentsDoWhatTheirStatusAsks) {
  // A lower maximum takes the current value down with it.
  self->m_nHp = 80;
  self->m_nSp = 40;
  EXPECT_EQ(Run("my.mhp = 10"), 1);
  EXPECT_EQ(self->m_nHp, 10);
  EXPECT_EQ(Run("my.msp = 5"), 1);
  EXPECT_EQ(self->m_nSp, 5);
  EXPECT_EQ(self->m_HpGauge.nTimer, 0) << "a new maximum shows no gauge";

  // The maximum lowered earlier in a statement holds for a later HP in it.
  self->m_CharaData.m_nMaxHp = 100;
  // One text may hold several assignments, run from left to right. The 50 is clamped to the new
  // maximum of 5, not to the 100 in force when the statement began.
  EXPECT_EQ(Run("my.mhp = 5 my.hp = 50"), 1);
  EXPECT_EQ(self->m_nHp, 5);

  // Another character's HP at 0 asks the play step to settle its death; self's does not.
  EXPECT_EQ(Run("my.hp = 0"), 1);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);
  EXPECT_EQ(Run("tg.hp = 0"), 1);
  EXPECT_EQ(other->m_nHp, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 1);

  // The auto-scroll takes the new speed at once.
  scene.Data().m_bAutoScrollX = 1;
  EXPECT_EQ(Run("scrlx = 60"), 1);
  EXPECT_EQ(scene.Camera().m_ScrollX.m_bAuto, 1);
  EXPECT_NE(scene.Camera().m_ScrollX.m_dAutoSpeed, 0.0);
}

TEST_F(CodeTest, SightRebuildsTheMaskOfAPlayerOperatedCharacter) {
  EXPECT_EQ(Run("my.sight = 3"), 1);
  EXPECT_EQ(self->m_nSight, 0) << "a computer-operated character keeps its sight in dots";
  self->m_nOperation = 0;
  self->m_CharaData.m_cSightShape = 1;
  // The screen mode has to be up before the statement that builds the mask. It lasts until the end
  // of the test, so the mask is released while the mode still exists.
  const GfxModeScope mode(GfxMode{"DD32Window", 0, 32, 1});
  ASSERT_TRUE(mode.Ok());
  EXPECT_EQ(Run("my.sight = 50"), 1);
  // 50 is clamped to 40, and 40 steps of 16 dots make 640. The mask is the 1280-wide view with
  // that sight added on both sides, 2560.
  EXPECT_EQ(self->m_nSight, 640);
  EXPECT_EQ(scene.Screen().m_Sight.mask.nWidth, 1280 + 2 * 640);
  scene.Screen().m_Sight.Release();
}

TEST_F(CodeTest, UnlimitedLivesStayUnlimited) {
  GameSession().m_PlayData.m_nLives = kUnlimitedLives;
  // The statement succeeds although the assignment is ignored, so it cannot be used to end
  // unlimited lives.
  EXPECT_EQ(Run("life = 5"), 1);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, kUnlimitedLives);
  EXPECT_EQ(Run("C1 = life"), 1);
  // Unlimited lives read as 100, one more than the 99 an assignment can store, so a statement can
  // tell the two apart; under the option they read as 0.
  EXPECT_EQ(C(1), 100);
  g_SystemData.m_bLegacyStatus819 = 1;
  EXPECT_EQ(Run("C1 = life"), 1);
  EXPECT_EQ(C(1), 0);
}

TEST_F(CodeTest, MissingCharactersEndTheStatementSilently) {
  cCharaBase* hero = nullptr;
  // Empty target slots, a hero who is not there, and a character status asked of sys. Each of
  // these fails without a box, unlike an unknown object name such as foo.
  const char* const failing[] = {"tg2.hp = 5", "C1 = tg4.hp", "tg3.5", "pl.hp = 5", "sys.hp = 5", "C1 = sys.x_scr"};
  for (const char* text : failing) {
    SCOPED_TRACE(text);
    C(1) = kStart;
    EXPECT_EQ(Run(text), 0);
    EXPECT_EQ(g_bCodeError, 1);
    EXPECT_EQ(C(1), kStart);
  }
  EXPECT_EQ(boxes, std::vector<std::string>{});

  // With the hero and target 3 there, the same objects address them.
  hero = &AddHero(800, 400);
  // HP is clamped to the maximum, so the hero needs one of at least 5 for the assignment to be
  // stored whole.
  hero->m_CharaData.m_nMaxHp = 100;
  // Slots count from 0 and names from 1: slot 2 is tg3.
  SetTarget(*self, 2, other, 0);
  EXPECT_EQ(Run("pl.hp = 5"), 1);
  EXPECT_EQ(hero->m_nHp, 5);
  EXPECT_EQ(Run("tg3.hp = 7"), 1);
  EXPECT_EQ(other->m_nHp, 7);
  EXPECT_EQ(Run("sys.time = 30"), 1);
  EXPECT_EQ(scene.TimeLimit().m_nTimeLeft, 30);
}

TEST_F(CodeTest, GaugesShowAChangeOfSelfAfterASuccessfulStatement) {
  self->m_nHp = 100;
  self->m_nSp = 50;
  EXPECT_EQ(Run("my.hp = 40"), 1);
  EXPECT_GT(self->m_HpGauge.nTimer, 0);
  // The change is scaled to the bar: -60 * 50 / 100 = -30. For the SP below, -25 * 50 / 50 = -25.
  EXPECT_DOUBLE_EQ(self->m_HpGauge.dChange, -30.0);  // 60 of 100 on a 50-pixel bar
  EXPECT_EQ(self->m_SpGauge.nTimer, 0);
  EXPECT_EQ(Run("my.sp = 25"), 1);
  EXPECT_DOUBLE_EQ(self->m_SpGauge.dChange, -25.0);

  // A failed statement keeps what it assigned and shows nothing.
  self->m_HpGauge = StatusGauge{};
  EXPECT_EQ(Run("my.hp = (1 / 0) + 70"), 0);
  EXPECT_EQ(self->m_nHp, 70);
  EXPECT_EQ(self->m_HpGauge.nTimer, 0);

  // Without a maximum there is no scale to show a change on.
  self->m_CharaData.m_nMaxHp = 0;
  self->m_nHp = 5;
  EXPECT_EQ(Run("my.hp = 3"), 1);
  EXPECT_EQ(self->m_nHp, 0);
  EXPECT_EQ(self->m_HpGauge.nTimer, 0);
}

TEST_F(CodeTest, NestingPastTheCapFailsTheStatementNotTheStack) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  // Repeats the opening, adds the inner text and closes as many times: nested(2, "rand(1,", "9")
  // gives "rand(1,rand(1,9))".
  const auto nested = [](int depth, const std::string& open, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += ")";
    return text;
  };
  EXPECT_EQ(Run("C1 = " + nested(kCodeMaxNesting, "(", "5")), 1);
  EXPECT_EQ(C(1), 5);
  // Only success is checked, since the value is drawn at random.
  EXPECT_EQ(Run("C1 = " + nested(kCodeMaxNesting, "rand(1,", "9")), 1);

  C(1) = kStart;
  EXPECT_EQ(Run("C1 = " + nested(kCodeMaxNesting + 1, "(", "5")), 0);
  // Parentheses and calls share the limit. Without it, nesting 20000 deep would take the evaluator
  // down a level of recursion for each one.
  EXPECT_EQ(Run("C1 = " + nested(20000, "rand(1,", "9")), 0);
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("err Code nesting ( 64 )"), std::string::npos);
}

// An operator at an end of the list, or a variable past its bank, is a guarded-access fault:
// logged, with the list's first token (or the bank's first variable) standing in.
TEST_F(CodeTest, MissingNeighboursAndBadIndicesAreGuardedFaults) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  C(1) = kStart;
  // The assignment looks for its right side at index 2 of a two-token list and gets the first
  // token, C1, in its place. These faults are logged but do not fail the statement, which still
  // returns 1.
  EXPECT_EQ(Run("C1 ="), 1);
  EXPECT_EQ(C(1), kStart) << "C1 takes itself";
  EXPECT_EQ(Value("+ 1"), 1) << "the operator stands in for its missing left operand, as 0";
  EXPECT_EQ(Run("C1001 = 5"), 1);
  EXPECT_EQ(C(0), 5);
  EXPECT_EQ(Run("S-1 = 6"), 1);
  EXPECT_EQ(scene.StageVars()[0], 6);
  const std::string log = ScratchDir::Read("Report_Game.txt");
  // The bracket holds the index asked for and the next number the size: 2 tokens in the first two
  // lines, 1001 variables in the last two.
  for (const char* line : {"err V[2] ( 2 ,", "err V[-1] ( 2 ,", "err V[1001] ( 1001 ,", "err V[-1] ( 1001 ,"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(CodeTest, TheCommandRunsItsTextForTheRunningCharacter) {
  EXPECT_EQ(PlayerCmdTable().m_Handlers[CMD_EXEC_CODE], CmdExecCode);
  cFlowCmd cmd;
  cmd.m_cType = CMD_EXEC_CODE;
  cmd.m_strText = "my.v2 = tg.hp + 1";
  other->m_nHp = 12;
  cCmdRun run;
  run.m_pCmd = &cmd;
  // The command reaches the evaluator through the context, whose character becomes "my"; cmd has
  // to outlive the call because the run holds only its address.
  ExecCmd(cFlowContext{scene, *self, nullptr, run});
  EXPECT_EQ(self->m_vecVar[2], 13);
}

}  // namespace
}  // namespace codetest
