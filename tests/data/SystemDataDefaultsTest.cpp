// The system data of a new project: scalars, lists, menus, terms and key descriptors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/system/FontFaceList.h"
#include "data/system/SystemData.h"
#include "platform/Sjis.h"

namespace {

using D = cSystemData;

std::string Utf8(const std::string& sjis) { return plat::SjisToUtf8(sjis); }

// Keeps the menu order and the empty captions, so comparing the result also checks the number of
// entries and their positions.
std::vector<std::string> Captions(const std::vector<cCmd>& menu) {
  std::vector<std::string> out;
  for (const cCmd& cmd : menu) out.push_back(Utf8(cmd.m_strCaption));
  return out;
}

TEST(SystemDataDefaultsTest, ScalarsOfANewProject) {
  const cSystemData d;
  // Every member not listed is 0.
  const std::vector<std::pair<int D::*, int>> nonZero = {
      {&D::m_nExtendScore, 100},
      {&D::m_bPauseBackOnly, 1},
      {&D::m_nFontFace, 60},
      {&D::m_bReplay, 1},
      {&D::m_bTitleMenuPicture, 1},
      {&D::m_bNewGameSlot, 1},
      {&D::m_bStoryKeepLives, 1},
      {&D::m_bStoryContinue, 1},
      {&D::m_bMapShowLives, 1},
      {&D::m_nStageCount, 40},
      {&D::m_bShowAllStages, 1},
      {&D::m_bStoryShowScore, 1},
      {&D::m_bStoryShowTotal, 1},
      {&D::m_bChallengeShowBest, 1},
      {&D::m_bChallengeShowTotal, 1},
      {&D::m_bStoryRestoreOnRetry, 1},
      {&D::m_bChallengeRestoreOnRetry, 1},
      {&D::m_bFreeRestoreOnRetry, 1},
      {&D::m_bStoryPauseRetry, 1},
      {&D::m_bStoryPauseMap, 1},
      {&D::m_bChallengePauseRetry, 1},
      {&D::m_nColourCycleStep, 16},
      {&D::m_nDDColourDepth, 2},
  };
  // This direction catches a wrong value in a listed member; the count below catches a non-zero
  // member that is not listed.
  for (const auto& [member, value] : nonZero) EXPECT_EQ(d.*member, value);

  // The registered body at version 912: count the non-zero numbers, which must be exactly
  // those above.
  int nonZeroBlocks = 0;
  // Walks the registered fields as raw bytes, width times count for each, so numbers of different
  // sizes and arrays need no separate code.
  for (const cDataRecord::FieldEntry& e : d.Fields()) {
    const auto* bytes = static_cast<const unsigned char*>(e.member);
    for (int i = 0; i < e.width * e.count; ++i)
      if (bytes[i]) {
        // Counts a field once, at its first non-zero byte. Without the break, a number with two
        // non-zero bytes, such as 300, would count twice and upset the total.
        ++nonZeroBlocks;
        break;
      }
  }
  // The table has 23 rows. A new non-zero default without a row makes this 24 against 23, and a
  // listed member that is not registered makes it too low.
  EXPECT_EQ(nonZeroBlocks, static_cast<int>(nonZero.size()));
  // Registering or removing a field changes this number, even when the field's default is 0 and
  // the count above stays the same.
  EXPECT_EQ(d.Fields().size(), 87u);
  EXPECT_TRUE(d.m_strTitle.empty());
  // The literal is split before the b because a hex escape takes in every hex digit that follows
  // it; joined up, the b would become part of the escape. The bytes are compared as stored,
  // without conversion.
  EXPECT_STREQ(GetFontFaceName(d.m_nFontFace),
               "\x82l\x82r \x82o\x83S\x83V\x83"
               "b\x83N");
}

TEST(SystemDataDefaultsTest, ListsAndTheirLengths) {
  const cSystemData d;
  EXPECT_EQ(d.m_vecCarryOver,
            (std::vector<BYTE>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}));
  std::vector<BYTE> reset(25, 0);
  // Entries 11 and 12 are both 0 in the carry-over list above, so by default no index is set in
  // both lists.
  reset[11] = reset[12] = 1;
  EXPECT_EQ(d.m_vecCarryReset, reset);
  EXPECT_EQ(d.m_vecInitialLives, (std::vector<int>{5, 5, 5, 99}));
  // Entry 0 is the one a story load consults: while it is 1, the load gives 999999 lives and not
  // the 5 from the list above.
  EXPECT_EQ(d.m_vecUnlimitedLives, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(d.m_vecSystemSe, std::vector<std::string>(17));
  EXPECT_EQ(d.m_vecBgm, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(d.m_vecBgmLoop, (std::vector<BYTE>{1, 1, 1, 1}));

  // An ASSERT, because the loop indexes the list and must not run on a shorter one.
  ASSERT_EQ(d.m_vecRankSetting.size(), 4u);
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(d.m_vecRankSetting[mode].m_bRanking, mode < 3 ? 1 : 0);
    EXPECT_EQ(d.m_vecRankSetting[mode].m_vecKind, std::vector<BYTE>(5, mode < 3 ? 1 : 0));
    // The expected count equals the number of kinds set to 1: five for modes 0 to 2, none for mode
    // 3, whose ranking switch is off as well.
    EXPECT_EQ(d.GetRankKindCount(mode), mode < 3 ? 5 : 0);
  }
}

TEST(SystemDataDefaultsTest, StatusItems) {
  struct Row {
    int cells;
    const char* label;
  };
  // One row for each item, in list order. Only the cell count and the label differ between items;
  // the other members are checked against fixed values in the loop.
  const Row rows[] = {{4, "スコア"}, {3, "スコア"}, {0, "HP"}, {0, "SP"}, {2, "人"}};
  const cSystemData d;
  ASSERT_EQ(d.m_vecStatusItem.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const cStatusItem& item = d.m_vecStatusItem[i];
    EXPECT_EQ(item.m_bShow, 1);
    EXPECT_EQ(item.m_bIcon, 1);
    EXPECT_EQ(item.m_nCells, rows[i].cells);
    EXPECT_EQ(Utf8(item.m_strLabel), rows[i].label);
    EXPECT_EQ(item.m_bShowNumber, 0);
    EXPECT_EQ(item.m_nThreshold, 0);
    EXPECT_EQ(item.m_bPercent, 0);
  }
}

TEST(SystemDataDefaultsTest, MenusAreDisabledWithTheirCaptions) {
  const cSystemData d;
  EXPECT_EQ(Captions(d.m_vecTitleMenu), (std::vector<std::string>{"はじめから", "つづきから", "チャレンジ", "フリー",
                                                                  "リプレイ", "オプション", "しゅうりょう"}));
  EXPECT_EQ(Captions(d.m_vecMapMenu), (std::vector<std::string>{"セーブ", "オートセーブ", "もどる", "タイトルへ"}));
  // The sixth option entry has an empty caption but still takes a place in the list.
  EXPECT_EQ(Captions(d.m_vecOptionMenu),
            (std::vector<std::string>{"BGM", "SE", "ランキング登録", "ランキング登録名", "もどる", ""}));
  for (const auto* menu : {&d.m_vecTitleMenu, &d.m_vecMapMenu, &d.m_vecOptionMenu}) {
    // The menus hold 7, 4 and 6 entries, yet both counts are 0, because a caption alone does not
    // enable an entry.
    EXPECT_EQ(cCmd::GetEnableNum(*menu), 0);
    EXPECT_EQ(cCmd::GetCmdNum(0, *menu), 0);
  }
  std::vector<std::string> modes;
  for (const std::string& name : d.m_vecRankingModeName) modes.push_back(Utf8(name));
  EXPECT_EQ(modes, (std::vector<std::string>{"手動登録（登録名入力）", "手動登録（登録名固定）",
                                             "自動登録（登録名入力）", "自動登録（登録名固定）"}));
}

TEST(SystemDataDefaultsTest, TheTwentyNineTerms) {
  // Compared by position, so repeated terms are listed each time (the one at index 11 returns at
  // 13 and 18) and the empty term at index 22 must keep its place.
  const std::vector<std::string> expected = {"ワールド",
                                             "ステージ",
                                             "スコア",
                                             "ハイスコア",
                                             "トータルスコア",
                                             "スコア",
                                             "残り時間",
                                             "クリア時間",
                                             "残りHP",
                                             "残りSP",
                                             "ステージに挑む",
                                             "やっぱりやめる",
                                             "セーブする",
                                             "やっぱりやめる",
                                             "オートセーブＯＮ",
                                             "オートセーブＯＦＦ",
                                             "保存先が不明です！一度は「セーブ」して下さい！",
                                             "タイトルへ戻る",
                                             "やっぱりやめる",
                                             "しゅうりょう",
                                             "つづける",
                                             "リトライ",
                                             "",
                                             "リトライ",
                                             "マップへ戻る",
                                             "Vキーでジャンルの切り替え",
                                             "スペースキーでタイトルへ戻る",
                                             "スペースキーで終了",
                                             "F3キーでランキングへ登録"};
  const cSystemData d;
  std::vector<std::string> terms;
  for (const std::string& term : d.m_vecTerm) {
    // Stored as Shift-JIS: converting back reproduces the bytes.
    EXPECT_EQ(plat::Utf8ToSjis(Utf8(term)), term);
    terms.push_back(Utf8(term));
  }
  EXPECT_EQ(terms, expected);
}

TEST(SystemDataDefaultsTest, SystemIniKeyDescriptors) {
  struct Row {
    const char* name;
    int type;
    int value;
  };
  // FreeStage is the one key of type 1; the other ten have type 0.
  const Row rows[] = {{"Direct3D", 0, 2},        {"WindowMode", 0, 0},      {"Bpp", 0, 0},
                      {"VSync", 0, 2},           {"D3D_FontCache", 0, 0},   {"DD_FontCache", 0, 1},
                      {"DD_VideoStretch", 0, 0}, {"ShowFps", 0, 1},         {"FreeStage", 1, 0},
                      {"English", 0, 0},         {"Midi_DirectMusic", 0, 1}};
  const cSystemData d;
  ASSERT_EQ(d.m_vecSysIniKey.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(d.m_vecSysIniKey[i].m_strKeyName, rows[i].name);
    EXPECT_EQ(d.m_vecSysIniKey[i].m_nKeyType, rows[i].type);
    EXPECT_EQ(d.m_vecSysIniKey[i].m_nDefault, rows[i].value);
    // The string default stays empty for both key types.
    EXPECT_EQ(d.m_vecSysIniKey[i].m_strDefault, "");
  }
}

TEST(SystemDataDefaultsTest, SetDefaultsRestoresAChangedObject) {
  cSystemData changed;
  const cSystemData fresh;
  // The changes cover a number, a string, an emptied list, a shortened list and members inside
  // list elements. SetDefaults therefore has to rebuild the lists at full length, not just reset
  // the elements still there.
  changed.m_nStageCount = 3;
  changed.m_bLegacyContact912 = 1;
  changed.m_strTitle = "x";
  changed.m_vecTerm.clear();
  changed.m_vecStatusItem[2].m_nThreshold = 33;
  changed.m_vecTitleMenu.resize(2);
  changed.m_vecSysIniKey[0].SetInt("Other", 9);
  changed.SetDefaults();
  DataFilePtr a = OpenDataBufferWrite();
  DataFilePtr b = OpenDataBufferWrite();
  ASSERT_TRUE(changed.Save(*a));
  // Save is not a const member, hence the cast. The object itself is declared const, so Save must
  // not modify it.
  ASSERT_TRUE(const_cast<cSystemData&>(fresh).Save(*b));
  // Comparing the saved bytes covers every member that Save writes, without naming each one here.
  EXPECT_EQ(a->Bytes(), b->Bytes());
}

}  // namespace
