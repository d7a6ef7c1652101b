// The in-process game run of the scene tests.
#include "support/GameRun.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "app/MainWindowServices.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "data/user/SaveData.h"
#include "gfx/device/Device.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "scene/SceneManager.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"
#include "sound/SoundTable.h"
#include "support/FakeClock.h"
#include "support/PlaySessionReset.h"
#include "support/SampleGame.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

// A locked pixel as the screen shows its colour (0xRRGGBB).
std::uint32_t ScreenColour(const SurfaceLock& lock, int x, int y) {
  const DWORD pixel = lock.Pixels().GetPixel(x, y);
  return (lpDTCon ? PixelToARGB(lock.Pixels().Format(), pixel) : pixel) & 0xFFFFFFu;
}

}  // namespace

GameRun::GameRun(const std::function<void()>& prepare, const std::string& commandLine)
    : m_clock(std::make_unique<ScopedFakeClock>(1000)) {
  plat::SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT) {
    m_vecBoxes.push_back(text);
    return IDOK;
  });
  if (!WriteSampleGame() || !ReportOpen("Report_Game.txt") || !g_MainWindow.Create()) return;
  prepare();
  m_bStarted = AppInit(commandLine, 1);
  // What start-up left for the window (its activation among it) is handled before the first
  // frame, as the main thread does while the game thread starts: a wait in the first frame draws
  // only while the application is active.
  PumpMessages();
  m_services = std::make_unique<cAppWindowServices>(GameSession());
  for (const DSSOUNDDATA& sound : g_SoundTable) m_vecStarts.push_back(sound.nStarts);
  if (m_bStarted) SetMainWindowServices(m_services.get());
}

GameRun::~GameRun() {
  StopFrames();
  AppRelease();
  plat::ReleaseAllKeys();
  plat::SetMessageBoxAnswerer(nullptr);
  ResetGameGlobals();
}

void GameRun::PumpMessages() {
  plat::MSG msg;
  while (plat::PeekMessage(msg)) {
    // A close would end the program: the test only notes that it was asked for.
    if (msg.message == WM_CLOSE) {
      m_bCloseAsked = true;
      continue;
    }
    plat::DispatchMessage(msg);
  }
}

void GameRun::NoteSounds() const {
  for (std::size_t i = 0; i < g_SoundTable.size() && i < m_vecStarts.size(); ++i)
    for (; m_vecStarts[i] < g_SoundTable[i].nStarts; ++m_vecStarts[i]) m_vecSounds.push_back(static_cast<int>(i));
}

void GameRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    RunOneFrame();
    PumpMessages();
    NoteSounds();
  }
}

void GameRun::FrameThread() {
  SetGameReadOptions();
  {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_nTurns > 0 || m_bStopping; });
    --m_nTurns;
  }
  for (;;) {
    long long before;
    {
      std::lock_guard lock(m_mutex);
      if (m_bStopping) break;
      before = m_nFramesEnded;
    }
    AppFrame();
    bool presented;
    {
      std::lock_guard lock(m_mutex);
      presented = m_nFramesEnded != before;
    }
    if (!presented) HandOver();
  }
  std::lock_guard lock(m_mutex);
  m_bFrameThreadDone = true;
  m_cv.notify_all();
}

void GameRun::HandOver() {
  std::unique_lock lock(m_mutex);
  ++m_nFramesEnded;
  m_cv.notify_all();
  m_cv.wait(lock, [this] { return m_nTurns > 0 || m_bStopping; });
  if (!m_bStopping) --m_nTurns;
}

void GameRun::RunOneFrame() {
  if (!m_frameThread.joinable()) {
    g_SceneManager.m_fnPresented = [this] { HandOver(); };
    m_frameThread = std::thread([this] { FrameThread(); });
  }
  std::unique_lock lock(m_mutex);
  const long long target = m_nFramesEnded + 1;
  ++m_nTurns;
  m_cv.notify_all();
  // A frame that sends to the main window waits for this thread to serve it.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (m_nFramesEnded < target) {
    if (std::chrono::steady_clock::now() > limit) {
      std::fprintf(stderr, "a frame did not end within two minutes\n");
      return;
    }
    // The window's messages are handled meanwhile, as the main thread handles them while the
    // game thread runs: a wait draws only while the application is active.
    lock.unlock();
    plat::ServeSentMessages();
    PumpMessages();
    lock.lock();
    m_cv.wait_for(lock, std::chrono::milliseconds(1), [&] { return m_nFramesEnded >= target; });
  }
}

void GameRun::StopFrames() {
  if (!m_frameThread.joinable()) return;
  {
    std::lock_guard lock(m_mutex);
    m_bStopping = true;
    m_cv.notify_all();
  }
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      if (m_cv.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_bFrameThreadDone; })) break;
    }
    // A wait still running ends as a close ends it, a ranking page as on its WM_QUIT; posted
    // again each turn, as a thread just made has no queue yet.
    if (const plat::ThreadHandle pause = thWaitDraw.Handle()) {
      g_bCloseDecided = 1;
      plat::PostThreadMessage(plat::GetThreadId(pause), WM_QUIT, 0, 0);
    }
    if (const plat::ThreadHandle ranking = thRanking.Handle())
      plat::PostThreadMessage(plat::GetThreadId(ranking), WM_QUIT, 0, 0);
    plat::ServeSentMessages();
  }
  m_frameThread.join();
  g_SceneManager.m_fnPresented = nullptr;
  g_bCloseDecided = 0;
}

void GameRun::Hold(int scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  plat::HandleKeyboardEvent(event);
}

void GameRun::Release(int scancode) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  plat::HandleKeyboardEvent(event);
}

void GameRun::Tap(int scancode, int frames) {
  Hold(scancode);
  Frames(frames);
  Release(scancode);
  Frames(1);
}

bool GameRun::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

std::uint32_t GameRun::PixelAt(int x, int y) const {
  SurfaceLock lock;
  lock.LockForReading(&BackBuffer);
  if (!lock.m_lpBits) return 0xDEADBEEF;
  return ScreenColour(lock, x, y);
}

std::vector<std::uint32_t> GameRun::FramePixels() const {
  SurfaceLock lock;
  lock.LockForReading(&BackBuffer);
  if (!lock.m_lpBits) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(kScreenW * kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) pixels.push_back(ScreenColour(lock, x, y));
  return pixels;
}

std::string GameRun::Log() const { return ScratchDir::Read("Report_Game.txt"); }

void ResetGameGlobals() {
  plat::ClearDialogScripts();
  plat::CloseDisplay();
  plat::DestroyWindow(g_MainWindow.m_hWnd);
  // Messages left for the window would reach the next test's.
  plat::MSG msg;
  while (plat::PeekMessage(msg)) {
  }
  g_MainWindow.m_hWnd = nullptr;
  g_hWnd = nullptr;
  g_bTestPlay = g_bDirectStart = 0;
  g_bCloseDecided = 0;
  g_DDDeviceCaps = DDDEVICECAPS();
  // A stage or the world map left its own pictures' names in some rows.
  g_SurfaceInfoTable = MakeSurfaceInfoTable();
  g_SystemIni = SYSTEMINIDATA();
  g_SystemData = cSystemData();
  g_Database = cDatabase();
  g_OptionData = cOptionData();
  g_WorldMap = cWorldMapData();
  g_CommonPalette = cPaletteData();
  ResetPlaySession();
  cSceneManager::m_nScene = cSceneManager::m_nNextScene = cSceneManager::m_nPrevScene = SCENE_TITLE;
  cSceneManager::m_nStageSelRow = cSceneManager::m_nStageSelTop = 0;
  for (int type = 0; type < SCENE_COUNT; ++type) RegisterScene(static_cast<SceneType>(type), nullptr);
}
