// The ranking file of a stage and play mode.
#include "data/user/StageRanking.h"

#include "data/paths/ProjectPaths.h"
#include "data/user/PlayProgress.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "platform/Path.h"
#include "shell/Paths.h"

int MakeRankFileName(std::string& out, int playMode, const std::string& stageName, int flag, int n, int m) {
  out.clear();
  if (playMode < PLAYMODE_STORY || playMode > PLAYMODE_FREE || stageName.empty()) return 0;
  // The stage file's own extension (or the point a stage name ends in) gives way to the ranking's.
  std::string name = StripDirStr(stageName);
  RemoveExtStr(name);
  name += '.';
  if (playMode == PLAYMODE_STORY) MakeNumberedStageName(name, flag, n, m);
  out = std::string(g_PathTable[PATH_RANKING + playMode]) + name + g_ExtTable[EXT_RKG];
  return 1;
}

// The file layer logs why a file was not read or written, once. A stage played for the first time
// has no file yet, which is nothing to log: a newcomer would read of a fault after every new stage.
int LoadStageRanking(cRankSet& set, int playMode, const std::string& stageName, int flag, int n, int m) {
  std::string path;
  if (MakeRankFileName(path, playMode, stageName, flag, n, m) && plat::FileExists(path) &&
      set.LoadFromFile(path.c_str()))
    return 1;
  set.Reset();
  return 0;
}

int SaveStageRanking(cRankSet& set, int playMode, const std::string& stageName, int flag, int n, int m) {
  std::string path;
  return MakeRankFileName(path, playMode, stageName, flag, n, m) && set.SaveToFile(path.c_str()) ? 1 : 0;
}
