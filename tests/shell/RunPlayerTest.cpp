// The player's start: only a program that served its boxes first runs it, and a game folder that
// cannot be entered ends it before anything starts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"
#include "support/ScopedEnv.h"
#include "support/ScratchDir.h"

namespace {

// Only plat::ServeMessageBoxProcess makes a program's start, and RunPlayer does not run without one:
// a program that forgets to serve its boxes first does not compile.
static_assert(!std::is_default_constructible_v<plat::ProgramStart>);
static_assert(!std::is_invocable_v<decltype(RunPlayer), int, char**, const PlayerHooks&>);
static_assert(std::is_invocable_v<decltype(RunPlayer), const plat::ProgramStart&, int, char**, const PlayerHooks&>);

TEST(RunPlayer, AGameFolderThatCannotBeEnteredIsSaidInABoxAndOnTheErrorStream) {
  ScratchDir dir;
  ScratchDir::Write("Game.txt", "not a folder");
  const struct Case {
    std::string folder, named;  // as given, as the box names it
    int reason;
  } cases[] = {
      {dir.path() + "/ないゲーム", dir.path() + "/ないゲーム", ENOENT},
      // A name of Shift-JIS bytes, from a Windows machine, is shown as the characters it means.
      {dir.path() + "/\x83\x51\x81\x5B\x83\x80", dir.path() + "/ゲーム", ENOENT},
      {dir.path() + "/Game.txt", dir.path() + "/Game.txt", ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::vector<std::pair<std::string, std::string>> boxes;
    plat::SetMessageBoxAnswerer([&](const std::string& text, const std::string& caption, UINT) {
      boxes.emplace_back(caption, text);
      return IDOK;
    });
    const Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
    std::string program = "player", folder = c.folder;
    char* argv[] = {program.data(), folder.data()};
    const std::optional<plat::ProgramStart> start = plat::ServeMessageBoxProcess(2, argv);
    ASSERT_TRUE(start) << "the player's own start is no box's";
    testing::internal::CaptureStderr();
    const int code = RunPlayer(*start, 2, argv, PlayerHooks{});
    const std::string errors = testing::internal::GetCapturedStderr();
    plat::SetMessageBoxAnswerer(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.find("player: cannot enter the game folder " + c.folder + "\n"), std::string::npos) << errors;
    const std::string said = "ゲームフォルダ「" + c.named + "」を開けません！\n(" + plat::SystemReason(c.reason) + ")";
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{{"エラー", said}}));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), videoBefore) << "the box needs nothing started";
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
  }
}

// A command line the player does not know ends it with 2 and the usage on the error stream; with
// a display the box says it too, for a launcher whose error stream nobody reads.
TEST(RunPlayer, AWrongCommandLineEndsWithTheUsageInABoxWhenThereIsADisplay) {
  const struct Case {
    std::vector<std::string> args;
    std::string why;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"gameA", "gameB"}, "a second game folder \"gameB\" after \"gameA\""},
      {{"--test-play", "stage", "gameA", "-x"}, "unknown option \"-x\""},
  };
  const std::string usage = "usage: player [--test-play [STAGE_FILE]] [GAME_DIR]";
  for (const Case& c : cases)
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy"}) {
      SCOPED_TRACE(c.why + (driver ? " headless" : " on a display"));
      ScopedEnv video("SDL_VIDEODRIVER", driver);
      std::vector<std::pair<std::string, std::string>> boxes;
      plat::SetMessageBoxAnswerer([&](const std::string& text, const std::string& caption, UINT) {
        boxes.emplace_back(caption, text);
        return IDOK;
      });
      std::vector<std::string> args{"player"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      const std::optional<plat::ProgramStart> start =
          plat::ServeMessageBoxProcess(static_cast<int>(argv.size()), argv.data());
      ASSERT_TRUE(start);
      testing::internal::CaptureStderr();
      const int code = RunPlayer(*start, static_cast<int>(argv.size()), argv.data(), PlayerHooks{});
      const std::string errors = testing::internal::GetCapturedStderr();
      plat::SetMessageBoxAnswerer(nullptr);
      EXPECT_EQ(code, 2);
      // The box writes itself to the error stream after the player's own lines.
      EXPECT_TRUE(errors.starts_with("player: " + c.why + "\n" + usage + "\n")) << errors;
      if (driver)
        EXPECT_TRUE(boxes.empty());
      else
        EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{
                             {"エラー", "コマンドラインが正しくありません！\n(" + c.why + ")\n\n" + usage}}));
    }
}

}  // namespace
