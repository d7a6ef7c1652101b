// The stage loader: newest-file search, trailer check, the worker thread and the hand-over of settings and hero.
#include "data/StageLoad.h"

#include <memory>
#include <string>

#include "data/ProjectPaths.h"
#include "platform/Clock.h"
#include "platform/Message.h"
#include "platform/Thread.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"

namespace {

// "ステージファイル %s の読み込みに失敗しました！"
constexpr char kReadFailed[] =
    "\x83\x58\x83\x65\x81\x5b\x83\x57\x83\x74\x83\x40\x83\x43\x83\x8b %s \x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd"
    "\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x49";
// "ステージファイル %s が破損しています！"
constexpr char kDamaged[] =
    "\x83\x58\x83\x65\x81\x5b\x83\x57\x83\x74\x83\x40\x83\x43\x83\x8b %s \x82\xaa\x94\x6a\x91\xb9\x82\xb5\x82\xc4"
    "\x82\xa2\x82\xdc\x82\xb7\x81\x49";
// "主人公が配置されていないのでプレイできません！"
constexpr char kNoHero[] =
    "\x8e\xe5\x90\x6c\x8c\xf6\x82\xaa\x94\x7a\x92\x75\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x82\xcc\x82\xc5"
    "\x83\x76\x83\x8c\x83\x43\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x49";

// The worker reads no messages, so WM_QUIT cannot stop it; it ends once the file is read.
// Waiting on our own copy of its handle stays valid even when shutdown releases thStageLoad.
void WaitForWorker(const plat::ThreadHandle& worker) {
  while (!plat::IsThreadFinished(worker)) plat::Sleep(1);
}

}  // namespace

unsigned StageLoadThreadProc(void* arg) {
  cStageData& stage = *static_cast<cStageData*>(arg);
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
  ReportError(kDamaged, path);
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  return 0;
}

int LoadStageForPlay(const char* path, int findNewest, cStageData* settings, cCharaData* hero) {
  std::string file = path ? path : "";
  if (findNewest) {
    std::string newest;
    if (!FindLastNumberedFileStr(newest, file, g_ExtTable[EXT_STG4])) return 0;
    file = newest;
  }
  MakeRelativePathStr(file);
  if (!CheckStageFileTrailer(file.c_str())) return 0;

  // Read into a record of its own and taken over only when the whole file was read, so a
  // damaged file never leaves g_StageData half replaced. Settings a file of an old version
  // does not store carry over from the stage before, as they would in place.
  auto loading = std::make_unique<cStageData>();
  loading->CopySettings(g_StageData);
  loading->m_strFilePath = file;
  loading->m_bFindNewest = findNewest ? 1 : 0;
  loading->m_bLoaded = 0;
  if (!thStageLoad.Create(&StageLoadThreadProc, loading.get())) {
    ReportError(kReadFailed, file.c_str());
    return 0;
  }
  const plat::ThreadHandle worker = thStageLoad.m_hThread;

  // The original polled without a pause; waiting up to 1 ms for the worker between empty polls
  // keeps a core free and still notices its end at once.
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
    ReportError(kReadFailed, file.c_str());
    return 0;
  }
  g_StageData = std::move(*loading);
  g_lpStagePalette = &g_StageData.m_Palette;

  const int heroIndex = g_StageData.FindHeroIndex();
  if (heroIndex < 0) {
    ReportError("%s", kNoHero);
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return 0;
  }
  // A target that is g_StageData itself already holds everything; emptying its lists would
  // lose the stage just read.
  if (settings && settings != &g_StageData) {
    settings->CopySettings(g_StageData);
    settings->m_vecBlock.clear();
    settings->m_vecChara.clear();
    settings->m_vecItem.clear();
    settings->m_Palette.m_vecBlock.clear();
    settings->m_Palette.m_vecChara.clear();
    settings->m_Palette.m_vecItem.clear();
  }
  if (hero) *hero = CheckedAt(g_StageData.m_vecChara, heroIndex);
  return 1;
}
