// Arrangements: the operand from the variables, the ranges (the formation's and movement's own
// for their values), the index checks, the order of a queue, the moment a queue is dropped, the
// command copies they change, and a sweep over every arrangeable parameter.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/EdShot.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/user/SaveData.h"
#include "flow/runs/CmdParamTable.h"
#include "flow/runs/FlowArrange.h"
#include "flow/runs/FlowRun.h"
#include "shell/Report.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/FlowRun.h"
#include "support/PlaySessionReset.h"
#include "support/ScratchDir.h"
#include "support/TestStage.h"

namespace arrangetest {
namespace {

// Places in the shot command's parameter list, used both to aim an arrangement and to read the
// value back. The formation values take three places from kShotForm1 on (kShotForm2 is the
// second), and the movement values three from kShotMove1, 16 to 18.
enum {
  kShotSpeed = 19,
  kShotLayer = 1,
  kShotSound = 14,
  kShotItem = 31,
  kShotForm1 = 2,
  kShotForm2 = 3,
  kShotMove1 = 16
};
// The first two are values of m_cFormation and the last of m_cMoveKind. They matter because the
// range of a formation or movement value depends on the kind chosen in the same command.
constexpr int kSpread = 2, kThunder = 3, kWave = 8;

// Fills the five slots in order: command type, parameter index, operation, operand source and
// variable index. Source 0 is the common variables, 1 the stage's and 2 the character's own. The
// operand is read from a variable and is not a number held here, so a test must store the value
// first.
cArrange Arrange(int type, int index, int op, int source, int var) {
  cArrange a;
  a.m_nParam[0] = type;
  a.m_nParam[1] = index;
  a.m_nParam[2] = op;
  a.m_nParam[3] = source;
  a.m_nParam[4] = var;
  return a;
}

// A command of `type` with its parameters and both parts.
cFlowCmd Command(int type) {
  cFlowCmd cmd;
  cmd.m_cType = static_cast<std::int8_t>(type);
  // The list gets the length the type table gives for this type, all zeros, so the parameters
  // start from known values.
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[static_cast<std::size_t>(type)].m_nParamCount), 0);
  // Both parts are made for any type, so a test that needs a command without one has to reset it.
  cmd.m_pEdMove = std::make_shared<cEdMove>();
  cmd.m_pEdShot = std::make_shared<cEdShot>();
  return cmd;
}

// The reader is picked by the type passed in and not by the command's own m_cType. That lets a
// test read a command through the summon's reader after its type has been changed.
std::int32_t Get(const cFlowCmd& cmd, int type, int index) {
  // An unlikely start value, so a reader that reports success without writing would stand out in
  // the comparison.
  std::int32_t v = -123456789;
  EXPECT_TRUE(g_CmdParamGetters[static_cast<std::size_t>(type)](v, index, cmd)) << type << "/" << index;
  return v;
}

// The rows' preparations reach the character and the scene: all public.
class Arranges : public PlaySessionTest, public TestStage {
 public:
  // The database and the common palette are globals, so they are saved before being resized and
  // put back in TearDown. Ten sounds make 9 the last valid index and 10 the first refused; three
  // palette items allow 0 to 2.
  void SetUp() override {
    m_savedDatabase = g_Database;
    m_savedCommon = g_CommonPalette;
    g_Database.m_vecSound.resize(10);
    g_Database.m_vecEffect.resize(10);
    g_CommonPalette.m_vecItem.resize(3);
    chara = &scene.NewChara();
    ClearVariables();
  }
  // Common and stage variables are used from index 1, so 1001 stage entries give 1 to 1000. The
  // character's list starts at 0 and has four entries, which makes index 4 the first one past its
  // end.
  void ClearVariables() {
    GameSession().m_PlayData.m_CommonVar.assign(SAVE_COMMONVAR_COUNT, 0);
    scene.StageVars().assign(1001, 0);
    chara->m_vecVar.assign(4, 0);
  }
  void TearDown() override {
    g_Database = m_savedDatabase;
    g_CommonPalette = m_savedCommon;
  }

  cChara* chara = nullptr;

 private:
  cDatabase m_savedDatabase;
  cPaletteData m_savedCommon;
};

// Each row prepares a shot and the variables, applies one arrangement and reads one parameter
// back. In the first row the speed is 150 and the variable 100; the sum of 250 is held at 200.
TEST_F(Arranges, OneArrangementChangesOneParameterWithinItsBounds) {
  struct Row {
    const char* name;
    // The preparation is a function because the command and the cleared variables only exist once
    // the row runs. It gets the fixture as an argument to reach the character and the scene.
    std::function<void(cFlowCmd&, Arranges&)> prepare;
    cArrange a;
    // The parameter to read back, kept apart from the arrangement's own index: the row aimed at a
    // sword still checks the shot's speed.
    int index;
    // Rows where nothing may change start from a value other than 0, such as 7, since in a new
    // command a skipped write and a written 0 would look the same.
    std::int32_t want;
  } rows[] = {
      {"speed plus the character's variable 0, clamped",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_sSpeed = 150, t.chara->m_vecVar[0] = 100; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_ADD, 2, 0), kShotSpeed, 200},
      {"and clamped below", [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_sSpeed = -150, t.chara->m_vecVar[0] = -100; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_ADD, 2, 0), kShotSpeed, -200},
      {"common variable 1", [](cFlowCmd&, Arranges&) { GameSession().m_PlayData.m_CommonVar[1] = 30; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 0, 1), kShotSpeed, 30},
      {"common variables start at 1",
       [](cFlowCmd& c, Arranges&) { c.m_pEdShot->m_sSpeed = 7, GameSession().m_PlayData.m_CommonVar[0] = 30; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 0, 0), kShotSpeed, 7},
      {"stage variable 1", [](cFlowCmd&, Arranges& t) { t.scene.StageVars()[1] = 40; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 1, 1), kShotSpeed, 40},
      {"stage variables start at 1",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_sSpeed = 7, t.scene.StageVars()[0] = 40; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 1, 0), kShotSpeed, 7},
      {"a character variable past the list", [](cFlowCmd& c, Arranges&) { c.m_pEdShot->m_sSpeed = 7; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, 4), kShotSpeed, 7},
      {"a negative variable index", [](cFlowCmd& c, Arranges&) { c.m_pEdShot->m_sSpeed = 7; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, -1), kShotSpeed, 7},
      {"an unknown operand source", [](cFlowCmd& c, Arranges&) { c.m_pEdShot->m_sSpeed = 7; },
       Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 3, 0), kShotSpeed, 7},
      {"aimed at another type", [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_sSpeed = 7, t.chara->m_vecVar[0] = 50; },
       Arrange(CMD_SWORD, 0, CALCOP_SET, 2, 0), kShotSpeed, 7},
      {"the layer set to 9 stays at 7", [](cFlowCmd&, Arranges& t) { t.chara->m_vecVar[0] = 9; },
       Arrange(CMD_SHOT, kShotLayer, CALCOP_SET, 2, 0), kShotLayer, 7},
      {"a spread's first formation value is an angle up to 180",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_cFormation = kSpread, t.chara->m_vecVar[0] = 500; },
       Arrange(CMD_SHOT, kShotForm1, CALCOP_SET, 2, 0), kShotForm1, 180},
      {"a thunder's second is a column count from 1",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_cFormation = kThunder, t.chara->m_vecVar[0] = 0; },
       Arrange(CMD_SHOT, kShotForm2, CALCOP_SET, 2, 0), kShotForm2, 1},
      {"a formation outside the table changes nothing",
       [](cFlowCmd& c, Arranges& t) {
         // Formation 9 has no range to apply, so the 50 in the variable must not replace the 5
         // already there.
         c.m_pEdShot->m_cFormation = 9, c.m_pEdShot->m_sFormParam[0] = 5, t.chara->m_vecVar[0] = 50;
       },
       Arrange(CMD_SHOT, kShotForm1, CALCOP_SET, 2, 0), kShotForm1, 5},
      {"a wave's first movement value by the movement table",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_cMoveKind = kWave, t.chara->m_vecVar[0] = 30000; },
       Arrange(CMD_SHOT, kShotMove1, CALCOP_SET, 2, 0), kShotMove1, 100},
      {"a sound the database holds", [](cFlowCmd&, Arranges& t) { t.chara->m_vecVar[0] = 9; },
       Arrange(CMD_SHOT, kShotSound, CALCOP_SET, 2, 0), kShotSound, 9},
      {"a sound past the database", [](cFlowCmd& c, Arranges& t) { c.m_sSound = 3, t.chara->m_vecVar[0] = 10; },
       Arrange(CMD_SHOT, kShotSound, CALCOP_SET, 2, 0), kShotSound, 3},
      {"an item of the common palette",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_cItemPalette = 1, t.chara->m_vecVar[0] = 2; },
       Arrange(CMD_SHOT, kShotItem, CALCOP_SET, 2, 0), kShotItem, 2},
      {"an item without a palette",
       [](cFlowCmd& c, Arranges& t) { c.m_pEdShot->m_sItem = 1, t.chara->m_vecVar[0] = 2; },
       Arrange(CMD_SHOT, kShotItem, CALCOP_SET, 2, 0), kShotItem, 1},
  };
  for (const Row& r : rows) {
    // Cleared before the preparation, so a variable set by one row can't serve as the next row's
    // operand.
    ClearVariables();
    cFlowCmd cmd = Command(CMD_SHOT);
    r.prepare(cmd, *this);
    ApplyArrange(cmd, r.a, *chara);
    EXPECT_EQ(Get(cmd, CMD_SHOT, r.index), r.want) << r.name;
  }
}

TEST_F(Arranges, ACommandWithoutItsPartOrAnIndexPastItsListKeepsItsValues) {
  cFlowCmd cmd = Command(CMD_SHOT);
  // The speed lives in this part. The arrangement must neither reach through the empty pointer nor
  // make a new part.
  cmd.m_pEdShot.reset();
  chara->m_vecVar[0] = 50;
  ApplyArrange(cmd, Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, 0), *chara);
  EXPECT_EQ(cmd.m_pEdShot, nullptr);

  // An item command of kind "none" stands for no command type, not for the summon of items.
  cFlowCmd none = Command(CMD_SUMMON_ITEM);
  // From here m_cType is read in the item numbering, where the same number means a different
  // command. The command is built as a summon first, so its parameters are laid out for the
  // summon's reader used below.
  none.m_cNumbering = CMDNUM_ITEM;
  none.m_cType = ITEMCMD_NONE;
  constexpr int kSummonLifetime = 1;
  // If the value were 50 already, the check after the arrangement would prove nothing.
  ASSERT_NE(Get(none, CMD_SUMMON_ITEM, kSummonLifetime), 50);
  ApplyArrange(none, Arrange(CMD_SUMMON_ITEM, kSummonLifetime, CALCOP_SET, 2, 0), *chara);
  EXPECT_NE(Get(none, CMD_SUMMON_ITEM, kSummonLifetime), 50);

  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  cFlowCmd shot = Command(CMD_SHOT);
  const cFlowCmd before = shot;
  // The shot has parameters 0 to 31, so 32 is the first index past the end and -1 the last before
  // the start. The log must name each bad index together with the list's size of 32.
  for (const int index : {32, -1}) ApplyArrange(shot, Arrange(CMD_SHOT, index, CALCOP_SET, 2, 0), *chara);
  EXPECT_EQ(Get(shot, CMD_SHOT, 0), Get(before, CMD_SHOT, 0)) << "the first parameter is not the fallback's target";
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_NE(log.find("err V[32] ( 32 ,"), std::string::npos) << log;
  EXPECT_NE(log.find("err V[-1] ( 32 ,"), std::string::npos) << log;
}

// A flow of an arrangement, a jump and two shots: the jump takes the queue and drops it; two
// arrangements before the next shot apply in the order they were queued; the flow's end drops
// what is still queued. The character's copy of the flow changes, not the definition.
TEST_F(Arranges, AQueueGoesToTheNextCommandThatStartsInItsOrder) {
  cFlow definition;
  for (const int type : {CMD_ARRANGE, CMD_JUMP, CMD_ARRANGE, CMD_SHOT}) definition.m_vecCmd.push_back(Command(type));
  // The run works on this copy, and the definition is kept to show that it doesn't change.
  cFlow own = definition;
  cFlowRun run;
  // The run and its command entries point into this flow. Adding commands to it after this could
  // move them and leave those pointers dangling.
  run.m_pFlow = &own;
  for (cFlowCmd& cmd : own.m_vecCmd) {
    cCmdRun cmdRun;
    cmdRun.m_pCmd = &cmd;
    // Entries follow the order of the commands, so index 1 is the jump and index 3 the shot.
    run.m_vecCmdRun.push_back(cmdRun);
  }
  // The operands for the queue: 10 for the set and 3 for the multiplication.
  chara->m_vecVar = {10, 3};
  // Gives the jump a value that can be seen to stay as it was when the jump takes an arrangement
  // meant for shots.
  own.m_vecCmd[1].m_sSound = 1;

  // The queue is filled by hand, so resetting an entry shows just what that command does with a
  // queue already waiting.
  run.m_lstArrange = {Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, 0)};
  ResetCmdRun(run.m_vecCmdRun[0], *chara, run);
  EXPECT_EQ(run.m_lstArrange.size(), 1u) << "the arrangement itself does not take the queue";
  // The queued arrangement is aimed at a shot and doesn't fit the jump, yet it is used up: the
  // next command to start takes the whole queue, whether or not its type matches.
  ResetCmdRun(run.m_vecCmdRun[1], *chara, run);
  EXPECT_TRUE(run.m_lstArrange.empty()) << "the jump took it";
  EXPECT_EQ(own.m_vecCmd[1].m_sSound, 1);

  // Set to 10, then times 3: 30; the other way round it would be 10.
  run.m_lstArrange = {Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, 0), Arrange(CMD_SHOT, kShotSpeed, CALCOP_MUL, 2, 1)};
  ResetCmdRun(run.m_vecCmdRun[3], *chara, run);
  EXPECT_TRUE(run.m_lstArrange.empty());
  EXPECT_EQ(own.m_vecCmd[3].m_pEdShot->m_sSpeed, 30);
  // This also needs the copied flow to have a shot part of its own; with a shared one the 30 would
  // appear here too.
  EXPECT_EQ(definition.m_vecCmd[3].m_pEdShot->m_sSpeed, 0) << "the definition stays";

  run.m_bRunning = 1;
  // The shot emptied the queue, so it needs a new entry for the flow's end to drop.
  run.m_lstArrange = {Arrange(CMD_SHOT, kShotSpeed, CALCOP_SET, 2, 0)};
  EndFlowRun(run, *chara);
  EXPECT_TRUE(run.m_lstArrange.empty());
}

// Every arrangeable parameter: set above its maximum, it holds the maximum, read back through
// its own reader, and no other parameter of its type moves.
TEST_F(Arranges, EachParameterHoldsItsMaximumAndOnlyItself) {
  // The lists are made long enough that the largest index a parameter allows still exists in them.
  // With shorter lists the index checks would leave the old value, and the maximum would not be
  // reached.
  g_Database.m_vecSound.resize(10000);
  g_Database.m_vecEffect.resize(1000);
  g_Database.m_vecCharaEffect.resize(1000);
  g_Database.m_vecScrEffect.resize(1000);
  g_Database.m_vecPicture.resize(10000);
  g_Database.m_vecBgm.resize(1000);
  g_CommonPalette.m_vecItem.resize(10000);
  g_CommonPalette.m_vecBlock.resize(10000);
  g_CommonPalette.m_vecChara.resize(10000);
  chara->m_vecVar.assign(1000, 0);
  // The largest int is the operand for the whole sweep, so the value that arrives comes from the
  // upper bound and not from the variable.
  chara->m_vecVar[0] = 2147483647;
  int swept = 0;
  for (int type = 0; type < CMD_TYPE_COUNT; ++type) {
    const std::vector<CmdParamDesc>& params = g_CmdParamTable[static_cast<std::size_t>(type)];
    // The table, the readers and the writers must agree on which types can be arranged: a type
    // without parameters has neither function, and a type with parameters has both.
    EXPECT_EQ(params.empty(), g_CmdParamGetters[static_cast<std::size_t>(type)] == nullptr) << type;
    EXPECT_EQ(params.empty(), g_CmdParamSetters[static_cast<std::size_t>(type)] == nullptr) << type;
    for (int index = 0; index < static_cast<int>(params.size()); ++index) {
      SCOPED_TRACE(testing::Message() << "type " << type << " parameter " << index);
      // A new command for each parameter, so that an earlier maximum can't hide a stray write.
      cFlowCmd cmd = Command(type);
      // Selects the common palette, whose items were resized above. Without a palette an item
      // index is not written.
      cmd.m_pEdShot->m_cItemPalette = 1;
      cmd.m_pEdShot->m_cFormation = kThunder;  // formation values 40, 50, 40 at most
      cmd.m_pEdShot->m_cMoveKind = kWave;
      // A status operation's variable indexes the character's own list.
      std::vector<std::int32_t> others;
      // The values before the arrangement, taken through the same readers, are what the other
      // parameters are compared with afterwards.
      for (int k = 0; k < static_cast<int>(params.size()); ++k) others.push_back(Get(cmd, type, k));
      ApplyArrange(cmd, Arrange(type, index, CALCOP_SET, 2, 0), *chara);
      // The table's own maximum is the usual answer; the lines below replace it where the
      // formation, the movement or the graphic list sets a narrower limit.
      std::int32_t want = params[static_cast<std::size_t>(index)].m_nMax;
      // A thunder's formation values reach 40, 50 and 40; a wave's movement values 100, 100, 359.
      const int formFirst = type == CMD_SHOT || type == CMD_SUMMON_ITEM ? 2
                            : type == CMD_SUMMON_BLOCK                  ? 1
                            : type == CMD_SUMMON_CHARA                  ? 3
                                                                        : -1;
      // A shot's formation values start at 2, so with the thunder chosen above index 2 wants 40,
      // index 3 wants 50 and index 4 wants 40.
      if (formFirst >= 0 && index >= formFirst && index < formFirst + 3) want = index == formFirst + 1 ? 50 : 40;
      // For the wave, indexes 16 and 17 want 100 and index 18 wants 359.
      if (type == CMD_SHOT && index >= kShotMove1 && index < kShotMove1 + 3) want = index == kShotMove1 + 2 ? 359 : 100;
      if (type == CMD_CHANGE_GRAPHIC && index == 0) want = 0;  // past the 119 graphics: not written
      EXPECT_EQ(Get(cmd, type, index), want);
      // Catches a writer that hits a neighbouring parameter, or two indexes that share one field.
      for (int k = 0; k < static_cast<int>(params.size()); ++k) {
        if (k == index) continue;
        EXPECT_EQ(Get(cmd, type, k), others[static_cast<std::size_t>(k)]) << "parameter " << k;
      }
      ++swept;
    }
  }
  // Guards against a sweep that passes because the tables were empty and nothing was checked.
  EXPECT_GT(swept, 100);
}

}  // namespace
}  // namespace arrangetest
