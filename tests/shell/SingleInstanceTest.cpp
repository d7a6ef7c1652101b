// The single-instance check: a running copy, a stale lock file, a lock file that is not ours.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/WinMain.h"
#include "support/ChildEnd.h"
#include "support/ScratchDir.h"

namespace {

const std::string kDoubleStart = "\xE4\xBA\x8C\xE9\x87\x8D\xE8\xB5\xB7\xE5\x8B\x95";  // "二重起動"

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetMessageBoxAnswerer([this](const std::string&, const std::string& caption, UINT type) {
      asked_.push_back(caption + "/" + std::to_string(type));
      return answer_;
    });
  }
  void TearDown() override { plat::SetMessageBoxAnswerer(nullptr); }
  ScratchDir dir_;
  std::vector<std::string> asked_;
  int answer_ = IDNO;
};

// A first copy in another process: holds the lock with its pid written, as a running player does.
pid_t StartFirstCopy() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    plat::InstanceLock lock;
    char ok = lock.Acquire(kInstanceLockFile) == plat::InstanceLock::Result::kOwned ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char ok = '0';
  if (read(ready[0], &ok, 1) != 1 || ok != '1') return -1;
  close(ready[0]);
  close(ready[1]);
  return pid;
}

TEST_F(SingleInstance, AnsweringNoLeavesTheFirstCopyAlone) {
  plat::InstanceLock first;
  ASSERT_EQ(first.Acquire(kInstanceLockFile), plat::InstanceLock::Result::kOwned);
  std::string content = ScratchDir::Read(kInstanceLockFile);
  EXPECT_EQ(content, std::to_string(getpid()) + "\n");
  plat::InstanceLock second;
  EXPECT_EQ(TakeSingleInstance(second), InstanceCheck::kDeclined);
  EXPECT_EQ(asked_, std::vector<std::string>{kDoubleStart + "/4"});
  EXPECT_TRUE(first.Owned());
  EXPECT_EQ(ScratchDir::Read(kInstanceLockFile), content);
}

TEST_F(SingleInstance, ASecondCopyToldNoKeepsTheRunningCopysLog) {
  // The check comes before the run log is made afresh: the first copy's log is its own.
  plat::InstanceLock first;
  ASSERT_EQ(first.Acquire(kInstanceLockFile), plat::InstanceLock::Result::kOwned);
  ScratchDir::Write("Report_Game.txt", "App : ver 912\n");
  EXPECT_EQ(WinMain("", 1), 0);
  EXPECT_EQ(asked_, std::vector<std::string>{kDoubleStart + "/4"});
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "App : ver 912\n");
  EXPECT_FALSE(std::filesystem::exists("user_data"));
}

TEST_F(SingleInstance, AnsweringYesEndsTheFirstCopyAndTakesOver) {
  pid_t first = StartFirstCopy();
  ASSERT_GT(first, 0);
  answer_ = IDYES;
  plat::InstanceLock lock;
  EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
  // The first copy was ended by the time the lock was taken: a wait for it is over at once.
  const int status = WaitForChild(first, std::chrono::seconds(10));
  ASSERT_NE(status, -1) << "the first copy goes on";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(lock.Owned());
  EXPECT_EQ(ScratchDir::Read(kInstanceLockFile), std::to_string(getpid()) + "\n");
}

TEST_F(SingleInstance, StaleLockFileIsTakenWithoutAsking) {
  ScratchDir::Write(kInstanceLockFile, "999999\n");  // its owner is gone: nobody holds the lock
  plat::InstanceLock lock;
  EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(lock.Owned());
}

TEST_F(SingleInstance, ACleanEndRemovesTheLockFileAndACrashedCopysFileIsTakenOver) {
  {
    plat::InstanceLock lock;
    ASSERT_EQ(lock.Acquire(kInstanceLockFile), plat::InstanceLock::Result::kOwned);
  }
  EXPECT_FALSE(std::filesystem::exists(kInstanceLockFile)) << "a clean end leaves nothing behind";

  // A copy that crashed leaves its file, naming a process that is gone: taken without asking.
  pid_t crashed = StartFirstCopy();
  ASSERT_GT(crashed, 0);
  kill(crashed, SIGKILL);
  ASSERT_EQ(waitpid(crashed, nullptr, 0), crashed);
  EXPECT_EQ(ScratchDir::Read(kInstanceLockFile), std::to_string(crashed) + "\n");
  plat::InstanceLock lock;
  EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(lock.Owned());
  EXPECT_EQ(ScratchDir::Read(kInstanceLockFile), std::to_string(getpid()) + "\n");

  // A file put under the name meanwhile is no longer ours: the end leaves it.
  ScratchDir::Write("other.lock", "1\n");
  std::filesystem::rename("other.lock", kInstanceLockFile);
  lock.Release();
  EXPECT_EQ(ScratchDir::Read(kInstanceLockFile), "1\n");
}

TEST_F(SingleInstance, LockHeldUnderAnotherNameIsNeverEnded) {
  // Something holds the file, but the pid inside is not the holder: nothing is killed, and
  // after Yes this copy starts beside it.
  int fd = open(kInstanceLockFile, O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  ASSERT_EQ(write(fd, "1\n", 2), 2);
  answer_ = IDYES;
  plat::InstanceLock lock;
  EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
  EXPECT_EQ(lock.HolderPid(), 0);
  EXPECT_FALSE(lock.Owned());
  close(fd);
}

TEST_F(SingleInstance, LockFileThatCannotBeOpenedStillPlays) {
  // A folder in the lock file's place stands for any lock that cannot be made (read-only media).
  ASSERT_TRUE(std::filesystem::create_directory(kInstanceLockFile));
  plat::InstanceLock lock;
  EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(lock.Owned());
}

TEST_F(SingleInstance, ALockFileThatIsNotOursIsLeftUntouched) {
  // The game folder came with something under the lock file's name: it is neither followed nor
  // overwritten, and the player still starts (unguarded).
  const std::string kept = "someone's notes\n";
  ScratchDir::Write("notes.txt", kept);
  const struct {
    const char* what;
    void (*make)();
    const char* keptFile;
  } cases[] = {
      {"link to a file", [] { std::filesystem::create_symlink("notes.txt", kInstanceLockFile); }, "notes.txt"},
      {"link to nowhere", [] { std::filesystem::create_symlink("made.txt", kInstanceLockFile); }, nullptr},
      {"file with other content", [] { ScratchDir::Write(kInstanceLockFile, "someone's notes\n"); }, kInstanceLockFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kInstanceLockFile);
    c.make();
    plat::InstanceLock lock;
    EXPECT_EQ(TakeSingleInstance(lock), InstanceCheck::kGoOn);
    EXPECT_TRUE(asked_.empty());
    EXPECT_FALSE(lock.Owned());
    if (c.keptFile) {
      EXPECT_EQ(ScratchDir::Read(c.keptFile), kept);
    }
    EXPECT_FALSE(std::filesystem::exists("made.txt"));
  }
}

}  // namespace
