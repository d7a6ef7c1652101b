// Replay files: the sample stage, input log and play data written and read back; damaged,
// newer and old files; a failed save keeps the file it would replace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "PaletteTestEnv.h"
#include "SaveDataWriter.h"
#include "StageFileWriter.h"
#include "data/paths/ProjectPaths.h"
#include "data/stage/StageData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Globals.h"
#include "support/SampleProject.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPath = "user_data\\rpl4\\a.rpl4_912";
constexpr const char* kHost = "user_data/rpl4/a.rpl4_912";

// The sample game's first stage, a start state with other settings, a recording and a play.
class ReplayFileTest : public PaletteEnv {
 protected:
  void SetUp() override {
    PaletteEnv::SetUp();
    ASSERT_TRUE(LoadSampleProject());
    ASSERT_EQ(m_live.LoadFromFile("data\\stg4\\Stage1.stg4_912"), 1);
    ASSERT_FALSE(m_live.m_vecChara.empty());
    m_start.TakeSettings(m_live);
    m_start.m_nTimeLimit = m_live.m_nTimeLimit + 17;
    m_start.m_vecString.resize(3);
    m_start.m_vecString[2].m_strText = "as the attempt began";
    // An object removed during the attempt: the file keeps the live objects.
    m_live.m_vecChara.pop_back();

    m_replay.m_nSeed = 0x2468ace;
    m_replay.m_vecValueA = {0, 4, 0};
    m_replay.m_vecValueB = {1, 0};
    m_replay.m_vecRunA = {8, 2, 1};
    m_replay.m_vecRunB = {5, 6};

    m_play.m_nLives = 7;
    m_play.m_nScore = 1234;
    m_play.m_strName = "xyz";
    m_play.m_CommonVar[5] = 9;
    std::filesystem::create_directories("user_data/rpl4");
  }
  void TearDown() override { PaletteEnv::TearDown(); }

  // The file SaveFile writes for the fixture's records.
  Bytes GoodFile() {
    EXPECT_EQ(m_replay.SaveFile(kPath, m_live, m_start, m_play), 1);
    const std::string bytes = ScratchDir::Read(kHost);
    return Bytes(bytes.begin(), bytes.end());
  }

  ScratchDir m_dir;
  std::vector<std::string> m_boxes;
  ShownBoxes m_answered{m_boxes};
  cStageData m_live, m_start;
  cReplay m_replay;
  cSaveData m_play;
};

TEST_F(ReplayFileTest, RoundTripGivesTheStageAsItBeganTheLogAndThePlay) {
  // The stage part is a stage file: the start state's settings with the live objects.
  DataFilePtr expectedStage = OpenDataBufferWrite();
  ASSERT_TRUE(m_live.SaveWithState(*expectedStage, m_start));
  const Bytes file = GoodFile();
  // Each record as a file stores it, without the header.
  const Bytes replayFile = Saved(m_replay), playFile = Saved(m_play);
  const Bytes replayPart(replayFile.begin() + 4, replayFile.end());
  const Bytes playPart(playFile.begin() + 4, playFile.end());
  ASSERT_EQ(file.size(), expectedStage->Bytes().size() + replayPart.size() + playPart.size());
  EXPECT_TRUE(std::equal(replayPart.begin(), replayPart.end(), file.begin() + expectedStage->Bytes().size()));
  EXPECT_TRUE(std::equal(playPart.begin(), playPart.end(), file.end() - playPart.size()));

  cStageData stage, settings;
  settings.m_vecBlock.resize(2);  // what a settings record held before must go
  cReplay replay;
  cSaveData play;
  ASSERT_EQ(replay.LoadFile(kPath, stage, settings, play), 1);
  EXPECT_TRUE(m_boxes.empty());

  EXPECT_EQ(Saved(stage), expectedStage->Bytes());
  EXPECT_EQ(stage.m_nTimeLimit, m_start.m_nTimeLimit);
  EXPECT_EQ(stage.m_vecChara.size(), m_live.m_vecChara.size());
  EXPECT_EQ(settings.m_nTimeLimit, m_start.m_nTimeLimit);
  ASSERT_EQ(settings.m_vecString.size(), 3u);
  EXPECT_EQ(settings.m_vecString[2].m_strText, "as the attempt began");
  EXPECT_TRUE(settings.m_vecBlock.empty());
  EXPECT_TRUE(settings.m_vecChara.empty());
  EXPECT_TRUE(settings.m_Palette.m_vecChara.empty());

  EXPECT_EQ(Saved(replay), Saved(m_replay));
  EXPECT_EQ(Saved(play), Saved(m_play));
  EXPECT_EQ(play.m_CommonVar[5], 9);
}

TEST_F(ReplayFileTest, DamagedNewerAndMissingFilesChangeNothing) {
  const Bytes good = GoodFile();
  DataFilePtr stageOnly = OpenDataBufferWrite();
  ASSERT_TRUE(m_live.SaveWithState(*stageOnly, m_start));
  const std::size_t stageEnd = stageOnly->Bytes().size();
  const std::size_t replayEnd = stageEnd + Saved(m_replay).size() - 4;

  Bytes newer = good;
  newer[0] = 0x91;  // 913
  newer[1] = 0x03;
  Bytes garbage = {0x90, 0x03, 0, 0};
  for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  const std::string text = "this is not a replay file";
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut in the header", Bytes(good.begin(), good.begin() + 2)},
      {"cut in the stage", Bytes(good.begin(), good.begin() + stageEnd / 2)},
      {"cut after the stage", Bytes(good.begin(), good.begin() + stageEnd)},
      {"cut in the input log", Bytes(good.begin(), good.begin() + replayEnd - 6)},
      {"cut after the input log", Bytes(good.begin(), good.begin() + replayEnd)},
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"newer data version", newer},
      {"garbage after a good header", garbage},
      {"text", Bytes(text.begin(), text.end())},
  };

  // What the targets hold: another play of the same stage.
  cStageData stage = m_live;
  cStageData settings = m_start;
  cReplay replay;
  replay.m_nSeed = 5;
  replay.m_vecValueA = {3};
  replay.m_vecRunA = {60};
  cSaveData play;
  play.m_nLives = 2;
  const Bytes stageBefore = Saved(stage), settingsBefore = Saved(settings);
  const Bytes replayBefore = Saved(replay), playBefore = Saved(play);

  auto expectUnchanged = [&](const char* name) {
    EXPECT_EQ(Saved(stage), stageBefore) << name;
    EXPECT_EQ(Saved(settings), settingsBefore) << name;
    EXPECT_EQ(Saved(replay), replayBefore) << name;
    EXPECT_EQ(Saved(play), playBefore) << name;
  };
  for (const auto& c : cases) {
    ScratchDir::Write(kHost, std::string(c.bytes.begin(), c.bytes.end()));
    m_boxes.clear();
    EXPECT_EQ(replay.LoadFile(kPath, stage, settings, play), 0) << c.name;
    ASSERT_EQ(m_boxes.size(), 1u) << c.name;
    EXPECT_NE(m_boxes[0].find("a.rpl4_912"), std::string::npos) << c.name;
    expectUnchanged(c.name);
  }
  // Read right after a newer file, a missing one is not called newer.
  ScratchDir::Write(kHost, std::string(newer.begin(), newer.end()));
  EXPECT_EQ(replay.LoadFile(kPath, stage, settings, play), 0);
  std::filesystem::remove(kHost);
  m_boxes.clear();
  EXPECT_EQ(replay.LoadFile(kPath, stage, settings, play), 0);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].find(plat::SjisToUtf8("上位のバージョン"_sj)), std::string::npos);
  expectUnchanged("missing");
}

TEST_F(ReplayFileTest, AReadACloseStoppedIsNoFailureToReport) {
  GoodFile();
  cStageData stage, settings;
  cReplay replay;
  cSaveData play;
  g_bCloseDecided = 1;
  const int loaded = replay.LoadFile(kPath, stage, settings, play);
  g_bCloseDecided = 0;
  EXPECT_EQ(loaded, 0) << "a close stops the read between two placed objects";
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(stage.m_vecChara.empty());
}

TEST_F(ReplayFileTest, FileOf172HasNoPlayDataAndLeavesThePlayAsItWas) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.settings[14] = 45;
  RecordWriter w = WriteStageFile(spec, 172);
  w.Int(1).Int(77).Int(0);                  // the replay record's body: the seed
  w.Int(2).Short(0).Short(8);               // direction values
  w.Int(1).Short(2);                        // button values
  w.Int(2).Int(10).Int(20).Int(1).Int(30);  // their runs
  ASSERT_TRUE(w.WriteTo(kHost));

  cStageData stage, settings;
  cReplay replay;
  const Bytes playBefore = Saved(m_play);
  ASSERT_EQ(replay.LoadFile(kPath, stage, settings, m_play), 1);
  EXPECT_EQ(stage.m_nFps, 45);
  EXPECT_EQ(settings.m_nFps, 45);
  EXPECT_EQ(replay.m_nSeed, 77);
  EXPECT_EQ(replay.m_vecValueA, (std::vector<std::uint16_t>{0, 8}));
  EXPECT_EQ(replay.m_vecRunB, (std::vector<std::int32_t>{30}));
  EXPECT_EQ(Saved(m_play), playBefore);
}

// A file of data 777: the stage in that version's layout and the play data after the input log;
// the record keeps the version, which play-back's version rules follow.
TEST_F(ReplayFileTest, FileOf777CarriesItsPlayDataAndItsVersion) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.settings[14] = 50;
  RecordWriter w = WriteStageFile(spec, 777);
  w.Int(1).Int(91).Int(0);                // the replay record's body: the seed
  w.Int(1).Short(4);                      // direction values
  w.Int(2).Short(0).Short(1);             // button values
  w.Int(1).Int(12).Int(2).Int(5).Int(7);  // their runs
  SaveFileSpec play;
  play.version = 777;
  play.body[SB_LIVES] = 3;
  play.name = "old";
  play.commonVar[4] = 44;
  const std::vector<std::uint8_t> playFile = WriteSaveFile(play).Bytes();
  w.Raw(playFile.data() + sizeof(std::int32_t),
        playFile.size() - sizeof(std::int32_t));  // the body, without its header
  ASSERT_TRUE(w.WriteTo(kHost));

  cStageData stage, settings;
  cReplay replay;
  ASSERT_EQ(replay.LoadFile(kPath, stage, settings, m_play), 1);
  EXPECT_EQ(replay.m_nFileVersion, 777);
  EXPECT_EQ(stage.m_nFps, 50);
  EXPECT_EQ(replay.m_nSeed, 91);
  EXPECT_EQ(replay.m_vecRunA, (std::vector<std::int32_t>{12}));
  EXPECT_EQ(replay.m_vecValueB, (std::vector<std::uint16_t>{0, 1}));
  EXPECT_EQ(m_play.m_nLives, 3);
  EXPECT_EQ(m_play.m_strName, "old");
  EXPECT_EQ(m_play.m_CommonVar[4], 44);
}

TEST_F(ReplayFileTest, AFailedSaveKeepsTheOldFile) {
  const Bytes old = GoodFile();
  m_replay.m_nSeed = 1;
  int result = -1;
  {
    const FileSizeLimit limit(static_cast<rlim_t>(old.size() / 2));
    ASSERT_TRUE(limit.Ok());
    result = m_replay.SaveFile(kPath, m_live, m_start, m_play);
  }
  EXPECT_EQ(result, 0);
  const std::string now = ScratchDir::Read(kHost);
  EXPECT_EQ(Bytes(now.begin(), now.end()), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("user_data/rpl4"), std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
  // A path no file can have.
  EXPECT_EQ(m_replay.SaveFile("", m_live, m_start, m_play), 0);
}

}  // namespace
