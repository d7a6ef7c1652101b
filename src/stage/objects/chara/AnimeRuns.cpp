// A character's animations: the base animation set, the runs its flows schedule and the "アニメの実行" runs, and the pattern to draw.
#include <algorithm>
#include <climits>
#include <span>

#include "data/records/AnimeData.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/CharaBase.h"

void cCharaBase::SetAnimeSet(int index, int force) {
  if (!force && index == m_CharaData.m_sAnimeSet) return;
  m_CharaData.m_sAnimeSet = static_cast<std::int16_t>(index);
  const cAnimeSetData& set = CheckedAt(g_Database.m_vecAnimeSet, index);
  // Every frame holds, so only a forced change leaves a base animation; each one loops.
  m_Anime.m_vecAnime.clear();
  for (const cAnimeData& anime : set.m_vecAnime) {
    FrameTable& list = m_Anime.m_vecAnime.emplace_back();
    for (const cAnimeFrame& frame : anime.m_vecFrame)
      list.push_back({frame.m_nPattern, TenthsToFrames(frame.m_nWait), 1});
    list.push_back({SEQ_LOOP, 0, 1});
  }
  m_Anime.m_nFrame = 0;
  m_Anime.m_nTick = 0;
}

void cCharaBase::StartFlowAnimes() {
  for (const cFlowRun& run : m_vecFlowRun) {
    if (!run.m_bRunning || run.m_bPaused) continue;
    for (const AnimeSchedEntry& entry : run.m_vecAnimeSched) {
      if (entry.m_nStartStep != run.m_nStepCount) continue;
      cAnimeRun& anime = m_lstAnimeRun.emplace_front();
      anime.m_Seq.Build(std::span(&CheckedAt(g_AnimeTable, entry.m_sAnime), 1));
      anime.m_nAnime = entry.m_sAnime;
      anime.m_bOverride = 1;
      anime.m_nRemain = entry.m_sPlay;
      anime.m_nHold = entry.m_sUseTime;
      anime.m_nSerial = run.m_nSerial;
      anime.m_Seq.Set(0, 1);
      anime.m_Seq.m_nTick += entry.m_sSkip;
      if (anime.m_nHold <= 1 || !entry.m_bHold) continue;
      // The tail's first frame stays up while the command runs.
      FrameTable& frames = anime.m_Seq.m_vecAnime.front();
      auto tail = std::find_if(frames.begin(), frames.end(), [](const SeqFrame& f) { return f.m_bLock != 0; });
      if (tail == frames.end()) continue;
      const long long held = static_cast<long long>(tail->m_nWait) + anime.m_nHold - 1;
      tail->m_nWait = static_cast<int>(std::min<long long>(held, INT_MAX));
    }
  }
}

int cCharaBase::UpdateAnime(int noAdvance) {
  if (!noAdvance) {
    m_Anime.Next();
    for (auto it = m_lstAnimeRun.begin(); it != m_lstAnimeRun.end();) {
      if (it->m_bPaused) {
        ++it;
      } else if (it->m_Seq.Next() == SEQ_END) {
        it = m_lstAnimeRun.erase(it);
      } else {
        --it->m_nRemain;
        ++it;
      }
    }
  }
  // A flow's run beats a command's; among the flows' runs the one with the least of its pass left,
  // and once passes have ended, the one whose pass ended last.
  cAnimeRun* taken = nullptr;
  int best = INT_MAX;
  bool passEnded = false;
  for (cAnimeRun& anime : m_lstAnimeRun) {
    if (anime.m_bPaused) continue;
    int value = anime.m_nRemain;
    bool take;
    if (passEnded) {
      take = anime.m_nRemain <= 0 && best <= 0 && anime.m_nRemain > best;
    } else if (!anime.m_bOverride) {
      take = !taken;
      value = INT_MAX;
    } else if (anime.m_nRemain < 1 && best < 1) {
      passEnded = true;
      take = true;
    } else {
      take = anime.m_nRemain < best;
    }
    if (!take) continue;
    best = value;
    taken = &anime;
  }
  return taken ? taken->m_Seq.Get() : m_Anime.Get();
}

void cCharaBase::StopAnime(int anime) {
  m_lstAnimeRun.remove_if([anime](const cAnimeRun& run) { return run.m_nAnime == anime; });
}

void cCharaBase::PauseFlowAnime(int serial) {
  // The option drops the runs whose pass and hold have both run out.
  const bool dropEnded = g_SystemData.DropEndedAnimeOnPause();
  for (auto it = m_lstAnimeRun.begin(); it != m_lstAnimeRun.end();) {
    if (it->m_nSerial != serial) {
      ++it;
    } else if (dropEnded && static_cast<long long>(it->m_nHold) + it->m_nRemain - 1 < 0) {
      it = m_lstAnimeRun.erase(it);
    } else {
      it->m_bPaused = 1;
      ++it;
    }
  }
}

void cCharaBase::ResumeFlowAnime(int serial) {
  for (cAnimeRun& anime : m_lstAnimeRun)
    if (anime.m_nSerial == serial) anime.m_bPaused = 0;
}

void cCharaBase::RemoveFlowAnime(int serial) {
  m_lstAnimeRun.remove_if([serial](const cAnimeRun& anime) { return anime.m_nSerial == serial; });
}
