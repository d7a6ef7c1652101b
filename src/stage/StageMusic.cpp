// Stage music: requests to the window thread, which owns the music players.
#include "data/SaveData.h"
#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "stage/PlayScene.h"

void cPlayScene::PlayBgm(int number, int loop) {
  g_PlayData.m_bBgmLoop = loop;
  // The window thread stores the number as the music now playing. Without a window the request
  // is dropped at once.
  plat::SendMessage(g_hWnd, WMU_PLAYBGM, 4, static_cast<LPARAM>(number));
}
