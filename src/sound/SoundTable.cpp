// The game's sound-effect table and how start-up builds it.
#include "sound/SoundTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

std::vector<DSSOUNDDATA> g_SoundTable;
std::vector<DSSOUNDINFO> g_SoundInfoTable;

namespace {

constexpr const auto& kDSInitFailed = "DS_Init失敗！"_sj;

// The sounds start-up left for LoadDeferredSounds, and their level.
bool g_bSoundsDeferred = false;
int g_nDeferredSeLevel = 0;

constexpr int kSeVolumeTable[OPTION_SEVOLUME_MAX + 1] = {-10000, -3000, -2000, -1300, -800, -500,
                                                         -300,   -150,  -80,   -30,   0};

void Describe(DSSOUNDINFO& info, const std::string& file) {
  std::snprintf(info.szFile, sizeof info.szFile, "%s", file.c_str());
  info.nBufferCount = 1;
  info.nVolume = 0;
  info.nFlag = 1;
}

}  // namespace

int SeLevelVolume(int nLevel) { return kSeVolumeTable[std::clamp(nLevel, 0, OPTION_SEVOLUME_MAX)]; }

void SetupSoundInfoTable(const std::vector<std::string>& vecSystemSe, const std::vector<cSoundData>& vecSound) {
  // A Sound.dat without records would leave no entry for the last system sound.
  const std::size_t size = std::max<std::size_t>(vecSound.size() + SE_USER_BASE, SYSTEM_SE_COUNT);
  g_SoundTable.clear();
  g_SoundTable.resize(size);
  g_SoundInfoTable.assign(size, DSSOUNDINFO());
  for (std::size_t i = 0; i < SYSTEM_SE_COUNT; ++i) {
    // A system data file with fewer names leaves the rest silent instead of reading past them.
    Describe(g_SoundInfoTable[i], i < vecSystemSe.size() ? vecSystemSe[i] : std::string());
  }
  for (std::size_t k = 1; k < vecSound.size(); ++k) Describe(g_SoundInfoTable[SE_USER_BASE + k], vecSound[k].m_strFile);
}

bool SoundAppInit(HWND window, int nSeLevel, bool bSoundsLater) {
  SetupSoundInfoTable(g_SystemData.m_vecSystemSe, g_Database.m_vecSound);
  const bool started = DSInit(window, 22050, 8, 1);
  if (!started) {
    DebugLogPrintf("%s", kDSInitFailed);
    ReportPrintf("DSInit Err");
  }
  g_nDeferredSeLevel = nSeLevel;
  g_bSoundsDeferred = bSoundsLater;
  if (!bSoundsLater) DSLoadSoundTable(g_SoundTable, g_SoundInfoTable, SeLevelVolume(nSeLevel));
  return started;
}

void LoadDeferredSounds() {
  if (!std::exchange(g_bSoundsDeferred, false)) return;
  DSLoadSoundTable(g_SoundTable, g_SoundInfoTable, SeLevelVolume(g_nDeferredSeLevel));
}
