// Shots built member by member on a test stage with a live map and no sword types, with the play step's order of a shot's calls in one logic step.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/records/Database.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"
#include "support/TestStage.h"

namespace shottest {

constexpr int kShotSize = 16;

class ShotStage : public ::testing::Test, public TestStage {
 protected:
  ShotStage() : TestStage({.map = true}) {}
  ~ShotStage() override { g_Database.m_vecSwordType = std::move(m_SavedSwords); }

  // A flying 16 x 16 shot of a computer-operated shooter at (x, y) with its hit box inset by 4,
  // in the live list.
  cShot& AddShot(double x, double y, int w = kShotSize, int h = kShotSize) {
    cShot shot;
    shot.m_bIsShot = 1;
    shot.m_bFly = 1;
    shot.m_nOperation = 1;
    shot.m_nWidth = shot.m_nBaseWidth = w;
    shot.m_nHeight = shot.m_nBaseHeight = h;
    shot.m_rcCell = shot.m_rcCellBase = RECT{0, 0, w, h};
    shot.m_rcHitBase = shot.m_rcHitOffset = {4, 4, w - 8, h - 8};
    shot.m_dX = x;
    shot.m_dY = y;
    cShot& added = cShotList(scene).Add(shot);
    added.ClampStageX();
    added.ClampStageY(CLAMP_WORLD);
    return added;
  }

  // A 32 x 32 character at (x, y) with its screen rectangle refreshed.
  static void PlaceChara(cCharaBase& chara, int id, double x, double y, int dir = 1) {
    chara.ResetFromData(nullptr, 0, 0, 0);
    chara.cMover::Setup(id, 1, 0, 0, 0, {}, 0, 0, 0, 32, 32, 32, 32, dir, MOVEMODE_WALK, 0);
    chara.m_dX = x;
    chara.m_dY = y;
    chara.m_dRight = x + 31;
    chara.m_dBottom = y + 31;
    chara.m_bExist = chara.m_bOnScreen = 1;
    chara.UpdateScreenRect();
  }
  cChara& AddChara(int id, double x, double y, int group = 0) {
    cChara& chara = scene.NewChara();
    PlaceChara(chara, id, x, y);
    chara.m_nBlockKind = group;
    scene.CharasByGroup()[static_cast<std::size_t>(group)].push_back(&chara);
    return chara;
  }
  cPlayer& AddHero(double x, double y) {
    cPlayer& hero = *scene.NewPlayer();
    PlaceChara(hero, 1, x, y);
    return hero;
  }

  // One logic step of a shot in the play step's order: its result of Move.
  static int Step(cShot& shot) {
    const int end = shot.Move();
    if (end != 0) return end;
    shot.AddGravity();
    shot.StepY();
    shot.StepX();
    return 0;
  }

  std::vector<cSwordTypeData> m_SavedSwords = std::exchange(g_Database.m_vecSwordType, {});
};

}  // namespace shottest
