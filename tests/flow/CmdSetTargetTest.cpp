// "ターゲットの設定": each kind of search with its filters, and what a search that finds nothing leaves in the slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/CmdHandlers.h"
#include "flow/CommandRecord.h"
#include "flow/commands/CmdSetTarget.h"
#include "stage/PlaceStage.h"

namespace cmdsettargettest {
namespace {

using cmdrecord::FlowCommand;

// The characters of the stage, by name in the tables.
enum Who { NONE, HERO, RUNNER, FAR, NEAR_OFF, OTHER, CHILD };

// Lays out one stage where the searches have different answers. All stand at the same height, and
// from the runner at 400 the distances are 20 to nearOff, 40 to other, 60 to far, 300 to the child
// and 500 to the hero. Since nearOff is the closest but off screen, the range parameter decides
// between it and far. Run sends the command through ExecCmd and returns the slot it wrote, which
// the tests compare with Of.
class CmdSetTargetTest : public placetest::PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    hero = &AddHero(900, 400);
    hero->m_bExist = hero->m_bOnScreen = 1;
    RefreshScreenRect(*hero);
    Group(*hero, 0);
    runner = &Add(10, 1, 400, true);
    far = &Add(11, 2, 460, true);
    nearOff = &Add(12, 2, 420, false);
    other = &Add(13, 3, 440, true);
    // The ID and the variable are what the filter cases look for; the other characters are not
    // given them here.
    other->m_CharaData.m_cCharaId = 7;
    other->m_vecVar[1] = 5;
    child = &Add(14, 4, 700, true);
    // Makes the runner the child's parent, which the child and parent searches depend on.
    child->InitRefs(runner);
  }

  cChara& Add(int id, int group, double x, bool onScreen) {
    cChara& c = AddChara(id, x, 400);
    c.UpdateScreenRect();
    // Set by hand, whatever the position, so that a character close to the runner can still count
    // as off screen.
    c.m_bOnScreen = onScreen ? 1 : 0;
    Group(c, group);
    return c;
  }
  // Keeps the character's own group number and the stage's list for that group in agreement. It
  // appends without looking, so call it once for each character.
  void Group(cCharaBase& c, int group) {
    c.m_nBlockKind = group;
    scene.CharasByGroup()[static_cast<std::size_t>(group)].push_back(&c);
  }
  cCharaBase* Of(Who who) const {
    // The order has to match the enum Who, which is the index; a new name needs its place in both.
    cCharaBase* const all[] = {nullptr, hero, runner, far, nearOff, other, child};
    return all[who];
  }
  // Runs the command on who into target slot 2 and gives the slot.
  cCharaBase* Run(cCharaBase& who, const std::vector<std::pair<int, int>>& params) {
    // The parameter counts slots from 0, so 1 is the second slot, m_vecTarget[1].
    std::vector<std::pair<int, int>> all = {{STP_SLOT, 1}};
    all.insert(all.end(), params.begin(), params.end());
    const cFlowCmd cmd = FlowCommand(CMD_SET_TARGET, all);
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, who, nullptr, run});
    return who.m_vecTarget[1];
  }

  cPlayer* hero = nullptr;
  cChara* runner = nullptr;
  cChara* far = nullptr;
  cChara* nearOff = nullptr;
  cChara* other = nullptr;
  cChara* child = nullptr;
};

TEST_F(CmdSetTargetTest, KindsAndFilters) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> params;
    Who expected;
    bool fromChild = false;
  } cases[] = {
      {"the hero", {{STP_KIND, TARGETKIND_HERO}}, HERO},
      {"itself", {{STP_KIND, TARGETKIND_SELF}}, RUNNER},
      {"nearest of a group, on screen first", {{STP_KIND, TARGETKIND_NEAREST}, {STP_GROUP, 2}}, FAR},
      {"nearest of a group, in the whole range",
       {{STP_KIND, TARGETKIND_NEAREST}, {STP_GROUP, 2}, {STP_RANGE, 1}},
       NEAR_OFF},
      {"nearest of every group but itself",
       {{STP_KIND, TARGETKIND_NEAREST}, {STP_ANY_GROUP, 1}, {STP_EXCLUDE_SELF, 1}},
       OTHER},
      {"nearest of every group: itself", {{STP_KIND, TARGETKIND_NEAREST}, {STP_ANY_GROUP, 1}}, RUNNER},
      {"nearest of a group no stage has", {{STP_KIND, TARGETKIND_NEAREST}, {STP_GROUP, 8}}, NONE},
      {"by character ID", {{STP_KIND, TARGETKIND_BY_FILTER}, {STP_ANY_GROUP, 1}, {STP_TEST_ID, 1}, {STP_ID, 7}}, OTHER},
      {"by another character ID",
       {{STP_KIND, TARGETKIND_BY_FILTER}, {STP_GROUP, 3}, {STP_TEST_ID, 1}, {STP_ID, 8}},
       NONE},
      {"by variable",
       {{STP_KIND, TARGETKIND_BY_FILTER}, {STP_GROUP, 3}, {STP_TEST_VAR, 1}, {STP_VAR, 1}, {STP_VAR_VALUE, 5}},
       OTHER},
      {"by variable, failing",
       {{STP_KIND, TARGETKIND_BY_FILTER},
        {STP_GROUP, 3},
        {STP_TEST_VAR, 1},
        {STP_VAR, 1},
        {STP_VAR_VALUE, 5},
        {STP_VAR_COMPARE, 4}},
       NONE},
      {"the last child", {{STP_KIND, TARGETKIND_LAST_CHILD}}, CHILD},
      {"a child of its group", {{STP_KIND, TARGETKIND_CHILD_BY_FILTER}, {STP_GROUP, 4}}, CHILD},
      {"a child of another group", {{STP_KIND, TARGETKIND_CHILD_BY_FILTER}, {STP_GROUP, 2}}, NONE},
      {"a child of any group", {{STP_KIND, TARGETKIND_CHILD_BY_FILTER}, {STP_ANY_GROUP, 1}}, CHILD},
      {"its own target 1", {{STP_KIND, TARGETKIND_OWN_TARGET1}}, HERO},
      {"its own target 4, empty", {{STP_KIND, TARGETKIND_OWN_TARGET4}}, NONE},
      {"no such kind", {{STP_KIND, 11}}, NONE},
      {"the parent", {{STP_KIND, TARGETKIND_PARENT}}, RUNNER, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cCharaBase& who = c.fromChild ? static_cast<cCharaBase&>(*child) : static_cast<cCharaBase&>(*runner);
    // Written straight into the first slot, as the answer for the case that copies target 1. The
    // check below counts references for slot index 1 only, so this write does not disturb it.
    runner->m_vecTarget[0] = hero;
    cCharaBase* found = Run(who, c.params);
    cCharaBase* expected = Of(c.expected);
    EXPECT_EQ(found, expected);
    if (found) {
      const auto& refs = found->m_vecRefBy;
      // The second slot is not emptied between cases. The last child and the child of its group
      // are found one after the other, so setting the same target again must not add a second
      // reference.
      EXPECT_EQ(std::count(refs.begin(), refs.end(), CharaRef{&who, 1}), 1) << "one back-reference";
    }
  }
}

TEST_F(CmdSetTargetTest, NothingFoundEmptiesTheSlotOrKeepsItsTarget) {
  // Nobody on this stage is put in group 6, so this search comes back with nothing.
  const std::vector<std::pair<int, int>> none = {{STP_KIND, TARGETKIND_NEAREST}, {STP_GROUP, 6}};
  struct Case {
    int notFound;
    std::vector<std::pair<int, int>> params;
    Who expected;
  } cases[] = {
      {TARGETMISS_EMPTY, none, NONE},
      {TARGETMISS_KEEP, none, OTHER},
      {2, {{STP_KIND, TARGETKIND_HERO}}, OTHER},  // no such choice: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notFound);
    // Each case starts with the slot holding the only character of group 3, so an emptied slot and
    // a kept one can be told apart.
    Run(*runner, {{STP_KIND, TARGETKIND_BY_FILTER}, {STP_GROUP, 3}});
    ASSERT_EQ(runner->m_vecTarget[1], other);
    auto params = c.params;
    params.push_back({STP_NOT_FOUND, c.notFound});
    // The third case searches for the hero, who is there to be found, and the slot still keeps its
    // old target: an unknown choice stops the command before it sets anything.
    EXPECT_EQ(Run(*runner, params), Of(c.expected));
    const auto& refs = other->m_vecRefBy;
    EXPECT_EQ(std::count(refs.begin(), refs.end(), CharaRef{runner, 1}), c.expected != NONE ? 1 : 0)
        << "an emptied slot leaves no back-reference";
  }
}

}  // namespace
}  // namespace cmdsettargettest
