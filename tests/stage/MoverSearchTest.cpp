// Target searches: filters in order, the variable comparisons, search by number, the nearest character.
#include <gtest/gtest.h>

#include <vector>

#include "stage/objects/Mover.h"
#include "stage/objects/chara/Chara.h"
#include "support/TestStage.h"

namespace {

// Checks cMover's static target searches against small sets of characters. Make builds each
// character in a std::list, so the references it returns stay valid while more are added. List
// then takes their addresses in creation order, which decides who is found first, so it is called
// after the last Make; flags changed later are still seen through the pointers.
class Search : public testing::Test {
 protected:
  cChara& Make(int id, int group, int left, int top) {
    cChara& c = m_Chara.emplace_back();
    c.m_lpStage = &stage.scene;
    // The reset comes first so that the values set below are the ones that stay.
    c.ResetFromData(nullptr, 0, 0, 0);
    c.m_nId = id;
    c.m_nBlockKind = group;
    c.m_bExist = 1;
    c.m_bOnScreen = 1;
    c.m_rcCell = RECT{0, 0, 32, 32};
    c.m_rcScreen = RECT{left, top, left + 31, top + 31};
    return c;
  }
  CharaPtrList List() {
    CharaPtrList list;
    for (cChara& c : m_Chara) list.push_back(&c);
    return list;
  }

  TestStage stage{SmallStage()};
  std::list<cChara> m_Chara;
};

TEST_F(Search, FiltersInOrder) {
  Make(1, 0, 0, 0).m_bDead = 1;
  Make(2, 1, 0, 0).m_CharaData.m_cInvincible = 1;
  Make(3, 1, 0, 0).m_CharaData.m_bBlockChara = 1;
  Make(4, 2, 0, 0).m_vecVar[3] = 10;
  const CharaPtrList list = List();
  CharaFilter f;
  EXPECT_EQ(cMover::FindChara(list, f)->m_nId, 2);  // the dead one never counts
  f.bExcludeInvincible1 = 1;
  EXPECT_EQ(cMover::FindChara(list, f)->m_nId, 3);
  f.bExcludeBlockChara = 1;
  EXPECT_EQ(cMover::FindChara(list, f)->m_nId, 4);
  f.bExcludeSelf = 1;
  f.nOwnId = 4;
  EXPECT_EQ(cMover::FindChara(list, f), nullptr);
  // A fresh filter, since the own-number exclusion would still reject character 4.
  f = CharaFilter{};
  f.bGroup = 1;
  f.nGroup = 2;
  EXPECT_EQ(cMover::FindChara(list, f)->m_nId, 4);
}

TEST_F(Search, VariableComparisons) {
  Make(1, 0, 0, 0).m_vecVar[1] = -6;
  const CharaPtrList list = List();
  const struct {
    int value, kind;
    bool pass;
  } cases[] = {{-6, 0, true}, {-6, 1, false}, {-7, 2, true}, {-7, 3, false}, {-6, 4, false},
               {-5, 5, true}, {0, 6, true},   {4, 6, false}, {3, 6, true},   {0, 7, false},
               {4, 7, true},  {-3, 7, false}, {0, 8, false}};
  for (const auto& c : cases) {
    CharaFilter f;
    f.bVarTest = 1;
    f.nVar = 1;
    f.nValue = c.value;
    f.nCompare = c.kind;
    // Kinds 6 and 7 ask whether the value divides the variable: -6 is a multiple of 3 and not of
    // 4. A value of 0 counts as dividing it, and the unknown kind 8 rejects.
    EXPECT_EQ(cMover::FindChara(list, f) != nullptr, c.pass) << c.value << " kind " << c.kind;
  }
}

TEST_F(Search, ByNumberFromTheLastPair) {
  cChara& a = Make(1, 0, 0, 0);
  cChara& b = Make(2, 1, 0, 0);
  // Read from the back: the pair numbered 8 does not match 7 and the null one is skipped, so b is
  // reached before a.
  const CharaIdPairs pairs{{&a, 7}, {&b, 7}, {nullptr, 7}, {&a, 8}};
  const CharaFilter f;
  EXPECT_EQ(cMover::FindCharaById(pairs, 7, 0, 1, f), &b);
  EXPECT_EQ(cMover::FindCharaById(pairs, 7, 0, 0, f), &a);
  EXPECT_EQ(cMover::FindCharaById(pairs, 9, 0, 1, f), nullptr);
}

TEST_F(Search, NearestPrefersOnScreenAndTheEarlierOfEquals) {
  cChara& far = Make(1, 0, 300, 0);
  cChara& nearOff = Make(2, 0, 10, 0);
  nearOff.m_bOnScreen = 0;
  Make(3, 0, 300, 0);  // as far as the first
  Make(4, 0, 5, 5).m_bExist = 0;
  const CharaPtrList list = List();
  const CharaFilter f;
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 0, f), &far);
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 1, f), &nearOff);
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 2, f), &far);
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 3, f), nullptr);
  far.m_bDead = 1;
  m_Chara.back().m_bExist = 1;
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 0, f), &m_Chara.back());
  // None on screen: the off-screen ones, of which 2 and 4 are both 42 away.
  for (cChara& c : m_Chara) c.m_bOnScreen = 0;
  // The distance is the sum of both axes to the cell's centre: 26 + 16 for character 2, 21 + 21
  // for character 4. On a tie the earlier one stays; a straight-line distance would choose 4.
  EXPECT_EQ(cMover::FindNearestCharaEx(0, 0, list, 0, f), &nearOff);
  stage.Data().m_bOnScreenHitsOnly = 0;
  EXPECT_EQ(cMover::FindNearestChara(stage.Data(), 0, 0, list), &nearOff);
  stage.Data().m_bOnScreenHitsOnly = 1;
  EXPECT_EQ(cMover::FindNearestChara(stage.Data(), 0, 0, list), nullptr);
}

}  // namespace
