// The music request: which record and loop flag a scene's slot or the stage music stands for.
#include "sound/BgmRequest.h"

#include "data/Database.h"
#include "data/SaveData.h"
#include "data/SystemData.h"
#include "shell/Checked.h"

namespace {
constexpr WPARAM kStageSlot = 4;

void SetTrackFromRecord(cMusicControl& music, int slot, int number) {
  const cBgmData& record = CheckedAt(g_Database.m_vecBgm, number);
  music.SetTrack(slot, record.m_strFile.c_str(), record.m_nVolume);
}
}  // namespace

void CarryOutBgmRequest(cMusicControl& music, WPARAM slot, LPARAM number) {
  if (slot > kStageSlot) return;
  const int track = static_cast<int>(slot);
  // The stage slot takes its track even for record 0, which clears it.
  if (slot == kStageSlot) {
    g_PlayData.m_nBgmNo = static_cast<int>(number);
    SetTrackFromRecord(music, track, g_PlayData.m_nBgmNo);
    if (g_PlayData.m_nBgmNo == 0)
      music.Stop();
    else
      music.Play(0, track, g_PlayData.m_bBgmLoop, 0, 1);
    return;
  }
  const int record = CheckedAt(g_SystemData.m_vecBgm, track);
  if (record == 0) {
    music.Stop();
    return;
  }
  SetTrackFromRecord(music, track, record);
  music.Play(0, track, CheckedAt(g_SystemData.m_vecBgmLoop, track), 0, 1);
}
