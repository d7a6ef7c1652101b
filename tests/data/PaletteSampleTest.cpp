// The sample game's common palette, as make-sample writes it, loads with its inherited groups and intact references.
#include <gtest/gtest.h>


#include "PaletteTestEnv.h"
#include "data/ProjectPaths.h"
#include "support/SampleProject.h"
#include "support/WorkDir.h"

namespace {

using PaletteSampleTest = PaletteEnv;

template <class T>
void ExpectReferencesInside(const std::vector<T>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    if (list[i].m_cPaletteKind == PALKIND_COMMON) {
      EXPECT_LT(list[i].m_sPaletteIndex, static_cast<int>(list.size()));
    }
    EXPECT_EQ(list[i].m_vecInherit, std::vector<std::uint8_t>(list[i].m_vecInherit.size(), 0));
  }
}

TEST_F(PaletteSampleTest, TheSamplePaletteLoadsAsStartUpReadsIt) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());

  const cPaletteData& p = g_CommonPalette;
  ASSERT_EQ(p.m_vecBlock.size(), 8u);
  ASSERT_EQ(p.m_vecChara.size(), 5u);
  ASSERT_EQ(p.m_vecItem.size(), 3u);
  ExpectReferencesInside(p.m_vecBlock);
  ExpectReferencesInside(p.m_vecChara);
  ExpectReferencesInside(p.m_vecItem);

  // The hidden brick took the brick's graphic and collision.
  EXPECT_EQ(p.m_vecBlock[6].m_sGraphic, p.m_vecBlock[2].m_sGraphic);
  EXPECT_EQ(p.m_vecBlock[6].m_cHit, BLOCKHIT_SOLID);
  EXPECT_EQ(p.m_vecBlock[6].m_bHidden, 1);
  // The question block yields the star.
  EXPECT_EQ(GetPaletteItem(p.m_vecBlock[5].m_cItemKind, p.m_vecBlock[5].m_sItemIndex), &p.m_vecItem[1]);

  // One hero, player-operated, with its three key flows; the others are computer-operated.
  const cCharaData& hero = p.m_vecChara[1];
  EXPECT_EQ(hero.m_cOperatedBy, 0);
  EXPECT_NE(hero.m_sGraphic, 0);
  EXPECT_EQ(hero.m_vecFlow.size(), 3u);
  for (std::size_t i = 2; i < p.m_vecChara.size(); ++i) EXPECT_EQ(p.m_vecChara[i].m_cOperatedBy, 1) << i;
  // The tough walker moves as the walker does but keeps its own HP and score.
  const cCharaData& walker = p.m_vecChara[2];
  const cCharaData& tough = p.m_vecChara[4];
  ASSERT_EQ(tough.m_vecFlow.size(), 1u);
  EXPECT_EQ(tough.m_vecFlow[0].m_vecCmd[0].m_cType, walker.m_vecFlow[0].m_vecCmd[0].m_cType);
  EXPECT_EQ(tough.m_sAnimeSet, walker.m_sAnimeSet);
  EXPECT_GT(tough.m_nMaxHp, walker.m_nMaxHp);
  EXPECT_GT(tough.m_nScore, walker.m_nScore);
  // Database indexes survived the checks against the sample database.
  EXPECT_NE(hero.m_sAppearEffect, 0);
  EXPECT_NE(p.m_vecItem[1].m_sPickUpSound, 0);
  for (std::size_t i = 1; i < p.m_vecItem.size(); ++i) EXPECT_EQ(p.m_vecItem[i].m_vecCmd.size(), 1u) << i;
}

}  // namespace
