// The frame-sequence player every animated stage object embeds, and its frame tables.
#pragma once

#include <span>
#include <vector>

// Control values of the pattern field.
enum SeqControl { SEQ_STAY = -1, SEQ_LOOP = -2, SEQ_SWITCH = -3, SEQ_END = -4 };

// One frame: a cell to draw (or a control value), its display time in 1/60 s (for SEQ_SWITCH the
// animation to switch to), and the lock that refuses unforced animation changes while it shows.
struct SeqFrame {
  int m_nPattern = 0;
  int m_nWait = 0;
  int m_bLock = 0;
  bool operator==(const SeqFrame&) const = default;
};
using FrameTable = std::vector<SeqFrame>;

class cAnimeSeq {
 public:
  std::vector<FrameTable> m_vecAnime;
  int m_nAnime = 0;
  int m_nFrame = 0;
  int m_nTick = 0;

  // Replaces the frame lists, one per table, each cut after its first control frame; the
  // current animation, frame and tick stay.
  void Build(std::span<const FrameTable> tables);
  // Starts animation n at frame 0; 0 (nothing changes) when unforced while the frame is locked.
  int Set(int n, int force);
  // As Set, but keeps a running animation n going (result 1).
  int Change(int n, int force);
  // One tick; the pattern of the frame then current (SEQ_END once the run has ended).
  int Next();
  // The current pattern, without advancing.
  int Get() const;

 private:
  const SeqFrame* Current() const;
};
