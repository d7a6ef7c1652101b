// The file-selection dialog's modes: what the system's file dialog is asked and what comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FileSelDlg.h"
#include "data/system/SystemIni.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "shell/MainWindow.h"
#include "shell/ui/DialogResource.h"
#include "support/ScratchDir.h"

namespace {

// Drives the file-selection dialog without a real system dialog. Run queues a script that stands
// in for the user, opens the dialog modally in one mode, and hands back both the dialog's result
// code and the path left in the caller's string. The tests then compare what the dialog asked for,
// which files its patterns admit, and how a chosen path is turned into the form the game stores.
// The dialog scripts and the language setting are global, so each test starts and ends by
// resetting them.
class FileSelDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::ClearDialogScripts();
    // These relative paths land in the scratch folder, because m_dir is built with the fixture,
    // before SetUp runs.
    std::filesystem::create_directories("data/stg4");
    std::filesystem::create_directories("user_data/rpl4");
    g_SystemIni.English = 0;
  }
  void TearDown() override {
    plat::ClearDialogScripts();
    g_SystemIni.English = 0;
  }
  // Runs the mode with a file dialog that records its request and answers `answer` (a path
  // relative to the game folder made absolute, or cancels when null).
  LRESULT Run(int mode, std::string& result, const char* answer, plat::FileDialogRequest* seen = nullptr) {
    // The script must be queued before DoModal, which consumes it. The request is copied out
    // before the answer is decided, so a cancelled run still reports what was asked. `seen` is
    // captured as a pointer and has to outlive the call.
    plat::QueueFileDialogScript([=, this](const plat::FileDialogRequest& request, std::string& path) {
      if (seen) *seen = request;
      if (!answer) return false;
      path = answer[0] == '/' ? std::string(answer) : m_dir.path() + "/" + answer;
      return true;
    });
    // `result` goes both ways: its content on entry is the proposed name when saving, and on
    // return it holds the chosen path.
    cFileSelDlg dialog(IDD_FILESEL, &g_MainWindow, 1, &g_WindowGroup, &result, mode);
    return dialog.DoModal(0);
  }
  ScratchDir m_dir;
};

TEST_F(FileSelDlgTest, EachModeAsksWithItsTitleFolderAndFilter) {
  struct Case {
    int mode;
    int english;
    const char* title;
    const char* folder;
    const char* filterName;
    const char* patterns;
    bool save;
  } cases[] = {
      {FILESEL_OPENSTAGE, 0, "ステージファイルの読み込み", "/data/stg4", "StageFile ( *.stg4_*;*.rpl4_* )",
       "*.stg4_*;*.rpl4_*", false},
      {FILESEL_OPENSTAGE, 1, "load stage file", "/data/stg4", "StageFile ( *.stg4_*;*.rpl4_* )", "*.stg4_*;*.rpl4_*",
       false},
      {FILESEL_OPENREPLAY, 0, "リプレイファイルの読み込み", "/user_data/rpl4", "ReplayFile ( *.rpl4_* )", "*.rpl4_*",
       false},
      {FILESEL_OPENREPLAY, 1, "load replay file", "/user_data/rpl4", "ReplayFile ( *.rpl4_* )", "*.rpl4_*", false},
      {FILESEL_SAVEREPLAY, 0, "リプレイファイルの保存", "/user_data/rpl4", "ReplayFile ( *.rpl4_912 )", "*.rpl4_912",
       true},
      {FILESEL_SAVEREPLAY, 1, "save replay file", "/user_data/rpl4", "ReplayFile ( *.rpl4_912 )", "*.rpl4_912", true},
  };
  for (const Case& c : cases) {
    g_SystemIni.English = c.english;
    plat::FileDialogRequest request;
    std::string result;
    // Cancelling is enough here, as only the request is examined.
    Run(c.mode, result, nullptr, &request);
    EXPECT_EQ(request.titleUtf8, c.title) << c.mode;
    EXPECT_EQ(request.folder, m_dir.path() + c.folder) << c.mode;
    EXPECT_EQ(request.filterName, c.filterName) << c.mode;
    EXPECT_EQ(request.filterPatterns, c.patterns) << c.mode;
    EXPECT_EQ(request.save, c.save) << c.mode;
  }
}

// Matching ignores case, so Run.RPL4_900 passes *.rpl4_*. World01.stg4 fails because the pattern
// needs the underscore. Opening takes a replay of any version suffix, while saving admits 912
// alone.
TEST_F(FileSelDlgTest, PatternsOfEachModeChooseItsFiles) {
  struct Case {
    int mode;
    const char* name;
    bool shown;
  } cases[] = {
      {FILESEL_OPENSTAGE, "World01.stg4_912", true},   {FILESEL_OPENSTAGE, "Run.RPL4_900", true},
      {FILESEL_OPENSTAGE, "World01.stg4", false},      {FILESEL_OPENREPLAY, "Run.rpl4_912", true},
      {FILESEL_OPENREPLAY, "World01.stg4_912", false}, {FILESEL_SAVEREPLAY, "Run.rpl4_912", true},
      {FILESEL_SAVEREPLAY, "Run.rpl4_900", false},
  };
  for (const Case& c : cases) {
    plat::FileDialogRequest request;
    std::string result = "x";
    Run(c.mode, result, nullptr, &request);
    EXPECT_EQ(plat::MatchFilePatterns(request.filterPatterns, c.name), c.shown) << c.mode << " " << c.name;
  }
}

// Paths inside the game folder come back relative, with backslashes and in Shift-JIS; paths
// outside stay absolute with forward slashes. Shift-JIS is used outside only if it can be told
// from UTF-8: ﾃｽ would become the bytes C3 BD, which also read as UTF-8 ý, so that name stays
// UTF-8.
TEST_F(FileSelDlgTest, ChosenFilesComeBackAsTheGamesPaths) {
  struct Case {
    const char* name;
    int mode;
    std::string proposed;
    const char* answer;
    // 1 when a path was accepted, 0 when the user cancelled or the choice was refused.
    LRESULT result;
    std::string expected;
  } cases[] = {
      {"open stage", FILESEL_OPENSTAGE, "", "data/stg4/World01.stg4_912", 1, "data\\stg4\\World01.stg4_912"},
      {"open in a Japanese folder", FILESEL_OPENREPLAY, "", "user_data/rpl4/記録/a.rpl4_912", 1,
       std::string("user_data\\rpl4\\記録\\a.rpl4_912"_sj)},
      {"cancelled open leaves nothing", FILESEL_OPENSTAGE, "", nullptr, 0, ""},
      {"a stage outside the game is refused", FILESEL_OPENSTAGE, "", "/tmp/elsewhere.stg4_912", 0, ""},
      {"a replay outside the game is the player's own", FILESEL_OPENREPLAY, "", "/tmp/elsewhere.rpl4_912", 1,
       "/tmp/elsewhere.rpl4_912"},
      {"outside, a Japanese name is kept in Shift-JIS", FILESEL_OPENREPLAY, "", "/tmp/記録/a b.rpl4_912", 1,
       std::string("/tmp/記録/a b.rpl4_912"_sj)},
      {"outside, a name Shift-JIS cannot hold stays UTF-8", FILESEL_OPENREPLAY, "", "/tmp/café.rpl4_912", 1,
       "/tmp/café.rpl4_912"},
      {"outside, a Shift-JIS form that reads as other UTF-8 is not taken", FILESEL_OPENREPLAY, "", "/tmp/ﾃｽ.rpl4_912",
       1, "/tmp/ﾃｽ.rpl4_912"},
      {"a replay saved outside the game", FILESEL_SAVEREPLAY, "user_data\\rpl4\\a.rpl4_912", "/tmp/mine", 1,
       "/tmp/mine.rpl4_912"},
      {"save under a new name", FILESEL_SAVEREPLAY, "user_data\\rpl4\\a.rpl4_912", "user_data/rpl4/b.rpl4_912", 1,
       "user_data\\rpl4\\b.rpl4_912"},
      {"a saved name without extension gets the replay extension", FILESEL_SAVEREPLAY, "user_data\\rpl4\\a.rpl4_912",
       "user_data/rpl4/mine", 1, "user_data\\rpl4\\mine.rpl4_912"},
      {"cancelled save keeps the proposed name", FILESEL_SAVEREPLAY, "user_data\\rpl4\\a.rpl4_912", nullptr, 0,
       "user_data\\rpl4\\a.rpl4_912"},
  };
  for (const Case& c : cases) {
    std::string result = c.proposed;
    plat::FileDialogRequest request;
    EXPECT_EQ(Run(c.mode, result, c.answer, &request), c.result) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
    // The save dialog is offered the bare file name: user_data\rpl4\a.rpl4_912 is cut down to
    // a.rpl4_912.
    if (c.mode == FILESEL_SAVEREPLAY) {
      EXPECT_EQ(request.proposedName, "a.rpl4_912") << c.name;
    }
  }
}

}  // namespace
