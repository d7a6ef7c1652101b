// The player as a process on starts that cannot play: each says why on the error stream and in a
// box, and ends with a status that tells whatever started it; a start the user declined ends with 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataRecord.h"
#include "data/stage/StageData.h"
#include "platform/FileFailure.h"
#include "support/ChildEnd.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the player with `args` to its end; its exit status, -1 when it did not exit (it hung, or a
// signal ended it). With `signalAtBox` its boxes stay up, and SIGTERM comes while the first is.
int RunToEnd(const std::vector<std::string>& args, const std::string& errors, const char* videoDriver = "dummy",
             bool signalAtBox = false) {
  const pid_t pid = StartPlayer(args, errors, signalAtBox ? "player-holding-boxes" : "player", videoDriver);
  if (pid > 0 && signalAtBox) {
    // Told apart from a signal the player did not act on, which would hold the box up to the bound.
    if (WaitForText(errors, "[box up]", pid))
      kill(pid, SIGTERM);
    else
      ADD_FAILURE() << "no box came up for the signal to close";
  }
  // A player that hangs is killed at the bound and fails the case instead of holding the suite up.
  const int status = pid > 0 ? WaitForChild(pid, std::chrono::minutes(1)) : -1;
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

constexpr const char* kStage = "data/stg4/Stage1.stg4_912";

// The sample's first stage with a map of -1 columns, which no stage can be set up with.
void SpoilTheMapWidth(const fs::path& game) {
  const std::string path = (game / kStage).string();
  const int version = g_nCurDataVer;
  g_nCurDataVer = kDataVersion;
  cStageData stage;
  ASSERT_TRUE(stage.LoadFromFile(path.c_str()));
  stage.m_nWidth = -1;
  ASSERT_TRUE(stage.SaveToFile(path.c_str()));
  g_nCurDataVer = version;
}

TEST(FailedStart, EachFailedStartSaysWhyAndEndsNonZero) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;  // the game folder made so
    const char* videoDriver;
    int status;
    std::vector<std::string> said;  // each on the error stream, in the box's line where it is one
    std::string testPlay = {};      // the stage file of a test play
    bool signalAtBox = false;       // SIGTERM while the first box is up, which closes it
    std::string logged = {};        // in the run log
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
       {"[box] エラー: bmp\\Title.bmp の読み込みに失敗！\n(file is truncated) -> OK"}},
      {"no window can be made",
       [](const fs::path&) {},
       "no-such-driver",
       1,
       {"[box] エラー: ウインドウが生成出来ません！"}},
      {"a game folder that is a file, its box closed by a signal",
       [](const fs::path& game) {
         fs::remove_all(game);
         std::ofstream(game) << "not a folder";
       },
       "dummy",
       1,
       {"player: cannot enter the game folder GAME\n",
        "[box] エラー: ゲームフォルダ「GAME」を開けません！\n(" + plat::SystemReason(ENOTDIR) + ") -> OK"},
       {},
       true},
      {"a test play of a stage file cut short",
       [](const fs::path& game) { Truncate(game / kStage); },
       "dummy",
       1,
       {" が破損しています！\n(damaged data file, the stage's end mark is missing (file of "},
       kStage},
      {"a test play of a stage file cut short, its box closed by a signal",
       [](const fs::path& game) { Truncate(game / kStage); },
       "dummy",
       1,
       {"[box up] エラー", " が破損しています！\n(damaged data file, the stage's end mark is missing (file of "},
       kStage,
       true},
      {"a test play of a stage that cannot be set up",
       SpoilTheMapWidth,
       "dummy",
       1,
       {"[box] エラー: ステージの大きさが不正なため、ステージの初期設定に失敗しました！\nステージファイル "
        "data/stg4/Stage1.stg4_912\n(the map is -1 x 15 cells) -> OK"},
       kStage,
       false,
       "ステージの大きさが不正なため、ステージの初期設定に失敗しました！\nステージファイル "
       "data/stg4/Stage1.stg4_912\n(the map is -1 x 15 cells)"},
      {"a test play of a stage whose fixed picture is damaged",
       [](const fs::path& game) { Truncate(game / "bmp/Block.bmp"); },
       "dummy",
       1,
       {"[box] エラー: bmp\\Block.bmp の読み込みに失敗！\n(file is truncated) -> OK"},
       kStage},
      {"a damaged Title.bmp, its box closed by a signal",
       [](const fs::path& game) { Truncate(game / "bmp/Title.bmp"); },
       "dummy",
       1,
       {"[box up] エラー", "[box] エラー: bmp\\Title.bmp の読み込みに失敗！\n(file is truncated) -> OK"},
       {},
       true},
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
    std::vector<std::string> args{game.string()};
    if (!c.testPlay.empty()) args.insert(args.begin(), {"--test-play", c.testPlay});
    EXPECT_EQ(RunToEnd(args, errors, c.videoDriver, c.signalAtBox), c.status);
    const std::string said = ScratchDir::Read(errors);
    for (std::string line : c.said) {
      for (std::size_t at; (at = line.find("GAME")) != std::string::npos;) line.replace(at, 4, game.string());
      EXPECT_NE(said.find(line), std::string::npos) << line << "\nnot in:\n" << said;
    }
    EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
    if (c.logged.empty()) continue;
    const std::string log = ScratchDir::Read((game / "Report_Game.txt").string());
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.logged << "\nnot in:\n" << log;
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
