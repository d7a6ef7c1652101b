// The screen colour in each drawing mode: tint levels over the time and at time 0, flashes, take-backs with and without
// a tint, frozen frames and the command's values kept within their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/Palette.h"
#include "stage/draw/ScreenColor.h"

namespace screencolortest {
namespace {

enum Mode { DIRECT3D, DIRECTDRAW8, DIRECTDRAW32 };
const char* Name(Mode m) { return m == DIRECT3D ? "Direct3D" : m == DIRECTDRAW8 ? "DirectDraw 8" : "DirectDraw 32"; }

struct Change {
  int r = 255, g = 0, b = 0, percent = 100, mode = 0, time = 1, flash = 0, repeat = 0;
};

cFlowCmd Command(const Change& c) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_CHANGE_SCREEN_COLOR;
  cmd.m_vecParam = {c.r, c.g, c.b, c.percent, c.mode, c.time, c.flash, c.repeat};
  return cmd;
}

// The drawing mode the screen colour reads, and a grey base palette, both put back afterwards.
class ScreenColorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    lpDTCon = m_lpSavedCon;
    nBpp = m_SavedBpp;
    std::copy(m_SavedBase.begin(), m_SavedBase.end(), BasePal);
    std::copy(m_SavedScreen.begin(), m_SavedScreen.end(), ScreenPal);
  }
  void Use(Mode m) {
    lpDTCon = m == DIRECT3D ? &m_Con : nullptr;
    nBpp.nBits = m == DIRECTDRAW8 ? 8 : 32;
    for (PALETTEENTRY& e : BasePal) e = {100, 100, 100, 0};
    std::copy(BasePal, BasePal + 256, ScreenPal);
  }
  // The level the frame shows: the Direct3D tint, or the palette's level.
  static int Level(const cScreenColor& c) { return lpDTCon ? c.m_Shown.nLevel : c.m_nLevel; }
  // Levels of `frames` frames, the state's activity after each.
  static std::vector<int> Levels(cScreenColor& c, int frames, std::vector<int>* active = nullptr) {
    std::vector<int> levels;
    for (int i = 0; i < frames; ++i) {
      c.Step(0);
      levels.push_back(Level(c));
      if (active) active->push_back(c.m_bActive);
    }
    return levels;
  }

  DTCON m_Con;
  DTCON* m_lpSavedCon = lpDTCon;
  DDBPP m_SavedBpp = nBpp;
  std::vector<PALETTEENTRY> m_SavedBase{BasePal, BasePal + 256};
  std::vector<PALETTEENTRY> m_SavedScreen{ScreenPal, ScreenPal + 256};
};

TEST_F(ScreenColorTest, ATintRisesOverItsTimeAndIsHeldUnderDirect3DOnly) {
  struct Case {
    Mode mode;
    int time;
    std::vector<int> levels;
    std::vector<int> active;
  };
  const Case cases[] = {
      // Six frames from no tint to the full colour; Direct3D goes on drawing it.
      {DIRECT3D, 1, {255, 212, 170, 127, 85, 42, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {DIRECTDRAW8, 1, {255, 212, 170, 127, 85, 42, 0}, {1, 1, 1, 1, 1, 1, 0}},
      // Time 0: the full tint at once.
      {DIRECT3D, 0, {0, 0}, {1, 1}},
      {DIRECTDRAW8, 0, {0}, {0}},
  };
  for (const Case& c : cases) {
    Use(c.mode);
    cScreenColor colour;
    colour.SetFromCmd(Command({.time = c.time}));
    std::vector<int> active;
    EXPECT_EQ(Levels(colour, static_cast<int>(c.levels.size()), &active), c.levels)
        << Name(c.mode) << " time " << c.time;
    EXPECT_EQ(active, c.active) << Name(c.mode) << " time " << c.time;
  }
  // The palette keeps the full colour after the 8-bit state ended.
  EXPECT_EQ(ScreenPal[7].peRed, 255);
  EXPECT_EQ(ScreenPal[7].peGreen, 0);
}

TEST_F(ScreenColorTest, SixteenAndThirtyTwoBitDirectDrawShowsNoTint) {
  Use(DIRECTDRAW32);
  cScreenColor colour;
  colour.SetFromCmd(Command({}));
  colour.Step(0);
  EXPECT_EQ(colour.m_bActive, 0);
  EXPECT_FALSE(colour.m_Shown.bDraw);
  EXPECT_EQ(ScreenPal[7].peRed, 100) << "the palette untouched";
}

TEST_F(ScreenColorTest, AFlashRisesTheGivenNumberOfTimesAndEndsOnThePlainScreen) {
  for (const Mode mode : {DIRECT3D, DIRECTDRAW8}) {
    Use(mode);
    cScreenColor colour;
    colour.SetFromCmd(Command({.percent = 50, .time = 1, .flash = 1, .repeat = 3}));
    int rises = 0, frames = 0, deepest = 255, last = 0;
    while (colour.m_bActive && frames < 100) {
      const int before = Level(colour);
      colour.Step(0);
      ++frames;
      last = Level(colour);
      deepest = std::min(deepest, last);
      if (frames > 1 && last == 255 && before < 255) ++rises;
    }
    EXPECT_EQ(rises, 3) << Name(mode);
    EXPECT_EQ(colour.m_bActive, 0) << Name(mode);
    EXPECT_EQ(last, 255) << Name(mode);
    // Half the colour at most: five sixths of it on the last frame of a rise, which then snaps back.
    EXPECT_EQ(deepest, 148) << Name(mode);
    if (mode == DIRECTDRAW8) {
      EXPECT_EQ(ScreenPal[7].peRed, 100) << "the base colours exactly";
    }
  }
}

TEST_F(ScreenColorTest, ATakeBackReturnsTheLastTintToNoneAndWantsOneToTakeBack) {
  for (const Mode mode : {DIRECT3D, DIRECTDRAW8}) {
    Use(mode);
    cScreenColor colour;
    colour.SetFromCmd(Command({.mode = 1}));
    colour.Step(0);
    EXPECT_EQ(colour.m_bActive, 0) << Name(mode) << ": nothing to take back";
    EXPECT_FALSE(colour.m_Shown.bDraw) << Name(mode);

    colour.SetFromCmd(Command({.time = 0}));
    colour.Step(0);
    // The take-back names blue, yet returns the red it takes back.
    colour.SetFromCmd(Command({.r = 0, .b = 255, .mode = 1, .time = 1}));
    std::vector<int> active;
    EXPECT_EQ(Levels(colour, 7, &active), (std::vector<int>{0, 42, 85, 127, 170, 212, 255})) << Name(mode);
    EXPECT_EQ(active, (std::vector<int>{1, 1, 1, 1, 1, 1, 0})) << Name(mode);
    if (mode == DIRECT3D) {
      EXPECT_EQ(colour.m_Shown.cRed, 255);
    }
  }
}

TEST_F(ScreenColorTest, FrozenFramesAdvanceNothing) {
  for (const Mode mode : {DIRECT3D, DIRECTDRAW8}) {
    Use(mode);
    cScreenColor colour;
    colour.SetFromCmd(Command({.flash = 1, .repeat = 1}));
    Levels(colour, 3);
    const int count = colour.m_nCount, level = colour.m_nLevel;
    const PALETTEENTRY shown = ScreenPal[7];
    for (int i = 0; i < 20; ++i) colour.Step(1);
    EXPECT_EQ(colour.m_nCount, count) << Name(mode);
    EXPECT_EQ(colour.m_nLevel, level) << Name(mode);
    EXPECT_EQ(colour.m_bActive, 1) << Name(mode);
    EXPECT_EQ(ScreenPal[7].peRed, shown.peRed) << Name(mode);
    // Direct3D draws the tint of the frame it stopped at.
    if (mode == DIRECT3D) {
      EXPECT_EQ(colour.m_Shown.nLevel, 127) << "three frames of six";
    }
  }
}

TEST_F(ScreenColorTest, TheCommandsValuesAreKeptWithinTheirRanges) {
  Use(DIRECT3D);
  cScreenColor colour;
  colour.SetFromCmd(Command({.r = 300, .g = -4, .b = 70, .percent = 150, .time = -5}));
  EXPECT_EQ(colour.m_cRed, 255);
  EXPECT_EQ(colour.m_cGreen, 0);
  EXPECT_EQ(colour.m_cBlue, 70);
  EXPECT_EQ(colour.m_nPercent, 100);
  EXPECT_EQ(colour.m_nTime, 0);
  colour.Step(0);
  EXPECT_EQ(colour.m_Shown.nLevel, 0);
}

}  // namespace
}  // namespace screencolortest
