// Frame tables of the animations and the effect animations, and the prepared effect states.
#include "stage/objects/RunTimeTables.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/records/Database.h"
#include "gfx/pictures/BitmapFile.h"

std::vector<FrameTable> g_AnimeTable;
std::vector<FrameTable> g_EffectAnimeTable;

namespace {

// Cells of 32 pixels across the widest picture a sheet can be loaded from.
constexpr int kMaxSheetCells = kBmpMaxSide / 32;

// A pattern number or row offset, in cells along a sheet. Either sign is kept, so that control
// values and cells before the sheet keep their meaning.
int HeldSheetCell(std::int32_t cell) {
  // A cell beyond any sheet would overflow its pixel position: held to the largest the sheets can hold.
  return std::clamp(cell, -kMaxSheetCells, kMaxSheetCells);
}

// One frame table per record; record 0 loops through its frames without waiting, every other
// record plays once. Animations lock from the first frame whose own flag is set.
template <class Record>
void BuildFrameTables(std::vector<FrameTable>& table, const std::vector<Record>& list) {
  table.assign(list.size(), FrameTable());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& frames = list[i].m_vecFrame;
    FrameTable& out = table[i];
    out.resize(frames.size() + 1);
    int lock = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
      out[k].m_nPattern = HeldSheetCell(frames[k].m_nPattern);
      if (i == 0) {
        out[k].m_nWait = 0;
        out[k].m_bLock = 1;
        continue;
      }
      out[k].m_nWait = TenthsToFrames(frames[k].m_nWait);
      if constexpr (requires { frames[k].m_bLock; })
        if (frames[k].m_bLock) lock = 1;
      out[k].m_bLock = lock;
    }
    out.back() = i == 0 ? SeqFrame{SEQ_LOOP, 0, 1} : SeqFrame{SEQ_END, 0, 0};
  }
}

template <class State, class Record>
void BuildStates(std::vector<State>& forward, std::vector<State>& reverse, const std::vector<Record>& list) {
  forward.assign(list.size(), State());
  reverse.assign(list.size(), State());
  for (std::size_t i = 0; i < list.size(); ++i) {
    forward[i].Init(static_cast<int>(i), 0);
    reverse[i].Init(static_cast<int>(i), 1);
  }
}

// The records that play reads directly serve as their own tables: the animation sets' patterns and
// row offsets and the effect animations' cell sizes are held in place.
void HoldPlayedRecords(cDatabase& db) {
  for (cAnimeSetData& set : db.m_vecAnimeSet) {
    for (std::int32_t* row : {&set.m_nInvincibleRow, &set.m_nBlockCharaRow, &set.m_nFlyRow}) *row = HeldSheetCell(*row);
    for (cAnimeData& anime : set.m_vecAnime)
      for (cAnimeFrame& frame : anime.m_vecFrame) frame.m_nPattern = HeldSheetCell(frame.m_nPattern);
  }
  // A cell wider or taller than any picture would overflow its position in the picture: held to the largest side.
  for (cEffectData& effect : db.m_vecEffect)
    for (std::int32_t* side : {&effect.m_nCellWidth, &effect.m_nCellHeight})
      *side = std::clamp(*side, -kBmpMaxSide, kBmpMaxSide);
}

}  // namespace

int TenthsToFrames(std::int32_t tenths) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{tenths} * 6, INT_MIN, INT_MAX));
}

void BuildAnimeTable(std::vector<FrameTable>& table) { BuildFrameTables(table, g_Database.m_vecAnime); }

void BuildEffectAnimeTable(std::vector<FrameTable>& table) { BuildFrameTables(table, g_Database.m_vecEffect); }

void BuildCharaEffectTables(std::vector<cCharaEffect>& forward, std::vector<cCharaEffect>& reverse) {
  BuildStates(forward, reverse, g_Database.m_vecCharaEffect);
}

void BuildScrEffectTables(std::vector<cScrEffect>& forward, std::vector<cScrEffect>& reverse) {
  BuildStates(forward, reverse, g_Database.m_vecScrEffect);
}

void PrepareDatabaseTables() {
  g_Database.MakeWorkingCopies();
  HoldPlayedRecords(g_Database);
  BuildAnimeTable(g_AnimeTable);
  BuildEffectAnimeTable(g_EffectAnimeTable);
  BuildCharaEffectTables(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  BuildScrEffectTables(g_vecScrEffectFwd, g_vecScrEffectRev);
}
