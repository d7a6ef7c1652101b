// A stage for firing tests: a computer-operated shooter, a target in its first target slot, a shot command's run and record, and readers of what was fired.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "flow/shots/ShotFire.h"
#include "stage/PlaceStage.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"

namespace firetest {

// Camera at (400, 400); one logic step per frame unless a test asks for more. Every character's
// graphic cell is its 32 x 32 body, so a body at (x, y) has L = x, T = y, R = x + 31, B = y + 31
// and its centre at (x + 16, y + 16).
class FireStage : public placetest::PlaceStage {
 protected:
  static constexpr double kK = 0.7071067811865476;
  static constexpr double kDeg = 0.017453292519943278;
  // The shot records' formations.
  static constexpr int kStraightA = 0, kStraightB = 1, kSpread = 2, kThunder = 3, kExplosion = 4, kSurround = 5;

  void SetUp() override {
    PlaceStage::SetUp();
    scene.Camera().m_ScrollX.m_dPos = 400;
    scene.Camera().m_ScrollY.m_dPos = 400;
    cmd.m_cType = CMD_SHOT;
    run.m_pCmd = &cmd;
    record.m_cShotNum = 1;
    record.m_sSpeed = 40;
    record.m_cDirKind = DIR_LEFT;
    record.m_bMirrorAngle = 0;
    record.m_bGroupOfShooter = 0;
    record.m_cGroup = 2;
  }
  void TearDown() override {
    // Shots leave their back-entries on characters, so they go first.
    list.Clear();
  }

  // A character of `def` with its body's top-left corner at (x, y), facing left (0) or right (1).
  cChara& Place(int id, int x, int y, int dir) {
    cChara& chara = AddChara(id, x, y);
    chara.m_nDir = dir;
    EXPECT_EQ(chara.m_rcCell.left, 0);
    EXPECT_EQ(chara.m_rcCell.top, 0);
    EXPECT_EQ(chara.m_rcCell.right, 32);
    EXPECT_EQ(chara.m_rcCell.bottom, 32);
    return chara;
  }
  // The shooter at (x, y) and, unless no target is wanted, a target in its slot 0.
  cChara& Shooter(int x, int y, int dir = 0) {
    shooter = &Place(1, x, y, dir);
    return *shooter;
  }
  cChara& Target(int x, int y, int slot = 0) {
    cChara& target = Place(2, x, y, 0);
    shooter->m_vecTarget[static_cast<std::size_t>(slot)] = &target;
    return target;
  }

  void Fire() { FireShot(list, *shooter, firingFlow, run, record); }
  std::vector<cShot*> Shots() {
    std::vector<cShot*> shots;
    for (cShot& shot : scene.Shots()) shots.push_back(&shot);
    return shots;
  }
  // The angle a shot leaves at, in degrees 0..360 (0 left, 90 up), from its velocity.
  static double AngleOf(const cShot& shot) {
    const double a = std::atan2(-shot.m_dVelY, -shot.m_dVelX) / kDeg;
    return a < -1e-9 ? a + 360 : a;
  }

  cShotList list{scene};
  cFlowCmd cmd;
  cCmdRun run;
  const cFlowRun* firingFlow = nullptr;  // the flow the shot is fired in, for the input direction
  cEdShot record;
  cChara* shooter = nullptr;
};

}  // namespace firetest
