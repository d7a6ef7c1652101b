// The graphics state's owner: a claim hands it over and back, and in checked builds a draw by another thread ends the program.
#include <gtest/gtest.h>

#include <thread>

#include "gfx/device/Blit.h"
#include "gfx/device/GraphicsOwner.h"
#include "platform/Thread.h"

namespace ownertest {
namespace {

TEST(GraphicsOwner, AClaimHandsTheStateOverAndBack) {
  EXPECT_EQ(GraphicsOwner(), 0u);
  {
    const cGraphicsClaim frame;
    EXPECT_EQ(GraphicsOwner(), plat::GetCurrentThreadId());
    DWORD drawer = 0, owned = 0;
    std::thread([&] {
      const cGraphicsClaim wait;
      drawer = plat::GetCurrentThreadId();
      owned = GraphicsOwner();
    }).join();
    EXPECT_EQ(owned, drawer);
    EXPECT_EQ(GraphicsOwner(), plat::GetCurrentThreadId()) << "given back when the drawing thread ends";
  }
  EXPECT_EQ(GraphicsOwner(), 0u);
}

TEST(GraphicsOwnerDeathTest, ADrawWhileAnotherThreadOwnsTheStateEndsTheProgram) {
#ifndef PLAYER_CHECK_GRAPHICS_OWNER
  GTEST_SKIP() << "checked in debug and sanitizer builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        std::thread([] {
          static cGraphicsClaim other;  // held on: the drawing below is not this thread's
        }).join();
        DDFillRect(nullptr, 0, 0, 1, 1, 0);
      },
      "DDFillRect on thread");
#endif
}

}  // namespace
}  // namespace ownertest
