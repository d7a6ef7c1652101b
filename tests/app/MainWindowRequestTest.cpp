// The main window's file requests through the program's own services: a stage opened from the
// file dialog starts, a replay saved under the offered name loads back, and a save before any
// stage asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MainWindowServices.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/dialogs/Dialog.h"
#include "platform/window/Message.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "shell/MainRequest.h"
#include "shell/Report.h"
#include "support/LoadedStage.h"
#include "support/PlaySessionReset.h"
#include "support/SampleProject.h"
#include "support/ScratchDir.h"

namespace {

class MainWindowRequestTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    plat::ClearDialogScripts();
    g_MainWindow.m_hWnd = plat::CreateWindow(WndProc);
    g_hWnd = g_MainWindow.m_hWnd;
    SetMainWindowServices(&services_);
    ASSERT_TRUE(LoadSampleProject());
    ASSERT_EQ(g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM]), 1);
  }
  void TearDown() override {
    plat::ClearDialogScripts();
    SetMainWindowServices(nullptr);
    plat::DestroyWindow(g_MainWindow.m_hWnd);
    plat::MSG msg;
    while (plat::PeekMessage(msg)) {
    }
    g_hWnd = nullptr;
    ForgetLoadedStage();
    g_SystemData = cSystemData();
  }
  // The requests act on the test's session, as the application's act on the game's.
  cAppWindowServices services_{GameSession()};
  // Queues a file dialog that notes what it offered and answers `answer` inside the game folder.
  void Answer(const std::string& answer, std::string* offered = nullptr) {
    plat::QueueFileDialogScript([this, answer, offered](const plat::FileDialogRequest& request, std::string& path) {
      if (offered) *offered = request.proposedName;
      path = m_dir.path() + "/" + answer;
      return true;
    });
  }
  // True when WM_CLOSE was posted to the main window.
  static bool ClosePosted() {
    plat::MSG msg;
    bool closed = false;
    while (plat::PeekMessage(msg)) closed |= msg.message == WM_CLOSE;
    return closed;
  }

  ScratchDir m_dir;
};

TEST_F(MainWindowRequestTest, AnOpenedStageStartsAndItsReplaySavesAndLoadsBack) {
  Answer("data/stg4/Stage1.stg4_912");
  EXPECT_TRUE(SendRequest(WMU_OPENSTAGE, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 1);
  EXPECT_EQ(GameSession().m_strStageFile, "data\\stg4\\Stage1.stg4_912");
  const int stageWidth = GameSession().m_StageData.m_nWidth;
  ASSERT_GT(stageWidth, 0);

  std::string offered;
  GameSession().m_Replay.m_nSeed = 1234;
  Answer("user_data/rpl4/run.rpl4_912", &offered);
  EXPECT_TRUE(SendRequest(WMU_SAVEREPLAY, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 1);
  EXPECT_EQ(offered.rfind("Stage1__", 0), 0u) << offered;
  EXPECT_TRUE(std::filesystem::is_regular_file("user_data/rpl4/run.rpl4_912"));

  // Nothing of the play is left: the stage and the seed come back from the file alone.
  ResetPlaySession();
  Answer("user_data/rpl4/run.rpl4_912");
  EXPECT_TRUE(SendRequest(WMU_OPENREPLAY, 0, 0));
  EXPECT_EQ(GameSession().m_Replay.m_nSeed, 1234);
  EXPECT_EQ(GameSession().m_StageData.m_nWidth, stageWidth);
  EXPECT_EQ(GameSession().m_strStageFile, "user_data\\rpl4\\run.rpl4_912");
  EXPECT_FALSE(ClosePosted());
}

TEST_F(MainWindowRequestTest, AStageThatCannotStartClosesThePlayer) {
  std::filesystem::remove("data/stg4/Stage2.stg4_912");
  std::filesystem::copy_file("data/System.dat", "data/stg4/Stage2.stg4_912");
  Answer("data/stg4/Stage2.stg4_912");
  EXPECT_TRUE(SendRequest(WMU_OPENSTAGE, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 0) << "nothing to play";
  EXPECT_TRUE(ClosePosted());
}

// A replay that cannot be read, or written, says so and play goes on: the title stays, the
// attempt goes on.
TEST_F(MainWindowRequestTest, AReplayThatCannotBeReadOrWrittenIsReportedAndPlayGoesOn) {
  ASSERT_TRUE(ReportOpen((m_dir.path() + "/Report_Game.txt").c_str()));
  std::filesystem::create_directories("user_data/rpl4");
  std::filesystem::copy_file("data/System.dat", "user_data/rpl4/bad.rpl4_912");
  Answer("user_data/rpl4/bad.rpl4_912");
  EXPECT_TRUE(SendRequest(WMU_OPENREPLAY, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 0);
  EXPECT_FALSE(ClosePosted());

  GameSession().m_PlayData.m_strStagePath = "data\\stg4\\Stage1.";  // a stage has been played
  GameSession().m_Replay.m_vecValueA = {0};
  GameSession().m_Replay.m_vecRunA = {1};
  Answer("no such folder/x.rpl4_912");  // no file can be made there
  EXPECT_TRUE(SendRequest(WMU_SAVEREPLAY, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 0);
  EXPECT_FALSE(ClosePosted());
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_NE(log.find("bad.rpl4_912"), std::string::npos) << log;
  EXPECT_NE(log.find("x.rpl4_912 を保存できませんでした！"), std::string::npos) << "the run log is UTF-8: " << log;
}

TEST_F(MainWindowRequestTest, SavingAReplayBeforeAnyStageAsksNothing) {
  bool asked = false;
  plat::QueueFileDialogScript([&](const plat::FileDialogRequest&, std::string&) { return asked = true; });
  EXPECT_TRUE(SendRequest(WMU_SAVEREPLAY, 1, 0));
  EXPECT_EQ(g_bReqResult.load(), 0);
  EXPECT_FALSE(asked);
}

}  // namespace
