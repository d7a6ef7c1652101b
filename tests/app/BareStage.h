// The sample's first stage played by its stage object alone, with no game, play scene, window or fixed pictures: the project data loaded as start-up loads it, the stage built and started, and its frames stepped under keys given as input words.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "shell/Input.h"
#include "stage/Stage.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/Player.h"
#include "stage/play/StageStart.h"
#include "support/PlaySessionReset.h"
#include "support/SampleProject.h"

// Writes the sample game into the working folder and loads what a play of its first stage
// reads: the database with its run-time tables, the common palette, the system data and the
// stage, which goes into `session` (the application's unless a test gives its own).
inline void LoadSampleFirstStage(cPlaySession& session = GameSession()) {
  ASSERT_TRUE(LoadSampleProject());
  ASSERT_EQ(g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM]), 1);
  PrepareDatabaseTables();
  ASSERT_EQ(
      LoadStageForPlay(session, "data/stg4/Stage1.stg4_912", 0, &session.m_StageDataLoaded, &session.m_HeroCharaData),
      1);
}

// The play session a stage of its own plays in: a copy of the stage data loaded into `loaded`
// with its palette, the play data as the play begins, and input records nobody else reads.
inline cPlaySession BareSession(const cPlaySession& loaded, const cSaveData& play) {
  cPlaySession session;
  session.m_StageData = loaded.m_StageData;
  session.m_PlayData = play;
  return session;
}

// A stage of its own in a session of its own, its hero reading the session's input record, fed a
// frame at a time as the play scene feeds its player's record. The stage is the one loaded into
// `loaded`.
class BareStage {
 public:
  explicit BareStage(int seed, const cSaveData& play = cSaveData(), const cPlaySession& loaded = GameSession())
      : m_Session(BareSession(loaded, play)),
        m_Stage(m_Session.m_StageData, PlayerFlows(), m_Session, g_bCloseDecided) {
    m_Session.m_lpStagePalette = &m_Session.m_StageData.m_Palette;
    cStageStart start;
    start.nSeed = seed;
    EXPECT_TRUE(m_Stage.Build(start));
    EXPECT_NE(m_Stage.Hero(), nullptr);
    EXPECT_EQ(m_Stage.Hero() ? m_Stage.Hero()->m_lpInput : nullptr, &Input()) << "the hero reads his session's record";
    m_Stage.Start();
  }

  // One play frame with the direction and button words the play scene would read, and its objects
  // readied to show.
  StepResult Frame(std::int16_t direction, std::int16_t buttons) {
    cInput& input = Input();
    input.m_wDirection = direction;
    input.m_wButton = buttons;
    input.m_nDirection = cInput::DirToNumpad(direction);
    input.PushInputHistory();
    input.RecordTransitions();
    const StepResult result = m_Stage.Step();
    // What the frame's picture step moves on of the objects, which the play scene does before it draws.
    if (result == STEP_GO_ON) m_Stage.AdvanceObjects(false, ++m_nShown);
    return result;
  }

  cStage& Stage() { return m_Stage; }
  cPlaySession& Session() { return m_Session; }
  cInput& Input() { return m_Session.m_Input[0]; }

 private:
  cPlaySession m_Session;
  cStage m_Stage;
  int m_nShown = 0;  // frames readied to show
};
