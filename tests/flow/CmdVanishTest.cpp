// "消滅": characters and shots of a group on screen or everywhere, the runner's own shots, its summons down the line with or without their shots, a chain deeper than the limit, and shots only flagged during a hit check.
#include <gtest/gtest.h>

#include <vector>

#include "flow/CmdHandlers.h"
#include "flow/CommandRecord.h"
#include "flow/HitStage.h"
#include "flow/commands/CmdVanish.h"

namespace cmdvanishtest {
namespace {

using cmdrecord::FlowCommand;
using hittest::kAway;

// Builds small casts of characters, shots and a hero, runs the vanish command through the command
// table and checks who goes. Characters are flagged as vanishing, the hero loses its HP instead,
// and shots leave the stage, or are only flagged while a hit check is on. Summoned ties a
// character to its parent through InitRefs, and the walks down the line depend on those ties.
// Tests with several cases call Reset before each cast, because the case before leaves flagged and
// removed objects behind.
class CmdVanishTest : public hittest::HitStage {
 protected:
  void Vanish(cCharaBase& runner, int kind, int group = 0, int range = 0) {
    const cFlowCmd cmd = FlowCommand(CMD_VANISH, {{0, kind}, {1, group}, {2, range}});
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, runner, nullptr, run});
  }
  // A character that `parent` summoned.
  cChara& Summoned(int id, cCharaBase& parent) {
    cChara& c = AddChara(id, 3);
    c.InitRefs(&parent);
    return c;
  }
  // Both must hold: a shot that is merely flagged is still listed and live, and does not count as
  // gone.
  bool Gone(const cShot& shot) const { return !Listed(shot) && !Live(shot); }
};

TEST_F(CmdVanishTest, CharactersOfAGroupOnScreenOrEverywhere) {
  struct Case {
    int group, range;
    bool onScreenGoes, offScreenGoes, heroDies;
  } cases[] = {
      {2, VANISHRANGE_ON_SCREEN, true, false, true},
      {2, VANISHRANGE_ALL, true, true, true},
      {3, VANISHRANGE_ALL, false, false, false},
      {8, VANISHRANGE_ALL, false, false, false},  // no such group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.group << " " << c.range);
    Reset();
    // The runner is in group 1, which no case names, so its survival at the end follows from the
    // group test.
    cChara& runner = AddChara(1, 1);
    cChara& shown = AddChara(2, 2);
    cChara& hidden = AddChara(3, 2);
    // The flag is set directly, so the hidden character differs from the shown one only in being
    // off screen.
    hidden.m_bOnScreen = 0;
    cPlayer& hero = AddHero(4, 2);
    scene.StepFlags().m_bHpChanged = 0;
    Vanish(runner, VANISH_CHARAS, c.group, c.range);
    EXPECT_EQ(shown.m_bVanish, c.onScreenGoes);
    EXPECT_EQ(hidden.m_bVanish, c.offScreenGoes);
    EXPECT_EQ(hero.m_bVanish, 0) << "the hero is never removed";
    EXPECT_EQ(hero.m_nHp, c.heroDies ? 0 : 10) << "it loses all HP instead";
    EXPECT_EQ(scene.StepFlags().m_bHpChanged, c.onScreenGoes ? 1 : 0) << "the play step settles the deaths";
    EXPECT_EQ(runner.m_bVanish, 0);
  }
}

TEST_F(CmdVanishTest, ShotsOfAGroupGoAtOnceOrAreFlaggedDuringAHitCheck) {
  struct Case {
    int range;
    bool inHitCheck;
    bool offScreenGoes;
  } cases[] = {{VANISHRANGE_ON_SCREEN, false, false}, {VANISHRANGE_ALL, false, true}, {VANISHRANGE_ALL, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.range << " " << c.inHitCheck);
    Reset();
    cChara& runner = AddChara(1, 1);
    cShot& shown = AddShot(2, &runner);
    cShot& hidden = AddShot(2, &runner, kAway);
    hidden.m_bOnScreen = 0;
    // It has the same owner as the other two, so only the group can be what spares it.
    cShot& otherGroup = AddShot(3, &runner);
    scene.StepFlags().m_bInHitCheck = c.inHitCheck;
    Vanish(runner, VANISH_SHOTS, 2, c.range);
    // Lowered straight after the command, so the checks and the next Reset do not run as if inside
    // a hit check.
    scene.StepFlags().m_bInHitCheck = 0;
    if (c.inHitCheck) {
      EXPECT_TRUE(Listed(shown) && Live(shown)) << "only flagged";
      EXPECT_EQ(shown.m_bRemove, 1);
      EXPECT_EQ(hidden.m_bRemove, 1);
    } else {
      EXPECT_TRUE(Gone(shown));
      EXPECT_EQ(Gone(hidden), c.offScreenGoes);
    }
    EXPECT_FALSE(Gone(otherGroup));
    EXPECT_EQ(otherGroup.m_bRemove, 0);
  }
}

TEST_F(CmdVanishTest, OwnShotsAndSummonsDownTheLine) {
  struct Case {
    const char* name;
    int kind;
    bool ownShotGoes, childrenGo, theirShotsGo;
  } cases[] = {
      {"children and deeper, no shots", VANISH_CHILDREN, false, true, false},
      {"its own shots", VANISH_OWN_SHOTS, true, false, false},
      {"its shots, its summons and theirs", VANISH_OWN_SHOTS_AND_DESCENDANTS, true, true, true},
      {"its summons with their shots", VANISH_DESCENDANTS_WITH_SHOTS, false, true, true},
      {"no such kind", 6, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    cChara& runner = AddChara(1, 1);
    // The stranger shares group 3 with the summons but has no tie to the runner, so a walk that
    // went by group would wrongly take it.
    cChara& stranger = AddChara(2, 3);
    cChara& child = Summoned(3, runner);
    cChara& grandchild = Summoned(4, child);
    cChara& gone = Summoned(5, child);
    gone.m_bExist = 0;  // not present: left alone
    cShot& own = AddShot(1, &runner);
    // With two shots of one owner, a walk that skips the neighbour of a shot it has just removed
    // would leave one behind.
    cShot& own2 = AddShot(1, &runner);
    cShot& childs = AddShot(3, &child);
    // A shot at each level below the runner shows whether shots are cleared all the way down or
    // just for the direct summons.
    cShot& grandchilds = AddShot(3, &grandchild);
    Vanish(runner, c.kind);
    EXPECT_EQ(Gone(own) && Gone(own2), c.ownShotGoes);
    EXPECT_EQ(child.m_bVanish, c.childrenGo);
    EXPECT_EQ(grandchild.m_bVanish, c.childrenGo);
    EXPECT_EQ(Gone(childs) && Gone(grandchilds), c.theirShotsGo);
    EXPECT_EQ(gone.m_bVanish, 0);
    EXPECT_EQ(stranger.m_bVanish, 0);
    EXPECT_EQ(runner.m_bVanish, 0);
  }
}

TEST_F(CmdVanishTest, AChainDeeperThanTheLimitStopsThere) {
  cChara& runner = AddChara(1, 1);
  std::vector<cChara*> chain;
  cCharaBase* parent = &runner;
  // Each character is summoned by the one before, giving one line five levels longer than the
  // limit. Numbers start at 2 because the runner has 1.
  for (int level = 1; level <= kMaxVanishDepth + 5; ++level) {
    chain.push_back(&Summoned(level + 1, *parent));
    parent = chain.back();
  }
  Vanish(runner, VANISH_CHILDREN);
  // The runner's summons are level 1; the walk looks a thousand levels below the runner's own.
  EXPECT_EQ(chain[0]->m_bVanish, 1);
  // chain[0] is level 1, so index kMaxVanishDepth is level kMaxVanishDepth + 1, the last one
  // taken; the character right after it stays.
  EXPECT_EQ(chain[kMaxVanishDepth]->m_bVanish, 1);
  EXPECT_EQ(chain[kMaxVanishDepth + 1]->m_bVanish, 0);
  EXPECT_EQ(chain.back()->m_bVanish, 0);
}

}  // namespace
}  // namespace cmdvanishtest
