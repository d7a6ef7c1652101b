// The live shot list: copies entered by group, removal out of both lists with the shot's references, storage freed only when collected.
#include <gtest/gtest.h>

#include "flow/HitStage.h"

namespace {

using hittest::HitStage;

class ShotList : public HitStage {};

// The copy carries the power and the hit list along, but the shooter lists the shot only once
// EnterRefs has run on it.
TEST_F(ShotList, AnAddedShotIsACopyInItsGroupWhoseReferencesTheFiringEnters) {
  cChara& shooter = AddChara(1, 0);
  cShot original;
  original.m_EdShot.m_cGroup = 3;
  original.m_EdShot.m_nPower = 8;
  original.m_lpShooter = &shooter;
  original.m_lstHitChara.push_back(&shooter);
  cShot& added = cShotList(scene).Add(original);
  EXPECT_NE(&added, &original);
  EXPECT_EQ(added.m_EdShot.m_nPower, 8);
  EXPECT_EQ(added.m_lstHitChara.size(), 1u);
  EXPECT_EQ(scene.ShotsByGroup()[3], ShotGroup{&added});
  EXPECT_TRUE(shooter.m_vecShotRef.empty()) << "a copy enters no references";
  // The second call must add nothing: the shooter ends with a single entry for this shot.
  added.EnterRefs();
  added.EnterRefs();
  EXPECT_EQ(shooter.m_vecShotRef, (std::vector<ShotRef>{{&added, 4}}));
  original.m_lpShooter = nullptr;

  // A shooter going away leaves the shot without one.
  scene.RemoveChara(shooter);
  EXPECT_EQ(added.m_lpShooter, nullptr);
}

TEST_F(ShotList, ARemovedShotLeavesBothListsAndItsShooterAtOnceAndIsFreedWhenCollected) {
  cChara& shooter = AddChara(1, 0);
  cShot& first = AddShot(2, &shooter);
  cShot& second = AddShot(2, &shooter);
  // Takes effect without a collect: the group, the shooter's references and the live list each
  // keep only the second shot.
  cShotList(scene).Remove(first);
  EXPECT_EQ(scene.ShotsByGroup()[2], ShotGroup{&second});
  EXPECT_EQ(shooter.m_vecShotRef, (std::vector<ShotRef>{{&second, 4}}));
  EXPECT_EQ(scene.Shots().size(), 1u);
  EXPECT_EQ(&*scene.Shots().begin(), &second);
  // The reference to the removed shot may be read only up to the collect below, which frees what
  // it points to.
  EXPECT_EQ(first.m_EdShot.m_nPower, 3) << "its storage lives on until the collect";
  scene.CollectRemovedObjects();
  EXPECT_EQ(scene.Shots().size(), 1u);

  // Clearing empties the list, the group and the shooter's references at once, again before any
  // collect.
  cShotList(scene).Clear();
  EXPECT_TRUE(scene.Shots().empty());
  EXPECT_TRUE(scene.ShotsByGroup()[2].empty());
  EXPECT_TRUE(shooter.m_vecShotRef.empty());
}

}  // namespace
