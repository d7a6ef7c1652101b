// Keys whose releases went to a dialog of the player, headless: the dialog a held key opened does
// not open again by itself, neither at once nor at the next stage end.
#include <gtest/gtest.h>

#include <string>

#include "data/user/OptionData.h"
#include "data/user/SaveData.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/Stage.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace keysafterdialogs {
namespace {

constexpr int kNameEdit = 1003;

class KeysAfterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Started()) << run.Log();
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    // A play that ranks, its name asked for on F3.
    g_bTestPlay = 0;
    g_OptionData.m_nRankingMode = 0;
    // An attempt recorded, for F1 to save.
    run.Frames(10, {kRight});
  }
  void TearDown() override {
    plat::ClearDialogScripts();
    g_bTestPlay = 0;
  }
  // Queues `count` save dialogs that each count themselves and are cancelled.
  void QueueCancelledSaves(int count) {
    for (int i = 0; i < count; ++i)
      plat::QueueFileDialogScript([this](const plat::FileDialogRequest&, std::string&) {
        ++saveDialogs;
        return false;
      });
  }

  StageRun run;
  int saveDialogs = 0;
};

TEST_F(KeysAfterDialogs, TheReplaySaveDialogCancelledOpensAgainOnlyOnAFreshF1) {
  QueueCancelledSaves(4);
  // F1 is let go over the dialog: the game never hears its release.
  run.Hold(SDL_SCANCODE_F1);
  run.Frames(6);
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_GE(plat::GetAsyncKeyState(plat::VK_F1), 0);
  EXPECT_EQ(run.Phase(), PLAYPHASE_PLAY) << "play goes on";
  run.Frames(1, {SDL_SCANCODE_F1});
  run.Frames(2);
  EXPECT_EQ(saveDialogs, 2) << "a new press asks again";
}

TEST_F(KeysAfterDialogs, F3HeldAcrossADialogDoesNotAskForTheRankingNameAtTheStageEnd) {
  bool asked = false;
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    asked = true;
    driver.Type(kNameEdit, "abc");
    driver.Key(plat::VK_RETURN);
  });
  // F3 (which does nothing in play) and F1 held; both let go over the save dialog.
  QueueCancelledSaves(1);
  run.Hold(SDL_SCANCODE_F3);
  run.Hold(SDL_SCANCODE_F1);
  run.Frames(2);
  ASSERT_EQ(saveDialogs, 1);

  GameSession().m_PlayData.m_nScore = 400;
  run.Stage().Outcome().m_nStageEnd = STAGEEND_CLEAR;
  ASSERT_TRUE(run.RunUntil([&] { return run.Phase() == PLAYPHASE_RESULT && !run.Waiting(); }, 4000)) << run.Log();
  ASSERT_EQ(run.Scene()->m_bRankPending, 1);
  run.Frames(10);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(run.ShowingRanking());

  run.Frames(1, {SDL_SCANCODE_F3});
  EXPECT_TRUE(asked) << "a new press asks";
  EXPECT_TRUE(run.ShowingRanking());
  run.Frames(1, {kButton1});
  EXPECT_TRUE(run.RunUntil([&] { return !run.ShowingRanking(); }, 5));
}

}  // namespace
}  // namespace keysafterdialogs
