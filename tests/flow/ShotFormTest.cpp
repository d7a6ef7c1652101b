// Shot formations: where each object of a volley starts and at which angle it leaves, formations placed at a target, and the aim toward a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FireStage.h"
#include "data/flows/InputDirection.h"
#include "flow/shots/ShotForm.h"
#include "support/PlaySessionReset.h"

namespace {

using firetest::FireStage;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

class ShotForm : public FireStage {
 protected:
  std::vector<Point> Positions() {
    std::vector<Point> out;
    for (const cShot* shot : Shots()) out.push_back({static_cast<int>(shot->m_dX), static_cast<int>(shot->m_dY)});
    return out;
  }
  std::vector<double> Angles() {
    std::vector<double> out;
    for (const cShot* shot : Shots()) out.push_back(AngleOf(*shot));
    return out;
  }
  static void ExpectAngles(const std::vector<double>& got, const std::vector<double>& want, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << name << " #" << i;
  }
};

// Shooter body at (500, 84): L 500, T 84, R 531, B 115, centre (516, 100); 16-pixel shots.
TEST_F(ShotForm, StraightALinesUpAcrossTheFlightCentredOnTheShooter) {
  struct Case {
    const char* name;
    int dirKind;
    std::vector<Point> at;
    double angle;
  } cases[] = {
      // cy - (n - 1) x g2 - n x (h / 2) = 100 - 16 - 24; step g + h = 32.
      {"left", DIR_LEFT, {{485, 60}, {485, 92}, {485, 124}}, 0},
      {"right", DIR_RIGHT, {{532, 60}, {532, 92}, {532, 124}}, 180},
      // cx - 16 - 24, step 32; above T - h, below B + 1.
      {"up", DIR_UP, {{476, 68}, {508, 68}, {540, 68}}, 90},
      {"down", DIR_DOWN, {{476, 116}, {508, 116}, {540, 116}}, 270},
  };
  for (const Case& c : cases) {
    list.Clear();
    Shooter(500, 84);
    record.m_cFormation = kStraightA;
    record.m_cShotNum = 3;
    record.m_sFormParam[0] = 1;
    record.m_cDirKind = static_cast<std::int8_t>(c.dirKind);
    Fire();
    EXPECT_EQ(Positions(), c.at) << c.name;
    ExpectAngles(Angles(), {c.angle, c.angle, c.angle}, c.name);
  }

  // Up-left, n = 2, no gap: the corner point X0 = cx + K (1 - 16 - 8) - 8, Y0 = cy - K (16 + 8) - 8,
  // the line starting K (8) left and K (8) below it, each next K (16) right and K (16) up.
  list.Clear();
  record.m_cShotNum = 2;
  record.m_sFormParam[0] = 0;
  record.m_cDirKind = DIR_UP_LEFT;
  Fire();
  // K = 0.70711: X0 = 516 - 16.263 - 8 = 491.737, Y0 = 100 - 16.971 - 8 = 75.029; the first at
  // (491.737 - 5.657, 75.029 + 5.657) = (486.08, 80.686), the next K (16) = 11.314, cut to 11, on.
  EXPECT_EQ(Positions(), (std::vector<Point>{{486, 80}, {497, 69}}));
  ExpectAngles(Angles(), {45, 45}, "up-left");
  EXPECT_DOUBLE_EQ(Shots()[0]->m_dVelX, -2.8284271247461903) << "speed 4 at 45 degrees: -4 K";
}

// Turned upward (0 + 90 degrees), the line stands across the flight around the rotated point:
// d = sin 90 = 1 and c = cos 90 (a hair above 0) share a sign, so it runs left to right.
TEST_F(ShotForm, ATurnedStraightALinesUpAcrossTheTurnedFlight) {
  Shooter(500, 84);
  record.m_cFormation = kStraightA;
  record.m_cShotNum = 3;
  record.m_sFormParam[0] = 1;
  record.m_bFormRotate = 1;
  record.m_sAngle = 90;
  Fire();
  // The rotated point for 90: theta = 315, r = t = 24 K around (516, 100), which gives (507, 68)
  // as in RotatedPlacementTurnsAroundTheShooter; the line starts (g2 + w / 2) (n - 1) = 16 x 2 = 32
  // left of it, each next 32 right.
  EXPECT_EQ(Positions(), (std::vector<Point>{{475, 68}, {507, 68}, {539, 68}}));
  ExpectAngles(Angles(), {90, 90, 90}, "turned");
}

TEST_F(ShotForm, StraightBStandsAColumnOnTheShootersBottomAtItsFront) {
  struct Case {
    const char* name;
    int dirKind;
    int facing;
    int x;
  } cases[] = {
      {"left", DIR_LEFT, 1, 485},         {"right", DIR_RIGHT, 0, 532},           {"up facing right", DIR_UP, 1, 532},
      {"up facing left", DIR_UP, 0, 485}, {"down-right", DIR_DOWN_RIGHT, 0, 532},
  };
  for (const Case& c : cases) {
    list.Clear();
    Shooter(500, 84, c.facing);
    record.m_cFormation = kStraightB;
    record.m_cShotNum = 2;
    record.m_sFormParam[0] = 1;
    record.m_cDirKind = static_cast<std::int8_t>(c.dirKind);
    Fire();
    // B - h + 1 = 100, then g + h = 32 higher.
    EXPECT_EQ(Positions(), (std::vector<Point>{{c.x, 100}, {c.x, 68}})) << c.name;
  }
}

TEST_F(ShotForm, SpreadFansOutFromOnePointOneAngleStepApart) {
  Shooter(500, 84);
  record.m_cFormation = kSpread;
  record.m_cShotNum = 4;
  record.m_sFormParam[0] = 10;
  record.m_cDirKind = DIR_RIGHT;
  Fire();
  EXPECT_EQ(Positions(), (std::vector<Point>(4, {532, 92})));
  ExpectAngles(Angles(), {165, 175, 185, 195}, "even");

  list.Clear();
  record.m_cShotNum = 3;
  record.m_cDirKind = DIR_UP;
  Fire();
  EXPECT_EQ(Positions(), (std::vector<Point>(3, {508, 68})));
  ExpectAngles(Angles(), {80, 90, 100}, "odd");
}

TEST_F(ShotForm, ExplosionLeavesTheCentreAtEqualSteps) {
  Shooter(500, 84);
  record.m_cFormation = kExplosion;
  record.m_cShotNum = 3;
  record.m_cDirKind = DIR_DOWN;
  Fire();
  EXPECT_EQ(Positions(), (std::vector<Point>(3, {508, 92})));
  ExpectAngles(Angles(), {270, 30, 150}, "down");
}

TEST_F(ShotForm, SurroundRingsTheTargetAndClosesIn) {
  Shooter(500, 84);
  Target(700, 300);  // centre point (700 + 16 - 8, 300 + 16 - 8)
  record.m_cFormation = kSurround;
  record.m_cShotNum = 4;
  record.m_sFormParam[0] = 2;  // 32 pixels
  record.m_cDirKind = DIR_LEFT;
  Fire();
  // trunc(32 cos u + 0.5): 32 at 0 degrees but -31 at 180.
  EXPECT_EQ(Positions(), (std::vector<Point>{{740, 308}, {708, 340}, {677, 308}, {708, 277}}));
  ExpectAngles(Angles(), {0, 90, 180, 270}, "ring");
}

TEST_F(ShotForm, ThunderRowsComeFromTheBorderWithColumnsAroundTheTargetsLine) {
  Shooter(500, 84);
  Target(700, 600);  // centre Y 616
  record.m_cFormation = kThunder;
  record.m_cShotNum = 2;
  record.m_sFormParam[0] = 1;  // rows 16 + 16 apart
  record.m_sFormParam[1] = 2;
  record.m_sFormParam[2] = 1;
  record.m_cDirKind = DIR_LEFT;
  Fire();
  // From the right border (400 + 640 - 16) toward the target; tops at 616 - 8 -/+ 8.
  EXPECT_EQ(Positions(), (std::vector<Point>{{1024, 600}, {1024, 616}, {992, 600}, {992, 616}}));
  ExpectAngles(Angles(), {0, 0, 0, 0}, "left");

  // Down-right, one object: the centre (716, 616) is 316 from the left and 216 from the top
  // border, so the line back meets the top border 216 left of the centre.
  list.Clear();
  record.m_cShotNum = 1;
  record.m_sFormParam[1] = 1;
  record.m_cDirKind = DIR_DOWN_RIGHT;
  Fire();
  EXPECT_EQ(Positions(), (std::vector<Point>{{716 - 216, 400}}));
  ExpectAngles(Angles(), {225}, "down-right");
}

TEST_F(ShotForm, FormationsAtAMissingTargetOrWithoutObjectsFireNothing) {
  for (const int formation : {kThunder, kSurround}) {
    Shooter(500, 84);
    record.m_cFormation = static_cast<std::int8_t>(formation);
    record.m_cShotNum = 3;
    record.m_cFormTarget = 0;
    record.m_cFormTargetSlot = 1;  // empty
    Fire();
    EXPECT_TRUE(Shots().empty()) << formation;
  }
  record.m_cFormTarget = 2;  // the shooter itself
  for (int formation = kStraightA; formation <= kSurround; ++formation) {
    for (const int n : {0, -1}) {
      record.m_cFormation = static_cast<std::int8_t>(formation);
      record.m_cShotNum = static_cast<std::int8_t>(n);
      Fire();
      EXPECT_TRUE(Shots().empty()) << formation << " n " << n;
    }
  }
}

// A replay of an old version reads "any direction" as the front kind, which no formation that
// lays out by direction knows: those fire nothing, the rings leave at angle 0.
TEST_F(ShotForm, DirectionCodeZeroLaysOutOnlyTheRings) {
  Shooter(500, 84, 1);
  cFlowRun flow;
  flow.m_nStartDir = 9;
  firingFlow = &flow;
  GameSession().m_nReplayPlayVer = 700;
  record.m_cDirKind = DIR_INPUT;
  record.m_cShotNum = 2;
  record.m_cFormTarget = 2;
  for (int formation = kStraightA; formation <= kSurround; ++formation) {
    list.Clear();
    record.m_cFormation = static_cast<std::int8_t>(formation);
    Fire();
    if (formation < kExplosion) {
      EXPECT_TRUE(Shots().empty()) << formation;
    } else {
      ExpectAngles(Angles(), {0, 180}, std::to_string(formation));
    }
  }
  GameSession().m_nReplayPlayVer = 0;
  list.Clear();
  record.m_cFormation = kStraightA;
  Fire();
  EXPECT_EQ(Shots().size(), 2u) << "in live play any direction is the facing's side";
}

TEST_F(ShotForm, FormationValuesBeyondTheirRangeAreClamped) {
  Shooter(500, 600);
  record.m_cFormation = kStraightA;
  record.m_cShotNum = 2;
  record.m_sFormParam[0] = 300;  // 40 at most: step 40 x 16 + 16
  Fire();
  ASSERT_EQ(Shots().size(), 2u);
  EXPECT_EQ(Shots()[1]->m_dY - Shots()[0]->m_dY, 656);

  list.Clear();
  record.m_cFormation = kSpread;
  record.m_sFormParam[0] = -50;  // 0 at least
  Fire();
  ExpectAngles(Angles(), {0, 0}, "spread");
}

TEST_F(ShotForm, AimAngleLooksAtTheTargetsCentre) {
  Shooter(500, 84, 1);
  ShotSpawn spawn;
  EXPECT_EQ(GetAimAngle(0, 0, *shooter, record, spawn), 180) << "no target: ahead of a shooter facing right";
  shooter->m_nDir = 0;
  EXPECT_EQ(GetAimAngle(0, 0, *shooter, record, spawn), 0);

  cChara& target = Target(700, 300);
  target.UpdateScreenRect();  // centre (716, 316)
  EXPECT_EQ(GetAimAngle(600, 316, *shooter, record, spawn), 180);
  EXPECT_EQ(GetAimAngle(716, 400, *shooter, record, spawn), 90);
  EXPECT_EQ(GetAimAngle(800, 316, *shooter, record, spawn), 360) << "atan2 of +0 and a negative X is +180";
  EXPECT_EQ(GetAimAngle(616, 416, *shooter, record, spawn), 135);
}

TEST_F(ShotForm, AnAimedVolleyLeavesTowardTheTarget) {
  Shooter(500, 84);
  Target(500, 600);
  record.m_cFormation = kSpread;
  record.m_cShotNum = 1;
  record.m_bAim = 1;
  record.m_cDirKind = DIR_RIGHT;
  Fire();
  // From the shot's centre (540, 100) to the target's (516, 616): 516 down and 24 left, so
  // 90 + atan(24 / 516) = 92.663 degrees; plus 180, rounded: 273.
  ExpectAngles(Angles(), {273}, "aimed");
}

TEST_F(ShotForm, RotatedPlacementTurnsAroundTheShooter) {
  Shooter(500, 84).UpdateScreenRect();
  ShotSpawn spawn;
  spawn.m_nW = spawn.m_nH = 16;
  // r = t = (31 + 8 - 16 + 1) K = 24 K around the centre (516, 100), turned by angle + 225 degrees,
  // whose sine and cosine are each K or -K: X = 516 + 24 K (sin) + 24 K (cos) - 8 and
  // Y = 100 + 24 K (sin) - 24 K (cos) - 8, each term 12 or -12. Where the two terms cancel, the
  // doubles leave a hair above or below the whole number, and truncation keeps that side.
  struct Case {
    int angle;
    Point at;
  } cases[] = {
      {0, {484, 92}},     // 225: sin -K, cos -K; left of the shooter, level with its centre
      {90, {507, 68}},    // 315: sin -K, cos +K; X a hair under 508
      {180, {532, 91}},   // 45: sin +K, cos +K; Y a hair under 92
      {270, {508, 116}},  // 135: sin +K, cos -K
  };
  for (const Case& c : cases) {
    ShotPlaceRotated(spawn, *shooter, c.angle);
    EXPECT_EQ((Point{spawn.m_nStartX, spawn.m_nStartY}), c.at) << c.angle;
  }
}

}  // namespace
