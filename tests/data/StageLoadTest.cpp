// The stage loader: newest-file search, hand-over of settings and hero, the failure messages,
// message dispatch while the worker reads, and a quit or a close's stop that arrives during the
// read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "PaletteTestEnv.h"
#include "StageFileWriter.h"
#include "data/PlaySession.h"
#include "data/stage/StageLoad.h"
#include "platform/Clock.h"
#include "platform/Sjis.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/WorkerThreads.h"
#include "support/PipeWriter.h"
#include "support/PlaySessionReset.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::atomic<int> g_closes{0};
std::atomic<int> g_pings{0};
constexpr UINT kPing = WM_USER + 77;

LRESULT TestWindow(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) ++g_closes;
  if (message == kPing) ++g_pings;
  return 0;
}

// A stage with a hero (player-operated, graphic 2) and an enemy; fps tells stages apart.
StageFileSpec Stage(int fps) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.settings[14] = fps;
  spec.charas = {Entry({{CF_GRAPHIC, 4}, {CF_OPERATEDBY, 1}}, "enemy", 8, 12),
                 Entry({{CF_GRAPHIC, 2}, {CF_OPERATEDBY, 0}}, "hero", 2, 12)};
  spec.items = {Entry({}, "goal", 30, 12)};
  spec.blocks = {Entry({{BF_GRAPHIC, 1}}, "ground", 0, 13)};
  return spec;
}

// What a feeding thread does part-way through a hand-over: `run`, after the first `at` bytes.
struct Midway {
  std::size_t at = 0;
  std::function<void()> run;
};
// Writes bytes into a named pipe each time a reader opens it, the second time only once
// `release` is set, and then with its midway; gives up after a few seconds without a reader.
class FifoServer {
 public:
  FifoServer(std::string path, Bytes bytes, Midway midway = {})
      : m_path(std::move(path)), m_bytes(std::move(bytes)), m_midway(std::move(midway)) {
    m_ok = mkfifo(m_path.c_str(), 0644) == 0;
    m_thread = std::thread([this] {
      Serve({});
      while (!release && !m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Serve(m_midway);
    });
  }
  ~FifoServer() {
    m_stop = true;
    m_thread.join();
  }
  bool ok() const { return m_ok; }
  std::atomic<bool> release{false};

 private:
  void Serve(const Midway& midway) {
    PipeWriter pipe;
    if (!pipe.OpenOnceRead(m_path, std::chrono::seconds(5), m_stop)) return;
    const std::size_t at = std::min(midway.at, m_bytes.size());
    if (!pipe.Write(m_bytes.data(), at)) return;
    if (midway.run) midway.run();
    pipe.Write(m_bytes.data() + at, m_bytes.size() - at);
  }

  std::string m_path;
  Bytes m_bytes;
  Midway m_midway;
  bool m_ok = false;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// Posts a ping and sets the pipe's release once the loader has dispatched it: the loader runs
// messages only when the trailer check has read the file through and the worker has started.
std::thread ReleaseOnceThePingIsDispatched(FifoServer& pipe) {
  EXPECT_TRUE(plat::PostMessage(g_hWnd, kPing, 0, 0));
  return std::thread([&pipe] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_pings == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pipe.release = true;
  });
}

class StageLoadTest : public PaletteEnv {
 protected:
  void SetUp() override {
    PaletteEnv::SetUp();
    g_closes = 0;
    g_pings = 0;
    g_hWnd = plat::CreateWindow(TestWindow);
    std::filesystem::create_directories("data/stg4");
  }
  void TearDown() override {
    Drain();
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    g_bStripCR = 0;
    PaletteEnv::TearDown();
  }
  // Runs what is queued for this thread; the count of WM_CLOSE so far.
  int Drain() {
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    return g_closes;
  }
  static void Write(const std::string& path, const RecordWriter& w) { ASSERT_TRUE(w.WriteTo(path)); }
  static Bytes StageBytes(cStageData& stage = GameSession().m_StageData) {
    DataFilePtr out = OpenDataBufferWrite();
    EXPECT_TRUE(stage.Save(*out));
    return out->Bytes();
  }

  ScratchDir m_dir;
  std::vector<std::string> m_boxes;
  ShownBoxes m_answered{m_boxes};
};

TEST_F(StageLoadTest, ReadsTheNewestNumberedFileAndHandsOverSettingsAndHero) {
  Write("data/stg4/a.stg4_001", WriteStageFile(Stage(30), 912));
  Write("data/stg4/a.stg4_003", WriteStageFile(Stage(45), 912));
  Write("data/stg4/a.stg4_002", WriteStageFile(Stage(50), 912));
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\a.stg4", 1, &GameSession().m_StageDataLoaded,
                             &GameSession().m_HeroCharaData),
            1);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 45);
  EXPECT_EQ(GameSession().m_StageData.m_strFilePath, "data\\stg4\\a.stg4_003");
  EXPECT_EQ(GameSession().m_StageData.m_bFindNewest, 1);
  EXPECT_EQ(GameSession().m_StageData.m_bLoaded, 1);
  EXPECT_EQ(GameSession().m_lpStagePalette, &GameSession().m_StageData.m_Palette);
  EXPECT_EQ(thStageLoad.Handle(), nullptr);

  // The settings record holds everything but the palette and the placed objects.
  cStageData& settings = GameSession().m_StageDataLoaded;
  EXPECT_EQ(settings.m_nFps, 45);
  EXPECT_EQ(settings.m_strText, GameSession().m_StageData.m_strText);
  EXPECT_EQ(settings.m_nStepsPerFrame, 3);
  EXPECT_EQ(settings.m_vecResultItem, GameSession().m_StageData.m_vecResultItem);
  EXPECT_EQ(settings.m_ViewMargin[3].m_nRight, GameSession().m_StageData.m_ViewMargin[3].m_nRight);
  ASSERT_EQ(settings.m_vecBackground.size(), 1u);
  EXPECT_EQ(settings.m_vecBackground[0].m_strPicture, "bmp\\back\\sky.bmp");
  ASSERT_EQ(settings.m_vecString.size(), 2u);
  EXPECT_EQ(settings.m_vecString[1].m_strText, "first");
  EXPECT_TRUE(settings.m_vecBlock.empty());
  EXPECT_TRUE(settings.m_vecChara.empty());
  EXPECT_TRUE(settings.m_vecItem.empty());
  EXPECT_TRUE(settings.m_Palette.m_vecBlock.empty());
  EXPECT_TRUE(settings.m_Palette.m_vecChara.empty());
  EXPECT_TRUE(settings.m_Palette.m_vecItem.empty());
  EXPECT_EQ(GameSession().m_StageData.m_vecChara.size(), 2u);
  EXPECT_EQ(GameSession().m_HeroCharaData.m_strName, "hero");
  EXPECT_EQ(GameSession().m_HeroCharaData.m_sCellX, 2);

  // A file named as it is, and no targets.
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\a.stg4_001", 0, nullptr, nullptr), 1);
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 30);
  EXPECT_EQ(GameSession().m_StageData.m_bFindNewest, 0);
  EXPECT_EQ(GameSession().m_StageDataLoaded.m_nFps, 45);

  // GameSession().m_StageData as its own settings target keeps the palette and placed objects just read.
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\a.stg4_002", 0, &GameSession().m_StageData, nullptr), 1);
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 50);
  EXPECT_EQ(GameSession().m_StageData.m_vecChara.size(), 2u);
  EXPECT_EQ(GameSession().m_StageData.m_vecItem.size(), 1u);
  EXPECT_GE(GameSession().m_StageData.m_Palette.m_vecBlock.size(), 2u);

  // Into a session of its own: the stage, its palette and the targets are that session's, and
  // the application's session keeps the stage it had.
  const Bytes application = StageBytes();
  cPlaySession own;
  ASSERT_EQ(LoadStageForPlay(own, "data\\stg4\\a.stg4", 1, &own.m_StageDataLoaded, &own.m_HeroCharaData), 1);
  EXPECT_EQ(own.m_StageData.m_nFps, 45);
  EXPECT_EQ(own.m_StageData.m_strFilePath, "data\\stg4\\a.stg4_003");
  EXPECT_EQ(own.m_lpStagePalette, &own.m_StageData.m_Palette);
  EXPECT_EQ(own.m_StageDataLoaded.m_nFps, 45);
  EXPECT_EQ(own.m_HeroCharaData.m_strName, "hero");
  EXPECT_EQ(StageBytes(), application);
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 50);
  EXPECT_EQ(GameSession().m_lpStagePalette, &GameSession().m_StageData.m_Palette);
}

TEST_F(StageLoadTest, StageNamesAreFoundThroughThePathResolver) {
  // Data paths use backslashes, any letter case and Shift-JIS; the files carry UTF-8 names.
  struct Case {
    const char* onDisk;
    std::string given;   // the stage name as the data stores it
    const char* number;  // the newest number on disk, which the loader appends
  };
  const Case cases[] = {
      {"data/stg4/Forest.STG4_004", "DATA\\Stg4\\forest.stg4", "_004"},
      {"data/stg4/もり.stg4_001", plat::Utf8ToSjis("data\\stg4\\もり.stg4"), "_001"},
      // The second byte of "ソ" is a backslash.
      {"data/stg4/ソラ.stg4_010", plat::Utf8ToSjis("data\\stg4\\ソラ.stg4"), "_010"},
  };
  int fps = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onDisk);
    Write(c.onDisk, WriteStageFile(Stage(++fps), 912));
    ASSERT_EQ(LoadStageForPlay(GameSession(), c.given.c_str(), 1, &GameSession().m_StageDataLoaded,
                               &GameSession().m_HeroCharaData),
              1);
    EXPECT_EQ(GameSession().m_StageData.m_nFps, fps);
    EXPECT_EQ(GameSession().m_StageData.m_strFilePath, c.given + c.number);
  }
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(StageLoadTest, NoNumberedFileFailsWithoutAMessage) {
  Write("data/stg4/b.stg4", WriteStageFile(Stage(30), 912));
  const Bytes before = StageBytes();
  EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\b.stg4", 1, &GameSession().m_StageDataLoaded,
                             &GameSession().m_HeroCharaData),
            0);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(Drain(), 0);
  EXPECT_EQ(StageBytes(), before);
}

TEST_F(StageLoadTest, FailuresKeepThePreviousStage) {
  Write("data/stg4/good.stg4_912", WriteStageFile(Stage(40), 912));
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\good.stg4_912", 0, &GameSession().m_StageDataLoaded,
                             &GameSession().m_HeroCharaData),
            1);
  const Bytes before = StageBytes();
  const std::string path = GameSession().m_StageData.m_strFilePath;

  std::vector<std::size_t> ends;
  const RecordWriter stage = WriteStageFile(Stage(50), 912, &ends);
  Bytes negative = stage.Bytes();
  const std::int32_t minus = -1;
  std::memcpy(negative.data() + ends[6], &minus, 4);
  StageFileSpec odd = Stage(50);
  odd.trailer = 5;
  const RecordWriter old = WriteStageFile(Stage(50), 172);

  struct Case {
    const char* what;
    Bytes bytes;  // empty: no file
    std::string message;
    int closes;
  };
  const std::string damaged = "ステージファイル data\\stg4\\bad.stg4 が破損しています！";
  const std::string unread = "ステージファイル data\\stg4\\bad.stg4 の読み込みに失敗しました！";
  // A file without the end mark: the box says so, with the file's size.
  const auto withoutEndMark = [&damaged](const Bytes& bytes) {
    return damaged + "\n(damaged data file, the stage's end mark is missing (file of " + std::to_string(bytes.size()) +
           " bytes))";
  };
  const Bytes oddTrailer = WriteStageFile(odd, 912).Bytes();
  const Bytes oddTrailer174 = WriteStageFile(odd, 174).Bytes();
  const Bytes cut = stage.Truncated(ends[8]);
  const Bytes shorterThanATrailer = RecordWriter().Int(912).Short(1).Bytes();
  const Case cases[] = {
      {"wrong trailer", oddTrailer, withoutEndMark(oddTrailer), 1},
      {"wrong trailer, version 174", oddTrailer174, withoutEndMark(oddTrailer174), 1},
      {"cut short", cut, withoutEndMark(cut), 1},
      {"shorter than a trailer", shorterThanATrailer, withoutEndMark(shorterThanATrailer), 1},
      {"negative count before an intact trailer", negative,
       unread + "\n(damaged data file, negative list count (at byte 1180))", 0},
      {"cut short, version 172", old.Truncated(old.Bytes().size() - 8),
       unread + "\n(damaged data file, file ends inside a value (at byte 1513))", 0},
      {"newer version", WriteStageFile(Stage(50), 913).Bytes(),
       unread + "\n(data version 913 is newer than 912, the file is not read)", 0},
      {"no version header", Bytes{1, 2}, unread + "\n(damaged data file, no version header)", 0},
      {"missing", Bytes{}, unread + ReasonLine(ENOENT), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("data/stg4/bad.stg4");
    if (!c.bytes.empty()) Write("data/stg4/bad.stg4", RecordWriter().Raw(c.bytes));
    m_boxes.clear();
    g_closes = 0;
    EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\bad.stg4", 0, &GameSession().m_StageDataLoaded,
                               &GameSession().m_HeroCharaData),
              0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], c.message);
    EXPECT_EQ(Drain(), c.closes);
    EXPECT_EQ(StageBytes(), before);
    EXPECT_EQ(GameSession().m_StageData.m_strFilePath, path);
    EXPECT_EQ(GameSession().m_StageDataLoaded.m_nFps, 40);
    EXPECT_EQ(GameSession().m_lpStagePalette, &GameSession().m_StageData.m_Palette);
    EXPECT_EQ(thStageLoad.Handle(), nullptr);
  }

  // The trailer counts from 174: a 173 file with any last word loads.
  m_boxes.clear();
  Write("data/stg4/old.stg4", WriteStageFile(odd, 173));
  EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\old.stg4", 0, nullptr, nullptr), 1);
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(StageLoadTest, AStageWithoutAHeroClosesTheProgram) {
  StageFileSpec spec = Stage(55);
  // Player-operated but without a graphic, and computer-operated with one.
  spec.charas = {Entry({{CF_GRAPHIC, 0}, {CF_OPERATEDBY, 0}}, "ghost", 1, 1),
                 Entry({{CF_GRAPHIC, 3}, {CF_OPERATEDBY, 1}}, "enemy", 2, 1)};
  Write("data/stg4/nohero.stg4", WriteStageFile(spec, 912));
  GameSession().m_StageDataLoaded.m_nFps = 12;
  GameSession().m_HeroCharaData.m_strName = "kept";
  EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\nohero.stg4", 0, &GameSession().m_StageDataLoaded,
                             &GameSession().m_HeroCharaData),
            0);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0], "主人公が配置されていないのでプレイできません！");
  EXPECT_EQ(Drain(), 1);
  // The stage stays in the session's m_StageData; the targets are untouched.
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 55);
  EXPECT_EQ(GameSession().m_StageDataLoaded.m_nFps, 12);
  EXPECT_EQ(GameSession().m_HeroCharaData.m_strName, "kept");
}

TEST_F(StageLoadTest, AReadOnAnotherThreadKeepsItsOwnVersionAndOption) {
  // The stage (912) is read on the loader thread, stripping carriage returns as its caller
  // asks, while another thread is half-way through a file of version 300 that keeps them.
  StageFileSpec stage = Stage(33);
  stage.text = "stage\r\ntext";
  Write("data/stg4/new.stg4", WriteStageFile(stage, 912));
  StageFileSpec old = Stage(44);
  old.text = "old\r\ntext";
  Write("data/stg4/old.stg4", WriteStageFile(old, 300));
  cStageData alone;
  ASSERT_EQ(alone.LoadFromFile("data\\stg4\\old.stg4"), 1);

  g_bStripCR = 1;
  std::promise<void> opened, stageRead;
  cStageData during;
  int duringLoaded = 0;
  std::thread reader([&] {
    g_bStripCR = 0;
    DataFilePtr file = OpenDataFileRead("data\\stg4\\old.stg4");
    opened.set_value();
    stageRead.get_future().wait();
    duringLoaded = during.LoadFromData(std::move(file));
  });
  opened.get_future().wait();
  const int stageLoaded = LoadStageForPlay(GameSession(), "data\\stg4\\new.stg4", 0, nullptr, nullptr);
  stageRead.set_value();
  reader.join();

  EXPECT_EQ(stageLoaded, 1);
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 33);
  EXPECT_EQ(GameSession().m_StageData.m_strText, "stage\ntext");
  EXPECT_EQ(duringLoaded, 1);
  EXPECT_EQ(during.m_strText, "old\r\ntext");
  EXPECT_EQ(StageBytes(during), StageBytes(alone));
}

TEST_F(StageLoadTest, MessagesAreDispatchedWhileTheWorkerReads) {
  // The worker cannot finish before the ping has been dispatched: its file is a pipe that
  // is filled only then.
  FifoServer pipe("data/stg4/slow.stg4", WriteStageFile(Stage(33), 912).Bytes());
  ASSERT_TRUE(pipe.ok());
  std::thread releaser = ReleaseOnceThePingIsDispatched(pipe);
  EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\slow.stg4", 0, nullptr, &GameSession().m_HeroCharaData), 1);
  releaser.join();
  EXPECT_EQ(g_pings, 1);
  EXPECT_EQ(GameSession().m_StageData.m_nFps, 33);
}

// CPU time the calling thread has used so far.
std::chrono::nanoseconds ThreadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

TEST_F(StageLoadTest, WaitingForTheWorkerLeavesTheCoreFree) {
  // The worker is held for a fifth of a second; a loader that polled without pausing would
  // burn that time on its own core, a waiting one wakes about once a millisecond.
  FifoServer pipe("data/stg4/slow.stg4", WriteStageFile(Stage(33), 912).Bytes());
  ASSERT_TRUE(pipe.ok());
  // Taken before the releaser starts its fifth of a second, which the load then cannot beat.
  const auto wall0 = std::chrono::steady_clock::now();
  std::thread releaser([&pipe] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pipe.release = true;
  });
  const auto cpu0 = ThreadCpuTime();
  EXPECT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\slow.stg4", 0, nullptr, nullptr), 1);
  const auto cpu = ThreadCpuTime() - cpu0;
  const auto wall = std::chrono::steady_clock::now() - wall0;
  releaser.join();
  EXPECT_GE(wall, std::chrono::milliseconds(200));
  EXPECT_LT(cpu * 4, wall) << std::chrono::duration<double, std::milli>(cpu).count() << " ms of CPU";
}

TEST_F(StageLoadTest, QuitDuringTheReadWaitsForTheWorkerAndKeepsTheQuit) {
  Write("data/stg4/first.stg4", WriteStageFile(Stage(40), 912));
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\first.stg4", 0, nullptr, nullptr), 1);
  const Bytes before = StageBytes();

  FifoServer pipe("data/stg4/slow.stg4", WriteStageFile(Stage(33), 912).Bytes());
  ASSERT_TRUE(pipe.ok());
  // The loader only sleeps once it waits for the worker after the quit: that is when the
  // pipe is filled, so the quit is always seen while the worker is still reading.
  int sleeps = 0;
  plat::FakeClock clock{[] { return 0u; },
                        [&](std::uint32_t) {
                          if (sleeps++ == 0) pipe.release = true;
                          std::this_thread::sleep_for(std::chrono::microseconds(200));
                        }};
  plat::SetFakeClock(&clock);
  plat::PostQuitMessage(7);
  const int result = LoadStageForPlay(GameSession(), "data\\stg4\\slow.stg4", 0, &GameSession().m_StageDataLoaded,
                                      &GameSession().m_HeroCharaData);
  plat::SetFakeClock(nullptr);

  EXPECT_EQ(result, 0);
  EXPECT_GT(sleeps, 0);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(thStageLoad.Handle(), nullptr);
  EXPECT_EQ(StageBytes(), before);
  // The quit is still there for the caller's own loop.
  plat::MSG msg;
  ASSERT_TRUE(plat::PeekMessage(msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

// A decided close raises its stop from another thread while the worker still reads the stage:
// the read fails, in silence, with no box to hold the close up, no close of its own and the
// previous stage kept.
TEST_F(StageLoadTest, TheClosesStopEndsTheReadInSilenceKeepingThePreviousStage) {
  Write("data/stg4/first.stg4", WriteStageFile(Stage(40), 912));
  ASSERT_EQ(LoadStageForPlay(GameSession(), "data\\stg4\\first.stg4", 0, nullptr, nullptr), 1);
  const Bytes before = StageBytes();
  // The feeding thread raises the stop once it has handed the worker the placed blocks, and only
  // then the rest: the worker has started and cannot have read the whole stage before the stop.
  std::vector<std::size_t> ends;
  const RecordWriter second = WriteStageFile(Stage(33), 912, &ends);
  FifoServer pipe("data/stg4/second.stg4", second.Bytes(), {ends[6], [] { g_bCloseDecided = 1; }});
  ASSERT_TRUE(pipe.ok());
  GameSession().m_StageDataLoaded.m_nFps = 12;
  std::thread releaser = ReleaseOnceThePingIsDispatched(pipe);
  const int result = LoadStageForPlay(GameSession(), "data\\stg4\\second.stg4", 0, &GameSession().m_StageDataLoaded,
                                      &GameSession().m_HeroCharaData);
  const bool raised = g_bCloseDecided.exchange(0) != 0;
  releaser.join();
  EXPECT_TRUE(raised) << "the worker did not read the stage through the pipe";
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(g_pings, 1);
  EXPECT_EQ(Drain(), 0);
  EXPECT_EQ(StageBytes(), before);
  EXPECT_EQ(GameSession().m_StageDataLoaded.m_nFps, 12);
  EXPECT_EQ(thStageLoad.Handle(), nullptr);
}

}  // namespace
