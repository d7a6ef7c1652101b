// The program-wide flags and handles, zero at load.
#include "shell/Globals.h"

#include "shell/WorkerThreads.h"

// Holds the state that start-up, the main window and the game's threads share, and the thread
// objects themselves.
std::atomic<HWND> g_hWnd{nullptr};
int g_bWindowMode;
int g_nScreenBpp;
int g_bTestPlay;
std::atomic<BYTE> g_bGameStarted{0};
int g_bStartDeclined;
std::atomic<int> g_bPlayFailed{0};
std::atomic<int> g_bAppActive{0};
std::atomic<int> g_bDirectStart{0};
// cMainWindow::Create lowers it again for a new window.
std::atomic<int> g_bCloseDecided{0};

cThread thGame{"game"};
cThread thWaitDraw{"wait draw"};
cThread thRanking{"ranking"};
cThread thStageLoad{"stage-load"};
