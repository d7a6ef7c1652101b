// Replay files: the stage a recording started from, its input log and the play data at its start.
#include <memory>

#include "data/stage/StageData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"

namespace {
// Files up to this version hold no play data after the input log.
constexpr std::int32_t kLastVersionWithoutPlayData = 172;
// A replay file is named by the player in a file dialog, never by the game's data: it may lie
// wherever the player keeps it.
constexpr plat::PathScope kReplayScope = plat::PathScope::Anywhere;
}  // namespace

int cReplay::SaveFile(const char* path, cStageData& stage, cStageData& state, cSaveData& play) {
  DataFilePtr file = OpenDataFileWrite(path, kReplayScope);
  return file && stage.SaveWithState(*file, state) && Save(*file) && play.Save(*file) && CloseDataFile(std::move(file));
}

int cReplay::LoadFile(const char* path, cStageData& stage, cStageData& settings, cSaveData& play) {
  DataFilePtr file = OpenDataFileRead(path, kReplayScope);
  if (!file) {
    ReportLoadFailure(path);
    return 0;
  }
  const std::int32_t version = g_nFileDataVer;
  // Each part is read into a copy and all are taken over only once the whole file has been
  // read: a damaged file would otherwise leave the stage of one play with the input of another.
  auto loadedStage = std::make_unique<cStageData>(stage);
  cReplay loadedReplay(*this);
  auto loadedPlay = std::make_unique<cSaveData>(play);
  const bool hasPlay = version > kLastVersionWithoutPlayData;
  if (!loadedStage->Load(*file) || !loadedReplay.Load(*file) || (hasPlay && !loadedPlay->Load(*file)) ||
      !CloseDataFile(std::move(file))) {
    ReportLoadFailure(path);
    return 0;
  }
  stage = std::move(*loadedStage);
  settings.TakeSettings(stage);
  *this = std::move(loadedReplay);
  m_nFileVersion = version;
  if (hasPlay) play = std::move(*loadedPlay);
  return 1;
}
