// Replay files the player keeps outside the game folder, headless: F1 saves the attempt where the
// save dialog chose (a Japanese name with a space and parentheses), the title's replay entry plays
// it back from there and reads it again when it starts over; a file there that is no replay, and
// a save that cannot be written there, are named in a box while the title or the play goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReplayFromTitle.h"
#include "data/stage/StageData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/Sjis.h"
#include "platform/dialogs/Dialog.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace replayelsewhere {
namespace {

using replayroute::Play;
using replayroute::Title;

// A folder of the player's own beside, not inside, the game folders the runs write; removed
// afterwards.
class Elsewhere {
 public:
  Elsewhere() {
    std::string pattern = (std::filesystem::temp_directory_path() / "player-elsewhere-XXXXXX").string();
    m_path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Elsewhere() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
  }
  Elsewhere(const Elsewhere&) = delete;
  Elsewhere& operator=(const Elsewhere&) = delete;

  const std::string& Path() const { return m_path; }
  // The names in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::string m_path;
};

// The save dialog of F1 answered with `file`.
void SaveWithF1(StageRun& run, const std::string& file) {
  plat::QueueFileDialogScript([file](const plat::FileDialogRequest&, std::string& path) {
    path = file;
    return true;
  });
  run.Frames(1, {SDL_SCANCODE_F1});
  run.Frames(2);
}

class ReplayElsewhere : public PlaySessionTest {
 protected:
  Elsewhere m_folder;
};

TEST_F(ReplayElsewhere, SavedOutsideTheGameFolderItPlaysBackFromThereAndIsReadAgainWhenItStartsOver) {
  ASSERT_FALSE(m_folder.Path().empty());
  const std::string file = m_folder.Path() + "/記録 (1).rpl4_912";
  {
    StageRun run;
    ASSERT_TRUE(run.Started()) << run.Log();
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    // An attempt recorded from its first frame, short enough to end soon when played back.
    GameSession().m_PlayData.RestoreRestartPoint(1, GameSession().m_nPlayMode, g_bDirectStart);
    run.Scene()->SetupStage(true, false);
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    run.Frames(30, {kRight});
    SaveWithF1(run, file);
    EXPECT_TRUE(run.Boxes().empty()) << run.Boxes().front();
    EXPECT_EQ(run.Phase(), PLAYPHASE_PLAY) << "play goes on";
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "saved where the player chose";
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"記録 (1).rpl4_912"}) << "nothing else left there";

  GameRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(replayroute::OpenReplayFromTheTitle(run, file)) << run.Log();
  EXPECT_EQ(GameSession().m_strStageFile, plat::Utf8ToSjis(file)) << "kept as the program names files";
  // The recording used up, the replay starts over from its file.
  int frames = Play()->m_Stage.Clock().m_nFrameCount;
  ASSERT_TRUE(run.RunUntil([&frames] {
    const bool startedOver = Play() && Play()->m_Stage.Clock().m_nFrameCount < frames;
    if (Play()) frames = Play()->m_Stage.Clock().m_nFrameCount;
    return startedOver;
  })) << run.Log();
  EXPECT_TRUE(run.RunUntil([] { return Play() && Play()->m_nPhase == PLAYPHASE_PLAY; })) << run.Log();
  EXPECT_EQ(GameSession().m_nTitleSel, TITLE_REPLAY);
  EXPECT_TRUE(run.Boxes().empty()) << run.Boxes().front();
  EXPECT_FALSE(run.CloseAsked());
}

TEST_F(ReplayElsewhere, AFileOutsideThatIsNoReplayIsNamedInABoxAndTheTitleGoesOn) {
  const std::string file = m_folder.Path() + "/壊れた.rpl4_912";
  // This version's header, then no stage behind it.
  std::ofstream(file, std::ios::binary) << std::string("\x90\x03\0\0", 4) << "not a replay at all";
  GameRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(replayroute::ChooseReplayAtTheTitle(run, file)) << run.Log();
  run.Frames(30);
  ASSERT_EQ(run.Boxes().size(), 1u) << run.Log();
  EXPECT_NE(run.Boxes()[0].find(file + " の読み込みに失敗しました！"), std::string::npos) << run.Boxes()[0];
  EXPECT_EQ(cSceneManager::m_nScene, SCENE_TITLE);
  ASSERT_NE(Title(), nullptr);
  EXPECT_EQ(Title()->m_nPhase, 1) << "the title takes keys again";
  EXPECT_FALSE(run.CloseAsked());
}

TEST_F(ReplayElsewhere, ASaveThatCannotBeWrittenThereIsNamedInABoxAndLeavesNothing) {
  // A folder where the name is taken by a folder, and a folder that does not exist.
  std::filesystem::create_directory(m_folder.Path() + "/taken.rpl4_912");
  const std::string cases[] = {m_folder.Path() + "/taken.rpl4_912", m_folder.Path() + "/gone/x.rpl4_912"};
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  run.Frames(10, {kRight});
  for (const std::string& file : cases) {
    SCOPED_TRACE(file);
    const std::size_t boxes = run.Boxes().size();
    SaveWithF1(run, file);
    ASSERT_EQ(run.Boxes().size(), boxes + 1) << run.Log();
    EXPECT_NE(run.Boxes().back().find(file + " を保存できませんでした！"), std::string::npos) << run.Boxes().back();
    EXPECT_EQ(run.Phase(), PLAYPHASE_PLAY) << "play goes on";
    EXPECT_FALSE(run.CloseAsked());
  }
  EXPECT_TRUE(std::filesystem::is_directory(cases[0]));
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"taken.rpl4_912"}) << "no half-written file left";
}

}  // namespace
}  // namespace replayelsewhere
