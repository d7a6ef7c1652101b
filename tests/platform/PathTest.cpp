// The path resolver: case, Shift-JIS names, folders that do not exist, escapes, atomic writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Path.h"
#include "support/ScratchDir.h"

namespace {

const std::string kSoftUtf8 = "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88";  // "ソフト"
const std::string kSoftSjis = "\x83\x5C\x83\x74\x83\x67";              // its trail byte 0x5C

TEST(Path, ResolvesWindowsPathsAgainstTheDisk) {
  ScratchDir dir;
  ScratchDir::Write("bmp/Chara/Hero.bmp", "x");
  ScratchDir::Write(kSoftUtf8 + "/Data.DAT", "y");
  ScratchDir::Write("bmp/" + kSoftSjis + "x.bmp", "z");  // a name copied as raw Shift-JIS bytes
  struct Case {
    std::string data, host;
  } cases[] = {
      {"bmp\\chara\\HERO.BMP", "bmp/Chara/Hero.bmp"},
      {"BMP/Chara/hero.bmp", "bmp/Chara/Hero.bmp"},
      {".\\bmp\\.\\Chara\\..\\Chara\\Hero.bmp", "bmp/Chara/Hero.bmp"},
      {kSoftSjis + "\\data.dat", kSoftUtf8 + "/Data.DAT"},  // 0x5C trail byte is no separator
      {kSoftUtf8 + "/data.dat", kSoftUtf8 + "/Data.DAT"},   // UTF-8 spelling also found
      {"bmp\\" + kSoftSjis + "X.BMP", "bmp/" + kSoftSjis + "x.bmp"},
      {"bmp\\" + kSoftUtf8 + "x.bmp", "bmp/" + kSoftSjis + "x.bmp"},
      {"user_data\\Rpl4\\new.rpl", "user_data/Rpl4/new.rpl"},  // missing parts keep their spelling
      {"bmp\\new\\" + kSoftSjis, "bmp/new/" + kSoftUtf8},      // and are named in UTF-8
      {"bmp\\", "bmp"},
      {dir.path() + "/bmp/chara", "bmp/Chara"},  // absolute, inside
  };
  for (const auto& c : cases) EXPECT_EQ(plat::ResolvePath(c.data), c.host) << c.data;
}

TEST(Path, SeveralThreadsFindTheSameFilesAtOnce) {
  // Start-up reads the game's pictures and sounds on worker threads through one folder cache.
  ScratchDir dir;
  std::vector<std::string> data, host;
  for (int i = 0; i < 12; ++i) {
    const std::string folder = i % 2 ? "bmp/Chara" : "wave";
    host.push_back(folder + "/File" + std::to_string(i) + ".Dat");
    ScratchDir::Write(host.back(), std::to_string(i));
    data.push_back((i % 2 ? "BMP\\chara\\file" : "WAVE\\FILE") + std::to_string(i) + ".dat");
  }
  plat::InvalidatePathCache();
  std::vector<std::vector<std::string>> found(4);
  std::vector<std::thread> threads;
  for (std::vector<std::string>& mine : found)
    threads.emplace_back([&data, &mine] {
      std::vector<unsigned char> bytes;
      for (int round = 0; round < 20; ++round)
        for (const std::string& path : data)
          if (plat::ReadWholeFile(path, bytes)) mine.push_back(plat::ResolvePath(path));
    });
  for (std::thread& t : threads) t.join();
  std::vector<std::string> expected;
  for (int round = 0; round < 20; ++round) expected.insert(expected.end(), host.begin(), host.end());
  for (const std::vector<std::string>& mine : found) EXPECT_EQ(mine, expected);
}

TEST(Path, NeverLeadsOutOfTheWorkingFolder) {
  ScratchDir dir;
  ScratchDir::Write("data/a.dat", "x");
  for (const char* bad : {"..\\x", "data\\..\\..\\x", "/etc/passwd", "C:\\x.dat", "\\\\server\\x", ""})
    EXPECT_EQ(plat::ResolvePath(bad), "") << bad;
  EXPECT_EQ(plat::ResolvePath("data\\..\\data\\A.DAT"), "data/a.dat");
  EXPECT_EQ(plat::OpenFile("..\\x", "rb"), nullptr);
}

TEST(Path, APathThePlayerChoseMayLeadAnywhereAndIsTakenExactly) {
  ScratchDir elsewhere;
  const std::string outside = elsewhere.path();
  ScratchDir::Write("Run.rpl", "run");
  ScratchDir::Write(kSoftUtf8 + "1.rpl", "utf-8");
  ScratchDir::Write(kSoftSjis + "2.rpl", "raw");  // a name copied as raw Shift-JIS bytes
  ScratchDir game;
  ScratchDir::Write("data/a.dat", "x");
  constexpr plat::PathScope kAnywhere = plat::PathScope::Anywhere;
  struct Case {
    std::string chosen, host;
  } cases[] = {
      {outside + "/Run.rpl", outside + "/Run.rpl"},
      {outside + "/RUN.rpl", outside + "/RUN.rpl"},                                // outside the game, another file
      {outside + "/" + kSoftSjis + "1.rpl", outside + "/" + kSoftUtf8 + "1.rpl"},  // kept in Shift-JIS
      {outside + "/" + kSoftSjis + "2.rpl", outside + "/" + kSoftSjis + "2.rpl"},  // the name on disk
      {outside + "/" + kSoftSjis + "3.rpl", outside + "/" + kSoftUtf8 + "3.rpl"},  // a new one in UTF-8
      {outside + "/a\\b.rpl", outside + "/a\\b.rpl"},        // a backslash of a host name is no separator
      {outside + "/caf\xE9.rpl", outside + "/caf\xE9.rpl"},  // neither UTF-8 nor Shift-JIS: the host's bytes
      {"DATA\\A.dat", "data/a.dat"},                         // inside, found as the game's paths are
      {"..\\x", ""},
      {"C:\\x.dat", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ResolvePath(c.chosen, kAnywhere), c.host) << c.chosen;
  // The game's own paths never lead there.
  EXPECT_EQ(plat::ResolvePath(outside + "/Run.rpl"), "");

  std::vector<unsigned char> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(outside + "/" + kSoftSjis + "2.rpl", bytes, kAnywhere));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "raw");
  EXPECT_FALSE(plat::ReadWholeFile(outside + "/Run.rpl", bytes));
  ASSERT_TRUE(plat::WriteFileAtomic(outside + "/Run.rpl", "new!", 4, kAnywhere));
  EXPECT_EQ(ScratchDir::Read(outside + "/Run.rpl"), "new!");
  EXPECT_FALSE(plat::WriteFileAtomic(outside + "/Run.rpl", "lost", 4));
  EXPECT_EQ(ScratchDir::Read(outside + "/Run.rpl"), "new!");
}

TEST(Path, SeesFilesMadeAfterTheFolderWasListed) {
  ScratchDir dir;
  ScratchDir::Write("stg/One.stg4_880", "1");
  EXPECT_TRUE(plat::FileExists("stg\\one.STG4_880"));
  EXPECT_FALSE(plat::FileExists("stg\\two.stg4_912"));
  ScratchDir::Write("stg/Two.stg4_912", "2");
  EXPECT_TRUE(plat::FileExists("stg\\two.stg4_912"));
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("STG\\TWO.stg4_912", bytes));
  EXPECT_EQ(bytes, std::vector<unsigned char>{'2'});
  EXPECT_FALSE(plat::ReadWholeFile("stg\\three", bytes));
}

TEST(Path, AtomicWriteReplacesOrKeepsTheOldFile) {
  ScratchDir dir;
  ScratchDir::Write("user_data/Option.dat", "old");
  ASSERT_TRUE(plat::WriteFileAtomic("USER_DATA\\option.dat", "new!", 4));
  EXPECT_EQ(ScratchDir::Read("user_data/Option.dat"), "new!");
  // A write that cannot finish (no such folder) reports false and leaves nothing behind.
  EXPECT_FALSE(plat::WriteFileAtomic("nofolder\\x.dat", "a", 1));
  errno = 0;
  EXPECT_FALSE(plat::WriteFileAtomic("..\\x.dat", "a", 1));
  EXPECT_EQ(errno, EACCES) << "a refused path gives its own reason, not a stale one";
  // A read-only folder: the old file stays as it was.
  if (geteuid() != 0) {
    chmod("user_data", 0555);
    EXPECT_FALSE(plat::WriteFileAtomic("user_data\\Option.dat", "lost", 4));
    chmod("user_data", 0755);
    EXPECT_EQ(ScratchDir::Read("user_data/Option.dat"), "new!");
  }
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator("user_data")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left
}

TEST(Path, RemovesOnlyTheTemporariesOfInterruptedWrites) {
  ScratchDir dir;
  // What a killed save leaves: the old file and its temporary beside it.
  ScratchDir::Write("user_data/Option.dat", "old");
  ScratchDir::Write("user_data/Option.dat.saving-a1B2c3", "half");
  ScratchDir::Write("user_data/Slot01.dat.saving-ZZZZZZ", "half");
  // Look-alikes that are not the player's temporaries stay.
  const char* kept[] = {"user_data/notes.saving-abc", "user_data/.saving-abcdef", "user_data/x.saving-abcdefg",
                        "user_data/y.saving-abc_ef", "user_data/Replay.rpl"};
  for (const char* name : kept) ScratchDir::Write(name, "keep");
  std::filesystem::create_directory("user_data/Dir.saving-abcdef");

  std::vector<std::string> removed = plat::RemoveInterruptedWrites("USER_DATA");
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"Option.dat.saving-a1B2c3", "Slot01.dat.saving-ZZZZZZ"}));
  EXPECT_EQ(ScratchDir::Read("user_data/Option.dat"), "old");
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory("user_data/Dir.saving-abcdef"));
  EXPECT_FALSE(plat::FileExists("user_data\\Option.dat.saving-a1B2c3"));
  EXPECT_TRUE(plat::RemoveInterruptedWrites("no_such_folder").empty());
}

}  // namespace
