// The sample's first stage in play under a horizontal auto-scroll: the camera runs to the end of its range, a scroll-synced flyer rides along and then drifts by its own flow.
#include <algorithm>
#include <cmath>

#include "app/StageRunFixture.h"

namespace {

constexpr int kScrollFrames = 100;
constexpr int kStageColumns = 40;                 // the view reaches the end within kScrollFrames
constexpr int kAutoSpeed = 75;                    // tenths of a pixel per frame
constexpr int kHoverTenths = 7;                   // the flyer's wait before it drifts
constexpr int kDriftFrom = kHoverTenths * 6 + 1;  // six frames a tenth: from this frame its own move carries it left
constexpr int kDriftSpeed = 10;                   // tenths of a pixel a frame against the view
constexpr int kDriftTenths = 1000;                // longer than the run

TEST_F(StageRunTest, ScrollSyncedFlyerKeepsItsScreenPlaceWhileTheAutoScrollRuns) {
  ASSERT_NO_FATAL_FAILURE(Start([](cStageData& stage) {
    stage.m_bAutoScrollX = 1;
    stage.m_nAutoScrollSpeedX = kAutoSpeed;
    // The view's left edge pushes the hero along the ground: nothing stands in its way there, and
    // the view meets the stage's end within the frames followed.
    KeepColumnsBefore(stage, kStageColumns);
    RemoveTheStep(stage);
    FillTheGround(stage);
    KeepOnlyTheFlyer(stage);
    cCharaData* placed = PlacedFlyer(stage);
    if (!placed) return;
    placed->m_bAutoScrollSync = 1;
    placed->m_vecFlow = {
        AlwaysFlow({FlowCommand(CMD_WAIT, kHoverTenths), StraightMove(DIR_LEFT, kDriftSpeed, kDriftTenths)})};
  }));
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly != 0; });
  ASSERT_NE(found, nullptr);
  cChara& flyer = *found;
  const cScrollAxis& axis = Stage().Camera().m_ScrollX;
  const int b = Steps();
  const double autoStep = kAutoSpeed * 0.1 / b;
  const double driftStep = kDriftSpeed * 0.1 / b;

  // The hero stands near the left end: the camera starts at its low bound.
  ASSERT_EQ(axis.m_dPos, axis.m_nMin);
  ASSERT_EQ(flyer.m_bScrollSync, 1);
  double camera = axis.m_dPos, x = flyer.m_dX;
  const int left0 = flyer.m_rcScreen.left;
  bool stopped = false;
  int stopFrame = 0;
  for (int frame = 1; frame <= kScrollFrames; ++frame) {
    for (int s = 0; s < b; ++s) {
      // The axis steps first; a synced character is carried by what the axis moved unless it met its bound.
      camera += autoStep;
      stopped = camera + 640 >= axis.m_nMax;
      if (stopped) camera = axis.m_nMax - 640;
      x += (stopped ? 0.0 : autoStep) - (frame >= kDriftFrom ? driftStep : 0.0);
    }
    if (stopped && stopFrame == 0) stopFrame = frame;
    run->Frames(1);
    SCOPED_TRACE(frame);
    ASSERT_EQ(run->Phase(), PLAYPHASE_PLAY);
    ASSERT_NEAR(axis.m_dPos, camera, 1e-9);
    EXPECT_EQ(axis.m_bAtBound, stopped ? 1 : 0);
    ASSERT_NEAR(flyer.m_dX, x, 1e-9);
    const int drifted = std::max(0, frame - kDriftFrom + 1) * kDriftSpeed / 10;
    if (!stopped)
      EXPECT_EQ(flyer.m_rcScreen.left, left0 - drifted);
    else  // the stopped axis shows whole pixels
      EXPECT_EQ(flyer.m_rcScreen.left,
                static_cast<int>(std::trunc(x)) - static_cast<int>(camera) - flyer.m_rcCell.left);
    // The flyer stays inside the stage and its scroll range: its movement never reports anything.
    EXPECT_TRUE(InScrollRange(flyer)) << flyer.m_dX << "," << flyer.m_dY;
  }
  // The axis meets its bound in the step that would carry the view past it; that step carries
  // the flyer nothing.
  const int stopStep = static_cast<int>(std::ceil((axis.m_nMax - 640 - axis.m_nMin) / autoStep));
  EXPECT_EQ(stopFrame, (stopStep - 1) / b + 1);
  EXPECT_LT(stopFrame, kScrollFrames);
  EXPECT_EQ(axis.m_dPos, axis.m_nMax - 640);
}

}  // namespace
