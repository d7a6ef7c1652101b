// The main window's rules: when a close asks, what it saves, the zoom items, the requests the
// other threads make of it (round trip, and a close that comes while one waits), and the closes
// start-up sees between its items.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"
#include "shell/MainRequest.h"
#include "shell/MainWindow.h"
#include "shell/SignalClose.h"
#include "shell/WorkerThreads.h"
#include "support/WindowEvents.h"

namespace {

TEST(MainWindowClose, AsksOnlyInAWindowOutsideTheTitleOfANormalRun) {
  struct Row {
    int directStart, testPlay, windowMode;
    bool title, asks;
  } rows[] = {
      {0, 0, 1, false, true},  {0, 0, 1, true, false},  {0, 0, 0, false, false},
      {1, 0, 1, false, false}, {0, 1, 1, false, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(AskBeforeClose(r.directStart, r.testPlay, r.windowMode, r.title), r.asks)
        << r.directStart << r.testPlay << r.windowMode << r.title;
}

TEST(MainWindowZoom, ItemsFollowTheWorkArea) {
  struct Row {
    RECT work;
    int items;
  } rows[] = {
      {{0, 0, 1920, 1040}, 0b110},     // 300% needs a bottom edge of 1440
      {{0, 0, 640, 480}, 0b10},        // exactly one screen
      {{0, 0, 639, 1200}, 0},          // not even 100%
      {{0, 0, 3200, 2400}, 0b111110},  // everything
      {{0, 0, 2560, 1440}, 0b1110},
  };
  for (const Row& r : rows) EXPECT_EQ(ZoomChoices(r.work), r.items) << r.work.right << "x" << r.work.bottom;
}

TEST(MainWindowZoom, KeepsTheCentreAndStaysInsideTheWorkArea) {
  const RECT work{0, 0, 1920, 1040};
  struct Row {
    int k, clientW, x, y, wantX, wantY;
  } rows[] = {
      {2, 640, 600, 40, 280, 40},   // centre kept: 600 + 320 - 640
      {2, 640, 100, 40, 0, 40},     // off the left edge
      {2, 640, 1500, 40, 640, 40},  // touching the right edge moves it just inside
      {2, 640, 600, 200, 280, 80},  // bottom edge reached: 1040 - 960
      {1, 1280, 500, -30, 820, 0},  // back to 100%: centre kept, top clamped
  };
  for (const Row& r : rows) {
    int x = r.x, y = r.y;
    ZoomPlacement(r.k, r.clientW, work, x, y);
    EXPECT_EQ(x, r.wantX) << r.k << " from " << r.x;
    EXPECT_EQ(y, r.wantY) << r.k << " from " << r.y;
  }
}

// What the window procedure asked of the subsystems above the shell.
class RecordingServices : public cMainWindowServices {
 public:
  void SetDialogMode(int on) override { log.push_back(on ? "dialog on" : "dialog off"); }
  void RunNameDialog() override {
    log.push_back("name");
    if (onDialog) onDialog();
  }
  bool RunFileDialog(UINT request, WPARAM wParam, std::string& name) override {
    log.push_back("file " + std::to_string(request - WMU_OPENSTAGE) + " " + std::to_string(wParam));
    if (onDialog) onDialog();
    name = chosenName;
    return !chosenName.empty();
  }
  bool ActOnFile(UINT, WPARAM, const std::string& name) override {
    log.push_back("act " + name);
    if (onAct) onAct();
    return actSucceeds;
  }
  void StopMusic() override { log.push_back("stop music"); }
  bool IsDirect3D() override { return direct3D; }
  bool IsTitleScene() override { return title; }
  int EnglishSetting() override { return 0; }
  int WindowModeSetting() override { return 1; }
  void SaveWindowPlacement(int x, int y, int width, int height, int maximised) override {
    log.push_back("save " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(maximised));
    (void)x;
    (void)y;
  }

  std::vector<std::string> log;
  std::function<void()> onDialog;
  std::function<void()> onAct;
  std::string chosenName;
  bool actSucceeds = true;
  bool direct3D = false;
  bool title = false;
};

// The real main window on the dummy display, run by this thread as the main thread.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMainWindowServices(&services_);
    ASSERT_TRUE(g_MainWindow.Create());
    g_MainWindow.Init();
    g_hWnd = g_MainWindow.m_hWnd;
    g_bWindowMode = 1;
    g_bGameStarted = 1;
    plat::SetMessageBoxAnswerer([this](const std::string&, const std::string&, UINT) {
      ++asked_;
      return answer_;
    });
  }
  void TearDown() override {
    if (g_MainWindow.m_hWnd) plat::DestroyWindow(g_MainWindow.m_hWnd);
    Pump();
    for (cThread* t : {&thGame, &thWaitDraw}) t->Exit();
    g_bAppActive = 0;
    plat::SetMessageBoxAnswerer(nullptr);
    SetMainWindowServices(nullptr);
    g_hWnd = nullptr;
    g_bWindowMode = 0;
    g_bGameStarted = 0;
    g_bCloseDecided = 0;
  }
  // Runs what is queued for the main window; true once the main loop would see WM_QUIT.
  static bool Pump() {
    plat::MSG msg;
    while (plat::PeekMessage(msg)) {
      if (msg.message == WM_QUIT) return true;
      plat::DispatchMessage(msg);
    }
    return false;
  }
  // Pumps until `done` holds or WM_QUIT comes; false on WM_QUIT first.
  template <class Done>
  static bool PumpUntil(Done done) {
    for (int turns = 0; turns < 5000 && !done(); ++turns) {
      if (Pump()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  RecordingServices services_;
  int answer_ = IDYES;
  int asked_ = 0;
};

TEST_F(MainWindowTest, ANoKeepsThePlayerRunningAndAYesSavesThePlacementAndEnds) {
  answer_ = IDNO;
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(services_.log.empty());
  EXPECT_TRUE(plat::IsWindow(g_MainWindow.m_hWnd));

  answer_ = IDYES;
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(asked_, 2);
  EXPECT_EQ(services_.log, (std::vector<std::string>{"save 640x480 0", "stop music"}));
  EXPECT_EQ(g_hWnd.load(), nullptr);
}

TEST_F(MainWindowTest, EscapeHeldOnAfterTheQuitQuestionDoesNotAskAgain) {
  constexpr LPARAM kPress = 1, kRepeat = 1 | (1 << 30);
  answer_ = IDNO;
  plat::PostMessage(g_hWnd, WM_KEYDOWN, plat::VK_ESCAPE, kPress);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(asked_, 1);
  // Its release went to the question: the window hears only the key's repeats.
  plat::PostMessage(g_hWnd, WM_KEYDOWN, plat::VK_ESCAPE, kRepeat);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(asked_, 1);
  plat::PostMessage(g_hWnd, WM_KEYDOWN, plat::VK_ESCAPE, kPress);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(asked_, 2) << "a fresh press asks again";
}

TEST_F(MainWindowTest, AtTheTitleNothingIsAskedAndAMinimisedWindowIsNotSaved) {
  services_.title = true;
  plat::MinimiseDisplay();
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(asked_, 0);
  EXPECT_EQ(services_.log, std::vector<std::string>{"stop music"});
}

// The desktop maximises the window to its whole work area, as an X window manager reports it.
void MaximisedByTheDesktop() {
  RECT work;
  ASSERT_TRUE(plat::GetWorkArea(work));
  const int events[][3] = {{SDL_WINDOWEVENT_MAXIMIZED, 0, 0},
                           {SDL_WINDOWEVENT_MOVED, work.left, work.top},
                           {SDL_WINDOWEVENT_SIZE_CHANGED, work.right - work.left, work.bottom - work.top}};
  for (const auto& [event, a, b] : events) PushWindowEvent(event, a, b);
}

// A window closed maximised is saved with flag 1 and the size it came from, which a restore after
// the next start's maximise gives back; a zoom key gives a maximised window its own size again.
TEST_F(MainWindowTest, AMaximisedWindowIsSavedWithItsOwnSizeAndAZoomEndsTheMaximise) {
  services_.title = true;
  services_.direct3D = true;
  g_MainWindow.SetPosAndClientSize(100, 50, 800, 600);
  MaximisedByTheDesktop();
  EXPECT_FALSE(Pump());
  ASSERT_TRUE(plat::IsDisplayMaximised());
  plat::SendMessage(g_hWnd, WM_SYSKEYDOWN, '1', 0);
  EXPECT_FALSE(Pump());
  EXPECT_FALSE(plat::IsDisplayMaximised());
  RECT client;
  ASSERT_TRUE(plat::GetClientRect(g_hWnd, client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);

  MaximisedByTheDesktop();
  EXPECT_FALSE(Pump());
  plat::PostMessage(g_hWnd, WM_KEYDOWN, plat::VK_ESCAPE, 1);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(services_.log, (std::vector<std::string>{"save 640x480 1", "stop music"}));
}

unsigned WaitForQuit(void*) {
  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessage(msg) && msg.message == WM_QUIT) return 1;
    plat::WaitMessage();
  }
}

// A wait's drawing thread that ends only on WM_QUIT, making its queue only a while after it
// starts: a close that posted once, before the queue was there, would never reach it.
unsigned QuitAfterALateQueue(void*) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return WaitForQuit(nullptr);
}

TEST_F(MainWindowTest, ACloseWhilePauseRunsAsksOnceAndEndsThePauseAndThePlayerAtOnce) {
  const struct {
    unsigned (*pause)(void*);
    bool handshake;
  } cases[] = {{WaitForQuit, true}, {QuitAfterALateQueue, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handshake);
    if (!g_MainWindow.m_hWnd) SetUp();
    services_.log.clear();
    asked_ = 0;
    ASSERT_EQ(thWaitDraw.Create(c.pause, nullptr), 1);
    if (c.handshake) StartHandshake(thWaitDraw);
    // Inactive: the game thread would run no frame to close again.
    plat::SendMessage(g_hWnd, WM_ACTIVATEAPP, 0, 0);
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump()) << "the player ends with this close";
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(g_bCloseDecided.load(), 1);
    EXPECT_EQ(thWaitDraw.Handle(), nullptr);
    EXPECT_FALSE(g_MainWindow.ThreadsLeftRunning());
    EXPECT_EQ(services_.log, (std::vector<std::string>{"save 640x480 0", "stop music"}));
    EXPECT_EQ(g_MainWindow.m_hWnd, nullptr);
  }
}

// Activation only asks for a restore of a full-screen Direct3D device; the game thread carries
// it out. A window, DirectDraw or a program already active asks nothing.
TEST_F(MainWindowTest, ActivationInFullScreenAsksTheGameThreadForARestore) {
  const struct {
    int window, direct3D, active;
    bool asked;
  } cases[] = {{0, 1, 0, true}, {1, 1, 0, false}, {0, 0, 0, false}, {0, 1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window << c.direct3D << c.active);
    g_bWindowMode = c.window;
    services_.direct3D = c.direct3D != 0;
    g_bAppActive = c.active;
    g_bRestoreAsked = false;
    plat::SendMessage(g_hWnd, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(g_bRestoreAsked.load(), c.asked);
    EXPECT_EQ(g_bAppActive, 1);
  }
  EXPECT_TRUE(services_.log.empty()) << "activation carries out nothing on the window's thread";
  g_bRestoreAsked = false;
  g_bAppActive = 0;
}

TEST_F(MainWindowTest, ZoomItemsResizeTheClientUnderDirect3DOnly) {
  // Any desktop offers 100%: from a larger client, Alt+1 brings the window back to it.
  g_MainWindow.SetPosAndClientSize(100, 50, 800, 600);
  RECT window, client;
  plat::SendMessage(g_hWnd, WM_SYSKEYDOWN, '1', 0);
  ASSERT_TRUE(plat::GetClientRect(g_hWnd, client));
  EXPECT_EQ(client.right, 800) << "no zoom items under DirectDraw";

  services_.direct3D = true;
  RECT work;
  ASSERT_TRUE(plat::GetWorkArea(work));
  plat::SendMessage(g_hWnd, WM_NULL, 0, 0);
  EXPECT_EQ(g_MainWindow.ZoomItems(), ZoomChoices(work));
  plat::SendMessage(g_hWnd, WM_SYSKEYDOWN, '1', 0);
  ASSERT_TRUE(plat::GetClientRect(g_hWnd, client));
  ASSERT_TRUE(plat::GetWindowRect(g_hWnd, window));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_EQ(window.left, 180);  // the centre kept: 100 + 800 / 2 - 640 / 2
  EXPECT_EQ(window.top, 50);
}

// A worker thread standing for the game thread: one request, then waits for WM_QUIT.
struct Requester {
  UINT msg;
  std::atomic<int> result{-1};
  std::atomic<bool> ended{false};
};

unsigned Request(void* arg) {
  auto* r = static_cast<Requester*>(arg);
  r->result = SendRequest(r->msg, 0, 0) ? 1 : 0;
  WaitForQuit(nullptr);
  r->ended = true;
  return 1;
}

TEST_F(MainWindowTest, AFileRequestRunsItsDialogInDialogModeAndReportsTheChoice) {
  services_.title = true;
  services_.chosenName = "data\\stg4\\Stage1.stg4_912";
  Requester requester{WMU_OPENSTAGE};
  ASSERT_EQ(thGame.Create(Request, &requester), 1);
  ASSERT_TRUE(PumpUntil([&] { return requester.result != -1; }));
  EXPECT_EQ(requester.result.load(), 1);
  EXPECT_EQ(g_bReqResult.load(), 1);
  EXPECT_EQ(services_.log,
            (std::vector<std::string>{"dialog on", "file 0 0", "dialog off", "act data\\stg4\\Stage1.stg4_912"}));

  // A replay that fails to load has said why: the player goes on, and no file was taken.
  services_.actSucceeds = false;
  EXPECT_TRUE(SendRequest(WMU_OPENREPLAY, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 0);
  EXPECT_FALSE(requester.ended.load());
  // A stage file that fails to start closes the player, which ends the waiting game thread.
  EXPECT_TRUE(SendRequest(WMU_OPENSTAGE, 0, 0));
  EXPECT_EQ(g_bReqResult.load(), 0);
  EXPECT_TRUE(Pump());
  EXPECT_TRUE(requester.ended.load());
}

TEST_F(MainWindowTest, ACloseDuringARequestsDialogWaitsForItThenEndsEveryThread) {
  services_.title = true;
  services_.onDialog = [] {
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    // The dialog's own loop runs what is posted meanwhile, the close among it.
    Pump();
  };
  Requester requester{WMU_NAMEDIALOG};
  ASSERT_EQ(thGame.Create(Request, &requester), 1);
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_EQ(requester.result.load(), 1);
  EXPECT_TRUE(requester.ended.load()) << "the game thread ended before the window went";
  EXPECT_EQ(thGame.Handle(), nullptr);
  EXPECT_EQ(services_.log,
            (std::vector<std::string>{"dialog on", "name", "dialog off", "save 640x480 0", "stop music"}));
}

// Runs messages until a close has come (a signal's watcher posts it from its own thread) and
// has been handled.
void DispatchACloseWhenItComes() {
  for (int turns = 0; turns < 5000; ++turns) {
    plat::MSG msg;
    if (plat::PeekMessage(msg)) {
      if (msg.message == WM_QUIT) {
        plat::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      plat::DispatchMessage(msg);
      if (msg.message == WM_CLOSE) return;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no close came";
}

// A close already decided, where the close box would ask in play, asks nothing and saves as a
// confirmed close: a signal's (SIGINT comes before the watcher thread has started, as the window
// system starts: it is kept), or the display's, whose window another program destroyed.
TEST_F(MainWindowTest, ADecidedCloseInPlayAsksNothingAndSavesAsAConfirmedClose) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, 0}) {
    SCOPED_TRACE(signal ? strsignal(signal) : "the display");
    if (!g_MainWindow.m_hWnd) SetUp();
    services_.log.clear();
    std::optional<SignalClose> signals;
    if (signal) {
      signals.emplace();
      if (signal == SIGINT) raise(signal);
      signals->Watch();
      SetSignalCloseTarget(g_hWnd);
      if (signal != SIGINT) raise(signal);
      DispatchACloseWhenItComes();
    } else {
      plat::PostMessage(g_hWnd, WM_CLOSE, plat::kCloseDecided, 0);
    }
    EXPECT_TRUE(Pump());
    SetSignalCloseTarget(nullptr);
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(services_.log, (std::vector<std::string>{"save 640x480 0", "stop music"}));
    EXPECT_EQ(g_MainWindow.m_hWnd, nullptr);
  }
}

// A close while a request's dialog runs cancels the dialog and runs once the request is over: a
// signal's close asks nothing then, the close box asks as it asks anywhere in play.
TEST_F(MainWindowTest, ACloseDuringADialogCancelsItAndASignalsCloseStillAsksNothing) {
  for (const bool bySignal : {true, false}) {
    SCOPED_TRACE(bySignal ? "signal" : "close box");
    if (!g_MainWindow.m_hWnd) SetUp();
    services_.log.clear();
    asked_ = 0;
    SignalClose signals;
    signals.Watch();
    SetSignalCloseTarget(g_hWnd);
    services_.onDialog = [bySignal] {
      if (bySignal)
        raise(SIGTERM);
      else
        plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      DispatchACloseWhenItComes();
    };
    Requester requester{WMU_SAVEREPLAY};
    ASSERT_EQ(thGame.Create(Request, &requester), 1);
    EXPECT_FALSE(PumpUntil([] { return false; }));
    SetSignalCloseTarget(nullptr);
    EXPECT_EQ(requester.result.load(), 1);
    EXPECT_TRUE(requester.ended.load());
    EXPECT_EQ(asked_, bySignal ? 0 : 1);
    EXPECT_EQ(services_.log,
              (std::vector<std::string>{"dialog on", "file 2 0", "dialog off", "save 640x480 0", "stop music"}));
  }
}

TEST_F(MainWindowTest, ACloseWhileTheChosenFileOpensWaitsForTheRequestsEnd) {
  // Opening a stage pumps messages while it loads: a close handled there would end the game
  // thread that waits for this very answer.
  services_.title = true;
  services_.chosenName = "data\\stg4\\Stage1.stg4_912";
  services_.onAct = [] {
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    Pump();
  };
  Requester requester{WMU_OPENSTAGE};
  ASSERT_EQ(thGame.Create(Request, &requester), 1);
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_EQ(requester.result.load(), 1);
  EXPECT_TRUE(requester.ended.load());
  EXPECT_FALSE(g_MainWindow.ThreadsLeftRunning());
  EXPECT_EQ(services_.log.back(), "stop music");
}

TEST_F(MainWindowTest, ACloseDuringStartUpCancelsItsDialogAndStopsStartUp) {
  g_MainWindow.BeginStartUp();
  // The start dialog runs on this thread; the close box reaches the window from under it.
  bool cancelled = false;
  plat::QueueDialogScript([&](plat::DialogDriver& dialog) {
    plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    Pump();
    cancelled = dialog.Ended();
  });
  plat::DlgTemplate start;
  plat::DlgItem cancel;
  cancel.id = IDCANCEL;
  cancel.kind = plat::DlgItemKind::PushButton;
  start.items.push_back(cancel);
  plat::DialogBoxParam(
      start, g_hWnd, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, 0);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(Pump());
  EXPECT_TRUE(plat::IsWindow(g_MainWindow.m_hWnd)) << "start-up still builds what the close would release";
  EXPECT_EQ(asked_, 0);
  EXPECT_TRUE(services_.log.empty());
  EXPECT_EQ(g_bCloseDecided.load(), 1) << "start-up must see the close is decided";
  g_MainWindow.EndStartUp();
  // Once start-up is over, a close closes.
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
}

// Start-up runs on this thread and looks at the stop between its items: the close box and Escape
// are served there and stop it, asking nothing (a window outside the title would ask in play),
// saving and releasing nothing. Another thread's load neither serves the window nor stops.
TEST_F(MainWindowTest, BetweenStartUpsItemsTheCloseBoxAndEscapeAreSeenAndStopIt) {
  const struct {
    const char* close;
    UINT message;
    WPARAM wParam;
  } closes[] = {{"close box", WM_CLOSE, 0}, {"Escape", WM_KEYDOWN, 0x1B}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.close);
    g_bCloseDecided = 0;
    g_MainWindow.BeginStartUp();
    plat::PostMessage(g_hWnd, c.message, c.wParam, 1);
    bool stoppedElsewhere = true;
    std::thread([&] { stoppedElsewhere = LoadingStopped(); }).join();
    EXPECT_FALSE(stoppedElsewhere);
    EXPECT_TRUE(LoadingStopped());
    EXPECT_TRUE(plat::IsWindow(g_MainWindow.m_hWnd)) << "start-up still builds what the close would release";
    EXPECT_EQ(asked_, 0);
    EXPECT_TRUE(services_.log.empty());
    g_MainWindow.EndStartUp();
  }
  // Outside start-up nothing is served there.
  g_bCloseDecided = 0;
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(LoadingStopped());
  EXPECT_TRUE(Pump());
}

TEST_F(MainWindowTest, ARequestAfterTheWindowWentReturnsAtOnce) {
  services_.title = true;
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  Requester requester{WMU_SAVEREPLAY};
  std::thread late([&] { requester.result = SendRequest(WMU_SAVEREPLAY, 1, 0) ? 1 : 0; });
  late.join();
  EXPECT_EQ(requester.result.load(), 0);
  EXPECT_EQ(g_bReqResult.load(), 0);
}

}  // namespace
