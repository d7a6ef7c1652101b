// Database indexes reset by normalisation and palette references reset by validation.
#include <gtest/gtest.h>

#include "FakeFlowRefs.h"
#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"

namespace {
// Builds a bare command for the tests. Type and numbering are narrowed to the 8-bit members, and
// numbering 0 is the default, so a test passes 1 to address the item commands, which count their
// types separately. No shot part is created here; tests that need one call CreateEdShot
// themselves.
cFlowCmd Cmd(int type, std::vector<std::int32_t> params = {}, int numbering = 0) {
  cFlowCmd cmd;
  cmd.m_cNumbering = static_cast<std::int8_t>(numbering);
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_vecParam = std::move(params);
  return cmd;
}

// A valid index runs from 0 to size - 1. With 5 sounds and 3 animations, 4 and 2 are the last
// valid ones and stay, while 5 and 3, one past the end, become 0 like the negative ones.
TEST(CmdNormalize, OwnSoundAndAnimationOutsideTheDatabaseBecomeZero) {
  FakeFlowRefs refs;
  g_Database.m_vecSound.resize(5);
  g_Database.m_vecAnime.resize(3);
  const struct {
    int sound, anime, wantSound, wantAnime;
  } cases[] = {{4, 2, 4, 2}, {5, 3, 0, 0}, {-1, -2, 0, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    cFlowCmd cmd = Cmd(CMD_WAIT);
    cmd.m_sSound = static_cast<std::int16_t>(c.sound);
    cmd.m_sAnime = static_cast<std::int16_t>(c.anime);
    cmd.Normalize();
    EXPECT_EQ(cmd.m_sSound, c.wantSound) << c.sound;
    EXPECT_EQ(cmd.m_sAnime, c.wantAnime) << c.anime;
  }
}

TEST(CmdNormalize, ParameterZeroNamesARecordOfItsDatabase) {
  FakeFlowRefs refs;
  // Each row pairs a command type with the list its parameter 0 indexes. The lambdas capture
  // nothing, so they convert to plain function pointers. The base animation set falls back to
  // record 0, the other commands to record 1.
  const struct {
    int type;
    void (*resize)(std::size_t);
    int fallback;
  } cases[] = {
      {CMD_CHANGE_BASE_ANIMESET, [](std::size_t n) { g_Database.m_vecAnimeSet.resize(n); }, 0},
      {CMD_PLAY_ANIME, [](std::size_t n) { g_Database.m_vecAnime.resize(n); }, 1},
      {CMD_PLAY_EFFECT, [](std::size_t n) { g_Database.m_vecEffect.resize(n); }, 1},
      {CMD_PLAY_CHARA_EFFECT, [](std::size_t n) { g_Database.m_vecCharaEffect.resize(n); }, 1},
      {CMD_PLAY_SCREEN_EFFECT, [](std::size_t n) { g_Database.m_vecScrEffect.resize(n); }, 1},
      {CMD_SHOW_PICTURE, [](std::size_t n) { g_Database.m_vecPicture.resize(n); }, 1},
      {CMD_PLAY_SOUND, [](std::size_t n) { g_Database.m_vecSound.resize(n); }, 1},
      {CMD_PLAY_BGM, [](std::size_t n) { g_Database.m_vecBgm.resize(n); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Ten records make 9 the last valid index and 10 the first invalid one.
    c.resize(10);
    for (int numbering : {0, 1}) {
      // The same command exists in both numberings: an item command's type is the flow command's
      // type minus ITEMCMD_TYPE_OFFSET. Both forms have to reach the same database check.
      const int type = numbering == 0 ? c.type : c.type - ITEMCMD_TYPE_OFFSET;
      cFlowCmd inside = Cmd(type, {9}, numbering);
      cFlowCmd beyond = Cmd(type, {10}, numbering);
      cFlowCmd negative = Cmd(type, {-3}, numbering);
      for (cFlowCmd* cmd : {&inside, &beyond, &negative}) cmd->Normalize();
      EXPECT_EQ(inside.m_vecParam[0], 9);
      EXPECT_EQ(beyond.m_vecParam[0], c.fallback);
      EXPECT_EQ(negative.m_vecParam[0], c.fallback);
    }
  }
}

// Parameter 0 decides whether parameter 1 is checked. With 4 it indexes the four dedicated
// pictures, so index 4 becomes 1 and index 3 stays. With 3 the index 40 is left alone although it
// exceeds that list. The third parameter passes through unchanged.
TEST(CmdNormalize, GraphicChangeChecksOnlyTheDedicatedPictures) {
  FakeFlowRefs refs;
  g_Database.m_vecBmpCharaExc.resize(4);
  cFlowCmd dedicated = Cmd(CMD_CHANGE_GRAPHIC, {4, 4, 7});
  cFlowCmd other = Cmd(CMD_CHANGE_GRAPHIC, {3, 40, 7});
  cFlowCmd fits = Cmd(CMD_CHANGE_GRAPHIC, {4, 3, 7});
  for (cFlowCmd* cmd : {&dedicated, &other, &fits}) cmd->Normalize();
  EXPECT_EQ(dedicated.m_vecParam, (std::vector<std::int32_t>{4, 1, 7}));
  EXPECT_EQ(other.m_vecParam[1], 40);
  EXPECT_EQ(fits.m_vecParam[1], 3);
}

// The use time is the sum of the step times of the sword type that the shot part's move kind
// selects, capped at 9999. Type 2 has 6000 + 5000 = 11000, which becomes 9999.
TEST(CmdNormalize, SwordTakesItsUseTimeFromItsSwordType) {
  FakeFlowRefs refs;
  g_Database.m_vecSwordType.resize(3);
  refs.SwordTimes(0, {12, 8});
  refs.SwordTimes(2, {6000, 5000});
  cFlowCmd sword = Cmd(CMD_SWORD);
  CreateEdShot(sword.m_pEdShot);
  sword.m_pEdShot->m_cMoveKind = 2;
  sword.Normalize();
  EXPECT_EQ(sword.m_sUseTime, 9999);

  // Index 3 equals the list size, so the kind falls back to 0 and the time is then taken from type
  // 0: 12 + 8 = 20. The kind must be corrected before the sum is formed.
  sword.m_pEdShot->m_cMoveKind = 3;  // no such sword type
  sword.Normalize();
  EXPECT_EQ(sword.m_pEdShot->m_cMoveKind, 0);
  EXPECT_EQ(sword.m_sUseTime, 20);

  // The cut to 16 bits comes before the cap: 70000 gives 4464. Capping the full value first would
  // give 9999.
  refs.SwordTimes(1, {70000});  // the step time counts by its low 16 bits
  sword.m_pEdShot->m_cMoveKind = 1;
  sword.Normalize();
  EXPECT_EQ(sword.m_sUseTime, 70000 - 65536);

  // With no sword types at all, even kind 0 finds nothing, and the time becomes 0 instead of
  // keeping the 4464 of the previous step.
  g_Database.m_vecSwordType.clear();
  sword.Normalize();
  EXPECT_EQ(sword.m_sUseTime, 0);

  // A sword without its shot part has no sword type: its time is left alone.
  cFlowCmd bare = Cmd(CMD_SWORD);
  // A non-zero time tells "left alone" apart from "computed as 0", the result of the empty list
  // above.
  bare.m_sUseTime = 33;
  bare.Normalize();
  EXPECT_EQ(bare.m_sUseTime, 33);
}

// The scale has a lower bound of 1, so 0 and -3 become 1. The effect is checked against 8 records
// and falls back to 0, unlike the effect command's parameter, which falls back to 1.
TEST(CmdNormalize, ShotPartScaleAndEffect) {
  FakeFlowRefs refs;
  g_Database.m_vecEffect.resize(8);
  const struct { int scale, effect, wantScale, wantEffect; } cases[] = {{2, 7, 2, 7}, {0, 8, 1, 0}, {-3, -1, 1, 0}};
  for (const auto& c : cases) {
    cEdShot shot;
    shot.m_cScale = static_cast<std::int8_t>(c.scale);
    shot.m_sEffect = static_cast<std::int16_t>(c.effect);
    shot.Normalize();
    EXPECT_EQ(shot.m_cScale, c.wantScale);
    EXPECT_EQ(shot.m_sEffect, c.wantEffect);
  }
}

// Normalising a flow reaches its commands and, through them, nested flows. Sound 5 of 2 becomes 1,
// and parameter lists are brought to the length their command needs: three shrink to two for the
// flow change, and the nested flow control grows from none to four.
TEST(CmdNormalize, FlowsNormalizeTheirCommandsAndSubFlows) {
  FakeFlowRefs refs;
  g_Database.m_vecSound.resize(2);
  cFlow flow;
  flow.m_vecCmd = {Cmd(CMD_PLAY_SOUND, {5}), Cmd(ITEMCMD_CHANGE_FLOW, {0, 1, 2}, 1)};
  flow.m_vecCmd[1].m_vecFlow.resize(1);
  flow.m_vecCmd[1].m_vecFlow[0].m_vecCmd = {Cmd(CMD_FLOW_CONTROL)};
  flow.Normalize();
  EXPECT_EQ(flow.m_vecCmd[0].m_vecParam, std::vector<std::int32_t>{1});
  EXPECT_EQ(flow.m_vecCmd[1].m_vecParam.size(), 2u);
  EXPECT_EQ(flow.m_vecCmd[1].m_vecFlow[0].m_vecCmd[0].m_vecParam.size(), 4u);
}

TEST(CmdValidate, PaletteReferencesPastTheirListAreReset) {
  FakeFlowRefs refs;
  refs.PaletteCount(FLOW_PALETTE_COMMON, FlowPalList::Item, 3);
  refs.PaletteCount(FLOW_PALETTE_STAGE, FlowPalList::Item, 1);
  refs.PaletteCount(FLOW_PALETTE_COMMON, FlowPalList::Block, 5);
  refs.PaletteCount(FLOW_PALETTE_STAGE, FlowPalList::Chara, 2);

  // The carried item's palette is 0 for none, 1 for common and 2 for stage. A bad reference loses
  // both palette and index. With 3 common items index 2 stays and 3 is reset; palette 0 leaves
  // even index 50 untouched, as does a command that is no shot or sword.
  const struct {
    const char* what;
    int type, itemPalette, item, wantPalette, wantItem;
  } carried[] = {
      {"common item inside", CMD_SHOT, 1, 2, 1, 2}, {"common item beyond", CMD_SHOT, 1, 3, 0, 0},
      {"stage item beyond", CMD_SWORD, 2, 1, 0, 0}, {"no item palette", CMD_SHOT, 0, 50, 0, 50},
      {"negative item", CMD_SHOT, 1, -1, 0, 0},     {"not a shot", CMD_SUMMON_ITEM, 1, 50, 1, 50},
  };
  for (const auto& c : carried) {
    cFlowCmd cmd = Cmd(c.type);
    CreateEdShot(cmd.m_pEdShot);
    cmd.m_pEdShot->m_cItemPalette = static_cast<std::int8_t>(c.itemPalette);
    cmd.m_pEdShot->m_sItem = static_cast<std::int16_t>(c.item);
    cmd.Validate();
    EXPECT_EQ(cmd.m_pEdShot->m_cItemPalette, c.wantPalette) << c.what;
    EXPECT_EQ(cmd.m_pEdShot->m_sItem, c.wantItem) << c.what;
  }

  // The summon palette counts differently from the item palette: 0 is common and 1 is stage. An
  // index past its list becomes 1, not 0, and a palette value outside these two leaves the index
  // unchecked, so 99 stays.
  const struct {
    const char* what;
    int type, palette, index, want;
  } summoned[] = {
      {"common block inside", CMD_SUMMON_BLOCK, 0, 4, 4}, {"common block beyond", CMD_SUMMON_BLOCK, 0, 5, 1},
      {"stage chara beyond", CMD_SUMMON_CHARA, 1, 2, 1},  {"common item beyond", CMD_SUMMON_ITEM, 0, 3, 1},
      {"other palette", CMD_SUMMON_CHARA, 2, 99, 99},
  };
  for (const auto& c : summoned) {
    cFlowCmd cmd = Cmd(c.type);
    CreateEdShot(cmd.m_pEdShot);
    cmd.m_pEdShot->m_cSummonPalette = static_cast<std::int8_t>(c.palette);
    cmd.m_pEdShot->m_sSummonIndex = static_cast<std::int16_t>(c.index);
    cmd.Validate();
    EXPECT_EQ(cmd.m_pEdShot->m_sSummonIndex, c.want) << c.what;
  }

  // Here parameter 0 chooses the palette, 0 common and 1 stage, and parameter 1 is the item index.
  // The item-command form follows the same rule: common index 3 of 3 becomes 1.
  cFlowCmd getItem = Cmd(CMD_GET_ITEM, {1, 1});
  cFlowCmd itemGetItem = Cmd(ITEMCMD_GET_ITEM, {0, 3}, 1);
  cFlowCmd inside = Cmd(CMD_GET_ITEM, {0, 2});
  for (cFlowCmd* cmd : {&getItem, &itemGetItem, &inside}) cmd->Validate();
  EXPECT_EQ(getItem.m_vecParam[1], 1);
  EXPECT_EQ(itemGetItem.m_vecParam[1], 1);
  EXPECT_EQ(inside.m_vecParam[1], 2);
  // The stage list holds one item, so index 1 was already past the end and its fallback is that
  // same value. Index 5 makes the reset visible.
  getItem.m_vecParam = {1, 5};
  getItem.Validate();
  EXPECT_EQ(getItem.m_vecParam[1], 1);

  // Shot commands without a shot part are left alone; sub-flows are validated too.
  cFlowCmd bare = Cmd(CMD_SHOT);
  bare.Validate();
  EXPECT_EQ(bare.m_pEdShot, nullptr);
  cFlow flow;
  flow.m_vecCmd = {Cmd(ITEMCMD_CHANGE_FLOW, {0, 0}, 1)};
  flow.m_vecCmd[0].m_vecFlow.resize(1);
  flow.m_vecCmd[0].m_vecFlow[0].m_vecCmd = {Cmd(CMD_GET_ITEM, {0, 7})};
  flow.Validate();
  EXPECT_EQ(flow.m_vecCmd[0].m_vecFlow[0].m_vecCmd[0].m_vecParam[1], 1);
}

// With no entries even index 0 is out of range. The result is still 1, so the fallback does not
// depend on entry 1 being present.
TEST(CmdValidate, WithoutPalettesEveryPaletteReferenceIsOutOfRange) {
  FakeFlowRefs refs(0);
  cFlowCmd getItem = Cmd(CMD_GET_ITEM, {0, 0});
  getItem.Validate();
  EXPECT_EQ(getItem.m_vecParam[1], 1);
}
}  // namespace
