// The application's play session and what a session does with its parts.
#include "data/PlaySession.h"

#include <atomic>

#include "shell/Report.h"

cPlaySession g_PlaySession;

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
    ReportPrintf("err input record [%d] ( %d ): player 1 input used", pad, static_cast<int>(m_Input.size()));
  return &m_Input[0];
}

cPaletteData* PlayedStagePalette() { return g_PlaySession.m_lpStagePalette; }
