// The screen-mode rules: depth and vertical sync chosen from the settings, and the modes refused
// with their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenMode.h"
#include "data/system/SystemIni.h"
#include "support/ShownBoxes.h"

namespace {

const std::string kWindowMessage =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const std::string kGeneralMessage = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

TEST(ScreenMode, ChoosesTheDepthOrRefusesTheMode) {
  struct Case {
    int d3d, window, bpp, fullColour, d3dDepth, ddDepth, desktop;
    int result;              // chosen depth, 0 refused
    const std::string* box;  // the message of a refusal
  } cases[] = {
      // Depth 0: a window takes the desktop's, full screen the project's default of its back end.
      {1, 1, 0, 0, 0, 0, 32, 32, nullptr},
      {1, 0, 0, 0, 1, 0, 32, 16, nullptr},
      {1, 0, 0, 0, 7, 0, 32, 32, nullptr},
      {0, 0, 0, 0, 0, 2, 32, 8, nullptr},
      {0, 0, 0, 1, 0, 2, 32, 32, nullptr},  // full-colour pictures cannot show at 8 bits
      {0, 0, 0, 0, 0, 1, 32, 16, nullptr},
      {0, 0, 0, 0, 0, 9, 32, 32, nullptr},
      {0, 1, 0, 0, 0, 2, 32, 32, nullptr},
      // A set depth is kept when the back end can show it.
      {1, 0, 16, 0, 0, 0, 32, 16, nullptr},
      {0, 0, 8, 0, 0, 0, 32, 8, nullptr},
      {0, 1, 16, 0, 0, 0, 16, 16, nullptr},
      // Refusals.
      {1, 1, 16, 0, 0, 0, 32, 0, &kWindowMessage},  // a window must match the desktop
      {0, 1, 32, 0, 0, 0, 16, 0, &kWindowMessage},
      {1, 0, 8, 0, 0, 0, 32, 0, &kGeneralMessage},  // no 8 bits under Direct3D
      {0, 0, 8, 1, 0, 0, 32, 0, &kGeneralMessage},  // nor for full-colour pictures
      {0, 1, 8, 0, 0, 0, 32, 0, &kGeneralMessage},  // 8 bits in a window: the general words
      {0, 0, 24, 0, 0, 0, 32, 0, &kGeneralMessage},
      {1, 1, 24, 0, 0, 0, 24, 0, &kGeneralMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d3d " << c.d3d << " window " << c.window << " bpp " << c.bpp << " full "
                                    << c.fullColour << " defaults " << c.d3dDepth << "/" << c.ddDepth << " desktop "
                                    << c.desktop);
    SYSTEMINIDATA settings;
    settings.Direct3D = c.d3d;
    settings.WindowMode = c.window;
    settings.Bpp = c.bpp;
    const ScreenModeFacts facts{c.fullColour, c.d3dDepth, c.ddDepth, c.desktop, true};
    std::vector<std::string> boxes;
    {
      ShownBoxes answer(boxes);
      EXPECT_EQ(ChooseScreenMode(settings, facts), c.result);
    }
    if (c.box) {
      EXPECT_EQ(boxes, std::vector<std::string>{*c.box});
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(settings.Bpp, c.result);  // the chosen depth is written back
    }
  }
}

TEST(ScreenMode, VerticalSyncFollowsTheBackEndAndTheWindow) {
  struct Case {
    int d3d, window, vsync;
    bool windows6;
    int result;
  } cases[] = {
      {1, 1, 2, true, 1}, {1, 0, 5, true, 1},  {1, 1, 1, true, 1}, {1, 0, 0, true, 0},
      {0, 1, 1, true, 0},  // a DirectDraw window never waits for the display
      {0, 0, 2, true, 0}, {0, 0, 2, false, 1}, {0, 0, 1, true, 1}, {0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SYSTEMINIDATA settings;
    settings.Direct3D = c.d3d;
    settings.WindowMode = c.window;
    settings.VSync = c.vsync;
    settings.Bpp = 32;
    ChooseScreenMode(settings, ScreenModeFacts{0, 0, 0, 32, c.windows6});
    EXPECT_EQ(settings.VSync, c.result) << c.d3d << c.window << c.vsync << c.windows6;
  }
}

}  // namespace
