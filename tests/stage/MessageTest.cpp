// Messages over the stage: the display time in plain and frozen frames, the opening, the place of every position mode under a moving camera, keeping on the screen, the refresh of an expanded text, a surface that cannot be made, popups rising and the hero's item popup.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "gfx/device/SurfaceLock.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/GameFonts.h"
#include "stage/DrawTarget.h"
#include "stage/objects/screen/Message.h"
#include "support/FontNames.h"
#include "support/StageProbe.h"
#include "support/TestStage.h"

namespace msgtest {
namespace {

using drawtest::DrawTarget;

constexpr int kWindowColour = 7, kIconColour = 30, kMarkColour = 9;
constexpr int kCharaId = 7;

// The smallest box holding every pixel that differs from the background; w 0 when none does.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) { return os << b.x << "," << b.y << " " << b.w << "x" << b.h; }

// Messages of a 30 x 20 stage drawn with a 16-pixel font of pitch 8 over a window picture; the
// accessory picture is of one colour.
class Messages : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    ASSERT_TRUE(DDCreateSurface(&m_Window, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&m_Window, kWindowColour);
    ASSERT_TRUE(DDCreateSurface(&Accessory(), 64, 64, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&Accessory(), kIconColour);
    g_Font[1].Create(kGothic, 0, 16, 8, 16, 40, &m_Window, 1, 9, nullptr, 0);
    g_Font[1].m_bIcons = 0;
    m_Back = PixelAt(m_Draw->Target(), 0, 0);
    Camera(100.7, 40.3);
  }
  void TearDown() override {
    scene.ReleaseMessageSurfaces();
    g_Font[1].Release();
    DDReleaseSurface(&Accessory());
    DDReleaseSurface(&m_Window);
    m_Draw.reset();
  }
  static DDSURFACEDATA& Accessory() { return g_SurfaceTable[SURFACE_ACCESSORY]; }
  void Camera(double x, double y) {
    scene.Camera().m_ScrollX.m_dPos = x;
    scene.Camera().m_ScrollY.m_dPos = y;
  }
  // Placed by pixels at (x, y) of the screen, shown until the stage ends.
  static MessageSettings At(int x, int y) {
    MessageSettings s;
    s.nPosMode = MSGPOS_SCREEN_TOPLEFT;
    s.nUnit = 1;
    s.nX = x;
    s.nY = y;
    s.bFixed = 1;
    s.nDispMode = MSGDISP_STAGE;
    return s;
  }
  cMessage& Add(int kind, const char* text, const MessageSettings& s) {
    return scene.Messages().emplace_back(scene, kind, text, s);
  }
  // A frame as the play scene shows it: the step, then the drawing onto a cleared target unless
  // the message ended.
  int Frame(cMessage& message, int frozen = 0) {
    m_Draw->Clear();
    const int ended = message.Advance(frozen);
    if (!ended) message.Draw(m_Draw->Target());
    return ended;
  }
  Box Drawn() {
    SurfaceLock lock;
    lock.Lock(m_Draw->Target());
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (lock.Pixels().GetPixel(x, y) != m_Back) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return x1 < 0 ? Box{} : Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  std::unique_ptr<DrawTarget> m_Draw;
  DDSURFACEDATA m_Window;
  DWORD m_Back = 0;
};

TEST_P(Messages, ATimedMessageIsDrawnForItsFramesAndFrozenFramesCountOnlyWhenItHalts) {
  const struct {
    int halt, frozen, shown;  // frames shown of 100 at most
  } cases[] = {{0, 0, 30}, {1, 0, 30}, {1, 1, 30}, {0, 1, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "halt " << c.halt << " frozen " << c.frozen);
    MessageSettings s = At(100, 100);
    s.nDispMode = MSGDISP_TIME;
    s.nTime = 30;
    s.bHalt = c.halt;
    cMessage& message = Add(MSGKIND_TEXT, "Hi", s);
    ASSERT_EQ(Off_Msg.size(), 1u);
    int shown = 0;
    while (shown < 100 && Frame(message, c.frozen) == 0) {
      ++shown;
      EXPECT_EQ(Drawn().w > 0, true) << "frame " << shown;
    }
    EXPECT_EQ(shown, c.shown);
    // An ended message has let its surface go already.
    EXPECT_EQ(Off_Msg.size(), c.shown < 100 ? 0u : 1u);
    scene.ReleaseMessageSurfaces();
    EXPECT_TRUE(Off_Msg.empty());
  }
}

TEST_P(Messages, AKeyMessageGrowsItsWindowForNineFramesAndShowsItsTextFromTheTenth) {
  // "ABCD": 34 x 18, at (100, 100); the box of frame k is s = k / 10 of it, centred on it, drawn
  // with the window's frame of 1 pixel around it.
  const Box opening[] = {{114, 107, 5, 3},   {112, 106, 8, 5},   {110, 105, 12, 7},
                         {109, 104, 15, 9},  {107, 103, 19, 11}, {105, 102, 22, 12},
                         {104, 101, 25, 14}, {102, 100, 29, 16}, {100, 99, 32, 18}};
  MessageSettings s = At(100, 100);
  s.nDispMode = MSGDISP_KEY;
  s.bWindow = 1;
  cMessage& window = Add(MSGKIND_TEXT, "ABCD", s);
  ASSERT_EQ(window.m_nWidth, 34);
  for (const Box& box : opening) {
    ASSERT_EQ(Frame(window), 0);
    EXPECT_EQ(Drawn(), box) << "frame " << window.m_dOpenCount;
  }
  ASSERT_EQ(Frame(window), 0);
  EXPECT_EQ(Drawn(), (Box{100, 100, 34, 18}));  // the text's own window, framed, fills its surface

  // Without a window the opening shows nothing; waiting for the earlier message skips it.
  s.bWindow = 0;
  cMessage& plain = Add(MSGKIND_TEXT, "ABCD", s);
  for (int frame = 1; frame <= 9; ++frame) {
    ASSERT_EQ(Frame(plain), 0);
    EXPECT_EQ(Drawn().w, 0) << "frame " << frame;
  }
  ASSERT_EQ(Frame(plain), 0);
  EXPECT_GT(Drawn().w, 0);
  s.bWaiting = 1;
  cMessage& waiting = Add(MSGKIND_TEXT, "ABCD", s);
  ASSERT_EQ(Frame(waiting), 0);
  EXPECT_GT(Drawn().w, 0);
}

TEST_P(Messages, EachPositionModePlacesTheMessageAndFixingKeepsItsScreenOrStagePlace) {
  // A 16 x 16 icon at (4, 5) in cells or (40, 30) in pixels, offset (3, -2); the character at (500.6, 420.2) with its cell
  // offset (4, 2) and size 24 x 32. The camera is first at (100.7, 40.3), then (120.2, 50.6).
  cChara& chara = scene.NewChara();
  chara.m_nId = kCharaId;
  chara.m_dX = 500.6;
  chara.m_dY = 420.2;
  chara.m_rcCell = RECT{4, 2, 24, 32};
  const struct {
    int mode, unit, fixed;
    int x1, y1, x2, y2;
  } cases[] = {
      {0, 0, 0, 315, 230, 296, 219},  {0, 0, 1, 315, 230, 315, 230},  {11, 0, 0, 315, 230, 296, 219},
      {11, 0, 1, 315, 230, 315, 230}, {7, 0, 0, 131, 158, 112, 147},  {7, 0, 1, 131, 158, 131, 158},
      {7, 1, 0, 43, 28, 24, 17},      {8, 0, 1, 139, 166, 139, 166},  {8, 1, 1, 35, 20, 35, 20},
      {8, 5, 1, 35, 20, 35, 20},      {9, 0, 0, 350, 437, 330, 427},  {9, 0, 1, 350, 437, 350, 437},
      {9, 1, 0, 262, 307, 242, 297},  {10, 0, 0, 358, 445, 338, 435}, {10, 1, 0, 254, 299, 234, 289},
      {10, 1, 1, 254, 299, 254, 299}, {1, 0, 0, 403, 360, 383, 350},  {1, 0, 1, 403, 360, 403, 360},
      {2, 0, 0, 403, 409, 383, 399},  {3, 0, 0, 403, 384, 383, 374},  {4, 0, 0, 403, 360, 383, 350},
      {5, 0, 1, 403, 409, 403, 409},  {6, 0, 0, 403, 384, 383, 374},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " unit " << c.unit << " fixed " << c.fixed);
    MessageSettings s;
    s.nPosMode = c.mode;
    s.nUnit = c.unit;
    s.nX = c.unit == 0 ? 4 : 40;
    s.nY = c.unit == 0 ? 5 : 30;
    s.nOffX = 3;
    s.nOffY = -2;
    s.bFixed = c.fixed;
    // Icons rise with their time spent: not yet in the first two frames of 30.
    s.nDispMode = MSGDISP_TIME;
    s.nTime = 30;
    s.nObjectId = kCharaId;
    cMessage& message = Add(MSGKIND_ICON, nullptr, s);
    Camera(100.7, 40.3);
    ASSERT_EQ(Frame(message), 0);
    EXPECT_EQ(Drawn(), (Box{c.x1, c.y1, 16, 16}));
    Camera(120.2, 50.6);
    ASSERT_EQ(Frame(message), 0);
    EXPECT_EQ(Drawn(), (Box{c.x2, c.y2, 16, 16}));
  }
}

TEST_P(Messages, AMessageFollowingACharacterThatIsGoneEnds) {
  for (const int kind : {MSGKIND_TEXT, MSGKIND_SPRITE, MSGKIND_TIMER}) {
    MessageSettings s;
    s.nPosMode = MSGPOS_SELF_ABOVE;
    s.nObjectId = 99;
    cMessage message(scene, kind, "Hi", s);
    EXPECT_EQ(Off_Msg.size(), kind == MSGKIND_TEXT ? 1u : 0u);
    EXPECT_EQ(message.Advance(0), 1) << "kind " << kind;
    EXPECT_TRUE(Off_Msg.empty());
  }
}

TEST_P(Messages, KeepingOnTheScreenPushesThePlaceBackInside) {
  const struct {
    int x, y, w, h, wantX, wantY;
  } cases[] = {
      {600, 100, 40, 16, 600, 100}, {600, 100, 39, 16, 601, 100}, {-5, 10, 16, 16, 0, 20},
      {100, 19, 16, 16, 100, 20},   {100, 462, 16, 16, 100, 462}, {100, 463, 16, 16, 100, 464},
  };
  for (const auto& c : cases) {
    MessageSettings s = At(c.x, c.y);
    s.bKeepOnScreen = 1;
    cMessage message(scene, MSGKIND_TIMER, nullptr, s);
    message.m_nWidth = c.w;
    message.m_nHeight = c.h;
    ASSERT_EQ(message.Advance(0), 0);
    EXPECT_EQ(message.m_nShownX, c.wantX) << c.x << " width " << c.w;
    EXPECT_EQ(message.m_nShownY, c.wantY) << c.y << " height " << c.h;
  }
}

TEST_P(Messages, ARefreshedTextIsRenderedAgainOnlyWhenItChangedAndANewSizeKeepsItsPlaceInTheList) {
  MessageSettings s = At(10, 30);
  Add(MSGKIND_TEXT, "A", s);
  s.bExpand = s.bRefresh = 1;
  s.nRefreshInterval = 2;
  scene.StageVars().assign(cStage::kStageVars + 1, 0);
  scene.StageVars()[3] = 5;
  cMessage& refreshed = Add(MSGKIND_TEXT, "#S3", s);
  Add(MSGKIND_TEXT, "B", s);
  ASSERT_EQ(refreshed.m_strText, "5");
  ASSERT_EQ(refreshed.SurfaceIndex(), 1);
  DDSURFACEDATA* const surface = refreshed.m_lpSurface;
  // A mark in the surface's corner, which a rendering clears.
  DDFillSurface(surface, kMarkColour);
  const DWORD mark = PixelAt(surface, 0, 0);

  cStageProbe::Clock(scene).m_nFrameCount = 2;  // unchanged: not rendered
  ASSERT_EQ(refreshed.Advance(0), 0);
  EXPECT_EQ(PixelAt(surface, 0, 0), mark);
  scene.StageVars()[3] = 7;
  cStageProbe::Clock(scene).m_nFrameCount = 3;  // not a refresh frame
  ASSERT_EQ(refreshed.Advance(0), 0);
  EXPECT_EQ(refreshed.m_strText, "5");
  cStageProbe::Clock(scene).m_nFrameCount = 4;  // same size: the same surface
  ASSERT_EQ(refreshed.Advance(0), 0);
  EXPECT_EQ(refreshed.m_strText, "7");
  EXPECT_EQ(refreshed.m_lpSurface, surface);
  EXPECT_NE(PixelAt(surface, 0, 0), mark);
  EXPECT_EQ(refreshed.m_strSource, "#S3");

  scene.StageVars()[3] = 12;
  cStageProbe::Clock(scene).m_nFrameCount = 6;  // a digit more: a new surface in the same place
  ASSERT_EQ(refreshed.Advance(0), 0);
  EXPECT_EQ(refreshed.m_strText, "12");
  EXPECT_EQ(refreshed.m_nWidth, 18);
  EXPECT_EQ(refreshed.m_lpSurface->nWidth, 18);
  EXPECT_EQ(refreshed.SurfaceIndex(), 1);
  EXPECT_EQ(Off_Msg.size(), 3u);
  EXPECT_EQ(Off_MsgInfo.size(), 3u);
}

TEST_P(Messages, PopupsRiseAPixelEveryFourFramesRoundingTowardMinusInfinity) {
  const struct {
    int time, frames, wantY;
  } cases[] = {{30, 1, 200}, {30, 4, 199}, {30, 30, 193}, {33, 1, 201}, {40, 1, 203}};
  for (const auto& c : cases) {
    MessageSettings s = At(200, 200);
    s.nDispMode = MSGDISP_TIME;
    s.nTime = c.time;
    cMessage message(scene, MSGKIND_ICON, nullptr, s);
    for (int frame = 0; frame < c.frames; ++frame) ASSERT_EQ(Frame(message), 0);
    EXPECT_EQ(Drawn(), (Box{200, c.wantY, 16, 16})) << "time " << c.time << " after " << c.frames;
  }
}

TEST_P(Messages, ASurfaceThatCannotBeMadeIsNeitherHeldNorLeftInTheList) {
  if (lpDTCon) GTEST_SKIP() << "a Direct3D surface of any size is made";
  cMessage& shown = Add(MSGKIND_TEXT, "AB", At(10, 30));
  MessageSurfaceRef failed;
  EXPECT_FALSE(failed.MakeSurfaceAt(0, 0, 16, 0));
  EXPECT_EQ(failed.m_lpSurface, nullptr);
  EXPECT_EQ(failed.SurfaceIndex(), -1);
  EXPECT_EQ(Off_Msg.size(), 1u);
  EXPECT_EQ(Off_MsgInfo.size(), 1u);
  EXPECT_EQ(shown.SurfaceIndex(), 0);
  failed.ReleaseSurface();
  EXPECT_EQ(Off_Msg.size(), 1u);
}

TEST_P(Messages, TheHerosItemPopupRisesOverTheHeroForThirtyFrames) {
  cPlayer* hero = scene.NewPlayer();
  ASSERT_NE(hero, nullptr);
  hero->m_nId = 3;
  hero->ShowItemPopup(1, 2, 4);
  ASSERT_EQ(scene.Messages().size(), 1u);
  cMessage& popup = scene.Messages().front();
  EXPECT_EQ(popup.m_nKind, MSGKIND_SPRITE);
  EXPECT_EQ(popup.m_nSpriteKind, 1);
  EXPECT_EQ(popup.m_nSpriteNumber, 2);
  EXPECT_EQ(popup.m_nSpriteRow, 4);
  EXPECT_EQ(popup.m_nPosMode, MSGPOS_HERO_ABOVE);
  EXPECT_EQ(popup.m_nObjectId, 3);
  EXPECT_EQ(popup.m_bFixed, 1);
  EXPECT_EQ(popup.m_bHalt, 0);
  EXPECT_EQ(popup.m_nWidth, 16);
  EXPECT_EQ(popup.m_lpSurface, nullptr);
  int shown = 0;
  while (shown < 100 && popup.Advance(0) == 0) ++shown;
  EXPECT_EQ(shown, 30);
}

INSTANTIATE_TEST_SUITE_P(Modes, Messages, drawtest::Modes(), ModeName);

}  // namespace
}  // namespace msgtest
