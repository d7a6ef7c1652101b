// The sample's first stage under a horizontal auto-scroll: the camera runs to the end of its range, a scroll-synced flyer rides along.
#include <algorithm>
#include <cmath>

#include "stage/StageRun.h"

namespace {

constexpr int kFrames = 100;
constexpr int kAutoSpeed = 75;   // tenths of a pixel per frame
constexpr int kDriftFrom = 41;   // from this frame the flyer's own command moves it left
constexpr double kDrift = 1.0;   // pixels a frame against the view

TEST_F(StageRunTest, ScrollSyncedFlyerKeepsItsScreenPlaceWhileTheAutoScrollRuns) {
  g_StageData.m_bAutoScrollX = 1;
  g_StageData.m_nAutoScrollSpeedX = kAutoSpeed;
  cCharaData* placed = PlacedFlyer();
  ASSERT_NE(placed, nullptr);
  placed->m_bAutoScrollSync = 1;
  run.SetupStage();
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly != 0; });
  ASSERT_NE(found, nullptr);
  cChara& flyer = *found;
  const cScrollAxis& axis = run.m_Scene.m_ScrollX;
  const int b = Steps();
  const double autoStep = kAutoSpeed * 0.1 / b;
  const double driftStep = kDrift / b;
  // The flyer's command speed, net of the braking it meets each step.
  run.m_fnCharaCommands = [&](cChara& c) {
    if (&c == &flyer && run.m_nFrame >= kDriftFrom) c.m_dMoveSpeedX = -(driftStep + c.m_dBrake);
  };

  // The hero stands near the left end: the camera starts at its low bound.
  ASSERT_EQ(axis.m_dPos, axis.m_nMin);
  ASSERT_EQ(flyer.m_bScrollSync, 1);
  double camera = axis.m_dPos, x = flyer.m_dX;
  const int left0 = flyer.m_rcScreen.left;
  bool stopped = false;
  int stopFrame = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    for (int s = 0; s < b; ++s) {
      // The axis steps first; a synced character is carried by what the axis moved unless it met its bound.
      camera += autoStep;
      stopped = camera + 640 >= axis.m_nMax;
      if (stopped) camera = axis.m_nMax - 640;
      x += (stopped ? 0.0 : autoStep) - (frame >= kDriftFrom ? driftStep : 0.0);
    }
    if (stopped && stopFrame == 0) stopFrame = frame;
    run.Frame();
    SCOPED_TRACE(frame);
    ASSERT_NEAR(axis.m_dPos, camera, 1e-9);
    EXPECT_EQ(axis.m_bAtBound, stopped ? 1 : 0);
    ASSERT_NEAR(flyer.m_dX, x, 1e-9);
    const int drifted = std::max(0, frame - kDriftFrom + 1) * static_cast<int>(kDrift);
    if (!stopped)
      EXPECT_EQ(flyer.m_rcScreen.left, left0 - drifted);
    else  // the stopped axis shows whole pixels
      EXPECT_EQ(flyer.m_rcScreen.left, static_cast<int>(std::trunc(x)) - static_cast<int>(camera) - flyer.m_rcCell.left);
  }
  // The axis meets its bound in the step that would carry the view past it; that step carries
  // the flyer nothing.
  const int stopStep = static_cast<int>(std::ceil((axis.m_nMax - 640 - axis.m_nMin) / autoStep));
  EXPECT_EQ(stopFrame, (stopStep - 1) / b + 1);
  EXPECT_LT(stopFrame, kFrames);
  EXPECT_EQ(axis.m_dPos, axis.m_nMax - 640);
  // The flyer stays inside the stage and its scroll range: its movement never reports anything.
  for (const MoveCodes& c : run.m_vecCodes) {
    if (c.bHero || c.nId != flyer.m_nId) continue;
    EXPECT_EQ(c.nMoveX, 0) << c.nFrame << "/" << c.nStep;
    EXPECT_EQ(c.nMoveY, 0) << c.nFrame << "/" << c.nStep;
  }
}

}  // namespace
