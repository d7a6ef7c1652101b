// The circle move: a closed circle of the prepared radius, its turning sense by code and facing, its start angle and the walker's horizontal swing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoveStage.h"
#include "flow/movement/MoveCmds.h"

namespace movetest {
namespace {

struct Point {
  double x;
  double y;
};

class MoveCircleTest : public MoveStage {
 protected:
  // As the installation prepares a circle of radius half-blocks from the start angle, turning
  // degreesPerStep each step (one logic step per frame).
  void PrepareCircle(int radius, int startAngle, double degreesPerStep, int sense) {
    cmd.m_cType = CMD_MOVE_CIRCLE;
    Prepare(degreesPerStep);
    run.m_nPrepA = radius * 16;
    run.m_nPrepB = startAngle;
    run.m_nMoveDir = sense;
  }
  // The path of the character's displacements over the steps, from (0, 0).
  std::vector<Point> Path(cCharaBase& chara, int steps) {
    std::vector<Point> path{{0, 0}};
    for (int i = 0; i < steps; ++i) {
      Step(chara, CmdMoveCircle);
      path.push_back({path.back().x + chara.m_dSpeedX, path.back().y + chara.m_dSpeedY});
    }
    return path;
  }
  // Twice the signed area; with y downward a path that first goes left, then down is negative.
  static double Area(const std::vector<Point>& path) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) sum += path[i].x * path[i + 1].y - path[i + 1].x * path[i].y;
    return sum;
  }
};

TEST_F(MoveCircleTest, FlyerClosesACircleOfThePreparedRadius) {
  cChara& chara = Flyer(600, 500);
  chara.m_nDir = 1;  // the first steps go left
  PrepareCircle(2, 0, 2, 0);
  const std::vector<Point> path = Path(chara, 180);
  EXPECT_NEAR(path.back().x, 0, 0.01);
  EXPECT_NEAR(path.back().y, 0, 0.01);
  double cx = 0;
  double cy = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    cx += path[i].x;
    cy += path[i].y;
  }
  cx /= static_cast<double>(path.size() - 1);
  cy /= static_cast<double>(path.size() - 1);
  for (const Point& p : path) EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), 32, 0.6);
  EXPECT_EQ(chara.m_nDir, 1) << "a circle asks for no facing";
}

TEST_F(MoveCircleTest, SenseByCodeAndFacing) {
  struct Case {
    int dir;
    int facing;
    bool leftThenDown;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true},  {1, 1, true}, {5, 0, true},
                        {2, 1, true},  {2, 0, false}, {3, 1, false}, {3, 0, true}};
  for (const Case& c : cases) {
    NewRun();
    cChara& chara = Flyer(600, 500, 30);
    chara.m_nDir = c.facing;
    PrepareCircle(2, 0, 2, c.dir);
    const double area = Area(Path(chara, 90));
    EXPECT_EQ(area < 0, c.leftThenDown) << "code " << c.dir << " facing " << c.facing;
    scene.Charas().Clear();
  }
}

TEST_F(MoveCircleTest, StartsAtThePreparedAngle) {
  cChara& chara = Flyer(600, 500);
  PrepareCircle(2, 90, 2, 1);
  Step(chara, CmdMoveCircle);
  EXPECT_NEAR(chara.m_dSpeedX, 0, 1e-9);
  EXPECT_GT(chara.m_dSpeedY, 1);
  EXPECT_DOUBLE_EQ(run.m_dWorkA, 92);
}

TEST_F(MoveCircleTest, WalkerSwingsSidewaysOnly) {
  cChara& chara = Walker(400, kOnFloorY);
  PrepareCircle(2, 0, 2, 1);
  const std::vector<Point> path = Path(chara, 180);
  double low = 0;
  double high = 0;
  for (const Point& p : path) {
    EXPECT_DOUBLE_EQ(p.y, 0);
    low = std::min(low, p.x);
    high = std::max(high, p.x);
  }
  EXPECT_NEAR(high - low, 64, 1);
}

TEST_F(MoveCircleTest, AxisLocksAndNoRadius) {
  cChara& chara = Flyer(600, 500);
  PrepareCircle(2, 45, 2, 1);
  cmd.m_pEdMove->m_cFlag[1] = 1;
  Step(chara, CmdMoveCircle);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 0);
  EXPECT_NE(chara.m_dSpeedY, 0);

  Restart();
  cmd.m_pEdMove->m_cFlag[1] = 0;
  cmd.m_pEdMove->m_cFlag[2] = 1;
  Step(chara, CmdMoveCircle);
  EXPECT_NE(chara.m_dSpeedX, 0);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 0);

  Restart();
  run.m_nPrepA = 0;
  Step(chara, CmdMoveCircle);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 0);
  EXPECT_EQ(run.m_bStarted, 0);
}

}  // namespace
}  // namespace movetest
