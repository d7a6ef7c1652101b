// The sample's first stage played by its stage object alone, with no game, play scene, window or fixed pictures: the project data loaded as start-up loads it, the stage built and started, and its frames stepped under keys given as input words.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/Database.h"
#include "data/ProjectPaths.h"
#include "data/StageData.h"
#include "data/StageLoad.h"
#include "data/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "shell/Input.h"
#include "stage/PlayScene.h"
#include "stage/objects/Player.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/play/StageStart.h"
#include "support/SampleProject.h"

// Writes the sample game into the working folder and loads what a play of its first stage
// reads: the database with its run-time tables, the common palette, the system data and the stage.
inline void LoadSampleFirstStage() {
  ASSERT_TRUE(LoadSampleProject());
  ASSERT_EQ(g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM]), 1);
  PrepareDatabaseTables();
  ASSERT_EQ(LoadStageForPlay("data/stg4/Stage1.stg4_912", 0, &g_StageDataLoaded, &g_HeroCharaData), 1);
}

// A stage of its own over a copy of the loaded stage data, its hero reading an input record of
// his own, fed a frame at a time as the play scene feeds its player's record.
class BareStage {
 public:
  explicit BareStage(int seed) : m_Stage(m_Data, PlayerFlows()) {
    cStageStart start;
    start.nSeed = seed;
    EXPECT_TRUE(m_Stage.Build(start));
    EXPECT_NE(m_Stage.Hero(), nullptr);
    if (cPlayer* hero = m_Stage.Hero()) hero->m_lpInput = &m_Input;
    m_Stage.Start();
  }

  // One play frame with the direction and button words the play scene would read, and its objects
  // readied to show.
  StepResult Frame(std::int16_t direction, std::int16_t buttons) {
    m_Input.m_wDirection = direction;
    m_Input.m_wButton = buttons;
    m_Input.m_nDirection = cInput::DirToNumpad(direction);
    m_Input.PushInputHistory();
    m_Input.RecordTransitions();
    const StepResult result = m_Stage.Step();
    // What the frame's picture step moves on of the objects, which the play scene does before it draws.
    if (result == STEP_GO_ON) m_Stage.AdvanceObjects(false, ++m_nShown);
    return result;
  }

  cPlayScene& Stage() { return m_Stage; }
  cInput& Input() { return m_Input; }

 private:
  cStageData m_Data = g_StageData;
  cPlayScene m_Stage;
  cInput m_Input;
  int m_nShown = 0;  // frames readied to show
};
