// The stage loader: newest-file search, trailer check, the worker thread and the hand-over of settings and hero.
#include "data/stage/StageLoad.h"

#include <memory>
#include <string>

#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "platform/Clock.h"
#include "platform/FileFailure.h"
#include "platform/SjisLiteral.h"
#include "platform/Thread.h"
#include "platform/window/Message.h"
#include "shell/Checked.h"
#include "shell/Format.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"

namespace {

constexpr const auto& kReadFailed = "ステージファイル %s の読み込みに失敗しました！"_sj;
constexpr const auto& kDamaged = "ステージファイル %s が破損しています！"_sj;
constexpr const auto& kNoHero = "主人公が配置されていないのでプレイできません！"_sj;

// The worker reads no messages, so WM_QUIT cannot stop it; it ends once the file is read.
// Waiting on our own copy of its handle stays valid even when shutdown releases thStageLoad.
void WaitForWorker(const plat::ThreadHandle& worker) {
  while (!plat::IsThreadFinished(worker)) plat::Sleep(1);
}

}  // namespace

unsigned StageLoadThreadProc(void* arg) {
  const StageLoadJob& job = *static_cast<const StageLoadJob*>(arg);
  g_bStripCR = job.bStripCR;
  cStageData& stage = *job.stage;
  stage.m_bLoaded = 0;
  if (!stage.LoadFromFile(stage.m_strFilePath.c_str())) return 0;
  stage.m_bLoaded = 1;
  return 1;
}

int CheckStageFileTrailer(const char* path) {
  DataFilePtr file = OpenDataFileRead(path);
  if (!file || g_nFileDataVer < 174) return 1;
  std::int32_t trailer = 0;
  const std::size_t rest = file->Remaining();
  if (rest >= sizeof trailer) {
    file->Take(rest - sizeof trailer);
    file->ReadInt(trailer);
  }
  if (trailer == cStageData::kTrailer) return 1;
  // A file cut short or changed after it was written: the box and the run log say so.
  std::string damage = "damaged data file, the stage's end mark is missing";
  AppendFormat(damage, " (file of %zu bytes)", sizeof(std::int32_t) + rest);
  plat::NoteFileDamage(path, std::move(damage));
  ReportError(kDamaged, path);
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  return 0;
}

int LoadStageForPlay(cPlaySession& session, const char* path, int findNewest, cStageData* settings, cCharaData* hero) {
  std::string file = path ? path : "";
  if (findNewest) {
    std::string newest;
    if (!FindLastNumberedFileStr(newest, file, g_ExtTable[EXT_STG4])) return 0;
    file = newest;
  }
  MakeRelativePathStr(file);
  if (!CheckStageFileTrailer(file.c_str())) return 0;

  // Read into a record of its own and taken over only when the whole file was read, so a
  // damaged file never leaves the session's stage half replaced. Settings a file of an old
  // version does not store carry over from the stage before, as they would in place.
  cStageData& stage = session.m_StageData;
  auto loading = std::make_unique<cStageData>();
  loading->CopySettings(stage);
  loading->m_strFilePath = file;
  loading->m_bFindNewest = findNewest ? 1 : 0;
  loading->m_bLoaded = 0;
  // The job outlives the worker: every way out below waits for it first.
  StageLoadJob job{loading.get(), g_bStripCR};
  // Our own copy of the handle, taken as the thread is made: the close may empty thStageLoad at
  // once, and a handle read from it then would be none, letting the job go while the worker runs.
  plat::ThreadHandle worker;
  if (!thStageLoad.Create(&StageLoadThreadProc, &job, &worker)) {
    ReportError(kReadFailed, file.c_str());
    return 0;
  }

  // Polling without a pause would keep a core busy; waiting up to 1 ms for the worker between
  // empty polls still notices its end at once.
  while (!plat::IsThreadFinished(worker)) {
    plat::MSG msg;
    if (!plat::PeekMessage(msg)) {
      plat::WaitThreadFinished(worker, 1);
      continue;
    }
    if (msg.message == WM_QUIT) {
      DebugLogWrite("msg.message == WM_QUIT");
      WaitForWorker(worker);
      thStageLoad.Wait();
      // Taken from the queue here, the quit must still end the caller's own loop.
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      return 0;
    }
    plat::DispatchMessage(msg);
  }
  thStageLoad.Wait();

  if (!loading->m_bLoaded) {
    // A read a close stopped is no unreadable file: no box holds the close up.
    if (!LoadingStopped()) ReportError(kReadFailed, file.c_str());
    return 0;
  }
  stage = std::move(*loading);
  session.m_lpStagePalette = &stage.m_Palette;

  const int heroIndex = stage.FindHeroIndex();
  if (heroIndex < 0) {
    ReportError("%s", kNoHero);
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return 0;
  }
  if (settings) settings->TakeSettings(stage);
  if (hero) *hero = CheckedAt(stage.m_vecChara, heroIndex);
  return 1;
}
