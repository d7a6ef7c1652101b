// The player as a process on starts that cannot play: each says why on the error stream and in a
// box, and ends with a status that tells whatever started it; a start the user declined ends with 0.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileFailure.h"
#include "support/ChildEnd.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the player to its end on `folder` (after `args`); its exit status, -1 when it did not exit.
int RunToEnd(const std::vector<std::string>& args, const std::string& errors, const char* videoDriver = "dummy") {
  const pid_t pid = StartPlayer(args, errors, "player", videoDriver);
  // A player that hangs is killed at the bound and fails the case instead of holding the suite up.
  const int status = pid > 0 ? WaitForChild(pid, std::chrono::minutes(1)) : -1;
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

TEST(FailedStart, EachFailedStartSaysWhyAndEndsNonZero) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;  // the game folder made so
    const char* videoDriver;
    int status;
    std::vector<std::string> said;  // each on the error stream, in the box's line where it is one
  } cases[] = {
      {"the run log cannot be created",
       [](const fs::path& game) { fs::create_directory(game / "Report_Game.txt"); },
       "dummy",
       1,
       {"player: cannot create the run log GAME/Report_Game.txt (" + plat::SystemReason(EISDIR) + ")\n",
        "[box] エラー: 実行ログ「GAME/Report_Game.txt」を作成できません！\n(" + plat::SystemReason(EISDIR) +
            ") -> OK"}},
      {"not a game",
       [](const fs::path& game) {
         fs::remove_all(game);
         fs::create_directory(game);
       },
       "dummy",
       1,
       {"[box] エラー: 「data」フォルダの作成に失敗…"}},
      {"a damaged System.dat",
       [](const fs::path& game) { Truncate(game / "data/System.dat"); },
       "dummy",
       1,
       {"[box] エラー: data\\System.dat の読み込みに失敗…"}},
      {"a damaged Title.bmp",
       [](const fs::path& game) { Truncate(game / "bmp/Title.bmp"); },
       "dummy",
       1,
       {"Title.bmp"}},
      {"no window can be made",
       [](const fs::path&) {},
       "no-such-driver",
       1,
       {"[box] エラー: ウインドウが生成出来ません！"}},
      // Headless, the start dialog takes its close path: the user's choice not to start.
      {"the start dialog cancelled",
       [](const fs::path& game) {
         std::ofstream(game / "System.ini") << "Direct3D=2\nWindowMode=1\nBpp=0\nVSync=0\nExit\n";
       },
       "dummy",
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path game = dir.path() + "/" + std::to_string(&c - cases);
    fs::copy("sample", game, fs::copy_options::recursive);
    c.spoil(game);
    const std::string errors = dir.path() + "/errors.txt";
    EXPECT_EQ(RunToEnd({game.string()}, errors, c.videoDriver), c.status);
    const std::string said = ScratchDir::Read(errors);
    for (std::string line : c.said) {
      for (std::size_t at; (at = line.find("GAME")) != std::string::npos;) line.replace(at, 4, game.string());
      EXPECT_NE(said.find(line), std::string::npos) << line << "\nnot in:\n" << said;
    }
    EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
  }
}

// A game folder the user may not write to: the run log cannot be made, and the user is told so
// with the system's reason. The superuser writes to any folder, so it cannot meet this one.
TEST(FailedStart, AReadOnlyGameFolderSaysSoAndEndsNonZero) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const std::string game = dir.path() + "/sample";
  fs::permissions(game, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const bool writable = access(game.c_str(), W_OK) == 0;
  if (writable) {
    fs::permissions(game, fs::perms::owner_write, fs::perm_options::add);
    GTEST_SKIP()
        << "this user writes to a read-only folder (the superuser does): the run log as a folder stands for it";
  }
  const std::string errors = dir.path() + "/errors.txt";
  const int status = RunToEnd({game}, errors);
  fs::permissions(game, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(status, 1);
  const std::string said = ScratchDir::Read(errors);
  const std::string reason = plat::SystemReason(EACCES);
  EXPECT_NE(said.find("player: cannot create the run log " + game + "/Report_Game.txt (" + reason + ")\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("[box] エラー: 実行ログ「" + game + "/Report_Game.txt」を作成できません！\n(" + reason + ")"),
            std::string::npos)
      << said;
}

TEST(FailedStart, AWrongCommandLineEndsWithTwoAndTheUsage) {
  ScratchDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"a", "b"}}) {
    SCOPED_TRACE(args[0]);
    const std::string errors = dir.path() + "/errors.txt";
    EXPECT_EQ(RunToEnd(args, errors), 2);
    EXPECT_NE(ScratchDir::Read(errors).find("usage: player [--test-play [STAGE_FILE]] [GAME_DIR]\n"),
              std::string::npos);
  }
}

}  // namespace
