// Stage music: the request goes to the music manager at once.
#include "sound/BgmRequest.h"
#include "stage/Stage.h"

void cStage::PlayBgm(int number, int loop) {
  PlayData().m_bBgmLoop = loop;
  // The request stores the number in this stage's play data as the music now playing.
  RequestMusic(PlayData(), 4, static_cast<LPARAM>(number));
}
