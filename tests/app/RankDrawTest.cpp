// The rankings on screen under Direct3D and DirectDraw at 32 bits, in the sample game's fonts and
// pictures: a ranking window, the stage-result box, and the result phase marking where this
// play's values stand against a ranking file. Text only needs ink where it belongs and none
// where it does not; the rest is compared with golden crops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "platform/SjisLiteral.h"
#include "scene/RankDraw.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "support/GoldenCrop.h"
#include "support/PlaySessionReset.h"
#include "support/StageProbe.h"
#include "support/StageRun.h"

namespace rankdraw {
namespace {

using golden::Box;

// The coordinates in these tests are written as offsets from these corners, so a window moved on
// the page needs a change here and new golden crops.
constexpr int kX = 184, kY = 64;  // where the ranking page puts its window
// Rows and characters share this pitch: five digits take 80 pixels, a name of three characters 48.
constexpr int kCell = 16;
constexpr int kBoxX = 336, kBoxY = 224;  // where the result phase puts its box
// Only the save call takes this path. The ranking it writes is read back through kRankFile, so the
// two must go on naming the same stage.
constexpr const char* kStage = "data\\stg4\\Stage1.stg4_912";
constexpr const char* kRankFile = "user_data/free/Stage1.rkg";

// Adds up Bright over the box, right and bottom edges excluded, so boxes that touch share no
// pixel. An empty box gives 0, which would let an expectation of no ink pass without looking at
// anything.
int Ink(const golden::FrameCheck& frame, const Box& box) {
  int ink = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) ink += golden::Bright(frame.At(x, y));
  return ink;
}

class RankDraw : public ::testing::TestWithParam<golden::Mode> {
 protected:
  // Wraps the caller's prepare so that the mode's ini is written first. The old callable is copied
  // out before options.prepare is replaced, otherwise the wrapper would end up calling itself. A
  // failed ASSERT returns from Start alone, hence the ASSERT_NO_FATAL_FAILURE around each call.
  void Start(StageRun::Options options = {}) {
    const int direct3D = GetParam().direct3D;
    const auto prepare = options.prepare;
    options.prepare = [direct3D, prepare] {
      WriteWindowSystemIni(direct3D);
      prepare();
    };
    run = std::make_unique<StageRun>(options);
    ASSERT_TRUE(run->Started()) << run->Log();
    // The context pointer must be set exactly when Direct3D was asked for; otherwise one mode's
    // picture would be compared under the other's name.
    ASSERT_EQ(lpDTCon != nullptr, direct3D != 0);
  }
  // A cleared screen, drawn on by draw.
  golden::FrameCheck Drawn(void (*draw)()) {
    // Whatever the running stage left in the back buffer would count as ink.
    DDFillRect(&BackBuffer, 0, 0, golden::kScreenW, golden::kScreenH, 0);
    draw();
    return golden::FrameCheck(golden::ScreenImage(run->FramePixels()));
  }
  // Comes after a test's crop checks, to keep the frame if one went wrong. GTEST_SKIP returns only
  // from this helper, so statements after the call in a test still run while golden crops are
  // being written.
  void Finish(const golden::FrameCheck& frame, const char* test) {
    if (frame.AnyWrong())
      ADD_FAILURE() << "frame kept: "
                    << frame.Keep(std::filesystem::current_path() / "golden-frames",
                                  std::string(test) + "_" + GetParam().name);
    if (golden::Updating()) GTEST_SKIP() << "golden crops written";
  }

  // Null until Start has made it; Drawn and Finish's callers rely on that order.
  std::unique_ptr<StageRun> run;
};

cRankTable ScoreTable() {
  cRankTable table;
  // Higher values take the earlier places, so the rows come out as 12345, 300 and 7: five, three
  // and one digits, which gives each row a different left edge to check.
  table.m_bHighFirst = 1;
  table.Insert("あいう"_sj, 12345);
  table.Insert("bob", 300);
  table.Insert("ながいなまえ"_sj, 7);  // longer than a name is entered: a damaged file
  return table;
}

TEST_P(RankDraw, TheScoreWindowShowsPlacesNamesRightAlignedValuesAndTheMark) {
  ASSERT_NO_FATAL_FAILURE(Start());
  GameSession().m_nPlayMode = PLAYMODE_FREE;
  // Drawn takes a plain function pointer, so the lambda can capture nothing and uses constants and
  // globals. The mark counts places from 0: 1 is the second place.
  golden::FrameCheck frame =
      Drawn([] { DrawRankTable(ScoreTable(), &BackBuffer, kX, kY, RANKKIND_SCORE, 1, GameSession().m_nPlayMode); });
  // Five digits wide from the first place's value: every value ends in the cell before x + 224.
  const int digitsFrom[] = {kX + 144, kX + 176, kX + 208};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Row 0 is the heading, so place i stands one cell lower.
    const int row = kY + kCell * (i + 1);
    EXPECT_GT(Ink(frame, {kX + 208, row, kCell, kCell}), 0) << "the last digit";
    EXPECT_EQ(Ink(frame, {kX + 224, row, 46, kCell}), 0) << "nothing right of the value";
    // The gap is 32, 64 and 96 pixels wide for the three rows. In the third, a name drawn in full
    // with its six characters would leave ink here.
    EXPECT_EQ(Ink(frame, {kX + 112, row, digitsFrom[i] - kX - 112, kCell}), 0)
        << "three characters of name, then nothing up to the value";
  }
  EXPECT_EQ(Ink(frame, {kX + 16, kY + 4 * kCell, 254, 16 * kCell}), 0) << "empty places show nothing";
  EXPECT_GT(Ink(frame, {kX, kY + 21 * kCell, 270, kCell}), 0) << "the hint for switching kinds";
  // These boxes tell CheckCrop where text lies: heading and hint first, then the place number,
  // name and value of each row.
  std::vector<Box> text = {{kX, kY, 270, kCell}, {kX + 32, kY + 21 * kCell, 208, kCell}};
  for (int i = 0; i < 3; ++i) {
    const int row = kY + kCell * (i + 1);
    text.insert(text.end(), {{kX + 16, row, kCell, kCell},
                             {kX + 64, row, 48, kCell},
                             {digitsFrom[i], row, kX + 224 - digitsFrom[i], kCell}});
  }
  EXPECT_EQ(golden::CheckCrop(frame, {"rank_score", {kX, kY, 272, 352}, text, {}}, GetParam().name), 0)
      << "window, mark beside place 2";
  Finish(frame, "RankScore");
}

TEST_P(RankDraw, TheClearTimeWindowShowsTimesAndNoHintWhenOneKindIsRanked) {
  ASSERT_NO_FATAL_FAILURE(Start());
  GameSession().m_nPlayMode = PLAYMODE_FREE;
  // A reference into the global settings, so the change below reaches the drawing code; the copy
  // puts the old kinds back.
  cRankSetting& setting = g_SystemData.m_vecRankSetting.at(PLAYMODE_FREE);
  const cRankSetting kept = setting;
  // Only the third kind, the clear time, stays ranked, which leaves nothing to switch to.
  setting.m_vecKind = {0, 0, 1, 0, 0};
  golden::FrameCheck frame = Drawn([] {
    cRankSet set;
    // Times are in hundredths of a second: 8345 is 83.45 seconds, shown as 01:23.45.
    set.m_vecTable[RANKKIND_CLEARTIME].Insert("あいう"_sj, 8345);
    DrawStageRanking(set, &BackBuffer, kX, kY, RANKKIND_CLEARTIME, -1, GameSession().m_nPlayMode);
  });
  // Restored before any check, so a failing one cannot leave the changed setting behind.
  setting = kept;
  EXPECT_GT(Ink(frame, {kX + 144, kY + kCell, 8 * kCell, kCell}), 0) << "01:23.45 from x + 144";
  EXPECT_EQ(Ink(frame, {kX + 8, kY + 21 * kCell, 254, 12}), 0) << "no hint (the frame runs below it)";
  const std::vector<Box> text = {{kX, kY, 270, kCell},
                                 {kX + 16, kY + kCell, kCell, kCell},
                                 {kX + 64, kY + kCell, 48, kCell},
                                 {kX + 144, kY + kCell, 128, kCell}};
  EXPECT_EQ(golden::CheckCrop(frame, {"rank_time", {kX, kY, 272, 352}, text, {}}, GetParam().name), 0) << "no mark";
  Finish(frame, "RankTime");
}

TEST_P(RankDraw, TheResultBoxShowsTheStagesKindsWithEachMarkOnItsOwnRow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Kinds 0, 2 and 3 are shown and close up into rows 0, 1 and 2.
  GameSession().m_StageData.m_vecResultItem = {1, 0, 1, 1, 0};
  GameSession().m_PlayData.m_nStageScore = 12345;
  GameSession().m_PlayData.m_nResultTime = 6000;
  GameSession().m_PlayData.m_nResult4 = 8;
  // Marks are given by kind, not by row: the 4 at index 2 lands on row 1 and the 0 at index 3 on
  // row 2. Place 0 is a real place; -1 means no mark.
  golden::FrameCheck frame = Drawn([] { DrawResultBox(GameSession(), &BackBuffer, kBoxX, kBoxY, {-1, -1, 4, 0, -1}); });
  // Labels of at most five characters, values of at most eight (a time): 16 cells wide; values
  // from x + 16 x 5 + 32.
  const int valueX = kBoxX + 112;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const int y = kBoxY + kCell * row;
    EXPECT_GT(Ink(frame, {kBoxX + kCell, y, 80, kCell}), 0) << "the label";
    EXPECT_GT(Ink(frame, {valueX, y, kCell, kCell}), 0) << "the value";
  }
  // Three rows end at 48 pixels; the check starts at 50 to step over the frame.
  EXPECT_EQ(Ink(frame, {kBoxX, kBoxY + 3 * kCell + 2, 256, 14}), 0) << "three rows only, then the frame";
  std::vector<Box> text;
  for (int row = 0; row < 3; ++row) {
    text.push_back({kBoxX + kCell, kBoxY + kCell * row, 80, kCell});
    text.push_back({valueX, kBoxY + kCell * row, 128, kCell});
  }
  // One pixel more on each side than the 256 by 48 box, to take in its frame.
  EXPECT_EQ(golden::CheckCrop(frame, {"result_box", {kBoxX - 1, kBoxY - 1, 258, 50}, text, {}}, GetParam().name), 0)
      << "marks on the clear time's and the HP's rows, none on the score's";
  Finish(frame, "ResultBox");

  GameSession().m_StageData.m_vecResultItem = {0, 0, 0, 0, 0};
  // Every kind has a place here, so a mark drawn for a hidden kind would show.
  const golden::FrameCheck none = Drawn([] {
    DrawResultBox(GameSession(), &BackBuffer, kBoxX, kBoxY, {0, 0, 0, 0, 0});
  });
  EXPECT_EQ(none.Frame().px, Drawn([] {}).Frame().px) << "no kind shown: nothing drawn";
}

// A file that cannot be opened gives an empty string, which the caller has to rule out before
// comparing.
std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(RankDraw, TheResultPhaseMarksWhereThisPlayStandsAndWritesNoRankingFile) {
  ASSERT_NO_FATAL_FAILURE(Start({.fromTitle = true, .prepare = [] {
                                   // The stage must show the three kinds that get a ranking below.
                                   ChangeStage([](cStageData& s) { s.m_vecResultItem = {1, 1, 1, 0, 0}; });
                                   std::filesystem::create_directories("user_data/free");
                                   cRankSet set;
                                   for (int score : {500, 300, 300})
                                     set.m_vecTable[RANKKIND_SCORE].Insert("abc", score);
                                   set.m_vecTable[RANKKIND_TIMELEFT].Insert("abc", 90);
                                   set.m_vecTable[RANKKIND_CLEARTIME].Insert("abc", 2000);
                                   ASSERT_EQ(SaveStageRanking(set, PLAYMODE_FREE, kStage, 0, 0, 0), 1);
                                 }}));
  ASSERT_TRUE(run->ReachPlay()) << run->Log();
  // Taken before the clear, to compare with the file at the end.
  const std::string stored = FileBytes(kRankFile);
  ASSERT_FALSE(stored.empty());
  // The stage's end as this play reaches it: its result values, then the clear. The time limit
  // stopped and the play clock at its start, the clear adds nothing of this stage's to them.
  GameSession().m_PlayData.m_nStageScore = 300;
  GameSession().m_PlayData.m_nResult2 = 50;
  GameSession().m_PlayData.m_nResultTime = 1500;
  GameSession().m_PlayData.m_nScore = 0;
  cStageScene& scene = *run->Scene();
  scene.m_Stage.TimeLimit().m_bTimeStopped = 1;
  cStageProbe::Clock(scene.m_Stage).m_nPlayFrames = -1;
  scene.m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
  run->Frames(1);
  ASSERT_EQ(run->Phase(), PLAYPHASE_RESULT);
  // A tie goes behind its equals: 300 against 500, 300, 300 is place 3. 50 against 90 is place 1,
  // and the shorter time 1500 beats 2000 for place 0. The two kinds not shown stay at -1.
  EXPECT_EQ(scene.m_vecResultRank, (RankPlaces{3, 1, 0, -1, -1})) << "behind both 300s; below 90; above 2000";
  // The places are already known while the entry itself is still pending.
  EXPECT_EQ(scene.m_bRankPending, 1);
  ASSERT_TRUE(run->RunUntil([&] { return scene.m_nCaptionCount >= 200; }, 100));
  run->Frames(1);
  golden::FrameCheck frame(golden::ScreenImage(run->FramePixels()));
  std::vector<Box> text;
  for (int row = 0; row < 3; ++row) {
    const int y = kBoxY + kCell * row;
    EXPECT_GT(Ink(frame, {kBoxX + kCell, y, 80, kCell}), 0) << row;
    text.push_back({kBoxX + kCell, y, 208, kCell});
  }
  EXPECT_EQ(golden::CheckCrop(frame, {"result_phase", {kBoxX - 1, kBoxY - 1, 258, 50}, text, {}}, GetParam().name), 0)
      << "a mark on every row";
  Finish(frame, "ResultPhase");
  // Compares whole contents, so a rewrite that changed any byte would be noticed.
  EXPECT_EQ(FileBytes(kRankFile), stored) << "no entry was made";
}

// Runs each test once per golden mode; the mode's name also picks the crops and names the kept
// frames.
INSTANTIATE_TEST_SUITE_P(Modes, RankDraw, ::testing::ValuesIn(golden::kModes), golden::ModeName);

}  // namespace
}  // namespace rankdraw
