// One running animation of a character: a flow's scheduled pass or an "アニメの実行" run.
#pragma once

#include "stage/objects/AnimeSeq.h"

class cAnimeRun {
 public:
  cAnimeSeq m_Seq;
  int m_nAnime = 0;     // Anime.dat number
  int m_bOverride = 0;  // 1 scheduled by a flow, 0 started by the command
  int m_nRemain = 0;    // frames of the scheduled pass still to play; may go below 0
  int m_nHold = 0;      // use time of the scheduled command in frames
  int m_nSerial = -1;   // serial of the flow run that started it; -1 none
  int m_bPaused = 0;
};
