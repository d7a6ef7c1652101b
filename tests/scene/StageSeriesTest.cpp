// What follows a stage clear: the next numbered file of a series found on disk, the next stage
// loaded or the clear kept in the story and challenge progress, and the scene the play goes on with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/WorldMapData.h"
#include "data/records/WorldMapNode.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/window/Message.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageSeries.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "stage/objects/chara/Player.h"
#include "support/LoadedStage.h"
#include "support/PlaySessionReset.h"
#include "support/SampleProject.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"
#include "support/TestStage.h"

namespace stageseriestest {
namespace {

namespace fs = std::filesystem;

// Answers each message with 0 and does nothing, so whatever a test sends to the main window has no
// effect.
LRESULT IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return 0; }

constexpr int kStages = 5;  // challenge stages of the system data

// What the file of the series' next stage is on disk.
enum class Next { None, Good, Damaged };

// The sample game in a scratch folder, a play of the numbered series "Sr" (its first file
// data\stg4\Sr-1) at stage 2 of world 2 with a stage score of 250, and a cleared stage.
class StageSeriesTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    g_hWnd = plat::CreateWindow(IgnoreAll);
    ASSERT_TRUE(LoadSampleProject());
    ASSERT_TRUE(ReportOpen((m_dir.path() + "/Report_Game.txt").c_str()));
    // Set after the project is loaded, so that this count holds whatever the project's own system
    // data says. StartSeries comes last because it builds on both.
    g_SystemData.m_nStageCount = kStages;
    g_MenuCursor.Reset();
    StartSeries();
  }
  void TearDown() override {
    // Messages still queued are addressed to the test's window, so they are delivered before it is
    // destroyed and cannot reach a later test.
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    g_bDirectStart = 0;
    g_MenuCursor.Reset();
    ForgetLoadedStage();
  }

  // Each case of a table starts on a session of its own.
  void StartSeries() {
    // The reset comes first, since it would wipe the values below. The file is number 1 of its
    // series while the stage number is 2, so the base name must come from the path and the number
    // from the outcome.
    ResetPlaySession();
    GameSession().m_PlayData.Reset(kStages);
    GameSession().m_PlayData.SetStageName("data\\stg4\\Sr-1.stg4_001", 0, 0, 0);
    GameSession().m_PlayData.m_nStageNo = 2;
    GameSession().m_PlayData.m_nStageValue = 2;
    GameSession().m_PlayData.m_nStageScore = 250;
    // The stage played is the one entry of the world map's one node.
    g_WorldMap.m_vecNode.assign(1, cWorldNode());
    g_WorldMap.m_vecNode[0].m_vecEntry.assign(1, cStageEntry());
    GameSession().m_PlayData.m_StageEntry = StageEntryRef{0, 0};
    // A clear that is kept sets the progress flag with this number, which is why the tests look at
    // m_MapProgress[5].
    Entry().m_nClearFlag = 5;
    // With no stage named, the number decides, and the search goes for file 3 of the series.
    m_stage.Stage().Outcome().m_nNextStageNo = 3;
    m_stage.Stage().Outcome().m_strNextStage.clear();
    // What the stage's recordings held.
    GameSession().m_Replay.m_nSeed = 77;
    GameSession().m_Replay2.m_nSeed = 78;
  }

  // Leaves only the given next file of the series, as stage 3.
  static void PutNext(Next next) {
    // Both names the tests use for stage 3 are removed first. A missing file is no error for
    // remove, but copy_file fails if its target already exists.
    for (const char* name : {"data/stg4/Sr-3.stg4_001", "data/stg4/Sr-3.stg4_004"}) fs::remove(name);
    // A real stage of the sample game under the series' name, so that it can be found and also
    // read. The damaged variant below is found but cannot be read.
    if (next == Next::Good) fs::copy_file("data/stg4/Stage2.stg4_912", "data/stg4/Sr-3.stg4_004");
    if (next == Next::Damaged) ScratchDir::Write("data/stg4/Sr-3.stg4_004", "not a stage");
  }

  // The stage loaded for play is the series' stage 3.
  static bool LoadedNextStage() { return GameSession().m_StageData.m_strFilePath == "data\\stg4\\Sr-3.stg4_004"; }

  ScratchDir m_dir;
  std::vector<std::string> m_boxes;
  // Bound to m_boxes, so it is declared after it: the list is built first and destroyed last.
  ShownBoxes m_answered{m_boxes};
  TestStage m_stage;
  // The entry that the play's reference {0, 0} points to. The at() calls throw if a test has
  // emptied the map.
  static cStageEntry& Entry() { return g_WorldMap.m_vecNode.at(0).m_vecEntry.at(0); }
};

TEST_F(StageSeriesTest, TheNextFileIsTheNewestNumberedOneOfTheSeriesOrTheNamedStage) {
  // Far beyond a 260-byte buffer, in folders as deep as a name may be long.
  const std::string deep = std::string(120, 'D') + "/" + std::string(120, 'E');
  // The base alone is 452 characters (10 + 120 + 1 + 120 + 1 + 200), while each single folder or
  // file name stays below 255, so the file system still accepts it.
  const std::string longBase =
      "data\\stg4\\" + std::string(120, 'D') + "\\" + std::string(120, 'E') + "\\" + std::string(200, 'L');
  // The contents are no stages at all. The search goes by file names and does not open what it
  // finds.
  ScratchDir::Write("data/stg4/Sr-3.stg4_001", "old");
  ScratchDir::Write("data/stg4/Sr-3.stg4_007", "new");
  ScratchDir::Write("data/stg4/Sr-123456789.stg4_000", "far");
  ScratchDir::Write("data/stg4/Other.stg4_002", "named");
  ScratchDir::Write("data/stg4/" + deep + "/" + std::string(200, 'L') + "-2.stg4_010", "long");
  // A named stage takes precedence over the series: "Other" is found although Sr-3 exists, and the
  // missing "Gone" yields nothing instead of falling back to Sr-3. Among several files of one name
  // the highest number in the extension wins, 007 over 001.
  const struct {
    const char* name;
    std::string path;  // the stage being played
    int seriesNo;
    std::string nextStage;
    int found;
    std::string file;
  } cases[] = {
      {"series 3: the newer of two", "data\\stg4\\Sr-1.stg4_001", 3, "", 1, "data\\stg4\\Sr-3.stg4_007"},
      {"series 4 is missing", "data\\stg4\\Sr-1.stg4_001", 4, "", 0, ""},
      {"a large series number", "data\\stg4\\Sr-1.stg4_001", 123456789, "", 1, "data\\stg4\\Sr-123456789.stg4_000"},
      {"series 0 names none", "data\\stg4\\Sr-1.stg4_001", 0, "", 0, ""},
      {"no series", "data\\stg4\\Sr.stg4_001", 3, "", 0, ""},
      {"a named stage with its extension", "data\\stg4\\Sr-1.stg4_001", 3, "data\\stg4\\Other.stg4", 1,
       "data\\stg4\\Other.stg4_002"},
      {"a named stage as the clear leaves it", "data\\stg4\\Sr-1.stg4_001", 3, "data\\stg4\\Other.", 1,
       "data\\stg4\\Other.stg4_002"},
      {"a named stage that is missing", "data\\stg4\\Sr-1.stg4_001", 3, "data\\stg4\\Gone.stg4", 0, ""},
      {"a long base name", longBase + "-1.stg4_001", 2, "", 1, longBase + "-2.stg4_010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession().m_PlayData.SetStageName(c.path, 0, 0, 0);
    // The leftover text shows that the name is emptied when nothing is found, so a caller cannot
    // pick up an old one.
    std::string name = "left over";
    EXPECT_EQ(GetNextStageFile(name, c.seriesNo, c.nextStage, GameSession().m_PlayData), c.found);
    EXPECT_EQ(name, c.file);
    // The counterpart answers the same question the other way round, so the two must agree in each
    // case: found 1 gives 0, found 0 gives 1.
    EXPECT_EQ(HasNoNextStage(c.seriesNo, c.nextStage, GameSession().m_PlayData), 1 - c.found);
  }
}

TEST_F(StageSeriesTest, AStoryClearPlaysTheNextStageOrKeepsTheClearAndFollowsTheLapSetting) {
  // The next stage is tried before the entry's setting counts: the first case has setting 1 and
  // still neither adds a lap nor leaves the play. Without a next stage, 1 starts a lap, 2 goes to
  // the title, and the other values used here lead to the world map. Next number 0 ends the series
  // even though a file for stage 3 is there.
  const struct {
    const char* name;
    int titleSel;
    Next next;
    int nextNo;
    bool entry;
    int lap;  // the entry's action after its stage
    int result;
    bool flagSet;  // progress flag 5 after the clear
    int lapCount;
    int cursorRow;
  } cases[] = {
      {"the next stage", TITLE_NEW_GAME, Next::Good, 3, true, 1, SCENE_PLAY, false, 0, 0},
      {"next lap", TITLE_NEW_GAME, Next::None, 3, true, 1, SCENE_WORLDMAP, false, 1, 0},
      {"back to the title", TITLE_CONTINUE, Next::None, 3, true, 2, SCENE_TITLE, true, 0, TITLE_CONTINUE},
      {"any other setting", TITLE_NEW_GAME, Next::None, 3, true, 7, SCENE_WORLDMAP, true, 0, 0},
      {"the series' end", TITLE_NEW_GAME, Next::Good, 0, true, 0, SCENE_WORLDMAP, true, 0, 0},
      {"a damaged next stage", TITLE_NEW_GAME, Next::Damaged, 3, true, 0, SCENE_WORLDMAP, true, 0, 0},
      {"no stage entry", TITLE_NEW_GAME, Next::None, 3, false, 0, SCENE_WORLDMAP, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartSeries();
    PutNext(c.next);
    m_boxes.clear();
    g_MenuCursor.Reset();
    // The title cursor later has to stand on this choice, but only when the clear leads back to
    // the title; elsewhere row 0 remains.
    GameSession().m_nTitleSel = c.titleSel;
    m_stage.Stage().Outcome().m_nNextStageNo = c.nextNo;
    Entry().m_nValue6 = c.lap;
    // An empty reference leaves no entry to take a flag or a setting from. The play still goes to
    // the world map, and the score is still kept.
    if (!c.entry) GameSession().m_PlayData.m_StageEntry = StageEntryRef{};

    EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), c.result);
    // The other expectations hang on this one: if the next stage is played, the stage number
    // becomes 3, the recordings are new and no score has been kept. Otherwise everything stays
    // with stage 2.
    const bool played = c.result == SCENE_PLAY;
    EXPECT_EQ(LoadedNextStage(), played);
    EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, played ? 3 : 2);
    EXPECT_EQ(GameSession().m_Replay.m_nSeed, played ? 0 : 77);
    EXPECT_EQ(GameSession().m_Replay2.m_nSeed, played ? 0 : 78);
    EXPECT_EQ(GameSession().m_PlayData.m_MapProgress[5], c.flagSet ? 1 : 0);
    // Flag 0 is set in each case, also after a new lap, which leaves flag 5 at 0.
    EXPECT_EQ(GameSession().m_PlayData.m_MapProgress[0], 1);
    EXPECT_EQ(GameSession().m_PlayData.m_nLap, c.lapCount);
    EXPECT_EQ(g_MenuCursor.Cur().nRow, c.cursorRow);
    // The best score is kept only when the series does not go on.
    EXPECT_EQ(GameSession().m_PlayData.GetStageScore("data\\stg4\\Sr."), played ? 0 : 250);
    EXPECT_EQ(GameSession().m_PlayData.m_nTotalScore, played ? 0 : 250);
    // Only a stage that cannot be read has something to say.
    EXPECT_EQ(!m_boxes.empty(), c.next == Next::Damaged);
  }
}

TEST_F(StageSeriesTest, AChallengeClearKeepsTheBestAndOpensTheNextStageInTheChallengeFile) {
  // The folder has to exist before the record can be written.
  fs::create_directories("user_data/challenge");
  // The total grows by the improvement, not by the whole score: 250 against a best of 100 adds 150
  // to 1000, and against 300 it adds nothing. Clearing world w opens w + 1 but never lowers what
  // is already open (world 1 with 4 open stays at 4), nor does it pass the last of the 5 worlds.
  const struct {
    const char* name;
    int world, reached, best;
    int newBest, total, newReached;
  } cases[] = {
      {"best raised, next world opened", 4, 4, 100, 250, 1150, 5},
      {"best kept", 4, 4, 300, 300, 1000, 5},
      {"already open further", 1, 4, 100, 250, 1150, 4},
      {"the last world opens no more", 5, 5, 100, 250, 1150, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartSeries();
    PutNext(Next::None);
    // Without this, a case that wrote nothing could be checked against the file of the case
    // before.
    fs::remove("user_data/challenge/Challenge.dat");
    GameSession().m_nTitleSel = TITLE_CHALLENGE;
    // The world's record is kept, whichever stage of its series the clear ended.
    GameSession().m_PlayData.m_nStageValue = c.world;
    GameSession().m_PlayData.m_nStageReached = c.reached;
    GameSession().m_PlayData.m_nTotalScore = 1000;
    // Worlds count from 1 and the records from 0, so world 4 has record 3.
    GameSession().m_PlayData.m_StageClear[static_cast<std::size_t>(c.world - 1)].m_nBestScore = c.best;

    EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), SCENE_STAGESELECT);
    EXPECT_TRUE(m_boxes.empty());
    cSaveData saved;
    ASSERT_EQ(saved.LoadFromFile(g_PathTable[PATH_CHALLENGE]), 1);
    // The play in memory and the file read back are held to the same values, so a clear that
    // reached just one of them fails.
    for (const cSaveData* play :
         {static_cast<const cSaveData*>(&GameSession().m_PlayData), static_cast<const cSaveData*>(&saved)}) {
      const cPairData& record = play->m_StageClear[static_cast<std::size_t>(c.world - 1)];
      EXPECT_EQ(record.m_bCleared, 1);
      EXPECT_EQ(record.m_nBestScore, c.newBest);
      EXPECT_EQ(play->m_nTotalScore, c.total);
      EXPECT_EQ(play->m_nStageReached, c.newReached);
      // World and series stage are two separate numbers. None of the cases uses world 2, the
      // number of the stage, so mixing them up would show here or in the loop over the other
      // worlds.
      EXPECT_EQ(play->m_nStageValue, c.world);
      EXPECT_EQ(play->m_nStageNo, 2) << "the series' stage";
      for (std::size_t other = 0; other < play->m_StageClear.size(); ++other) {
        if (other == static_cast<std::size_t>(c.world - 1)) continue;
        EXPECT_EQ(play->m_StageClear[other].m_bCleared, 0) << "world " << other + 1 << " is not cleared";
      }
    }
  }

  // A stage of the series still to come is played before anything is kept.
  StartSeries();
  PutNext(Next::Good);
  fs::remove("user_data/challenge/Challenge.dat");
  EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), SCENE_PLAY);
  EXPECT_TRUE(LoadedNextStage());
  // Record 1 belongs to world 2, the world StartSeries sets.
  EXPECT_EQ(GameSession().m_PlayData.m_StageClear[1].m_bCleared, 0);
  EXPECT_FALSE(fs::exists("user_data/challenge/Challenge.dat"));
}

TEST_F(StageSeriesTest, ACloseThatStopsTheNextStagesReadEndsThePlayWithNothingOfTheClearKept) {
  fs::create_directories("user_data/challenge");
  // Story, challenge and free play each have their own way of ending a clear, so each is checked
  // for keeping nothing.
  for (const int selection : {TITLE_NEW_GAME, TITLE_CHALLENGE, TITLE_FREE}) {
    SCOPED_TRACE(selection);
    StartSeries();
    PutNext(Next::Good);
    fs::remove("user_data/challenge/Challenge.dat");
    GameSession().m_nTitleSel = selection;
    // The next stage's file is good, so this flag alone stops the read. The result must differ
    // from that of a damaged file, where the clear is kept and the play moves on. Here no progress
    // may be recorded.
    g_bCloseDecided = 1;
    const int next = AdvanceAfterClear(m_stage.Stage());
    // The flag is global and would stop the stage reads of the next round too, so it is lowered
    // before anything is checked.
    g_bCloseDecided = 0;
    EXPECT_EQ(next, SCENE_PLAY) << "the play ends where it is";
    EXPECT_FALSE(LoadedNextStage());
    const cSaveData& play = GameSession().m_PlayData;
    EXPECT_EQ(play.m_nStageNo, 2);
    EXPECT_EQ(play.m_StageClear[1].m_bCleared, 0);
    EXPECT_EQ(play.m_MapProgress[5], 0) << "the stage's progress flag";
    EXPECT_FALSE(fs::exists("user_data/challenge/Challenge.dat"));
    EXPECT_TRUE(m_boxes.empty());
  }
}

TEST_F(StageSeriesTest, AChallengeFileThatCannotBeWrittenIsReportedAndTheClearKept) {
  // A file where the folder should be: no user can write the record there.
  fs::remove_all("user_data/challenge");
  ScratchDir::Write("user_data/challenge", "");
  GameSession().m_nTitleSel = TITLE_CHALLENGE;
  PutNext(Next::None);
  EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), SCENE_STAGESELECT);
  // Exactly one box, which has to name the file; the log has to name it too.
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_NE(m_boxes[0].find("Challenge.dat"), std::string::npos) << m_boxes[0];
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("Challenge.dat"), std::string::npos);
  // The failed write takes nothing back in memory: world 2 is cleared with 250, and 2 + 1 = 3 is
  // open.
  EXPECT_EQ(GameSession().m_PlayData.m_StageClear[1].m_bCleared, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_StageClear[1].m_nBestScore, 250);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageReached, 3);
}

TEST_F(StageSeriesTest, FreePlayPlaysAgainOutsideASeriesAndEndsWithTheSeries) {
  // The stage is played again when its name carries no series number or when the game was started
  // directly, even with a next file on disk; both also drop the requested start. Inside a series
  // the request survives, whether the next stage is loaded or the end leads to the title.
  const struct {
    const char* name;
    bool numbered;
    int directStart;
    Next next;
    int result;
    bool loaded;
    int clearJump;  // the start the clear asked for, afterwards
  } cases[] = {
      {"outside a series", false, 0, Next::Good, SCENE_PLAY, false, 0},
      {"a direct start", true, 1, Next::Good, SCENE_PLAY, false, 0},
      {"the next stage", true, 0, Next::Good, SCENE_PLAY, true, 1},
      {"the series' end", true, 0, Next::None, SCENE_TITLE, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartSeries();
    // The same name without "-1", so it belongs to no series and the Sr-3 file on disk is no
    // successor.
    if (!c.numbered) GameSession().m_PlayData.SetStageName("data\\stg4\\Sr.stg4_001", 0, 0, 0);
    PutNext(c.next);
    g_bDirectStart = c.directStart;
    GameSession().m_nTitleSel = TITLE_FREE;
    GameSession().m_PlayData.m_bClearJump = 1;

    EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), c.result);
    EXPECT_EQ(LoadedNextStage(), c.loaded);
    EXPECT_EQ(GameSession().m_PlayData.m_bClearJump, c.clearJump);
    EXPECT_EQ(GameSession().m_PlayData.m_nStageNo, c.loaded ? 3 : 2);
    // Free play adds nothing to the total in any of these cases, at the series' end included.
    EXPECT_EQ(GameSession().m_PlayData.m_nTotalScore, 0);
  }
}

TEST_F(StageSeriesTest, AReplayRestartsFromItsRestartPointAndAnyOtherChoiceGoesToTheStageSelect) {
  // A next stage is at hand and must still be ignored: neither a replay nor the choice below moves
  // on in the series.
  PutNext(Next::Good);
  GameSession().m_PlayData.m_nLives = 3;
  GameSession().m_PlayData.m_CommonVar[4] = 9;
  // Stores 3 lives, the 9 in variable 4 and the stage score of 250 from StartSeries. The three are
  // changed afterwards, so that each can be seen to come back.
  GameSession().m_PlayData.StoreRestartPoint();
  GameSession().m_PlayData.m_nLives = 1;
  GameSession().m_PlayData.m_nStageScore = 999;
  GameSession().m_PlayData.m_CommonVar[4] = 2;
  GameSession().m_nTitleSel = TITLE_REPLAY;
  GameSession().m_nPlayMode = PLAYMODE_REPLAY;
  EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), SCENE_PLAY);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 3);
  EXPECT_EQ(GameSession().m_PlayData.m_nStageScore, 250);
  EXPECT_EQ(GameSession().m_PlayData.m_CommonVar[4], 9);
  EXPECT_FALSE(LoadedNextStage());

  // A choice that is no kind of play: the clear goes to the stage select, and the score does not
  // enter the total.
  GameSession().m_nTitleSel = TITLE_OPTION;
  EXPECT_EQ(AdvanceAfterClear(m_stage.Stage()), SCENE_STAGESELECT);
  EXPECT_FALSE(LoadedNextStage());
  EXPECT_EQ(GameSession().m_PlayData.m_nTotalScore, 0);
}

TEST_F(StageSeriesTest, AStageThatCarriesStatusesOverStoresEachPlayersStatus) {
  // Turns on all groups of values that can be carried over, so nothing checked below is left out
  // by the system data.
  g_SystemData.m_vecCarryOver.assign(SAVE_CARRYGROUP_COUNT, 1);
  cStage& stage = m_stage.Stage();
  for (int i = 0; i < 2; ++i) {
    cPlayer* player = stage.NewPlayer();
    ASSERT_NE(player, nullptr);
    // Values differ by player, so records stored in the wrong order or copied from one player
    // would show.
    player->m_CharaData.m_nMaxHp = 100 + i;
    player->m_nHp = 37 + i;
    player->m_nSp = 12 + i;
    player->m_CharaEffect.m_sIndex = static_cast<short>(3 + i);
    player->m_CharaEffect.m_nRunMode = 2;
    player->m_CharaEffect.m_bLoop = 0;  // a new definition loops its appear effect
  }
  stage.TimeLimit().m_nTimeLeft = 88;
  GameSession().m_PlayData.m_nLives = 4;
  GameSession().m_PlayData.m_nLives2 = 6;  // the life count at start is no value the next stage takes
  GameSession().m_PlayData.m_nBgmNo = 2;   // the music playing at the clear goes on
  // With this choice no next stage is loaded, so the stored statuses are still there to be looked
  // at. They are stored whatever the choice.
  GameSession().m_nTitleSel = TITLE_OPTION;

  for (const int carries : {0, 1}) {
    SCOPED_TRACE(carries);
    // Puts back the state that the round before may have changed: one untouched record and no
    // carry-over. With the stage's switch off it has to stay so; with it on, the list is replaced
    // by one record for each of the two players.
    GameSession().m_PlayData.m_bCarryOver = 0;
    GameSession().m_PlayData.m_SaveChara.assign(1, cSaveChara());
    stage.Data().m_bStoreCarryOver = carries;
    AdvanceAfterClear(stage);
    EXPECT_EQ(GameSession().m_PlayData.m_bCarryOver, carries);
    ASSERT_EQ(GameSession().m_PlayData.m_SaveChara.size(), carries ? 2u : 1u);
    // Supplies the default values, so the round without carry-over checks that the record was not
    // written at all.
    const cSaveChara fresh;
    for (std::size_t i = 0; i < GameSession().m_PlayData.m_SaveChara.size(); ++i) {
      const cSaveChara& saved = GameSession().m_PlayData.m_SaveChara[i];
      const int n = static_cast<int>(i);
      EXPECT_EQ(saved.m_nValue1, carries ? 37 + n : fresh.m_nValue1);
      EXPECT_EQ(saved.m_nValue2, carries ? 12 + n : fresh.m_nValue2);
      // The record also takes over the player's definition, with the running effect stored as its
      // appear effect: index 3 + n, mode 2, and the loop switched off.
      EXPECT_EQ(saved.m_Chara.m_nMaxHp, carries ? 100 + n : fresh.m_Chara.m_nMaxHp);
      EXPECT_EQ(saved.m_Chara.m_sAppearEffect, carries ? 3 + n : fresh.m_Chara.m_sAppearEffect);
      EXPECT_EQ(saved.m_Chara.m_cAppearEffectMode, carries ? 2 : fresh.m_Chara.m_cAppearEffectMode);
      EXPECT_EQ(saved.m_Chara.m_bAppearEffectLoop, carries ? 0 : fresh.m_Chara.m_bAppearEffectLoop);
      // Time left, lives and music belong to the play and not to a player, so both records hold
      // the same 88, 4 and 2. The 4 is the current life count, not the 6 of m_nLives2.
      EXPECT_EQ(saved.m_nValue3, carries ? 88 : fresh.m_nValue3);
      EXPECT_EQ(saved.m_nValue4, carries ? 4 : fresh.m_nValue4);
      EXPECT_EQ(saved.m_nValue5, carries ? 2 : fresh.m_nValue5);
    }
  }
}

}  // namespace
}  // namespace stageseriestest
