// Run-time items: set-up from a definition, placement on a cell, growth from the bottom, their animation.
#include <gtest/gtest.h>

#include "data/flows/CmdType.h"
#include "stage/objects/Item.h"
#include "support/TestStage.h"

namespace {

cItemData Definition(int enlarge) {
  cItemData def;
  def.m_sGraphic = 3;
  def.m_cEnlarge = static_cast<std::int8_t>(enlarge);
  return def;
}

TEST(Item, ScaledItemOnABlockGrowsUpFromTheSameBottom) {
  TestStage stage{SmallStage()};
  stage.Data().m_nItemBoxW = 20;
  stage.Data().m_nItemBoxH = 24;
  // Enlargement 0 counts as scale 1, so the first two cases must end up exactly where the base
  // item does.
  const struct {
    int enlarge;
    int scale;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  cItemData plain = Definition(1);
  cItem base;
  base.m_lpStage = &stage.scene;
  base.Setup(1, plain, 0);
  base.PlaceAtBlock(4, 5);
  // The 10 is the map's border in cells: 14 * 32 + 6.5 = 454.5 across and 15 * 32 + 4 = 484 down.
  EXPECT_DOUBLE_EQ(base.m_dX, (4 + 10) * 32 + 6 + 0.5);  // cell offset 16 - 20 / 2
  EXPECT_DOUBLE_EQ(base.m_dY, (5 + 10) * 32 + 4);        // cell offset 16 - 24 / 2
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enlarge);
    cItemData def = Definition(c.enlarge);
    cItem item;
    item.m_lpStage = &stage.scene;
    item.Setup(1, def, 0);
    item.PlaceAtBlock(4, 5);
    EXPECT_EQ(def.m_cEnlarge, c.scale);  // "巨大化" 0 is taken as 1 in the definition handed in
    EXPECT_EQ(item.m_ItemData.m_cEnlarge, c.scale);
    EXPECT_EQ(item.m_nHeight, 24 * c.scale);
    // Each extra scale lifts the box by its height and the 4 dots below it. At scale 2 the top is
    // 484 - 28 = 456 and the bottom 503; with the gap doubled to 8 the picture still ends at 511,
    // like the base's 507 + 4.
    EXPECT_DOUBLE_EQ(item.m_dY, base.m_dY - (c.scale - 1) * (24 + 4));
    // Half the box width of 20 per extra scale, which keeps the item centred on its cell.
    EXPECT_DOUBLE_EQ(item.m_dX, base.m_dX - (c.scale - 1) * 10);
    EXPECT_DOUBLE_EQ(item.m_dBottom, item.m_dY + 24 * c.scale - 1);
    EXPECT_EQ(item.m_bFly, 1);
    EXPECT_EQ(item.m_cFlyKind, 0);
    EXPECT_EQ(item.m_bExist, 0);
  }
}

TEST(Item, CarriedItemIsPresentAndUnscaled) {
  TestStage stage{SmallStage()};
  cItemData def = Definition(4);
  cItem item;
  item.m_lpStage = &stage.scene;
  // The last argument marks the item as carried: it exists at once, unlike a placed one, and its
  // width ignores the enlargement of 4.
  item.Setup(7, def, 1);
  EXPECT_EQ(item.m_bExist, 1);
  EXPECT_EQ(item.m_bCarried, 1);
  EXPECT_EQ(item.m_nWidth, stage.Data().m_nItemBoxW);
  EXPECT_EQ(item.m_nLife, INT_MAX);
  EXPECT_EQ(item.m_nId, 7);
}

TEST(Item, AnimatesTwoPatternsOf15TicksAndLoops) {
  TestStage stage{SmallStage()};
  cItemData def = Definition(1);
  cItem item;
  item.m_lpStage = &stage.scene;
  item.Setup(1, def, 0);
  std::vector<int> patterns;
  // Call i returns the pattern of tick i + 1, so the change shows at index 14. 62 calls cover two
  // loops of 30.
  for (int i = 0; i < 62; ++i) patterns.push_back(item.m_Anime.Next());
  // Set-up shows pattern 0 at tick 0: 14 more ticks of it, then 15 of pattern 1.
  EXPECT_EQ(patterns[0], 0);
  EXPECT_EQ(patterns[13], 0);
  EXPECT_EQ(patterns[14], 1);
  EXPECT_EQ(patterns[28], 1);
  EXPECT_EQ(patterns[29], 0);
  EXPECT_EQ(patterns[58], 1);
  EXPECT_EQ(patterns[59], 0);
  // A copy animates on its own.
  cItem copy;
  copy.CopyItem(item);
  EXPECT_EQ(copy.m_Anime.Get(), item.m_Anime.Get());
  copy.m_Anime.Next();
  // The item stands two ticks into its third loop, so one more step of the copy cannot wrap and
  // the ticks differ by exactly 1.
  EXPECT_EQ(item.m_Anime.m_nTick, copy.m_Anime.m_nTick - 1);
}

}  // namespace
