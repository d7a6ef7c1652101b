// The carried item's icon over a stage character: its place, the calls of each 96 that show it, and when it does not show.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/pictures/FixedSurfaces.h"
#include "stage/DrawTarget.h"
#include "stage/objects/chara/Chara.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int SURFACE_ITEM_MINI = 42;
// The full-size cell of item 16 is at (64, 32), so both coordinates are halved here.
constexpr int kGraphic = 16;  // its 16-dot icon is at (32, 16) of the half-size item sheet
constexpr int kIcon = 25;

class CarriedItem : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    ASSERT_TRUE(DDCreateSurface(Mini(), 64, 240, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(Mini(), 0);
    // Only this one square holds the icon's colour, so a draw from any other cell of the sheet
    // cannot pass for the right one.
    DDFillRect(Mini(), 32, 16, 16, 16, kIcon);
    // The screen rectangle includes its last pixel (100 to 131 is 32 wide), while the cell
    // rectangles below exclude theirs (0 to 32).
    chara.m_rcScreen = RECT{100, 200, 131, 231};
    chara.m_rcCell = RECT{0, 0, 32, 32};
    chara.m_bOnScreen = 1;
    chara.m_Item.m_bCarried = 1;
    chara.m_Item.m_nGraphic = kGraphic;
    chara.m_Item.m_ItemData.m_cGraphicKind = GRAPH_ITEM;
    chara.m_Item.m_rcCell = RECT{0, 0, 32, 32};
  }
  void TearDown() override {
    DDReleaseSurface(Mini());
    m_Draw.reset();
  }
  static DDSURFACEDATA* Mini() { return &g_SurfaceTable[SURFACE_ITEM_MINI]; }
  // Whether one frame (the step, then the draw) drew the icon at (x, y).
  bool DrawnAt(int x, int y) {
    // Without the clear, an icon drawn by an earlier call would still be on the target and count
    // as drawn.
    m_Draw->Clear();
    chara.AdvanceCarriedItem();
    chara.DrawCarriedItem(m_Draw->Target());
    return m_Draw->Shown(x, y, 16, 16) == kIcon;
  }

  std::unique_ptr<DrawTarget> m_Draw;
  cChara chara;
};

// The count runs over two full cycles to show that it starts again. Both ends of the span belong
// to it, which makes 33 calls of each 96.
TEST_P(CarriedItem, TheIconShowsFromThe64thToThe96thCallOfEachCycleCentredAboveTheCharacter) {
  std::vector<int> shown;
  for (int call = 1; call <= 192; ++call)
    if (DrawnAt(108, 184)) shown.push_back(call);  // 100 + 32 / 2 - 32 / 4, 200 - 32 / 2
  std::vector<int> want;
  for (int call = 64; call <= 96; ++call) want.push_back(call);
  for (int call = 160; call <= 192; ++call) want.push_back(call);
  EXPECT_EQ(shown, want);
  EXPECT_EQ(chara.m_nIconTimer, 0);
}

TEST_P(CarriedItem, TheIconsPlaceFollowsTheItemsCellSize) {
  chara.m_Item.m_rcCell = RECT{0, 0, 64, 48};
  // One more step from 70 lies inside the showing span, so a single frame is enough.
  chara.m_nIconTimer = 70;
  EXPECT_TRUE(DrawnAt(100, 176));  // 100 + 16 - 64 / 4, 200 - 48 / 2
  // The icon covers x 100 to 115. The column beside it stays background, so a wider item cell
  // moves the icon but does not enlarge it.
  EXPECT_EQ(m_Draw->Shown(116, 176, 1, 16), kBack);
}

// Each case breaks one condition alone. The timer starts at 70, where the next call would
// otherwise draw, so a missing icon comes from the condition and not from the cycle.
TEST_P(CarriedItem, NoIconAndNoCountWithoutACarriedVisibleItemOnAVisibleCharacterOnScreen) {
  const struct {
    const char* name;
    int carried, onScreen, transparent, hidden;
  } cases[] = {
      {"no carried item", 0, 1, 0, 0},
      {"off screen", 1, 0, 0, 0},
      {"transparent character", 1, 1, 1, 0},
      {"invisible item", 1, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chara.m_Item.m_bCarried = c.carried;
    chara.m_bOnScreen = c.onScreen;
    chara.m_CharaData.m_bTransparent = static_cast<std::int8_t>(c.transparent);
    chara.m_Item.m_ItemData.m_bHidden = static_cast<std::int8_t>(c.hidden);
    chara.m_nIconTimer = 70;
    EXPECT_FALSE(DrawnAt(108, 184));
    // The step must leave the timer alone as well, so the cycle resumes where it stopped once the
    // icon may show again.
    EXPECT_EQ(chara.m_nIconTimer, 70);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CarriedItem, drawtest::Modes(), ModeName);

}  // namespace
