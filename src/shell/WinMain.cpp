// Program entry: command line, signals, single instance, window, the game thread and main loop.
#include "shell/WinMain.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "platform/FileFailure.h"
#include "platform/HeapPolicy.h"
#include "platform/InstanceLock.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/ThreadPriority.h"
#include "platform/audio/Audio.h"
#include "platform/input/Joystick.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"
#include "shell/MainWindow.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/ReportSystem.h"
#include "shell/SignalClose.h"
#include "shell/WorkerThreads.h"
#include "shell/ui/MesBox.h"

namespace {

// How long the end waits for the sound device's close.
constexpr int kSoundCloseWaitMs = 100;

constexpr int kTestPlayShowCode = 5;
constexpr int kNormalShowCode = 1;

constexpr const auto& kDoubleStartCaption = "二重起動"_sj;
constexpr const auto& kDoubleStartText =
    "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\n"_sj
    "Would you like to restart the game?"_sj;
constexpr const auto& kEndFailedText = "プログラムの終了に失敗しました。"_sj;
constexpr const auto& kNoWindowText = "ウインドウが生成出来ません！"_sj;

// The layers above the shell, installed by RunPlayer before either loop starts.
PlayerHooks g_hooks{};

constexpr const char* kUsage = "usage: player [--test-play [STAGE_FILE]] [GAME_DIR]";

// A file or folder name as the user reads it. A name that is not UTF-8 is most likely Shift-JIS,
// from a game folder copied from a Windows machine.
std::string ShownName(const std::string& name) { return plat::IsValidUtf8(name) ? name : plat::SjisToUtf8(name); }

// A command line the player does not know: said with the usage on the error stream as soon as it is
// read, before the window system may write there, then, when there is a display, in a box
// (RefuseCommandLine), since a desktop launcher shows no error stream.
void SayWrongCommandLine(const std::string& why) { std::fprintf(stderr, "player: %s\n%s\n", why.c_str(), kUsage); }
int RefuseCommandLine(const std::string& why) {
  if (!plat::IsHeadlessRequested())
    ErrorBoxUtf8("コマンドラインが正しくありません！\n(" + ShownName(why) + ")\n\n" + kUsage);
  return kWrongCommandLineExit;
}

// What the command line asks for.
struct CommandLine {
  std::string stageFile, gameDir;
  bool testPlay = false;
};

// Reads the command line into `line`: false when help was asked for (the usage is then printed);
// `wrong` says why when the player does not know it.
bool ReadCommandLine(int argc, char** argv, CommandLine& line, std::string& wrong) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s\n", kUsage);
      return false;
    }
    if (arg == "--test-play") {
      line.testPlay = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') line.stageFile = argv[++i];
    } else if (arg[0] == '-') {
      wrong = "unknown option \"" + arg + "\"";
      return true;
    } else if (!line.gameDir.empty()) {
      wrong = "a second game folder \"" + arg + "\" after \"" + line.gameDir + "\"";
      return true;
    } else {
      line.gameDir = arg;
    }
  }
  return true;
}

// Makes the game folder (none: the working folder as it is) the working folder; false, said on the
// error stream and in a box, when it cannot be entered.
bool EnterGameFolder(const std::string& gameDir) {
  if (gameDir.empty() || chdir(gameDir.c_str()) == 0) return true;
  const int err = errno;
  std::fprintf(stderr, "player: cannot enter the game folder %s\n", gameDir.c_str());
  // Started from a desktop launcher, nobody reads the error stream: the box says it too.
  ErrorBoxUtf8("ゲームフォルダ「" + ShownName(gameDir) + "」を開けません！\n(" + plat::SystemReason(err) + ")");
  return false;
}

// The run log cannot be made (a game folder the user may not write to, a full disk), and the game
// cannot run without it: said on the error stream and in a box, with the system's reason, where a
// silent end would look to a launcher's user as if nothing had been started.
void SayNoRunLog(const std::string& path, int err) {
  const std::string reason = plat::SystemReason(err);
  std::fprintf(stderr, "player: cannot create the run log %s (%s)\n", path.c_str(), reason.c_str());
  ErrorBoxUtf8("実行ログ「" + ShownName(path) + "」を作成できません！\n(" + reason + ")");
}

// The exit code of a run that reached its main loop: the quit's, unless what the game needed
// failed to load on the way, which the box said and whatever started the player learns.
int ExitCode(const plat::MSG& quit) { return g_bPlayFailed ? kFailedStartExit : static_cast<int>(quit.wParam); }

}  // namespace

InstanceCheck TakeSingleInstance(plat::InstanceLock& lock) {
  // A folder where the lock file cannot be made (read-only media) still plays, unguarded.
  if (lock.Acquire(kInstanceLockFile) != plat::InstanceLock::Result::kHeld) return InstanceCheck::kGoOn;
  if (MesBox(kDoubleStartText, kDoubleStartCaption, MB_YESNO) != IDYES) return InstanceCheck::kDeclined;
  if (!lock.EndHolder(500)) {
    MesBox(kEndFailedText, kDoubleStartCaption, MB_OK);
    return InstanceCheck::kNotEnded;
  }
  return InstanceCheck::kGoOn;
}

unsigned GameLoop(void* hooks) {
  const PlayerHooks& run = *static_cast<const PlayerHooks*>(hooks);
  if (run.threadStart) run.threadStart();
  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessage(msg)) {
      if (msg.message == WM_QUIT) {
        DebugLogPrintf("GameLoop WM_QUIT!");
        return 1;
      }
      continue;  // the start handshake and anything else: dropped
    }
    if (!g_bAppActive) {
      plat::Sleep(1);
      continue;
    }
    if (!run.frame()) {
      plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      return 1;
    }
  }
}

int WinMain(const std::string& commandLine, int showCode) {
  DebugLogOpen(0, "EC_Game.txt");
  // The instance check comes before the run log: a second copy that is told No must not have
  // emptied the running copy's log.
  plat::InstanceLock lock;
  if (const InstanceCheck check = TakeSingleInstance(lock); check != InstanceCheck::kGoOn)
    return check == InstanceCheck::kDeclined ? 0 : kFailedStartExit;
  std::string reportPath = "Report_Game.txt";
  if (!MakeFullPathStr(reportPath) || !ReportOpen(reportPath.c_str())) {
    SayNoRunLog(reportPath, errno);
    return kFailedStartExit;
  }
  // A box not shown is told to the run log from here on; one before it, on the error stream only.
  ReportUnshownBoxes();
  // However the run ends from here on (but for a worker thread left running, which ends the
  // process at once), the run log's last line says so, after the release's own.
  struct EndLine {
    ~EndLine() { ReportPrintf("App : end"); }
  } endLine;
  // Measuring the processor's clock and finding the system font take a while: the machine
  // description is gathered while the window opens, and written in its place after that.
  StartSystemInfo();
  ReportPrintf("App : ver %s", "912");
  g_bTestPlay = showCode == kTestPlayShowCode;
  const bool windowMade = g_MainWindow.Create();
  ReportSystemInfo();
  if (!lock.Owned()) ReportPrintf("%s is not held: another copy may run in this folder", kInstanceLockFile);

  if (!windowMade) {
    // Only the system knows why (no display, no usable video driver): the run log keeps it.
    ReportPrintf("%s (%s)", kNoWindowText, plat::Utf8ToSjis(plat::GetDisplayError()).c_str());
    ErrorBox(kNoWindowText);
    return kFailedStartExit;
  }
  SetSignalCloseTarget(g_MainWindow.m_hWnd);
  g_MainWindow.BeginStartUp();
  if (g_bTestPlay) g_MainWindow.NotifyEditorStart();

  g_bStartDeclined = 0;
  g_bPlayFailed = 0;
  ForgetLoadingStop();
  // A close decided while start-up ran (a signal, the close box, Escape) stopped it before its next
  // item, or came after its last: the game thread never starts.
  const bool started = g_hooks.init(commandLine, showCode);
  if (!started || g_bCloseDecided) {
    g_MainWindow.EndStartUp();
    SetSignalCloseTarget(nullptr);
    const bool closed = g_bCloseDecided != 0;
    if (closed) {
      // It ends as every close ends: the window goes first (a test play's editor hears that it
      // closed), then what start-up loaded. Nothing is saved: the game never started.
      ReportPrintf("Start-up stopped by a close");
      plat::DestroyWindow(g_MainWindow.m_hWnd);
      // The window's end closed the display and posted the quit, taken here as the main loop
      // takes it after play: none is left for a later run in this process.
      plat::MSG msg;
      while (plat::PeekMessage(msg) && msg.message != WM_QUIT) plat::DispatchMessage(msg);
    }
    g_hooks.release();
    if (!closed) {
      if (g_bTestPlay) g_MainWindow.NotifyEditorEnd(0);
      plat::CloseDisplay();
    }
    // Start-up said why it failed (a box, the run log). A declined start is no failure, nor is one
    // a close stopped or came after; a close that ended the box of a failure does not undo it.
    const bool failed = !started && !g_bStartDeclined && !LoadingWasStopped();
    return failed ? kFailedStartExit : 0;
  }

  g_bGameStarted = 1;
  if (thGame.Create(GameLoop, &g_hooks)) StartHandshake(thGame);
  // The joysticks open while the game thread runs its first frame; without them the keyboard
  // still plays.
  if (!plat::InitJoysticks()) ReportPrintf("%s", "Joystick init failed");
  // From here a close is carried out at once: the game thread's first frame may already be entering
  // its scene, and the close waits for it wherever it is.
  g_MainWindow.EndStartUp();

  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessage(msg)) {
      if (msg.message == WM_QUIT) break;
      plat::DispatchMessage(msg);
      plat::Sleep(1);
      continue;
    }
    // Idle, the thread waits for its next message, a frame to show or the display's events
    // (which WaitMessage looks at every few milliseconds): asking every millisecond instead would
    // keep a core busy for nothing.
    plat::WaitMessage();
  }
  // A window without a renderer ran all the same (its frames were only kept): the log says why.
  if (const std::string why = plat::GetDisplayError(); !why.empty())
    ReportPrintf("No renderer for the window (%s)", plat::Utf8ToSjis(why).c_str());
  SetSignalCloseTarget(nullptr);
  // However the loop ended, no worker thread may still use what the release frees.
  if (!EndWorkerThreads() || g_MainWindow.ThreadsLeftRunning()) {
    // Releasing the scenes, surfaces and sound under a thread that still uses them would crash
    // on the way out; the player's files are already saved, so the process ends here.
    ReportPrintf("a worker thread did not end: the player ends without releasing");
    lock.Release();
    std::_Exit(ExitCode(msg));
  }
  g_hooks.release();
  return ExitCode(msg);
}

int RunPlayer(const plat::ProgramStart&, int argc, char** argv, const PlayerHooks& hooks) {
  g_hooks = hooks;
  CommandLine line;
  std::string wrong;
  if (!ReadCommandLine(argc, argv, line, wrong)) return 0;
  if (!wrong.empty()) SayWrongCommandLine(wrong);
  // Start-up while the program has one thread, in this order: the player takes none of these steps
  // anywhere else, and nothing before the last one starts a thread.
  // 0. main's plat::ServeMessageBoxProcess, the start this takes: a box's process ends there, and the
  //    program's own file is held open for the boxes.
  // 1. The heap's limit for large blocks is fixed before anything is loaded, and no thread is given
  //    a lower priority than the program's.
  plat::ReturnLargeBlocksToTheSystem();
  plat::KeepThreadsAtTheProgramsPriority();
  int code;
  {
    // 2. The signal handlers are set before the window system starts: a signal as it starts is kept.
    SignalClose signals;
    // 3. Starting the window system may start helper programs from a copy of the process, which is
    //    safe only while no other thread can hold a lock the copy needs.
    plat::PrepareDisplaySystem();
    // 4. The signal watcher, the program's first thread. From here a signal closes every box, the
    //    first ones too (a command line it does not know, a game folder it cannot enter), and the
    //    run ends with the exit code of the start it ended.
    signals.Watch();
    // 5. The working folder is the whole process's: it changes before any thread reads a path in it
    //    (the watcher reads none).
    if (!wrong.empty())
      code = RefuseCommandLine(wrong);
    else if (!EnterGameFolder(line.gameDir))
      code = kFailedStartExit;
    else
      code = WinMain(line.stageFile, line.testPlay ? kTestPlayShowCode : kNormalShowCode);
  }
  // The sound device's close may wait on a sound server, which the end does not do past this
  // bound: everything is saved and released by now, and the process's end closes the device.
  if (!plat::AudioCloseEnded(kSoundCloseWaitMs)) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  SDL_Quit();
  return code;
}
