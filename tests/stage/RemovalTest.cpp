// Characters leaving play inside walks of the character list: references cleared at once, nothing dangles after the storage goes.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "stage/objects/chara/Chara.h"
#include "stage/shots/Shot.h"
#include "support/TestStage.h"

namespace {

// The hero (1); a summoner S (2) with its summoned characters C1 (3) and C2 (4); another
// character O (5) whose target 3 is S; a shot aimed at S by C1 and a shot of S aimed at the hero.
class Removal : public testing::Test {
 protected:
  void SetUp() override {
    hero = stage.scene.NewPlayer();
    hero->ResetFromData(nullptr, 0, 0, 0);
    hero->m_nId = 1;
    s = &Add(2, nullptr);
    c1 = &Add(3, s);
    c2 = &Add(4, s);
    o = &Add(5, nullptr);
    o->m_vecTarget[2] = s;
    s->m_vecRefBy.push_back({o, 2});
    Aim(m_lstShot.emplace_back(), s, c1);
    Aim(m_lstShot.emplace_back(), hero, s);
  }
  void TearDown() override {
    m_lstShot.clear();
    stage.scene.Charas().Clear();
    stage.scene.Players().Clear();
  }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const cChara& c : stage.scene.Charas()) ids.push_back(c.m_nId);
    return ids;
  }
  cChara& Add(int id, cCharaBase* parent) {
    cChara& c = stage.scene.NewChara();
    c.ResetFromData(nullptr, 0, 0, 0);
    c.m_nId = id;
    c.InitRefs(parent);
    return c;
  }
  static void Aim(cShot& shot, cCharaBase* target, cCharaBase* shooter) {
    shot.m_lpTarget = target;
    shot.m_lpShooter = shooter;
    target->m_vecShotRef.push_back({&shot, 0});
    shooter->m_vecShotRef.push_back({&shot, 4});
  }
  // Nothing points at S any more.
  void ExpectSummonerForgotten() {
    EXPECT_EQ(c1->m_lpParent, nullptr);
    EXPECT_EQ(c2->m_lpParent, nullptr);
    EXPECT_EQ(o->m_vecTarget[2], nullptr);
    EXPECT_EQ(m_lstShot.front().m_lpTarget, nullptr);
    EXPECT_EQ(m_lstShot.back().m_lpShooter, nullptr);
    EXPECT_EQ(m_lstShot.back().m_lpTarget, hero);
    for (const CharaRef& ref : hero->m_vecRefBy) EXPECT_NE(ref.lpChara, s);
    EXPECT_EQ(stage.scene.FindObjectById(2), nullptr);
  }

  TestStage stage{SmallStage()};
  std::list<cShot> m_lstShot;  // as the play scene keeps them
  cPlayer* hero = nullptr;
  cChara* s = nullptr;
  cChara* c1 = nullptr;
  cChara* c2 = nullptr;
  cChara* o = nullptr;
};

TEST_F(Removal, VisitorsRemoveAnEarlierSummonerThemselvesAndSummonNewOnes) {
  std::vector<int> visited;
  for (cChara& c : stage.scene.Charas()) {
    visited.push_back(c.m_nId);
    if (&c == c1) {
      stage.scene.RemoveChara(*s);
      stage.scene.RemoveChara(c);
    } else if (&c == c2) {
      Add(6, &c);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 6}));
  ExpectSummonerForgotten();
  EXPECT_EQ(m_lstShot.front().m_lpShooter, nullptr);  // C1 fired it and left too
  EXPECT_EQ(stage.scene.FindObjectById(3), nullptr);
  ASSERT_NE(stage.scene.FindObjectById(6), nullptr);
  EXPECT_EQ(stage.scene.FindObjectById(6)->m_lpParent, c2);

  stage.scene.CollectRemovedObjects();
  EXPECT_EQ(Ids(), (std::vector<int>{4, 5, 6}));
  // The shots go after the characters they pointed at: they must not reach back into them.
  m_lstShot.clear();
  EXPECT_TRUE(c2->m_vecShotRef.empty());
}

TEST_F(Removal, InnerWalkRemovesTheOuterWalksSummonerAndItsSummons) {
  std::vector<int> outer;
  for (cChara& c : stage.scene.Charas()) {
    outer.push_back(c.m_nId);
    if (&c != s) continue;
    for (cChara& inner : stage.scene.Charas()) {
      if (inner.m_lpParent == s) stage.scene.RemoveChara(inner);
      if (&inner == o) stage.scene.RemoveChara(*s);
    }
    EXPECT_EQ(c.m_nId, 2);  // still readable until the safe point
  }
  EXPECT_EQ(outer, (std::vector<int>{2, 5}));
  ExpectSummonerForgotten();
  stage.scene.CollectRemovedObjects();
  EXPECT_EQ(Ids(), (std::vector<int>{5}));
  EXPECT_EQ(o->m_vecTarget[0], hero);
}

TEST_F(Removal, NextObjectRemovedByTheVisitorIsNotVisited) {
  std::vector<int> visited;
  for (cChara& c : stage.scene.Charas()) {
    visited.push_back(c.m_nId);
    if (&c == s) stage.scene.RemoveChara(*c1);
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(m_lstShot.front().m_lpShooter, nullptr);
  stage.scene.CollectRemovedObjects();
  EXPECT_EQ(Ids(), (std::vector<int>{2, 4, 5}));
}

TEST_F(Removal, LookupFindsPlayersFirst) {
  hero->m_nId = 5;
  EXPECT_EQ(stage.scene.FindObjectById(5), hero);
  EXPECT_EQ(stage.scene.FindObjectById(4), c2);
  EXPECT_EQ(stage.scene.FindObjectById(99), nullptr);
}

}  // namespace
