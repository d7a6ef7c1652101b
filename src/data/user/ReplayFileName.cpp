// The default replay file name: stage name, local time, and a number when the name is taken.
#include "data/user/ReplayFileName.h"

#include <cstdio>

#include "data/user/PlayProgress.h"
#include "data/user/SaveData.h"
#include "platform/LocalTime.h"
#include "platform/Path.h"
#include "shell/Paths.h"
#include "shell/Report.h"

namespace {
constexpr int kLastCopyNumber = 999;
}  // namespace

int MakeReplayFileName(std::string& out, const cSaveData& play) {
  out.clear();
  if (play.m_strStagePath.empty()) return 1;
  std::string name = StripDirStr(play.m_strStagePath);
  MakeNumberedStageName(name, play.m_nMapStageFlag, play.m_nMapStageA, play.m_nMapStageB);
  std::string path = "user_data\\rpl4\\" + name;
  RemoveExtStr(path);

  SYSTEMTIME now;
  plat::GetLocalTime(now);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "__%04d__%02d_%02d__%02d_%02d.", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute);
  ChangeExtStr(out, path + stamp, kReplayExt);

  if (!plat::FileExists(out)) return 1;
  const std::string taken = out;
  for (int n = 2; n <= kLastCopyNumber; ++n) {
    MakeNumberedCopyNameStr(out, taken, n);
    if (!plat::FileExists(out)) return 1;
  }
  // The last number would overwrite a replay kept before.
  ReportPrintf("%s: every numbered name up to (%d) is taken; the replay is not saved", taken.c_str(), kLastCopyNumber);
  out.clear();
  return 0;
}
