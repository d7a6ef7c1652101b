// Story save slots: file names, saving with the clock, loading, the slot headers, and saves that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "FileSizeLimit.h"
#include "SaveDataTestEnv.h"
#include "SaveDataWriter.h"
#include "data/user/StorySlot.h"
#include "shell/Report.h"
#include "support/ChildEnd.h"

namespace {

const SYSTEMTIME kClock{2025, 12, 3, 24, 18, 45, 12, 500};

class StorySlotTest : public SaveDataTestEnv {
 protected:
  void SetUp() override {
    SaveDataTestEnv::SetUp();
    g_SaveSlots.assign(STORY_SLOT_COUNT, cSaveSlot());
    plat::SetFakeLocalTime(&kClock);
  }
  void TearDown() override {
    plat::SetFakeLocalTime(nullptr);
    SaveDataTestEnv::TearDown();
  }

  static std::size_t FilesIn(const char* folder) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.is_regular_file();
    return n;
  }
};

TEST_F(StorySlotTest, SlotFileNamesAreNumberedFrom01To99) {
  EXPECT_EQ(MakeStorySlotPath(0), "user_data\\story\\Story01.dat");
  EXPECT_EQ(MakeStorySlotPath(8), "user_data\\story\\Story09.dat");
  EXPECT_EQ(MakeStorySlotPath(98), "user_data\\story\\Story99.dat");
  EXPECT_EQ(MakeStorySlotPath(99), "");
  EXPECT_EQ(MakeStorySlotPath(-1), "");
}

TEST_F(StorySlotTest, SaveStampsTheClockAndLoadReadsItBackWithTheStoryLivesRule) {
  g_SystemData.m_vecUnlimitedLives = {0, 1, 1, 1};
  g_SystemData.m_vecInitialLives = {4, 9, 9, 9};
  cSaveData play;
  play.m_nLives = 999999;  // unlimited in an earlier play, limited in story mode now
  play.m_nScore = 1234;
  play.m_CommonVar[1000] = 8;
  ASSERT_EQ(play.SaveStorySlot(8), 1);
  EXPECT_TRUE(std::filesystem::exists("user_data/story/Story09.dat"));
  EXPECT_EQ(play.m_SaveTime.wYear, 2025);
  EXPECT_EQ(g_SaveSlots[8].m_bUsed, 1);
  EXPECT_EQ(g_SaveSlots[8].m_Time.wMinute, 45);

  cSaveData loaded;
  ASSERT_EQ(loaded.LoadStorySlot(8), 1);
  EXPECT_EQ(loaded.m_nScore, 1234);
  EXPECT_EQ(loaded.m_CommonVar[1000], 8);
  EXPECT_EQ(loaded.m_SaveTime.wDay, 24);
  EXPECT_EQ(loaded.m_SaveTime.wMilliseconds, 500);
  EXPECT_EQ(loaded.m_nLives, 4);

  g_SystemData.m_vecUnlimitedLives = {1, 0, 0, 0};
  ASSERT_EQ(loaded.LoadStorySlot(8), 1);
  EXPECT_EQ(loaded.m_nLives, 999999);
  EXPECT_EQ(loaded.m_nLives2, 999999);
}

TEST_F(StorySlotTest, LoadingAnEmptySlotReportsFailureAndChangesNothing) {
  cSaveData play;
  play.m_nScore = 77;
  play.m_nLives = 999999;
  EXPECT_EQ(play.LoadStorySlot(3), 0);
  EXPECT_EQ(play.LoadStorySlot(99), 0);
  EXPECT_EQ(play.m_nScore, 77);
  EXPECT_EQ(play.m_nLives, 999999);
  EXPECT_EQ(play.SaveStorySlot(-1), 0);
  EXPECT_EQ(play.SaveStorySlot(99), 0);
  EXPECT_EQ(FilesIn("user_data/story"), 0u);
}

TEST_F(StorySlotTest, HeadersShowValidSlotsAndEmptyMissingNewerOrDamagedOnes) {
  SaveFileSpec spec;
  spec.saveTime = {2020, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(WriteSaveFile(spec).WriteTo("user_data/story/Story01.dat"));
  spec.version = 913;
  ASSERT_TRUE(WriteSaveFile(spec).WriteTo("user_data/story/Story02.dat"));
  spec.version = 912;
  RecordWriter damaged;
  damaged.Raw(WriteSaveFile(spec).Truncated(60));
  ASSERT_TRUE(damaged.WriteTo("user_data/story/Story03.dat"));
  spec.version = 600;  // an old file still reads
  spec.saveTime = {2011, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(WriteSaveFile(spec).WriteTo("user_data/story/Story99.dat"));

  std::vector<cSaveSlot> slots(STORY_SLOT_COUNT);
  slots[1].m_bUsed = 1;  // stale entries of slots whose files are gone
  slots[4].m_bUsed = 1;
  slots[4].m_Time.wYear = 1999;
  ReadStorySlotHeaders(slots);
  EXPECT_EQ(slots[0].m_bUsed, 1);
  EXPECT_EQ(slots[0].m_Time.wYear, 2020);
  EXPECT_EQ(slots[0].m_Time.wMilliseconds, 7);
  EXPECT_EQ(slots[1].m_bUsed, 0);          // newer
  EXPECT_EQ(slots[2].m_bUsed, 0);          // damaged
  EXPECT_EQ(slots[4].m_bUsed, 0);          // missing
  EXPECT_EQ(slots[4].m_Time.wYear, 1999);  // an empty slot keeps its time
  EXPECT_EQ(slots[98].m_bUsed, 1);
  EXPECT_EQ(slots[98].m_Time.wYear, 2011);
  int used = 0;
  for (const cSaveSlot& slot : slots) used += slot.m_bUsed;
  EXPECT_EQ(used, 2);
}

// A disk that fills up during the write: the save is reported as failed (to the caller and in
// the run log) and the old slot, the slot list and the folder stay as they were.
TEST_F(StorySlotTest, AFailedWriteKeepsTheOldSlot) {
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  cSaveData play;
  play.m_nScore = 1;
  ASSERT_EQ(play.SaveStorySlot(0), 1);
  const std::string old = ScratchDir::Read("user_data/story/Story01.dat");
  ASSERT_GT(old.size(), 4096u);
  const SYSTEMTIME later{2026, 1, 4, 1, 0, 0, 0, 0};
  plat::SetFakeLocalTime(&later);

  play.m_nScore = 2;
  int result = -1;
  {
    const FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Ok());
    result = play.SaveStorySlot(0);
  }

  EXPECT_EQ(result, 0);
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("user_data\\story\\Story01.dat: the file could not be written"),
            std::string::npos);
  EXPECT_EQ(ScratchDir::Read("user_data/story/Story01.dat"), old);
  EXPECT_EQ(g_SaveSlots[0].m_Time.wYear, 2025);  // the list still shows the save that exists
  EXPECT_EQ(FilesIn("user_data/story"), 1u);     // no temporary file left behind
  cSaveData back;
  ASSERT_EQ(back.LoadStorySlot(0), 1);
  EXPECT_EQ(back.m_nScore, 1);
}

// A save killed half-way through its write (here by the file-size signal) never damages the
// slot it replaces.
TEST_F(StorySlotTest, ASaveKilledMidWriteKeepsTheOldSlot) {
  cSaveData play;
  play.m_nScore = 1;
  ASSERT_EQ(play.SaveStorySlot(4), 1);
  const std::string old = ScratchDir::Read("user_data/story/Story05.dat");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 2048;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
    play.m_nScore = 2;
    play.SaveStorySlot(4);
    _exit(0);  // reached only when the write was not cut short
  }
  const int status = WaitForChild(child, std::chrono::seconds(60));
  ASSERT_NE(status, -1) << "the save never ended";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(ScratchDir::Read("user_data/story/Story05.dat"), old);
  cSaveData back;
  ASSERT_EQ(back.LoadStorySlot(4), 1);
  EXPECT_EQ(back.m_nScore, 1);
}

}  // namespace
