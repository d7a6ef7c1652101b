// Lookups over the system data's nested lists: menus, ranking kinds, gauges, font faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/system/FontFaceList.h"
#include "data/system/SystemData.h"
#include "platform/Sjis.h"

namespace {

// Checks small lookups over lists in the system data: from the n-th enabled menu entry to its
// index, from ranking flags to a count, from a gauge value to low or not low, and from a face
// number to a font name. Tests on the SystemDataLookupTest fixture may change the shared
// g_SystemData because its TearDown sets the defaults again; the font and label tests read
// constant data or a record of their own. Menu builds entries that differ only in their enable
// switch.
std::vector<cCmd> Menu(std::initializer_list<int> enabled) {
  std::vector<cCmd> menu;
  for (int e : enabled) {
    menu.emplace_back();
    menu.back().m_bEnable = e;
  }
  return menu;
}

// Restores g_SystemData after a test changed it.
class SystemDataLookupTest : public ::testing::Test {
 protected:
  // Runs after a test with a failed assertion too, so changed settings do not reach the next test.
  void TearDown() override { g_SystemData.SetDefaults(); }
};

TEST_F(SystemDataLookupTest, EnabledMenuEntries) {
  struct Case {
    std::vector<cCmd> menu;
    int n;
    int index;
  };
  const std::vector<cCmd> onOffOn = Menu({1, 0, 1});
  const Case cases[] = {
      {onOffOn, 0, 0},
      {onOffOn, 1, 2},
      {onOffOn, 2, 0},  // no third enabled entry: the first entry
      {onOffOn, -1, 0},
      {Menu({0, 0, 1, 1}), 0, 2},
      {Menu({0, 0, 1, 1}), 1, 3},
      {Menu({}), 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(cCmd::GetCmdNum(c.n, c.menu), c.index) << "n=" << c.n;
  EXPECT_EQ(cCmd::GetEnableNum(onOffOn), 2);
  // Any value other than 0 counts as enabled, so 7 and -1 make two.
  EXPECT_EQ(cCmd::GetEnableNum(Menu({7, 0, -1, 0})), 2);
}

TEST_F(SystemDataLookupTest, RankKindCountFollowsTheRankingSwitch) {
  cSystemData& d = g_SystemData;
  d.m_vecRankSetting[1].m_bRanking = 1;
  d.m_vecRankSetting[1].m_vecKind = {1, 0, 1, 1, 0};
  d.m_vecRankSetting[2].m_bRanking = 0;
  d.m_vecRankSetting[2].m_vecKind = {1, 1, 1, 1, 1};
  d.m_vecRankSetting[3].m_bRanking = 1;
  d.m_vecRankSetting[3].m_vecKind = {2, 0, 0, 0, 0, 0, 9};  // a longer stored kind list counts whole
  EXPECT_EQ(d.GetRankKindCount(1), 3);
  EXPECT_EQ(d.GetRankKindCount(2), 0);
  EXPECT_EQ(d.GetRankKindCount(3), 2);
}

TEST_F(SystemDataLookupTest, StatusThreshold) {
  struct Case {
    int percent;
    int threshold;
    int value;
    int maximum;
    int low;
  };
  // An item is low when its value, or value / maximum * 100 with the percent flag, is at or below
  // the threshold; equality counts as low. For 1 of 3 the share is 33.33, which is above 33 but
  // below 34. With maximum 0, NaN fails the comparison and gives 0, while -inf passes it and gives
  // 1.
  const Case cases[] = {
      {1, 33, 33, 100, 1},
      {1, 33, 34, 100, 0},
      {0, 33, 33, 100, 1},
      {0, 33, 34, 100, 0},
      {0, -5, -5, 0, 1},
      {0, 33, 10, 0, 1},  // without the flag the maximum is not used
      {1, 33, 1, 3, 0},   // 33.33...: the threshold is below it
      {1, 34, 1, 3, 1},
      {1, 33, 2, 6, 0},
      {1, 33, 5, 0, 0},
      {1, 33, 0, 0, 0},
      {1, 33, -1, 0, 1},                   // maximum 0: +inf, NaN, -inf
      {1, 50, 2147483647, 2147483647, 0},  // no overflow in the product
  };
  for (const Case& c : cases) {
    for (int item : {STATUSITEM_HP, STATUSITEM_SP}) {
      g_SystemData.m_vecStatusItem[item].m_bPercent = c.percent;
      g_SystemData.m_vecStatusItem[item].m_nThreshold = c.threshold;
      EXPECT_EQ(CheckStatusThreshold(item, c.value, c.maximum), c.low)
          << c.percent << " " << c.threshold << " " << c.value << "/" << c.maximum;
    }
  }
}

TEST(FontFaceTest, TheFaceList) {
  struct Case {
    int index;
    const char* utf8;
  };
  const Case cases[] = {
      {0, "System"},    {15, "Courier"},         {59, "ＭＳ ゴシック"},    {60, "ＭＳ Ｐゴシック"},  {62, "ＭＳ 明朝"},
      {86, "HGｺﾞｼｯｸE"}, {89, "HG丸ｺﾞｼｯｸM-PRO"},  {100, "メイリオ"},        {117, "HG創英ﾌﾟﾚｾﾞﾝｽEB"}, {120, "OCRB"},
      {121, "Sydnie"},  {-1, "ＭＳ Ｐゴシック"}, {122, "ＭＳ Ｐゴシック"},  // outside the list: the default face
  };
  for (const Case& c : cases) EXPECT_EQ(plat::SjisToUtf8(GetFontFaceName(c.index)), c.utf8) << c.index;
  for (int i = 0; i < FONTFACE_COUNT; ++i) {
    // Checked first, because building a std::string from a null pointer is undefined.
    ASSERT_NE(g_FontFaceList[i], nullptr);
    EXPECT_GT(std::string(g_FontFaceList[i]).size(), 2u) << i;
    // The round trip fails if a name holds bytes that do not convert to UTF-8 and back unchanged.
    EXPECT_EQ(plat::Utf8ToSjis(plat::SjisToUtf8(g_FontFaceList[i])), g_FontFaceList[i]) << i;
  }
}

TEST(RankKindTest, KindsIndexTheirLabelTerms) {
  const cSystemData d;
  // A kind's label is term 5 + kind, so kind 3 uses term 8. Moving those terms or adding a kind
  // needs a matching change here.
  const char* labels[] = {"スコア", "残り時間", "クリア時間", "残りHP", "残りSP"};
  for (int kind = RANKKIND_SCORE; kind <= RANKKIND_SPLEFT; ++kind)
    EXPECT_EQ(plat::SjisToUtf8(d.m_vecTerm[5 + kind]), labels[kind]);
  EXPECT_EQ(RANKKIND_COUNT, 5);
}

}  // namespace
