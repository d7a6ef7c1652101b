// The player's own files (options, challenge progress, rankings): a save that fails part-way keeps the old file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FileSizeLimit.h"
#include "SaveDataTestEnv.h"
#include "data/paths/ProjectPaths.h"
#include "data/user/OptionData.h"
#include "data/user/RankSet.h"

namespace {

class PlayerFileSaveTest : public SaveDataTestEnv {
 protected:
  static std::size_t FilesIn(const char* folder) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) n += e.is_regular_file();
    return n;
  }
};

TEST_F(PlayerFileSaveTest, AFailedWriteKeepsTheOldFile) {
  struct Case {
    const char* path;  // as the data name it
    const char* host;
    // A record holding version v of its content.
    std::function<std::unique_ptr<cDataRecord>(int v)> make;
    // The version a record holds.
    std::function<int(cDataRecord&)> version;
  };
  const Case cases[] = {
      {g_PathTable[PATH_OPTION], "user_data/Option.dat",
       [](int v) {
         auto r = std::make_unique<cOptionData>();
         r->m_nSeVolume = v;
         return std::unique_ptr<cDataRecord>(std::move(r));
       },
       [](cDataRecord& r) { return static_cast<cOptionData&>(r).m_nSeVolume; }},
      {g_PathTable[PATH_CHALLENGE], "user_data/challenge/Challenge.dat",
       [](int v) {
         auto r = std::make_unique<cSaveData>();
         r->m_nScore = v;
         return std::unique_ptr<cDataRecord>(std::move(r));
       },
       [](cDataRecord& r) { return static_cast<cSaveData&>(r).m_nScore; }},
      {"user_data\\free\\Stage01.rkg", "user_data/free/Stage01.rkg",
       [](int v) {
         auto r = std::make_unique<cRankSet>();
         r->m_vecTable[0].Insert("abc", v);
         return std::unique_ptr<cDataRecord>(std::move(r));
       },
       [](cDataRecord& r) { return static_cast<cRankSet&>(r).m_vecTable[0].m_vecEntry[0].m_nValue; }},
  };
  std::filesystem::create_directories("user_data/free");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    ASSERT_EQ(c.make(1)->SaveToFile(c.path), 1);
    const std::string old = ScratchDir::Read(c.host);
    const std::size_t files = FilesIn("user_data");
    int result = -1;
    {
      const FileSizeLimit limit(16);  // every one of these files is longer
      ASSERT_TRUE(limit.Ok());
      result = c.make(2)->SaveToFile(c.path);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ScratchDir::Read(c.host), old);
    EXPECT_EQ(FilesIn("user_data"), files);  // no temporary file left behind
    std::unique_ptr<cDataRecord> back = c.make(0);
    ASSERT_EQ(back->LoadFromFile(c.path), 1);
    EXPECT_EQ(c.version(*back), 1);
  }
}

}  // namespace
