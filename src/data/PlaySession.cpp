// The application's play session and the per-play names that stand for its parts.
#include "data/PlaySession.h"

#include <atomic>

#include "data/flows/InputDirection.h"
#include "shell/Report.h"

cPlaySession g_PlaySession;

cSaveData& g_PlayData = g_PlaySession.m_PlayData;
cSaveData& g_PlayDataStageStart = g_PlaySession.m_PlayDataStageStart;
cSaveData& g_PlayDataPrev = g_PlaySession.m_PlayDataPrev;
std::vector<cInput>& g_Input = g_PlaySession.m_Input;
cReplay& g_Replay = g_PlaySession.m_Replay;
cReplay& g_Replay2 = g_PlaySession.m_Replay2;
cStageData& g_StageData = g_PlaySession.m_StageData;
cStageData& g_StageDataLoaded = g_PlaySession.m_StageDataLoaded;
cCharaData& g_HeroCharaData = g_PlaySession.m_HeroCharaData;
cPaletteData*& g_lpStagePalette = g_PlaySession.m_lpStagePalette;
int& g_nReplayPlayVer = g_PlaySession.m_nReplayPlayVer;
int& g_bReturnToTitle = g_PlaySession.m_bReturnToTitle;

int cPlaySession::LoadReplayFile(const char* path) {
  if (!m_Replay.LoadFile(path, m_StageData, m_StageDataLoaded, m_PlayData)) return 0;
  m_lpStagePalette = &m_StageData.m_Palette;
  return 1;
}

cInput* cPlaySession::InputRecord(int pad) {
  if (m_Input.empty()) return nullptr;
  if (pad >= 0 && static_cast<std::size_t>(pad) < m_Input.size()) return &m_Input[static_cast<std::size_t>(pad)];
  // Once: a bad number in the data would otherwise fill the run log at every stage start.
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true))
    ReportPrintf("err g_Input[%d] ( %d ): player 1 input used", pad, static_cast<int>(m_Input.size()));
  return &m_Input[0];
}
