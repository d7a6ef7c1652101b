// Pictures of the picture command: the drawn size by percent, the place of every position kind with and without fixing as the camera moves, the display time, and following a character.
#include <gtest/gtest.h>

#include <memory>

#include "data/system/SystemData.h"
#include "stage/DrawTarget.h"
#include "stage/objects/screen/Picture.h"
#include "support/TestStage.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int kColour = 40;  // all over the test picture
constexpr int kSize = 16;

TEST(Picture, TheSizeIsThePercentOfThePictureRoundedHalvesAwayFromZero) {
  const struct {
    int w, h, percent, wantW, wantH, scaled;
  } cases[] = {
      {64, 48, 100, 64, 48, 0}, {64, 64, 50, 32, 32, 1}, {3, 3, 150, 5, 5, 1},
      {3, 7, 50, 2, 4, 1},      {5, 7, 10, 1, 1, 1},     {64, 64, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.percent << "%");
    PictureArgs args;
    args.nPictureW = c.w;
    args.nPictureH = c.h;
    args.nPercent = c.percent;
    const cPicture picture(args);
    EXPECT_EQ(picture.m_nWidth, c.wantW);
    EXPECT_EQ(picture.m_nHeight, c.wantH);
    EXPECT_EQ(picture.m_bScaled, c.scaled);
    EXPECT_EQ(picture.m_bPosStored, 0);
  }
}

// A 16 x 16 picture of one colour on a 30 x 20 stage (borders of 10 cells); the camera first at
// (100.7, 40.3), then at (120.2, 50.6).
class PictureDraw : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    ASSERT_TRUE(DDCreateSurface(&m_Picture, kSize, kSize, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&m_Picture, kColour);
    Camera(100.7, 40.3);
  }
  void TearDown() override {
    DDReleaseSurface(&m_Picture);
    m_Draw.reset();
  }
  void Camera(double x, double y) {
    scene.Camera().m_ScrollX.m_dPos = x;
    scene.Camera().m_ScrollY.m_dPos = y;
  }
  static PictureArgs Args(int kind, int unit, int x, int y, int fixed) {
    PictureArgs args;
    args.nPosKind = kind;
    args.nUnit = unit;
    args.nX = x;
    args.nY = y;
    args.nOffX = 5;
    args.nOffY = -7;
    args.nPictureW = args.nPictureH = kSize;
    args.bFixed = fixed;
    args.nDispMode = PICDISP_STAGE;
    return args;
  }
  // A frame of the picture as the play scene shows it: its step, then its draw unless it ended.
  int Frame(cPicture& picture, int frozen) {
    const int ended = picture.Advance(scene, frozen);
    if (!ended) picture.Draw(m_Draw->Target(), &m_Picture);
    return ended;
  }
  // Draws the picture on a cleared target and checks that it shows exactly at (x, y).
  void ExpectDrawnAt(cPicture& picture, int x, int y, int size = kSize) {
    m_Draw->Clear();
    ASSERT_EQ(Frame(picture, 0), 0);
    EXPECT_EQ(m_Draw->Shown(x, y, size, size), kColour) << "at " << x << "," << y;
    EXPECT_EQ(m_Draw->Shown(x - 1, y, 1, 1), kBack) << "left edge " << x;
    EXPECT_EQ(m_Draw->Shown(x, y - 1, 1, 1), kBack) << "top edge " << y;
  }

  std::unique_ptr<DrawTarget> m_Draw;
  DDSURFACEDATA m_Picture;
};

TEST_P(PictureDraw, EachPositionKindPlacesThePictureAndFixingKeepsItsScreenOrStagePlace) {
  // Cells in unit 0 (3, 2), pixels in unit 1 (40, 30); kinds 1 and 2 without following take the
  // command's world position (300, 200).
  const struct {
    int kind, unit, fixed;
    int x1, y1;  // the first draw
    int x2, y2;  // after the camera moved
  } cases[] = {
      {0, 0, 1, 317, 225, 317, 225},  // on the screen
      {0, 0, 0, 317, 225, 298, 214},  // kept on the stage
      {3, 0, 1, 101, 57, 101, 57},   {3, 0, 0, 101, 57, 82, 46},    {3, 1, 0, 45, 23, 26, 12},
      {4, 0, 1, 109, 65, 109, 65},   {4, 0, 0, 109, 65, 90, 54},    {4, 1, 0, 37, 15, 18, 4},
      {5, 0, 0, 320, 336, 300, 326},  // with the camera
      {5, 0, 1, 320, 336, 320, 336},  // kept on the screen
      {5, 1, 0, 264, 302, 244, 292}, {6, 0, 0, 328, 344, 308, 334}, {6, 1, 0, 256, 294, 236, 284},
      {6, 1, 1, 256, 294, 256, 294}, {1, 0, 0, 200, 160, 180, 150}, {2, 1, 1, 200, 160, 200, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " unit " << c.unit << " fixed " << c.fixed);
    const bool follow = c.kind == 1 || c.kind == 2;
    cPicture picture(Args(c.kind, c.unit,
                          follow        ? 300
                          : c.unit == 0 ? 3
                                        : 40,
                          follow        ? 200
                          : c.unit == 0 ? 2
                                        : 30,
                          c.fixed));
    Camera(100.7, 40.3);
    ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, c.x1, c.y1));
    Camera(120.2, 50.6);
    ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, c.x2, c.y2));
  }
}

TEST_P(PictureDraw, AScaledPictureIsStretchedFromTheWholePicture) {
  PictureArgs args = Args(PICPOS_SCREEN_TOPLEFT, 1, 40, 30, 1);
  args.nPercent = 200;
  cPicture picture(args);
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, 45, 23, 2 * kSize));
  EXPECT_EQ(m_Draw->Shown(45 + 2 * kSize, 23, 1, 1), kBack);
}

TEST_P(PictureDraw, ATimedPictureEndsAfterItsFramesWhichFrozenFramesCountOnlyWhenAsked) {
  const struct {
    int timeInPause, frozen;
    bool counts;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "time in pause " << c.timeInPause << " frozen " << c.frozen);
    PictureArgs args = Args(PICPOS_SCREEN_TOPLEFT, 1, 40, 30, 1);
    args.nDispMode = PICDISP_TIME;
    args.nTime = 3;
    args.bTimeInPause = c.timeInPause;
    cPicture picture(args);
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(Frame(picture, c.frozen), 0);
    m_Draw->Clear();
    EXPECT_EQ(Frame(picture, c.frozen), c.counts ? 1 : 0);
    EXPECT_EQ(m_Draw->Shown(45, 23, kSize, kSize), c.counts ? kBack : kColour) << "an ended picture is not drawn";
  }
  // The other modes are ended by their command or the stage.
  for (const int mode : {PICDISP_KEY, PICDISP_STAGE}) {
    PictureArgs args = Args(PICPOS_SCREEN_TOPLEFT, 1, 40, 30, 1);
    args.nDispMode = mode;
    cPicture picture(args);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Frame(picture, 0), 0);
  }
}

TEST_P(PictureDraw, AFollowingPictureKeepsToItsCharacterAndItsLastCentreOnceItIsGone) {
  g_SystemData.m_bLegacyPicture = 1;  // following on
  cChara& chara = scene.NewChara();
  chara.m_nId = 7;
  chara.m_nWidth = chara.m_nHeight = 32;
  chara.m_dX = 400.5;
  chara.m_dY = 250.25;
  PictureArgs args = Args(PICPOS_CHARA_CENTRE, 0, 0, 0, 0);
  args.nFollowId = 7;
  cPicture picture(args);
  // Centre (416.5, 266.25): the corner (408 + 5, 258 - 7) in the world.
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, 413 - 100, 251 - 40));
  chara.m_dX += 20;
  chara.m_dY += 10;
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, 433 - 100, 261 - 40));
  scene.Charas().Clear();
  Camera(120.2, 50.6);
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnAt(picture, 433 - 120, 261 - 50));

  int x = -1, y = -1;
  cPicture onScreen(Args(PICPOS_SCREEN_TOPLEFT, 0, 0, 0, 0));
  onScreen.GetFollowPos(scene, &x, &y);
  EXPECT_EQ(x, -1) << "only the follow kinds have a follow place";
  EXPECT_EQ(y, -1);
}

INSTANTIATE_TEST_SUITE_P(Modes, PictureDraw, drawtest::Modes(), ModeName);

}  // namespace
