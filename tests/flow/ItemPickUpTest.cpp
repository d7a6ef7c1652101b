// Items reaching the hero: touched on the stage by their take mode, the hit-item trigger, touching edges, the
// pass ended by the first item that ends the stage, the popup, the item a defeated character carries and the
// item a shot hands over with each hit.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "data/records/PaletteRef.h"
#include "flow/HitStage.h"
#include "flow/commands/CmdStatus.h"
#include "stage/objects/Item.h"
#include "stage/objects/screen/Message.h"
#include "support/StageProbe.h"

namespace itempickuptest {
namespace {

using hittest::Box;
using hittest::HitStage;
using hittest::kAway;
using hittest::kHere;
using hittest::Place;

constexpr int kHeroId = 1;
constexpr int kHeroHp = 10;
constexpr int kSound = 5;  // the project's sound 5 is entry 21 of the sound table
constexpr int kSoundEntry = kSound + 16;

// Parameters start as zeros in a list as long as the command's table entry asks for, and the given
// index and value pairs then overwrite some of them. Both lookups use at(), so a kind outside the
// table or an index past the parameter count throws instead of building a malformed command.
cFlowCmd ItemCmd(int kind, const std::vector<std::pair<int, int>>& params = {}) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_ITEM;
  cmd.m_cType = static_cast<std::int8_t>(kind);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_ItemCmdTable.at(kind).m_nParamCount), 0);
  for (const auto& [index, value] : params) cmd.m_vecParam.at(static_cast<std::size_t>(index)) = value;
  return cmd;
}
// The taker's HP changed by a constant: raising it by 1 counts the item's applications.
cFlowCmd Hp(int op, int value) {
  return ItemCmd(ITEMCMD_STATUS_OPERATION,
                 {{SOP_LEFT_SUBJECT, SUBJ_SELF}, {SOP_LEFT_STATUS, STATUS_HP}, {SOP_OP, op}, {SOP_CONST, value}});
}
// These three lists make an application visible in different ways: kCount raises HP by 1 each
// time, kClear ends the stage as cleared, and kKill sets HP to 0, which Applied() reports as 0 -
// 10 = -10.
const std::vector<cFlowCmd> kCount = {Hp(CALCOP_ADD, 1)};
const std::vector<cFlowCmd> kClear = {ItemCmd(ITEMCMD_STAGE_CLEAR)};
const std::vector<cFlowCmd> kKill = {Hp(CALCOP_SET, 0)};

// The graphic number decides whether the item counts as empty: the cases pass 0 for an empty item,
// and the default 3 is simply a number other than 0.
cItemData Definition(int take, const std::vector<cFlowCmd>& cmds, int graphic = 3) {
  cItemData data;
  data.m_sGraphic = static_cast<std::int16_t>(graphic);
  data.m_cPickUp = static_cast<std::int8_t>(take);
  data.m_sPickUpSound = kSound;
  data.m_vecCmd = cmds;
  return data;
}

// The hero's body stands at kAway while its separate pick-up box lies at kHere, so an item added
// at the default place is touched at once. HP serves as the counter of applications, which is why
// a case has to start from kHeroHp.
class ItemPickUp : public HitStage {
 protected:
  void SetUp() override {
    hero = &AddHero(kHeroId, 0, kAway);
    // The maximum lies far above the starting 10 HP, so the additions of 1 that Applied() counts
    // stay below it.
    hero->m_CharaData.m_nMaxHp = 999;
    hero->m_nHp = kHeroHp;
    Place(hero->m_ItemHitBox, kHere);
    SoundLog::Clear();
  }
  void TearDown() override {
    scene.Messages().clear();
    // The common palette is global and the shot test replaces its items, so the copy taken when
    // the fixture was constructed goes back here for the tests that follow.
    g_CommonPalette.m_vecItem = m_SavedItems;
  }

  // A case of a table starts on an empty stage with the hero whole, touching nothing.
  void NextCase() {
    // The hero's pick-up box is not moved back and characters are not removed, so a case that
    // changes either has to deal with it itself. The touch list must be emptied with the items,
    // since it carries what the hero was touching from one pass to the next.
    scene.Items().Clear();
    scene.Messages().clear();
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    scene.raised.clear();
    hero->m_lstTouchItem.clear();
    hero->m_nHp = kHeroHp;
    SoundLog::Clear();
  }
  // Each item gets a fresh id from the stage's counter and is marked present after Setup; a case
  // that wants an absent item clears m_bExist on the returned reference. The item belongs to the
  // stage, so the reference must not be read once a pass has removed the item.
  cItem& AddItem(const cItemData& definition, const Box& at = kHere) {
    cItem& item = scene.NewItem();
    cItemData data = definition;
    item.Setup(++scene.Ids().m_nNextItemId, data, 0);
    item.m_bExist = 1;
    item.m_dX = at.left;
    item.m_dY = at.top;
    item.m_dRight = at.right;
    item.m_dBottom = at.bottom;
    return item;
  }
  // Only addresses are compared and the item itself is not read, so the question can still be
  // asked about a once item that has already left the list. Ask before adding further items, since
  // a new one could take the same address.
  bool InPlay(const cItem& item) const {
    for (const cItem& i : scene.Items())
      if (&i == &item) return true;
    return false;
  }
  int Applied() const { return hero->m_nHp - kHeroHp; }
  int HitItemTriggers() const { return scene.Count(kHeroId, TRIGGER_HIT_ITEM); }

  cPlayer* hero = nullptr;
  SoundLog sounds;

 private:
  std::vector<cItemData> m_SavedItems = g_CommonPalette.m_vecItem;
};

// The trigger and the application are counted apart. The touch item is touched in passes 1, 2 and
// 4, giving 3 triggers, but it is applied only when a touch begins, in passes 1 and 4, giving 1,
// 1, 1, 2. The once item is gone after pass 1, so later passes find nothing to touch.
TEST_F(ItemPickUp, EachTakeModeIsAppliedAsOftenAsItAllows) {
  // Four passes: the hero touches the item, stays, steps off, steps back on.
  const Box heroAt[] = {kHere, kHere, kAway, kHere};
  const struct {
    const char* name;
    int take, exist, graphic;
    std::vector<int> applied;  // after each pass
    int triggers;
    bool inPlay;
  } cases[] = {
      {"once: applied once, then gone", ITEMPICKUP_ONCE, 1, 3, {1, 1, 1, 1}, 1, false},
      {"touch: once while standing, again after stepping back", ITEMPICKUP_ALWAYS, 1, 3, {1, 1, 1, 2}, 3, true},
      {"never", ITEMPICKUP_NEVER, 1, 3, {0, 0, 0, 0}, 0, true},
      {"not present", ITEMPICKUP_ALWAYS, 0, 3, {0, 0, 0, 0}, 0, true},
      {"empty item: touched, never applied", ITEMPICKUP_ALWAYS, 1, 0, {0, 0, 0, 0}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    cItem& item = AddItem(Definition(c.take, kCount, c.graphic));
    item.m_bExist = c.exist;
    std::vector<int> applied;
    for (const Box& at : heroAt) {
      Place(hero->m_ItemHitBox, at);
      EXPECT_EQ(scene.PickUpItems(*hero), 0);
      applied.push_back(Applied());
    }
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(SoundLog::Count(kSoundEntry), c.applied.back()) << "one pick-up sound per application";
    EXPECT_EQ(HitItemTriggers(), c.triggers);
    EXPECT_EQ(InPlay(item), c.inPlay);
  }
}

// ApplyItem is called without a pick-up pass and with the item at kAway, so touching plays no
// part. A clearing item with a popup shows an application in four places at once: the result, the
// stage end, the sound and the message list.
TEST_F(ItemPickUp, AnItemGivenDirectlyDoesNothingUnlessItIsPresentTakeableAndNotEmpty) {
  const struct {
    const char* name;
    bool given;
    int exist, take, graphic, result;
  } cases[] = {
      {"no item", false, 1, ITEMPICKUP_ONCE, 3, 0},
      {"not present", true, 0, ITEMPICKUP_ONCE, 3, 0},
      {"never taken", true, 1, ITEMPICKUP_NEVER, 3, 0},
      {"empty", true, 1, ITEMPICKUP_ALWAYS, 0, 0},
      {"applied", true, 1, ITEMPICKUP_ONCE, 3, STAGEEND_CLEAR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoundLog::Clear();
    scene.Messages().clear();
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    cItemData data = Definition(c.take, kClear, c.graphic);
    data.m_bPopup = 1;
    cItem& item = AddItem(data, kAway);
    item.m_bExist = c.exist;
    const bool applied = c.result != 0;
    EXPECT_EQ(ApplyItem(c.given ? &item : nullptr, *hero), c.result);
    EXPECT_EQ(scene.Outcome().m_nStageEnd, applied ? STAGEEND_CLEAR : STAGEEND_NONE);
    EXPECT_EQ(SoundLog::Count(kSoundEntry), applied ? 1 : 0);
    EXPECT_EQ(scene.Messages().size(), applied ? 1u : 0u);
  }
}

// Both edges belong to a box. An item whose left edge is 131 shares that column with the hero's
// right edge and touches, while one starting at 132 does not; the corner case shares only the
// point 131, 131.
TEST_F(ItemPickUp, TheBoxesTouchWhenTheirEdgesMeet) {
  // The hero's pick-up box is kHere, 100..131 on both axes.
  const struct {
    const char* name;
    Box item;
    bool touches;
  } cases[] = {
      {"on the right edge", {131, 100, 162, 131}, true},  {"one past the right edge", {132, 100, 163, 131}, false},
      {"on the left edge", {69, 100, 100, 131}, true},    {"one past the left edge", {68, 100, 99, 131}, false},
      {"on the bottom edge", {100, 131, 131, 162}, true}, {"one below", {100, 132, 131, 163}, false},
      {"on the top edge", {100, 69, 131, 100}, true},     {"one above", {100, 68, 131, 99}, false},
      {"corner to corner", {131, 131, 140, 140}, true},   {"inside", {110, 110, 120, 120}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    AddItem(Definition(ITEMPICKUP_ALWAYS, kCount), c.item);
    EXPECT_EQ(scene.PickUpItems(*hero), 0);
    EXPECT_EQ(HitItemTriggers(), c.touches ? 1 : 0);
    EXPECT_EQ(Applied(), c.touches ? 1 : 0);
  }
}

// The items are visited in the order they were added. With the killing item in the middle, HP goes
// 10, 11, 0, so Applied() is -10, and the last item is neither touched nor removed. The item that
// ends the stage still raises its trigger and plays its sound, hence 2 of each.
TEST_F(ItemPickUp, TheFirstItemThatEndsTheStageEndsThePass) {
  const struct {
    const char* name;
    std::vector<cFlowCmd> cmds;
    int result, applied;
  } cases[] = {
      {"a clearing item", kClear, STAGEEND_CLEAR, 1},
      {"an item that takes the hero's HP", kKill, STAGEEND_DEAD, -kHeroHp},
      {"an item that ends nothing", kCount, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    AddItem(Definition(ITEMPICKUP_ONCE, kCount));
    cItem& middle = AddItem(Definition(ITEMPICKUP_ONCE, c.cmds));
    cItem& last = AddItem(Definition(ITEMPICKUP_ONCE, kCount));
    EXPECT_EQ(scene.PickUpItems(*hero), c.result);
    EXPECT_EQ(Applied(), c.applied);
    EXPECT_FALSE(InPlay(middle)) << "a once item goes even when it ends the stage";
    const bool reached = c.result == 0;
    EXPECT_EQ(InPlay(last), !reached);
    EXPECT_EQ(HitItemTriggers(), reached ? 3 : 2);
    EXPECT_EQ(SoundLog::Count(kSoundEntry), reached ? 3 : 2);
  }
}

TEST_F(ItemPickUp, ThePopupShowsTheItemsGraphicOverTheTakerWhenAsked) {
  for (const int popup : {1, 0}) {
    SCOPED_TRACE(popup);
    NextCase();
    // Graphic 7, kind 2 and row 4 all differ, so a popup that mixed up two of the fields would not
    // match.
    cItemData data = Definition(ITEMPICKUP_ONCE, kCount, 7);
    data.m_bPopup = static_cast<std::int8_t>(popup);
    data.m_cGraphicKind = 2;
    data.m_sGraphicRow = 4;
    AddItem(data);
    EXPECT_EQ(scene.PickUpItems(*hero), 0);
    // This has to be an ASSERT: back() on an empty message list would be undefined.
    ASSERT_EQ(scene.Messages().size(), static_cast<std::size_t>(popup));
    if (!popup) continue;
    const cMessage& shown = scene.Messages().back();
    EXPECT_EQ(shown.m_nKind, MSGKIND_SPRITE);
    EXPECT_EQ(shown.m_nSpriteKind, 2);
    EXPECT_EQ(shown.m_nSpriteNumber, 7);
    EXPECT_EQ(shown.m_nSpriteRow, 4);
    EXPECT_EQ(shown.m_nObjectId, kHeroId);
  }
}

// Only the clearing item stops the death: Die returns 1 and the character stays alive. The item
// that takes the hero's HP also ends the stage, yet the character still dies and Die returns 0.
TEST_F(ItemPickUp, ACharactersCarriedItemGoesToTheHeroAtItsDeath) {
  const struct {
    const char* name;
    std::vector<cFlowCmd> cmds;
    int graphic, die, applied;
    bool dead;
  } cases[] = {
      {"an item for the hero", kCount, 3, 0, 1, true},
      {"a clearing item keeps the character alive", kClear, 3, 1, 0, false},
      {"an item that takes the hero's HP", kKill, 3, 0, -kHeroHp, true},
      {"an empty item", kCount, 0, 0, 0, true},
  };
  int id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero->m_nHp = kHeroHp;
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    SoundLog::Clear();
    cChara& chara = AddChara(++id, 1, kAway);
    cItemData data = Definition(ITEMPICKUP_ONCE, c.cmds, c.graphic);
    // The carried item is a member of the character and is not made by the stage's NewItem, so its
    // stage is set by hand here.
    chara.m_Item.m_lpStage = &scene;
    chara.m_Item.Setup(id, data, 1);
    EXPECT_EQ(chara.Die(), c.die);
    EXPECT_EQ(chara.m_bDead != 0, c.dead);
    EXPECT_EQ(Applied(), c.applied);
    EXPECT_EQ(SoundLog::Count(kSoundEntry), c.graphic != 0 ? 1 : 0);
  }
}

// Each hit takes 3 HP, from 10 to 7, and then hands over the item. With the clearing item the pass
// stops after the first character, so the second keeps its 10 HP and only one sound is played.
TEST_F(ItemPickUp, AShotHandsItsItemToTheHeroWithEachCharacterItDamages) {
  const struct {
    const char* name;
    std::vector<cFlowCmd> cmds;
    int result, applied, secondHp;
  } cases[] = {
      {"an item for the hero, twice", kCount, 0, 2, 7},
      {"a clearing item ends the pass at the first", kClear, STAGEEND_CLEAR, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The shot names its item by palette and index. Entry 1 holds the item under test and entry 0
    // stays a default one.
    g_CommonPalette.m_vecItem.assign(2, cItemData());
    g_CommonPalette.m_vecItem[1] = Definition(ITEMPICKUP_ONCE, c.cmds);
    hero->m_nHp = kHeroHp;
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    SoundLog::Clear();
    cChara& shooter = AddChara(20, 0, kAway);
    cChara& first = AddChara(21, 1);
    cChara& second = AddChara(22, 1);
    cShot& shot = AddShot(0, &shooter);
    // Piercing lets the one shot go on to the second character after damaging the first.
    shot.m_EdShot.m_bPierceChara = 1;
    shot.m_EdShot.m_cItemPalette = PALKIND_COMMON;
    shot.m_EdShot.m_sItem = 1;
    cStageProbe::Clock(scene).m_nLogicStep = 1;
    EXPECT_EQ(scene.ProcessHits(), c.result);
    EXPECT_EQ(Applied(), c.applied);
    EXPECT_EQ(first.m_nHp, 7);
    EXPECT_EQ(second.m_nHp, c.secondHp);
    EXPECT_EQ(SoundLog::Count(kSoundEntry), c.result == 0 ? 2 : 1);
    // Only the hero stays for the next case.
    cShotList(scene).Clear();
    scene.Charas().Clear();
    // The group lists hold pointers to the characters just cleared, so they must be emptied as
    // well; group 0 keeps the hero alone, which drops the shooter.
    scene.CharasByGroup()[1].clear();
    scene.CharasByGroup()[0].assign(1, hero);
  }
}

}  // namespace
}  // namespace itempickuptest
