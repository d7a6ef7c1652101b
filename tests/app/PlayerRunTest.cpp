// The player as a process: headless start, run log, editor notices, closing by signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/DataRecord.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/records/CharaData.h"
#include "data/stage/StageData.h"
#include "data/user/OptionData.h"
#include "platform/Thread.h"
#include "stage/objects/screen/Message.h"
#include "support/ChildEnd.h"
#include "support/ProcFiles.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"
#include "support/SlowFile.h"

namespace {

// On a machine busy with other tests, or under a sanitizer, a close may take seconds (a stage's
// item under way is finished first). What the limit catches is a close that never comes.
constexpr std::chrono::milliseconds kExitLimit{60000};

// Waits until the run log holds `text`; false after 20 seconds.
bool WaitForLog(const std::string& log, const std::string& text) {
  for (int i = 0; i < 2000; ++i) {
    if (ScratchDir::Read(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Waits until the child runs its game thread: start-up is over, and a close is one of play. False
// after 60 seconds or once the child ended. Its other threads come and go meanwhile.
bool WaitForTheGameThread(pid_t pid) {
  for (int i = 0; i < 6000; ++i) {
    for (const std::filesystem::path& task : ProcTasks(std::to_string(pid)))
      if (ReadProcFile((task / "comm").string()) == "game\n") return true;
    if (waitpid(pid, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The editor notices of a run log, one "dwData value" line each, in order.
std::string Notices(const std::string& log) {
  const std::string prefix = "Editor notice : ";
  std::string notices;
  for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
    notices += log.substr(at + prefix.size(), log.find('\n', at) + 1 - at - prefix.size());
  return notices;
}

constexpr const char* kLockFile = "player.lock";

// Options of an earlier run in the game folder, which no close may touch; their bytes.
std::string WriteOptions(const std::string& folder) {
  cOptionData options;
  options.m_nSeVolume = 3;
  options.m_strRankingName = "abc";
  const int version = g_nCurDataVer;
  g_nCurDataVer = kDataVersion;
  const bool saved = options.SaveToFile((folder + "/user_data/Option.dat").c_str());
  g_nCurDataVer = version;
  return saved ? ScratchDir::Read(folder + "/user_data/Option.dat") : std::string();
}

// Sends the signal, returns the exit status (-1 when it hung) and the time it took to end.
int Terminate(pid_t pid, std::chrono::milliseconds& took, int signal = SIGTERM) {
  auto start = std::chrono::steady_clock::now();
  kill(pid, signal);
  const int status = WaitForChild(pid, 2 * kExitLimit);
  took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  return status;
}

TEST(PlayerRun, StartsHeadlessLogsTheMachineAndEndsOnASignalKeepingThePlacement) {
  // The sample game that the first README command plays, closed by any of the three signals.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDir dir;
    ASSERT_TRUE(WriteSampleGame("sample"));
    const std::string folder = dir.path() + "/sample";
    pid_t pid = StartPlayer({folder});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForTheGameThread(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the loops run a little
    std::chrono::milliseconds took{};
    int status = Terminate(pid, took, signal);
    ASSERT_NE(status, -1) << "the player hung";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(took, kExitLimit);
    std::string log = ScratchDir::Read(folder + "/Report_Game.txt");
    EXPECT_EQ(log.rfind("App : ver 912\nOS : ", 0), 0u) << log;
    std::size_t at = 0;
    for (const char* line : {"\nCPU : ", "\nMem Total : ", "\nMem Free : ", "\nVir Total : ", "\nVir Free : ",
                             "\nHD Free : ", "\nDisplay : (", "\nSystem Font : "}) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << log;
    }
    EXPECT_EQ(Notices(log), "");  // not a test play: the editor is told nothing
    for (const char* sub : {"user_data/story", "user_data/rpl4", "data/stg4/old_ver", "bmp/hbt", "bgm"})
      EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + sub)) << sub;
    EXPECT_EQ(log.find("Window.dat"), std::string::npos) << "a first run has no placement yet, which is no fault";
    const std::string saved = ScratchDir::Read(folder + "/user_data/Window.dat");
    ASSERT_EQ(saved.size(), 32u) << "the sample plays in a window, whose placement is kept";
    auto word = [&](std::size_t offset) {
      std::int32_t v;
      std::memcpy(&v, saved.data() + offset, 4);
      return v;
    };
    EXPECT_EQ(word(0), 912);
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 480);
    EXPECT_EQ(word(24), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + kLockFile)) << "a clean exit leaves no lock behind";
    EXPECT_TRUE(log.ends_with("\nApp : end\n")) << log;
  }
}

TEST(PlayerRun, AMissingGameFolderEndsWithItsBoxAnsweredHeadless) {
  // Headless, the box is answered at once and written to the error stream beside the line there.
  ScratchDir dir;
  const std::string folder = dir.path() + "/none";
  const std::string errors = dir.path() + "/errors.txt";
  pid_t pid = StartPlayer({folder}, errors);
  ASSERT_GT(pid, 0);
  const int status = WaitForChild(pid, kExitLimit);
  ASSERT_NE(status, -1) << "the player hung";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string said = ScratchDir::Read(errors);
  EXPECT_NE(said.find("player: cannot enter the game folder " + folder + "\n"), std::string::npos) << said;
  EXPECT_NE(said.find("[box] エラー: ゲームフォルダ「" + folder + "」を開けません！\n("), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PlayerRun, AStartWithoutItsDataFailsWithItsMessage) {
  // A failed start in a test play tells the editor the window exists, then that start-up failed.
  const struct {
    bool dataFolder, testPlay;
    const char* message;
    const char* notices;
  } runs[] = {{false, false, "「data」フォルダの作成に失敗", ""},
              {false, true, "「data」フォルダの作成に失敗", "1 1\n0 0\n"},
              {true, false, "データベースの読み込みに失敗…", ""}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.message);
    ScratchDir dir;
    if (run.dataFolder) std::filesystem::create_directory("data");
    std::vector<std::string> args{dir.path()};
    if (run.testPlay) args.insert(args.begin(), "--test-play");
    pid_t pid = StartPlayer(args);
    ASSERT_GT(pid, 0);
    const int status = WaitForChild(pid, kExitLimit);
    ASSERT_NE(status, -1) << "the player hung";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string log = ScratchDir::Read(dir.path() + "/Report_Game.txt");
    EXPECT_NE(log.find(run.message), std::string::npos) << log;
    EXPECT_EQ(Notices(log), run.notices);
    // The working folders come after the data folder and before the project data.
    EXPECT_EQ(std::filesystem::exists("user_data"), run.dataFolder);
  }
}

TEST(PlayerRun, TestPlaySendsTheEditorNotices) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const std::string folder = dir.path() + "/sample";
  pid_t pid = StartPlayer({"--test-play", "data\\stg4\\Stage1.stg4_912", folder});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(folder + "/Report_Game.txt", "Editor notice : 1 1"));
  std::chrono::milliseconds took{};
  int status = Terminate(pid, took);
  ASSERT_NE(status, -1) << "the player hung";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Notices(ScratchDir::Read(folder + "/Report_Game.txt")), "1 1\n0 1\n");
}

// A close while the game thread is inside a stage's entry, held there by a background picture that
// arrives slowly (a pipe, as from a slow disk): the close waits for the entry to stop at a safe
// point instead of releasing what it uses, and the placement is saved.
TEST(PlayerRun, AClosingDuringAStageEntryWaitsForTheGameThread) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const std::string folder = dir.path() + "/sample";
  SlowFile picture(folder + "/bmp/back/Hills.bmp");
  ASSERT_TRUE(picture.Made());
  const std::string errors = dir.path() + "/errors.txt";
  const pid_t pid = StartPlayer({"--test-play", "data\\stg4\\Stage1.stg4_912", folder}, errors);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(picture.WaitForTheReader()) << ScratchDir::Read(errors);
  kill(pid, SIGTERM);
  // Longer than any fixed wait the close could give up after.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // A player that went on without its picture has closed the pipe: that is a failure, not a signal.
  EXPECT_TRUE(picture.Feed());
  const int status = WaitForChild(pid, 2 * kExitLimit);
  ASSERT_NE(status, -1) << "the player hung";
  ASSERT_TRUE(WIFEXITED(status)) << ScratchDir::Read(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ScratchDir::Read(errors);
  EXPECT_EQ(ScratchDir::Read(errors).find("Sanitizer"), std::string::npos) << ScratchDir::Read(errors);
  EXPECT_EQ(ScratchDir::Read(folder + "/Report_Game.txt").find("did not end"), std::string::npos);
  EXPECT_EQ(ScratchDir::Read(folder + "/user_data/Window.dat").size(), 32u);
}

// What every close by a signal leaves: the exit code 0, no question or other box, the options
// as they were, the placement saved (unless the window was minimised or the game never started),
// no lock file, no thread left running, and last in the run log the player's end.
void ExpectAConfirmedClose(int status, const std::string& folder, const std::string& errors, const std::string& options,
                           bool placementSaved = true) {
  ASSERT_NE(status, -1) << "the player hung";
  ASSERT_TRUE(WIFEXITED(status)) << ScratchDir::Read(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ScratchDir::Read(errors);
  EXPECT_EQ(ScratchDir::Read(errors).find("[box]"), std::string::npos) << ScratchDir::Read(errors);
  EXPECT_EQ(ScratchDir::Read(errors).find("Sanitizer"), std::string::npos) << ScratchDir::Read(errors);
  EXPECT_EQ(ScratchDir::Read(folder + "/user_data/Option.dat"), options);
  EXPECT_EQ(ScratchDir::Read(folder + "/user_data/Window.dat").size(), placementSaved ? 32u : 0u);
  EXPECT_FALSE(std::filesystem::exists(folder + "/" + kLockFile));
  const std::string log = ScratchDir::Read(folder + "/Report_Game.txt");
  EXPECT_EQ(log.find("did not end"), std::string::npos) << log;
  EXPECT_NE(log.find("Editor notice : 0 1"), std::string::npos) << "the window was not closed\n" << log;
  EXPECT_TRUE(log.ends_with("\nApp : end\n")) << log;
}

// In play (the first stage has no opening message) and in the second stage's opening message,
// which waits for a key nobody presses: a signal ends the player as a confirmed close does.
TEST(PlayerRun, ASignalInPlayOrInAMessageWaitEndsItAsAConfirmedClose) {
  const struct {
    int signal;
    const char* stage;
    int afterMs;  // after start-up: play has begun, or reached its message
  } runs[] = {{SIGTERM, "data\\stg4\\Stage1.stg4_912", 500}, {SIGHUP, "data\\stg4\\Stage2.stg4_912", 2000}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.stage);
    ScratchDir dir;
    ASSERT_TRUE(WriteSampleGame("sample"));
    const std::string folder = dir.path() + "/sample";
    const std::string options = WriteOptions(folder);
    ASSERT_FALSE(options.empty());
    const std::string errors = dir.path() + "/errors.txt";
    const pid_t pid = StartPlayer({"--test-play", run.stage, folder}, errors);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForTheGameThread(pid)) << ScratchDir::Read(errors);
    std::this_thread::sleep_for(std::chrono::milliseconds(run.afterMs));
    kill(pid, run.signal);
    ExpectAConfirmedClose(WaitForChild(pid, kExitLimit), folder, errors, options);
  }
}

// The second stage with its narrator's messages moved from the stage's start, where they wait
// inside the entry, into play (from its first frame on), and with `timed` the first one shown for
// a long while instead of until a key; false when the file could not be changed.
bool MoveTheMessagesIntoPlay(const std::string& folder, bool timed) {
  const std::string path = folder + "/data/stg4/Stage2.stg4_912";
  const int version = g_nCurDataVer;
  g_nCurDataVer = kDataVersion;
  cStageData stage;
  bool moved = false;
  if (stage.LoadFromFile(path.c_str())) {
    for (cCharaData& chara : stage.m_Palette.m_vecChara)
      for (cFlow& flow : chara.m_vecFlow) {
        if (flow.m_cTrigger != TRIGGER_STAGE_START || flow.m_vecCmd.empty()) continue;
        flow.m_cTrigger = TRIGGER_ALWAYS;
        if (timed) {
          flow.m_vecCmd.front().m_vecParam[MSGP_DISP_MODE] = MSGDISP_TIME;
          flow.m_vecCmd.front().m_vecParam[MSGP_TIME] = 6000;
        }
        moved = true;
      }
    moved = moved && stage.SaveToFile(path.c_str());
  }
  g_nCurDataVer = version;
  return moved;
}

// A message in play waits for a key nobody presses, or for its time; another program's window
// then takes the focus, or the window is minimised: neither runs a game frame. A signal or the
// close box ends the player all the same, at once, as a confirmed close.
TEST(PlayerRun, AClosingInAWaitInPlayEndsThePlayerWithItsWindowInTheBackground) {
  // The close itself takes a few milliseconds; what the limit catches is a close that waits for
  // the window to come back, which never ends. The sanitizers' instrumentation makes every step
  // of a close many times slower.
#ifdef PLAYER_SANITIZED
  constexpr std::chrono::milliseconds kBackgroundExitLimit{20000};
#else
  constexpr std::chrono::milliseconds kBackgroundExitLimit{2000};
#endif
  const struct {
    int signal;  // SIGUSR1: the close box
    bool timed, minimised;
  } runs[] = {{SIGTERM, false, false}, {SIGHUP, true, true}, {SIGUSR1, false, true}, {SIGUSR1, true, false}};
  for (const auto& run : runs) {
    SCOPED_TRACE(testing::Message() << run.signal << (run.timed ? " timed" : " key")
                                    << (run.minimised ? " minimised" : " inactive"));
    ScratchDir dir;
    ASSERT_TRUE(WriteSampleGame("sample"));
    const std::string folder = dir.path() + "/sample";
    ASSERT_TRUE(MoveTheMessagesIntoPlay(folder, run.timed));
    const std::string options = WriteOptions(folder);
    ASSERT_FALSE(options.empty());
    const std::string errors = dir.path() + "/errors.txt";
    std::vector<std::string> args{"--test-play", "data\\stg4\\Stage2.stg4_912", folder};
    if (run.minimised) args.insert(args.begin(), "--minimised");
    const pid_t pid = StartPlayer(args, errors, "player-in-background");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForText(errors, "[background]", pid)) << ScratchDir::Read(errors);
    kill(pid, run.signal);
    // A minimised window's place is not kept: the desktop decides where it is.
    ExpectAConfirmedClose(WaitForChild(pid, kBackgroundExitLimit), folder, errors, options, !run.minimised);
  }
}

// A signal or the close box while start-up still loads (its loading picture arriving slowly, as
// from a slow disk) stops start-up before its next item: neither the fixed pictures (the run log
// names the optional ones the sample leaves out as it loads them) nor the stage with three hundred
// enemies are loaded, nothing is saved, and the player ends as every close ends it.
TEST(PlayerRun, ASignalOrTheCloseBoxDuringStartUpStopsItBeforeItsNextItem) {
  for (const int signal : {SIGTERM, SIGUSR1}) {  // SIGUSR1: the close box
    SCOPED_TRACE(signal);
    ScratchDir dir;
    ASSERT_TRUE(WriteSampleGame("sample"));
    const std::string folder = dir.path() + "/sample";
    const std::string options = WriteOptions(folder);
    SlowFile picture(folder + "/bmp/Loading.bmp");
    ASSERT_TRUE(picture.Made());
    const std::string errors = dir.path() + "/errors.txt";
    const pid_t pid =
        StartPlayer({"--test-play", "data\\stg4\\Stress.stg4_912", folder}, errors, "player-in-background");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(picture.WaitForTheReader()) << ScratchDir::Read(errors);
    kill(pid, signal);
    // The close is on its way before start-up goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(picture.Feed());
    ExpectAConfirmedClose(WaitForChild(pid, kExitLimit), folder, errors, options, false);
    const std::string log = ScratchDir::Read(folder + "/Report_Game.txt");
    EXPECT_EQ(log.find("Optional picture"), std::string::npos) << log;
    EXPECT_NE(log.find("Start-up stopped by a close\n"), std::string::npos) << log;
    EXPECT_EQ(Notices(log), "1 1\n0 1\n");
  }
}

// The names, in order, of the child's workers that take a request to end it (one of them not
// blocked): its threads but the main thread, which blocks the requests for a moment as it makes a
// worker, and the signal watcher. A thread that ends meanwhile is left out.
std::string ThreadsTakingEndRequests(pid_t pid) {
  std::vector<std::string> names;
  for (const std::filesystem::path& task : ProcTasks(std::to_string(pid))) {
    const std::string mask = ProcStatusField(task, "SigBlk");
    std::string name = ReadProcFile((task / "comm").string());
    if (mask.empty() || name.empty() || name == "signals\n" || task.filename() == std::to_string(pid)) continue;
    const unsigned long long blocked = std::stoull(mask, nullptr, 16);
    name.pop_back();  // its line's end
    for (const int signal : plat::kEndRequestSignals)
      if ((blocked >> (signal - 1) & 1) == 0) {
        names.push_back(name);
        break;
      }
  }
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

// A request to end the player goes to the main thread or the signal watcher, never to a worker,
// which may end before a handler run there would (the close lost): every thread the player makes
// starts with the requests blocked. Seen while start-up, on the main thread, has its workers read
// the loading picture, which arrives slowly.
TEST(PlayerRun, OnlyTheMainThreadAndTheSignalWatcherTakeTheRequestsToEndIt) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  const std::string folder = dir.path() + "/sample";
  SlowFile picture(folder + "/bmp/Loading.bmp");
  ASSERT_TRUE(picture.Made());
  const std::string errors = dir.path() + "/errors.txt";
  const pid_t pid = StartPlayer({folder}, errors);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(picture.WaitForTheReader()) << ScratchDir::Read(errors);
  const std::size_t threads = ProcTasks(std::to_string(pid)).size();
  const std::string taking = ThreadsTakingEndRequests(pid);
  EXPECT_TRUE(picture.Feed());
  kill(pid, SIGTERM);
  const int status = WaitForChild(pid, kExitLimit);
  EXPECT_GT(threads, 2u) << "no worker was there to look at";
  EXPECT_EQ(taking, "") << "these workers take the requests to end the player";
  ASSERT_NE(status, -1) << "the player hung";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ScratchDir::Read(errors);
}

TEST(PlayerRun, RefusesABadCommandLine) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"a", "b"},
                                               std::vector<std::string>{"/no/such/game/folder"}}) {
    pid_t pid = StartPlayer(args);
    ASSERT_GT(pid, 0);
    const int status = WaitForChild(pid, kExitLimit);
    ASSERT_NE(status, -1) << "the player hung";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << args[0];
  }
}

}  // namespace
