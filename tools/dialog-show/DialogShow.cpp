// Opens one of the program's dialogs over the game window, to look at it on a desktop:
//   dialog-show name|start|open|save|replay [english]
// Run in a game folder: the file dialogs start in its data\stg4 and user_data\rpl4, and the
// start dialog writes user_data\Boot.dat. What the user chose is printed.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/FileSelDlg.h"
#include "app/NameDlg.h"
#include "app/StartDlg.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/BootData.h"
#include "data/user/OptionData.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Display.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/ui/DialogResource.h"

namespace {

// A frame for the game window to show behind the dialog: diagonal bands.
void PresentBackdrop() {
  std::vector<std::uint32_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pixels[static_cast<std::size_t>(y * 640 + x)] = ((x + y) / 40) % 2 ? 0x1C3A6E : 0x2E5C9A;
  plat::PresentFrame(pixels.data(), 640, 480, 640 * 4);
}

int RunFileSel(int mode, std::string& result) {
  cFileSelDlg dialog(IDD_FILESEL, &g_MainWindow, 1, &g_WindowGroup, &result, mode);
  return static_cast<int>(dialog.DoModal(0));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  g_SystemIni.English = argc > 2 && std::string(argv[2]) == "english";
  if (!g_MainWindow.Create()) {
    std::fprintf(stderr, "dialog-show: no window can be opened\n");
    return 1;
  }
  g_hWnd = g_MainWindow.m_hWnd;
  g_bWindowMode = 1;
  g_SystemData.m_strTitle = "サンプルゲーム"_sj;
  plat::ShowDisplay();
  PresentBackdrop();
  // The window's first messages. Its position, which the dialogs are placed by, goes to the
  // window object itself here: the main window's procedure does not pass it on yet.
  plat::MSG msg;
  for (int turn = 0; turn < 20; ++turn) {
    while (plat::PeekMessage(msg)) {
      if (msg.message == WM_MOVE) g_MainWindow.OnMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      plat::DispatchMessage(msg);
    }
    SDL_Delay(10);
  }
  int status = 0;
  if (which == "name") {
    // The options' ranking name, as the options scene asks for it.
    g_SceneManager.Session().m_nTitleSel = 5;
    g_OptionData.m_strRankingName = "aaa";
    cNameDlg dialog(g_SceneManager.Session(), IDD_NAME, &g_MainWindow, 1, &g_WindowGroup);
    const LRESULT result = dialog.DoModal(0);
    std::printf("name dialog %d: %s\n", static_cast<int>(result),
                plat::SjisToUtf8(g_OptionData.m_strRankingName).c_str());
  } else if (which == "start") {
    cStartDlg dialog(IDD_START, &g_MainWindow, 1, &g_WindowGroup);
    const LRESULT result = dialog.DoModal(0);
    std::printf("start dialog %d: drawing mode %d, do not ask %d\n", static_cast<int>(result), g_BootData.DrawMode(),
                g_BootData.NoAsk());
  } else if (which == "open" || which == "replay" || which == "save") {
    std::string result = which == "save" ? "replay.rpl4_912" : "";
    const int mode = which == "open" ? FILESEL_OPENSTAGE : which == "replay" ? FILESEL_OPENREPLAY : FILESEL_SAVEREPLAY;
    const int chosen = RunFileSel(mode, result);
    std::printf("file dialog %d: %s\n", chosen, result.c_str());
  } else {
    std::fprintf(stderr, "usage: dialog-show name|start|open|replay|save [english]\n");
    status = 2;
  }
  plat::CloseDisplay();
  return status;
}
