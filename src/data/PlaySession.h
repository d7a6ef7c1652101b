// The play session: everything one play of the game keeps from stage to stage and from frame to frame, in one value.
#pragma once

#include <string>
#include <vector>

#include "data/records/CharaData.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "shell/Input.h"

// What a play carries: the play data with its copies at the stage's start and before the last
// retry, the input records, the two replays, the stage being played with its settings and hero
// as loaded, the palette its references address, and how the play began. A stage reaches these
// only through the session it was made with, so two stages with sessions of their own share
// nothing (a replay check, a test); the game plays on the scene manager's session.
class cPlaySession {
 public:
  // The play data, as the stage started and before the last retry.
  cSaveData m_PlayData;
  cSaveData m_PlayDataStageStart;
  cSaveData m_PlayDataPrev;
  // One record per player; the first is player 1.
  std::vector<cInput> m_Input = std::vector<cInput>(1);
  // The attempt now recorded (or the replay played back), and the attempt before.
  cReplay m_Replay;
  cReplay m_Replay2;
  // The stage being played, its settings as loaded and the hero's definition as loaded.
  cStageData m_StageData;
  cStageData m_StageDataLoaded;
  cCharaData m_HeroCharaData;
  // The palette that kind-2 references address (see PlayedStagePalette). Never null.
  cPaletteData* m_lpStagePalette = NoStagePalette();
  std::string m_strStageFile;  // the stage a start file or a test play names
  // The data version of the replay being played back; 0 while no replay plays.
  int m_nReplayPlayVer = 0;
  int m_bReturnToTitle = 0;  // the stage started is an opening stage: the title follows it
  int m_nTitleSel = 0;       // title entry that led to this play
  int m_nPlayMode = PLAYMODE_STORY;
  int m_bRanking = 0;  // this play mode keeps rankings

  // Input record `pad`; record 0 for a number past the records (logged once), null when there is none.
  cInput* InputRecord(int pad);
  // Reads a replay file into this session for play-back (cReplay::LoadFile): its stage with the
  // settings, its input log into m_Replay and its play data; the stage then resolves its
  // references in its own palette, as after a stage load. 0 leaves the session as it was.
  int LoadReplayFile(const char* path);
};

// The session the game plays on, whose palette PlayedStagePalette gives; null while none is.
// The data layer owns no session and only points at one: the scene manager registers the one it
// owns for as long as it exists, and a program without it (a test, a fuzzer) registers its own.
// Everything else is handed the session or its parts.
cPlaySession* PlayedSession();
// Makes `session` (null: none) the one the game plays on and returns the one it replaces, which
// the caller puts back when its own session ends.
cPlaySession* SetPlayedSession(cPlaySession* session);
