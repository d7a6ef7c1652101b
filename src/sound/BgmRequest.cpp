// The music request: which record and loop flag a scene's slot or the stage music stands for,
// carried out under the music manager's lock.
#include "sound/BgmRequest.h"

#include <utility>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "shell/Checked.h"
#include "sound/Bgm.h"

namespace {
constexpr WPARAM kStageSlot = 4;
cMusicControl* g_lpMusicTarget = nullptr;  // guarded by MusicMutex(); null: g_Bgm

cMusicControl& Target() { return g_lpMusicTarget ? *g_lpMusicTarget : g_Bgm; }

void SetTrackFromRecord(cMusicControl& music, int slot, int number) {
  const cBgmData& record = CheckedAt(g_Database.m_vecBgm, number);
  music.SetTrack(slot, record.m_strFile.c_str(), record.m_nVolume);
}
}  // namespace

void CarryOutBgmRequest(cMusicControl& music, cSaveData& play, WPARAM slot, LPARAM number) {
  if (slot > kStageSlot) return;
  const int track = static_cast<int>(slot);
  // The stage slot takes its track even for record 0, which clears it.
  if (slot == kStageSlot) {
    play.m_nBgmNo = static_cast<int>(number);
    SetTrackFromRecord(music, track, play.m_nBgmNo);
    if (play.m_nBgmNo == 0)
      music.Stop();
    else
      music.Play(0, track, play.m_bBgmLoop, 0, 1);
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

std::mutex& MusicMutex() {
  static std::mutex mutex;
  return mutex;
}

void RequestMusic(cSaveData& play, WPARAM slot, LPARAM number) {
  std::lock_guard lock(MusicMutex());
  CarryOutBgmRequest(Target(), play, slot, number);
}

void StopMusic() {
  std::lock_guard lock(MusicMutex());
  Target().Stop();
}

cMusicControl* SetMusicTarget(cMusicControl* target) {
  std::lock_guard lock(MusicMutex());
  return std::exchange(g_lpMusicTarget, target);
}
