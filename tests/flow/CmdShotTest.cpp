// The shot, sword and summon commands: once a tenth of a second while the command lasts (a sword
// once per command), with the start sound gated by the command's option.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FireStage.h"
#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "flow/commands/CmdShot.h"
#include "shell/Report.h"
#include "support/ScratchDir.h"
#include "support/SoundLog.h"

namespace {

// The log counts this sound under 5 + 16 = 21.
constexpr int kSound = 5;
constexpr int kExplosion = 4;  // one object at the shooter's centre per volley

cSwordTypeEntry SwordEntry(int tenths) {
  cSwordTypeEntry e;
  e.m_nWidth = 24;
  e.m_nHeight = 16;
  e.m_nTime = tenths;
  return e;
}

// Calls the command handlers directly, step by step, and counts what they leave in the scene. The
// formation makes one object per volley and the handlers are the only thing run, so in the tests
// using Run the number of shots is the number of volleys.
class CmdShotTest : public firetest::FireStage {
 protected:
  void SetUp() override {
    FireStage::SetUp();
    scene.UseFlows(PlayerFlows());
    // The sword types and the palette are global and replaced by some tests, so they are kept here
    // and put back before the base class tears down.
    savedSwords = g_Database.m_vecSwordType;
    savedCharas = g_CommonPalette.m_vecChara;
    record.m_cFormation = kExplosion;
    cmd.m_sSound = kSound;
    // With option 1 the start sound depends on the shooter being on screen, which is why SetUp
    // also sets that flag.
    cmd.m_cCmdOption = 1;
    Shooter(500, 84);
    shooter->m_bOnScreen = 1;
  }
  void TearDown() override {
    g_Database.m_vecSwordType = savedSwords;
    g_CommonPalette.m_vecChara = savedCharas;
    FireStage::TearDown();
  }
  // Runs the command `steps` logic steps from its start; the number of shots in play afterwards.
  int Run(CmdHandler handler, int type, int steps) {
    cmd.m_cType = static_cast<std::int8_t>(type);
    // A fresh copy of the record on every call: a test has to change the record before Run, not
    // after.
    cmd.m_pEdShot = std::make_shared<cEdShot>(record);
    // Tick 0 starts the command anew, but shots of an earlier Run stay in play and are counted
    // again. The loop does not touch the tick, so counting it is left to the handler.
    run.m_nTick = 0;
    for (int i = 0; i < steps; ++i) handler(cFlowContext{scene, *shooter, nullptr, run});
    return static_cast<int>(scene.Shots().size());
  }

  std::vector<cSwordTypeData> savedSwords;
  std::vector<cCharaData> savedCharas;
  SoundLog sounds;
};

TEST_F(CmdShotTest, HalfASecondAtTwoStepsAFrameFiresFiveVolleysEachWithItsSound) {
  Data().SetHitLevel(2);  // a tenth is 12 logic steps: 0.5 s is 60
  // Volleys fall on ticks 0, 12, 24, 36 and 48.
  EXPECT_EQ(Run(CmdShot, CMD_SHOT, 60), 5);
  EXPECT_EQ(SoundLog::Count(kSound + 16), 5);
}

TEST_F(CmdShotTest, AnInstantShotWithoutUseTimeFiresOnceInItsFlow) {
  cFlowCmd shot = cmd;
  shot.m_cType = CMD_SHOT;
  shot.m_pEdShot = std::make_shared<cEdShot>(record);
  shot.m_bInstant = 1;
  shot.m_sUseTime = 0;
  cFlowCmd wait;
  wait.m_cType = CMD_WAIT;
  // Keeps the flow busy beyond the 30 steps. If it came to its end, the trigger fired in each step
  // could start it again and a second shot would appear.
  wait.m_sUseTime = 100;
  cFlow flow;
  flow.m_cTrigger = TRIGGER_ALWAYS;
  flow.m_vecCmd = {shot, wait};
  shooter->SetFlowList({flow}, 0, -1);
  for (int step = 0; step < 30; ++step) {
    shooter->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    shooter->Update(0);
  }
  EXPECT_EQ(scene.Shots().size(), 1u);
}

TEST_F(CmdShotTest, TheStartSoundWaitsForTheScreenOnlyWhenTheOptionAsks) {
  shooter->m_bOnScreen = 0;
  EXPECT_EQ(Run(CmdShot, CMD_SHOT, 1), 1) << "off screen it still fires";
  EXPECT_TRUE(SoundLog::Played().empty());
  cmd.m_cCmdOption = 0;
  // The count is 2 because the silent shot is still in play. The shooter is still off screen, so
  // the option alone lets this sound through.
  EXPECT_EQ(Run(CmdShot, CMD_SHOT, 1), 2);
  EXPECT_EQ(SoundLog::Count(kSound + 16), 1);
}

TEST_F(CmdShotTest, ALongSwordCommandMakesOneSwordAtItsOwner) {
  cSwordTypeData type;
  type.m_vecEntry = {SwordEntry(1), SwordEntry(1)};
  g_Database.m_vecSwordType = {type};
  record.m_cMoveKind = 0;
  // At a volley every 6 steps, 600 steps would give 100 objects; a sword is made once, however
  // long the command lasts.
  EXPECT_EQ(Run(CmdSword, CMD_SWORD, 600), 1);
  const cShot& sword = *scene.Shots().begin();
  EXPECT_EQ(sword.m_bIsShot, 0);
  EXPECT_EQ(sword.m_nShooterId, shooter->m_nId);
  EXPECT_EQ(sword.m_nWidth, 24);
  EXPECT_EQ(sword.m_nHeight, 16);
  EXPECT_EQ(sword.m_lpTarget, nullptr);
  // Only one ID was handed out, so no further sword was made and dropped on the way.
  EXPECT_EQ(scene.Ids().m_nNextShotId, 1);
  int refs = 0;
  for (const ShotRef& ref : shooter->m_vecShotRef) refs += ref.lpShot == &sword && ref.nKind == 4;
  EXPECT_EQ(refs, 1) << "the shooter knows its sword once";
  EXPECT_EQ(SoundLog::Count(kSound + 16), 1);
}

TEST_F(CmdShotTest, ASwordTypePastTheListTakesTheFirstAndAsksToClose) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  cSwordTypeData type;
  type.m_vecEntry = {SwordEntry(1)};
  g_Database.m_vecSwordType = {type};
  // The move kind is the index into the sword types, and the list holds just one.
  record.m_cMoveKind = 3;
  EXPECT_EQ(Run(CmdSword, CMD_SWORD, 1), 1);
  EXPECT_EQ(scene.Shots().begin()->m_nWidth, 24) << "the first type's first entry";
  const std::string log = ScratchDir::Read("Report_Game.txt");
  // The report names the bad index, 3, and the size of the list, 1.
  EXPECT_NE(log.find("err V[3] ( 1 ,"), std::string::npos) << log;
}

TEST_F(CmdShotTest, ASummonActsOnceATenth) {
  cCharaData summoned = def;
  summoned.m_cEnlarge = 1;
  // Entry 0 is blank and the summon asks for entry 1, so the index has to be honoured.
  g_CommonPalette.m_vecChara = {cCharaData(), summoned};
  record.m_cSummonPalette = 0;
  record.m_sSummonIndex = 1;
  // Inside the stage, where summons land.
  shooter->m_dX = shooter->m_dY = 640;
  shooter->ClampStageX(CLAMP_WORLD);
  shooter->ClampStageY(CLAMP_WORLD);
  // Comes after the clamping, so that the rectangle belongs to the final position.
  shooter->UpdateScreenRect();
  // Taken as a difference, because the shooter is already among the characters.
  const std::size_t before = scene.Charas().size();
  cmd.m_cType = CMD_SUMMON_CHARA;
  cmd.m_pEdShot = std::make_shared<cEdShot>(record);
  run.m_nTick = 0;
  for (int i = 0; i < 12; ++i)
    CmdSummonChara(cFlowContext{scene, *shooter, nullptr, run});  // steps 0 and 6 at one step a frame
  EXPECT_EQ(scene.Charas().size() - before, 2u);
}

}  // namespace
