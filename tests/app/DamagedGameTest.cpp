// The player run on damaged copies of the sample game: each data file missing, cut short or of
// a newer version stops start-up with the message that names the problem, and the process
// ends cleanly, with the status of a failed start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ChildEnd.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Missing, Truncated, Newer };

void Spoil(const fs::path& file, Damage damage) {
  switch (damage) {
    case Damage::Missing: fs::remove(file); break;
    case Damage::Truncated: fs::resize_file(file, fs::file_size(file) / 2); break;
    case Damage::Newer: {
      // Every data file starts with the data version it was written for.
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      const std::int32_t version = 913;
      f.write(reinterpret_cast<const char*>(&version), sizeof version);
      break;
    }
  }
}

TEST(DamagedGame, EachDamagedDataFileStopsStartUpWithItsMessage) {
  ScratchDir dir;
  ASSERT_TRUE(WriteSampleGame("sample"));
  struct File {
    std::string path;     // host path in the game
    std::string message;  // what the user is shown (and the run log keeps)
  };
  std::vector<File> files{{"data/System.dat", "data\\System.dat の読み込みに失敗…"},
                          {"data/WorldMap.dat", "data\\WorldMap.dat のロードに失敗！"},
                          {"data/CommonPalette.cplt4", "data\\CommonPalette.cplt4 のロードに失敗！"}};
  for (const auto& entry : fs::directory_iterator("sample/data/database"))
    files.push_back({"data/database/" + entry.path().filename().string(), "データベースの読み込みに失敗…"});
  ASSERT_EQ(files.size(), 13u);

  struct Run {
    std::string folder, why;
    const File* file;
    Damage damage;
    pid_t pid;
  };
  std::vector<Run> runs;
  for (const File& file : files)
    for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Newer}) {
      const std::string folder = "game" + std::to_string(runs.size());
      fs::copy("sample", folder, fs::copy_options::recursive);
      Spoil(fs::path(folder) / file.path, damage);
      const char* why = damage == Damage::Missing ? "the file cannot be read"
                        : damage == Damage::Newer ? "is newer than 912"
                                                  : "";
      runs.push_back({folder, why, &file, damage, -1});
    }
  // All at once: each run stops during start-up on its own.
  for (Run& run : runs) run.pid = StartPlayer({dir.path() + "/" + run.folder});
  for (Run& run : runs) {
    SCOPED_TRACE(run.file->path + " damage " + std::to_string(static_cast<int>(run.damage)));
    ASSERT_GT(run.pid, 0);
    // Far beyond a start-up that stops on its damaged file, even beside the other runs.
    const int status = WaitForChild(run.pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "the player hung";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string log = ScratchDir::Read(run.folder + "/Report_Game.txt");
    EXPECT_NE(log.find(run.file->message), std::string::npos) << log;
    EXPECT_NE(log.find(run.why), std::string::npos) << log;
    // Nothing of the player's own was written on the way out.
    EXPECT_FALSE(fs::exists(run.folder + "/user_data/Window.dat"));
  }
}

}  // namespace
