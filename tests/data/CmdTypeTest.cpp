// The command type tables, the value-list labels and the shot parameter descriptors.
#include <gtest/gtest.h>

#include "data/flows/CmdType.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/ShotParamTable.h"

namespace {
// Parameter counts of the forty command types, in type order.
constexpr int kCounts[CMD_TYPE_COUNT] = {0, 0,  0,  0, 0, 0, 0, 0, 0, 1, 5, 0, 0,  0, 0, 0, 4, 9, 1, 19,
                                         0, 16, 22, 5, 3, 2, 3, 1, 2, 9, 3, 3, 16, 8, 2, 1, 2, 0, 5, 2};

TEST(CmdTypeTable, ParameterCountsOfEveryTypeAndItemKind) {
  for (int type = 0; type < CMD_TYPE_COUNT; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(g_CmdTypeTable[type].m_nParamCount, kCounts[type]);
    // From stage clear on, an item kind is the command type less a fixed offset, and both tables
    // must describe the pair alike. A type inserted in one table alone would break the pairing
    // here.
    if (type >= CMD_STAGE_CLEAR) {
      const int kind = type - ITEMCMD_TYPE_OFFSET;
      EXPECT_EQ(g_ItemCmdTable[kind].m_nParamCount, kCounts[type]);
      EXPECT_STREQ(g_ItemCmdTable[kind].m_strLabel, g_CmdTypeTable[type].m_strLabel);
    }
  }
  EXPECT_EQ(g_ItemCmdTable[ITEMCMD_NONE].m_nParamCount, 0);
  // The flow change lies below the shared range, so the loop does not cover its count.
  EXPECT_EQ(g_ItemCmdTable[ITEMCMD_CHANGE_FLOW].m_nParamCount, 2);
  EXPECT_EQ(g_ItemCmdTable[ITEMCMD_STATUS_OPERATION].m_nParamCount, 22);
  EXPECT_EQ(ITEMCMD_LOOP, 24);
}

TEST(CmdTypeTable, FindRejectsNumberingsAndTypesNoTableHolds) {
  // The first argument picks the numbering, 0 for commands and 1 for items. The addresses are
  // compared, so the entry must be the one in the table and not a copy.
  EXPECT_EQ(FindCmdTypeInfo(0, CMD_LOOP), &g_CmdTypeTable[CMD_LOOP]);
  EXPECT_EQ(FindCmdTypeInfo(1, ITEMCMD_LOOP), &g_ItemCmdTable[ITEMCMD_LOOP]);
  // Types run from 0 to 39 and item kinds from 0 to 24, so 40 and 25 are the first values past
  // each table. A negative type and an unknown numbering also give null.
  EXPECT_EQ(FindCmdTypeInfo(0, 40), nullptr);
  EXPECT_EQ(FindCmdTypeInfo(1, 25), nullptr);
  EXPECT_EQ(FindCmdTypeInfo(0, -1), nullptr);
  EXPECT_EQ(FindCmdTypeInfo(2, 1), nullptr);
}

TEST(CmdTypeTable, LabelsAreShiftJisBytes) {
  // "ソード": the second byte of "ソ" is 0x5C, the byte a path separator also uses.
  EXPECT_STREQ(g_CmdTypeTable[CMD_SWORD].m_strLabel, "\x83\x5C\x81\x5B\x83\x68");
  // The expected labels are written as escapes, so the comparison does not depend on the encoding
  // of this source.
  EXPECT_STREQ(g_CmdTypeTable[CMD_PLAY_BGM].m_strLabel, "BGM\x82\xCC\x8D\xC4\x90\xB6");
  EXPECT_STREQ(g_CmdTypeTable[CMD_NONE].m_strLabel, "");
  EXPECT_STREQ(g_ItemCmdTable[ITEMCMD_CHANGE_FLOW].m_strLabel, "\x83\x74\x83\x8D\x81\x5B\x82\xCC\x95\xCF\x8D\x58");
  EXPECT_STREQ(FlowTriggerNameTable[TRIGGER_NONE],
               "\x82\xC8\x82\xB5\x81\x69\x83\x74\x83\x8D\x81\x5B\x82\xCC\x91\x80\x8D\xEC\x83\x52\x83\x7D\x83\x93"
               "\x83\x68\x82\xC5\x8E\xC0\x8D\x73\x81\x6A");
  EXPECT_STREQ(OperandKindNameTable[OPERAND_STATUS], "\x83\x58\x83\x65\x81\x5B\x83\x5E\x83\x58");
  EXPECT_STREQ(StatusKindNameTable[STATUS_HP], "HP");
}

TEST(ShotParamTable, UnusedSlotsAreEmptyAndBoundsMatchTheFormations) {
  // Both tables are flat, with SHOT_PARAM_SLOTS entries per row, so slot s of row r is at r *
  // SHOT_PARAM_SLOTS + s. Row 4 of the formations and row 0 of the movements use no slot at all.
  for (int slot = 0; slot < SHOT_PARAM_SLOTS; ++slot) {
    const cParamDesc& explosion = g_ShotFormParamTable[4 * SHOT_PARAM_SLOTS + slot];
    const cParamDesc& straight = g_ShotMoveParamTable[0 * SHOT_PARAM_SLOTS + slot];
    for (const cParamDesc* d : {&explosion, &straight}) {
      EXPECT_STREQ(d->m_strLabel, "");
      EXPECT_EQ(d->m_sMin, 0);
      EXPECT_EQ(d->m_sMax, 0);
      EXPECT_EQ(d->m_sDefault, 0);
    }
  }
  // The second slot of row 3; slots count from 0.
  const cParamDesc& rows = g_ShotFormParamTable[3 * SHOT_PARAM_SLOTS + 1];
  EXPECT_EQ(rows.m_sMin, 1);
  EXPECT_EQ(rows.m_sMax, 50);
  const cParamDesc& waveStart = g_ShotMoveParamTable[8 * SHOT_PARAM_SLOTS + 2];
  EXPECT_EQ(waveStart.m_sMax, 359);
  const cParamDesc& homingEnd = g_ShotMoveParamTable[7 * SHOT_PARAM_SLOTS + 1];
  EXPECT_EQ(homingEnd.m_sDefault, 999);
}
}  // namespace
