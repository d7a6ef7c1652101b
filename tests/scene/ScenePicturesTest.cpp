// A scene's fixed pictures on its entry: a picture that cannot load says why, closes the player and
// fails the run, so that a run ended on it does not end as a played one; a load a close stopped
// closes it in silence and fails nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClosingWindow.h"
#include "gfx/GfxMode.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/ScenePictures.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

std::string WindowPicture() {
  BitmapImage img;
  img.nWidth = 16;
  img.nHeight = 8;
  img.nBitCount = 24;
  img.vecPixel.assign(16 * 8, 0xFF336699u);
  std::vector<BYTE> bytes;
  EXPECT_TRUE(WriteBmp(img, 24, false, bytes));
  return std::string(bytes.begin(), bytes.end());
}

TEST(ScenePictures, OneThatCannotLoadClosesThePlayerAndFailsTheRun) {
  ScratchDir dir;
  GfxModeScope mode(Mode("DD32Window"));
  ASSERT_TRUE(mode.Ok());
  g_SurfaceInfoTable = MakeSurfaceInfoTable();
  lpSDTable = DDSURFACETABLE{g_SurfaceTable, g_SurfaceInfoTable.data(), SURFACE_TABLE_SIZE};
  std::vector<std::string> boxes;
  ShownBoxes answered(boxes);
  const std::string picture = WindowPicture();
  const struct Case {
    const char* what;
    std::string file;
    bool closeDecided;
    bool loaded;
    int closes;
    bool failed;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a picture that loads", picture, false, true, 0, false, {}},
      {"a picture cut short",
       picture.substr(0, picture.size() / 2),
       false,
       false,
       1,
       true,
       {"bmp\\Window.bmp の読み込みに失敗！\n(file is truncated)"}},
      {"a load a close stopped", picture, true, false, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClosingWindow window;
    ScratchDir::Write("bmp/Window.bmp", c.file);
    DDReleaseSurface(&g_SurfaceTable[SURFACE_WINDOW]);
    boxes.clear();
    g_bPlayFailed = 0;
    ForgetLoadingStop();
    g_bCloseDecided = c.closeDecided ? 1 : 0;
    const int slots[] = {SURFACE_WINDOW};
    EXPECT_EQ(LoadScenePictures(slots), c.loaded);
    g_bCloseDecided = 0;
    EXPECT_EQ(window.Closes(), c.closes);
    EXPECT_EQ(g_bPlayFailed != 0, c.failed);
    EXPECT_EQ(boxes, c.boxes);
  }
  DDReleaseSurface(&g_SurfaceTable[SURFACE_WINDOW]);
  g_bPlayFailed = 0;
  ForgetLoadingStop();
}

}  // namespace
