// The default replay file name: stage name without folder and extension, world-map location,
// local time, and the number a name already taken gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/user/ReplayFileName.h"
#include "data/user/SaveData.h"
#include "platform/LocalTime.h"
#include "platform/SjisLiteral.h"
#include "support/PlaySessionReset.h"
#include "support/ScratchDir.h"

namespace {

class ReplayFileNameTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("user_data/rpl4");
    plat::SetFakeLocalTime(&kTime);
  }
  void TearDown() override { plat::SetFakeLocalTime(nullptr); }

  static constexpr SYSTEMTIME kTime{2024, 3, 4, 7, 9, 5, 59, 0};
  ScratchDir m_dir;
};

TEST_F(ReplayFileNameTest, StageNameLocationAndLocalTime) {
  const struct {
    std::string stage;
    int mapFlag, mapA, mapB;
    std::string name;
  } cases[] = {
      {"data\\stg4\\Stage1.", 0, 0, 0, "user_data\\rpl4\\Stage1__2024__03_07__09_05.rpl4_912"},
      {"data\\stg4\\Stage1.stg4_912", 0, 0, 0, "user_data\\rpl4\\Stage1__2024__03_07__09_05.rpl4_912"},
      {"Solo.stg4_912", 0, 0, 0, "user_data\\rpl4\\Solo__2024__03_07__09_05.rpl4_912"},
      {"data\\stg4\\World01.", 1, 5, 2, "user_data\\rpl4\\World01_c005_2__2024__03_07__09_05.rpl4_912"},
      // The second byte of "ソ" has the value of a backslash.
      {"data\\stg4\\ソラ.stg4_912"_sj, 0, 0, 0, "user_data\\rpl4\\ソラ__2024__03_07__09_05.rpl4_912"_sj},
      {"", 1, 5, 2, ""},
  };
  for (const auto& c : cases) {
    GameSession().m_PlayData.m_nMapStageFlag = c.mapFlag;
    GameSession().m_PlayData.m_nMapStageA = c.mapA;
    GameSession().m_PlayData.m_nMapStageB = c.mapB;
    GameSession().m_PlayData.m_strStagePath = c.stage;
    std::string out = "old";
    EXPECT_EQ(MakeReplayFileName(out, GameSession().m_PlayData), 1) << c.stage;
    EXPECT_EQ(out, c.name) << c.stage;
  }
}

// All numbers up to 999 taken: no name, so that no replay kept before is overwritten.
TEST_F(ReplayFileNameTest, ATakenNameGetsTheFirstFreeNumberUpTo999) {
  const std::string host = "user_data/rpl4/Stage1__2024__03_07__09_05";
  const std::string data = "user_data\\rpl4\\Stage1__2024__03_07__09_05";
  const auto numbered = [](const std::string& base, int n) { return base + " (" + std::to_string(n) + ").rpl4_912"; };
  const struct {
    int taken;  // the plain name and the numbers 2 up to this one exist
    int want;
  } cases[] = {{1, 2}, {3, 4}, {998, 999}, {999, 0}};
  GameSession().m_PlayData.m_strStagePath = "data\\stg4\\Stage1.";
  for (const auto& c : cases) {
    ScratchDir::Write(host + ".rpl4_912", "");
    for (int n = 2; n <= c.taken; ++n) ScratchDir::Write(numbered(host, n), "");
    std::string out;
    EXPECT_EQ(MakeReplayFileName(out, GameSession().m_PlayData), c.want != 0 ? 1 : 0) << c.taken;
    EXPECT_EQ(out, c.want != 0 ? numbered(data, c.want) : std::string()) << c.taken;
  }
}

}  // namespace
