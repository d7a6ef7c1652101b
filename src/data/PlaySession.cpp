// What a play session does with its parts, and which session the game plays on.
#include "data/PlaySession.h"

#include <atomic>
#include <utility>

#include "shell/Report.h"

namespace {
// Constant: the scene manager registers its session while static objects are still being made.
constinit cPlaySession* s_lpPlayedSession = nullptr;
}  // namespace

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

cPlaySession* PlayedSession() { return s_lpPlayedSession; }

cPlaySession* SetPlayedSession(cPlaySession* session) { return std::exchange(s_lpPlayedSession, session); }

cPaletteData* PlayedStagePalette() {
  return s_lpPlayedSession ? s_lpPlayedSession->m_lpStagePalette : NoStagePalette();
}
