// The references between characters and shots: first references, clearing on death or removal, trial copies, lookup by ID.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage/Stage.h"
#include "stage/objects/chara/Chara.h"
#include "stage/shots/Shot.h"
#include "support/TestStage.h"

namespace {

bool HasRef(const cCharaBase& on, const cCharaBase* from, int slot) {
  return std::count(on.m_vecRefBy.begin(), on.m_vecRefBy.end(), CharaRef{const_cast<cCharaBase*>(from), slot}) == 1;
}

// A hero and two stage characters, all reset without a definition.
class CharaRefs : public ::testing::Test, public TestStage {
 protected:
  void SetUp() override {
    hero = scene.NewPlayer();
    hero->ResetFromData(nullptr, 0, 0, 0);
    hero->m_nId = 1;
    a = &scene.NewChara();
    b = &scene.NewChara();
    a->ResetFromData(nullptr, 0, 0, 0);
    b->ResetFromData(nullptr, 0, 0, 0);
    a->m_nId = 2;
    b->m_nId = 3;
  }
  void TearDown() override {
    scene.Charas().Clear();
    scene.Players().Clear();
  }

  // The firing's back-entries of a shot aimed at `target` by `shooter`.
  static void Aim(cShot& shot, cCharaBase* target, cCharaBase* shooter) {
    shot.m_lpTarget = target;
    shot.m_lpShooter = shooter;
    if (target) target->m_vecShotRef.push_back({&shot, 0});
    if (shooter) shooter->m_vecShotRef.push_back({&shot, 4});
  }

  cPlayer* hero = nullptr;
  cChara* a = nullptr;
  cChara* b = nullptr;
};

TEST_F(CharaRefs, InitRefsTargetsTheHeroAndEntersEachBackReferenceOnce) {
  b->InitRefs(a);
  b->InitRefs(a);
  EXPECT_EQ(b->m_vecTarget, (std::vector<cCharaBase*>{hero, nullptr, nullptr, nullptr}));
  EXPECT_EQ(b->m_lpParent, a);
  EXPECT_EQ(hero->m_vecRefBy, (std::vector<CharaRef>{{b, 0}}));
  EXPECT_EQ(a->m_vecRefBy, (std::vector<CharaRef>{{b, cCharaBase::kParentSlot}}));
}

TEST_F(CharaRefs, InitRefsWithoutAHeroLeavesTheTargetEmpty) {
  scene.Players().Clear();
  a->InitRefs(nullptr);
  EXPECT_EQ(a->m_vecTarget[0], nullptr);
  EXPECT_EQ(a->m_lpParent, nullptr);
}

TEST_F(CharaRefs, ClearRefsDetachesReferrersTargetsParentAndShots) {
  a->InitRefs(nullptr);
  b->InitRefs(a);
  b->m_vecTarget[2] = a;  // as SetTarget enters it
  a->m_vecRefBy.push_back({b, 2});
  cShot aimedAtA, firedByA, other;
  Aim(aimedAtA, a, b);
  Aim(firedByA, b, a);
  Aim(other, b, b);

  a->ClearRefs();

  // Whoever pointed at a no longer does; a points at nobody and nobody keeps an entry for it.
  EXPECT_EQ(b->m_vecTarget, (std::vector<cCharaBase*>{hero, nullptr, nullptr, nullptr}));
  EXPECT_EQ(b->m_lpParent, nullptr);
  EXPECT_EQ(a->m_vecTarget, (std::vector<cCharaBase*>(4, nullptr)));
  EXPECT_TRUE(a->m_vecRefBy.empty());
  EXPECT_TRUE(a->m_vecShotRef.empty());
  EXPECT_EQ(hero->m_vecRefBy, (std::vector<CharaRef>{{b, 0}}));
  EXPECT_EQ(aimedAtA.m_lpTarget, nullptr);
  EXPECT_EQ(aimedAtA.m_lpShooter, b);
  EXPECT_EQ(firedByA.m_lpShooter, nullptr);
  EXPECT_EQ(firedByA.m_lpTarget, b);
  EXPECT_EQ(other.m_lpTarget, b);

  a->ClearRefs();  // a second call finds nothing left
  EXPECT_TRUE(a->m_vecRefBy.empty());
  b->m_vecShotRef.clear();  // the shots are locals: b must not reach them when the list is cleared
}

TEST_F(CharaRefs, AnOwnTargetIsClearedThroughTheBackReferences) {
  a->m_vecTarget[1] = a;
  a->m_vecRefBy.push_back({a, 1});
  a->ClearRefs();
  EXPECT_EQ(a->m_vecTarget[1], nullptr);
  EXPECT_TRUE(a->m_vecRefBy.empty());
}

TEST_F(CharaRefs, ARemovedSummonerLeavesItsSummonedCharacterWithoutParent) {
  b->InitRefs(a);
  b->m_bAttackForParent = 1;
  scene.RemoveChara(*a);
  EXPECT_EQ(b->m_lpParent, nullptr);
  EXPECT_EQ(scene.FindObjectById(2), nullptr);
  scene.CollectRemovedObjects();
  EXPECT_EQ(b->m_lpParent, nullptr);
  EXPECT_EQ(hero->m_vecRefBy, (std::vector<CharaRef>{{b, 0}}));
}

TEST_F(CharaRefs, DestroyingACharacterDetachesItButATrialCopyDetachesNothing) {
  a->InitRefs(nullptr);
  {
    cPlayer trial;
    trial.CopyChara(*hero);
    trial.m_bTrialCopy = 1;
    trial.m_vecTarget[0] = a;  // a copy shares the hero's pointers; it must not take them apart
    EXPECT_EQ(trial.m_vecRefBy, hero->m_vecRefBy);
  }
  EXPECT_TRUE(HasRef(*hero, a, 0));
  {
    cChara summoned;
    summoned.m_lpStage = &scene;
    summoned.ResetFromData(nullptr, 0, 0, 0);
    summoned.InitRefs(b);
    EXPECT_TRUE(HasRef(*b, &summoned, cCharaBase::kParentSlot));
  }
  EXPECT_TRUE(b->m_vecRefBy.empty());
  EXPECT_EQ(hero->m_vecRefBy, (std::vector<CharaRef>{{a, 0}}));
}

TEST_F(CharaRefs, FindObjectByIdSearchesThePlayersFirstThenTheCharacters) {
  b->m_nId = 1;  // the same ID as the hero
  EXPECT_EQ(scene.FindObjectById(1), hero);
  EXPECT_EQ(scene.FindObjectById(2), a);
  EXPECT_EQ(scene.FindObjectById(99), nullptr);
}

}  // namespace
