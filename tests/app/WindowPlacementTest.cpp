// The window's saved placement at start-up: any Window.dat places the window on a screen, and a
// maximised window comes back maximised wherever it can be.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/Display.h"
#include "support/GameRun.h"
#include "support/RecordWriter.h"

namespace {

struct Placement {
  std::int32_t x, y, width, height, maximised;
};

void WriteWindowData(const Placement& p) {
  std::filesystem::create_directories("user_data");
  ASSERT_TRUE(RecordWriter()
                  .Int(912)
                  .Int(5)
                  .Int(p.x)
                  .Int(p.y)
                  .Int(p.width)
                  .Int(p.height)
                  .Int(p.maximised)
                  .Int(0)
                  .WriteTo("user_data/Window.dat"));
}

TEST(WindowPlacement, AnySavedPlacementPutsTheWindowOnAScreenMaximisedWhereItCanBe) {
  const struct {
    const char* settings;
    bool direct3D;
  } modes[] = {
      {"Direct3D=1\nWindowMode=2\n", true},
      {"Direct3D=1\nWindowMode=1\n", true},
      {"Direct3D=0\nWindowMode=1\n", false},
  };
  const Placement placements[] = {
      {100, 50, 800, 600, 1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1},
      {INT_MIN, INT_MIN, INT_MAX, 480, 0},
      {0, 0, 640, INT_MAX, 1},
      {5, 5, 1, 1, 0},
      {5, 5, 3, 2, 1},
      {0, 0, INT_MAX - 1, INT_MAX - 1, 0},
      {-100, -100, 0, -1, 0},
  };
  for (const auto& mode : modes)
    for (const Placement& p : placements) {
      SCOPED_TRACE(testing::Message() << mode.settings << p.x << "," << p.y << " " << p.width << "x" << p.height
                                      << " maximised " << p.maximised);
      GameRun run([&] {
        std::ofstream("System.ini") << mode.settings << "Bpp=32\nVSync=0\nShowFps=0\nExit\n";
        WriteWindowData(p);
      });
      ASSERT_TRUE(run.Started());
      SDL_Rect screen;
      ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
      RECT client;
      ASSERT_TRUE(plat::GetDisplayRect(client));
      // On the screen by its top, no larger than the screen, and never smaller than the least
      // window the game is played in, half its picture's size.
      EXPECT_GE(client.left, screen.x);
      EXPECT_LT(client.left, screen.x + screen.w);
      EXPECT_GE(client.top, screen.y);
      EXPECT_LT(client.top, screen.y + screen.h);
      EXPECT_GE(client.right - client.left, 320);
      EXPECT_LE(client.right - client.left, screen.w);
      EXPECT_GE(client.bottom - client.top, 240);
      EXPECT_LE(client.bottom - client.top, screen.h);
      // A Direct3D window can be maximised, and with WindowMode 1 too; a DirectDraw one keeps 640 x 480.
      EXPECT_EQ(plat::IsDisplayMaximised(), mode.direct3D && p.maximised != 0);
      if (!mode.direct3D) {
        EXPECT_EQ(client.right - client.left, 640);
        EXPECT_EQ(client.bottom - client.top, 480);
      }
    }
}

}  // namespace
