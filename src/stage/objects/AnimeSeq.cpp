// The frame-sequence player: building frame lists, changing animations and stepping frames.
#include "stage/objects/AnimeSeq.h"

#include <algorithm>

#include "shell/Checked.h"

void cAnimeSeq::Build(std::span<const FrameTable> tables) {
  m_vecAnime.clear();
  for (const FrameTable& table : tables) {
    auto end = std::find_if(table.begin(), table.end(), [](const SeqFrame& f) { return f.m_nPattern < 0; });
    FrameTable list(table.begin(), end == table.end() ? end : end + 1);
    // A table without a control frame would let Next walk off the list: it ends the run instead.
    if (end == table.end()) list.push_back({SEQ_END, 0, 0});
    m_vecAnime.push_back(std::move(list));
  }
}

const SeqFrame* cAnimeSeq::Current() const {
  if (m_vecAnime.empty()) return nullptr;
  // Built lists are never empty; guarded access covers a bad animation or frame number.
  return &CheckedAt(CheckedAt(m_vecAnime, m_nAnime), m_nFrame);
}

int cAnimeSeq::Set(int n, int force) {
  const SeqFrame* frame = Current();
  if (!force && frame && frame->m_bLock) return 0;
  m_nAnime = n;
  m_nFrame = 0;
  m_nTick = 0;
  return 1;
}

int cAnimeSeq::Change(int n, int force) {
  if (n == m_nAnime) return 1;
  return Set(n, force);
}

int cAnimeSeq::Get() const {
  const SeqFrame* frame = Current();
  return frame ? frame->m_nPattern : 0;
}

int cAnimeSeq::Next() {
  const SeqFrame* frame = Current();
  if (!frame) return 0;
  if (frame->m_nPattern == SEQ_END) return SEQ_END;  // the run has ended and does not go on
  if (++m_nTick < frame->m_nWait) return frame->m_nPattern;
  m_nTick = 0;
  const FrameTable& list = CheckedAt(m_vecAnime, m_nAnime);
  // A control frame that is the list's last (a loop or stay entry alone) stays where it is.
  if (static_cast<std::size_t>(m_nFrame) + 1 >= list.size()) return frame->m_nPattern;
  ++m_nFrame;
  const SeqFrame& next = list[static_cast<std::size_t>(m_nFrame)];
  switch (next.m_nPattern) {
    case SEQ_SWITCH: Set(next.m_nWait, 1); break;
    case SEQ_LOOP: m_nFrame = 0; break;
    case SEQ_STAY: --m_nFrame; break;
    default: break;
  }
  return Get();
}
