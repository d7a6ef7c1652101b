// The main window object, its procedure, the program's own window messages and the editor link.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/Thread.h"
#include "platform/Types.h"
#include "shell/Globals.h"
#include "shell/ui/Window.h"

// The program's own messages to the main window.
constexpr UINT WMU_NAMEDIALOG = WM_USER + 1;
constexpr UINT WMU_OPENSTAGE = WM_USER + 2;
constexpr UINT WMU_OPENREPLAY = WM_USER + 3;
constexpr UINT WMU_SAVEREPLAY = WM_USER + 4;
constexpr UINT WMU_HOOKKEY = WM_USER + 1000;

// What the main window carries out with the subsystems above the shell; start-up installs the
// program's own, tests a recording one.
class cMainWindowServices {
 public:
  virtual ~cMainWindowServices() = default;
  // The graphics library's dialog mode around a dialog.
  virtual void SetDialogMode(int on) = 0;
  virtual void RunNameDialog() = 0;
  // The file dialog of WMU_OPENSTAGE / WMU_OPENREPLAY / WMU_SAVEREPLAY (wParam: which replay);
  // true with `name` when the user chose a file.
  virtual bool RunFileDialog(UINT request, WPARAM wParam, std::string& name) = 0;
  // Opens or saves the chosen file; false when that failed (the reason is already reported).
  virtual bool ActOnFile(UINT request, WPARAM wParam, const std::string& name) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsDirect3D() = 0;
  virtual bool IsTitleScene() = 0;
  virtual int EnglishSetting() = 0;
  virtual int WindowModeSetting() = 0;
  // Stores the window placement in the player's files (client size; maximised 1 or 0).
  virtual void SaveWindowPlacement(int x, int y, int width, int height, int maximised) = 0;
};
void SetMainWindowServices(cMainWindowServices* services);

// Whether a close asks first: only for a run in a window, outside the title, that neither
// began from a start file nor is a test play.
bool AskBeforeClose(int directStart, int testPlay, int windowMode, bool titleScene);

// The zoom items a work area allows: bit k (1 to 5) set when 640k x 480k fits.
int ZoomChoices(const RECT& workArea);
// Where zoom k puts a window now at (x, y) with a client width of clientW: centred on its old
// centre horizontally, at its old top, kept inside the work area.
void ZoomPlacement(int k, int clientW, const RECT& workArea, int& x, int& y);

class cMainWindow : public cWindow {
 public:
  // Creates the window (a message target on this thread) and its 640 x 480 display, centred on
  // the desktop and hidden until start-up shows it. False when either cannot be made.
  bool Create();
  // Attaches the object to the window library: a 640 x 480 client with no frame of its own.
  void Init();
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  int OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Empty: the main window builds nothing when it is created.
  virtual void OnCreate() {}

  // The editor notices of a test play (dwData 1 / integer 1 at start; dwData 0 at the end).
  void NotifyEditorStart();
  void NotifyEditorEnd(int value);

  // The zoom items offered (bit k for 100k per cent); 0 until the first message under Direct3D
  // in a window.
  int ZoomItems() const { return m_nZoomItems; }
  // The last close left a worker thread running: what it uses must not be released.
  bool ThreadsLeftRunning() const { return m_eClose == CloseState::kThreadsLeftRunning; }
  // The closes from now on ask nothing: a signal (a logout, a service stop) must not wait for a
  // click. Any thread. It raises the close's stop at once, so that every wait ends now, even while
  // the window is inactive or minimised and the game thread runs no frame.
  static void CloseWithoutAsking() { g_bCloseDecided = 1; }
  // Start-up runs on the main thread from BeginStartUp to EndStartUp. A close meanwhile is decided
  // at once, asking nothing (nothing is shown yet that it could lose): it raises the stop and is
  // kept, and a start dialog is cancelled, instead of releasing what start-up is building; start-up
  // sees the stop before its next item and ends through its failure path.
  void BeginStartUp() {
    m_eClose = CloseState::kStartingUp;
    m_dwStartUpThread = plat::GetCurrentThreadId();
  }
  void EndStartUp() {
    m_dwStartUpThread = 0;
    m_eClose = CloseState::kOpen;
  }
  // Called between start-up's items (LoadingStopped): on start-up's own thread, while it runs,
  // dispatches the display's events and the window's queued messages (the close box's WM_CLOSE,
  // Escape's key). Does nothing on any other thread or at any other time.
  void ServeStartUp();

 private:
  // A request from start to end (its dialog and the file it opens or saves): a close meanwhile
  // waits for its end.
  class RequestScope;
  // A request's dialog: dialog mode and suspended worker threads while it runs.
  class DialogScope;
  void OnClose(HWND hwnd);
  void OnFileRequest(UINT msg, WPARAM wParam);
  void OnNameRequest();
  void Zoom(int k);
  void SavePlacement();

  // Where the close stands; the main thread alone reads and writes it. The stop that ends the
  // waits is g_bCloseDecided, which any thread may raise.
  enum class CloseState {
    kOpen,                // nothing kept or under way: a close is carried out at once
    kStartingUp,          // start-up runs on this thread: a close raises the stop and is kept
    kHeld,                // a close came during start-up (start-up stops) or a request (it runs after)
    kClosing,             // the threads are being ended: requests are answered at once
    kThreadsLeftRunning,  // the window is gone, but a worker thread did not end
  };

  // The thread start-up runs on, 0 outside it: the one thread ServeStartUp serves. Any thread
  // reads it; BeginStartUp and EndStartUp write it.
  std::atomic<DWORD> m_dwStartUpThread{0};
  bool m_bCreated = false;
  bool m_bZoomChecked = false;
  int m_nZoomItems = 0;
  int m_nRequestDepth = 0;  // requests being carried out (nested ones count too)
  CloseState m_eClose = CloseState::kOpen;
};

extern cMainWindow g_MainWindow;

// A lost Direct3D device in full screen is restored once the program is active again: the
// window's procedure (main thread) raises this on activation, and the game thread's next frame
// takes it down and restores, since only the game thread touches surfaces while it runs.
extern std::atomic<bool> g_bRestoreAsked;

// The procedure of the window: hands every message to g_MainWindow.
LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where the editor notices go; there is no editor window on this system, so by default they
// are written to the run log. Tests replace it.
using EditorSink = std::function<void(DWORD dwData, int value)>;
void SetEditorSink(EditorSink sink);
