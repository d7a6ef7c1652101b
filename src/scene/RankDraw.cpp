// Ranking windows and the stage-result box, in the 16-pixel game font.
#include "scene/RankDraw.h"

#include <algorithm>
#include <string>

#include "data/PlaySession.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Strings.h"

namespace {

// Draws a ranking table and a stage's result values through one shared font and one shared mark
// picture. DrawStageRanking picks a table out of a set and passes it to DrawRankTable, which lays
// rows out by entry index. DrawResultBox first measures the kinds ShowsResultKind lets through,
// then draws just those. Both take kind titles from KindTerm and print values through DrawValue.
constexpr int kCell = 16;  // the font's pitch and line height
constexpr int kWindowW = 270, kWindowH = 350;
constexpr int kPlaceX = 16, kNameX = 64, kTimeX = 144, kHintCentreX = 136;
// The value's right edge, in cells from x, for a width of w digits: 9 + w.
constexpr int kValueCells = 9;
// A time is "mm:ss.hh".
constexpr int kTimeChars = 8;
// Names are entered three characters long; a longer one comes from a damaged file.
constexpr int kNameChars = 3;
constexpr int kMarkSx = 16, kMarkSy = 48;
constexpr int TERM_RANK_KIND_FIRST = 5, TERM_RANK_SWITCH_HINT = 25;

Font& RankFont() { return g_Font[1]; }

// The titles stand in the term list in kind order, so kind 2 reads term 7. A reference is
// returned, so a c_str() taken from it stays valid after the call.
const std::string& KindTerm(int kind) { return CheckedAt(g_SystemData.m_vecTerm, TERM_RANK_KIND_FIRST + kind); }

void DrawMark(DDSURFACEDATA* surface, int x, int y) {
  DDBlt(surface, x, y, kCell, kCell, &g_SurfaceTable[SURFACE_ACCESSORY], kMarkSx, kMarkSy, 1);
}

// x is the left edge; a caller that wants right alignment must shift x itself.
void DrawValue(DDSURFACEDATA* surface, int x, int y, int kind, int value) {
  if (kind == RANKKIND_CLEARTIME) {
    std::string time;
    FormatTime(time, value);
    RankFont().Draw(surface, x, y, time.c_str(), 0);
  } else {
    RankFont().DrawF(surface, x, y, "%d", value);
  }
}

// A direct start skips the play mode's ranking settings, so the stage's own choice alone decides.
bool ShowsResultKind(const cPlaySession& session, int kind) {
  if (!session.m_StageData.ShowsResult(kind)) return false;
  return g_bDirectStart || CheckedAt(g_SystemData.m_vecRankSetting, session.m_nPlayMode).Enables(kind);
}

}  // namespace

void DrawRankTable(const cRankTable& table, DDSURFACEDATA* surface, int x, int y, int kind, int marked, int playMode) {
  Font& font = RankFont();
  font.DrawBox(surface, x + 1, y + 1, kWindowW, kWindowH);
  const char* title = KindTerm(kind).c_str();
  if (g_SystemIni.English) {
    FontCacheOff uncached(font);
    font.DrawF(surface, x, y, "Ranking     %s", title);
  } else {
    font.DrawF(surface, x, y, "ランキング    %s"_sj, title);
  }
  const std::vector<cRankEntry>& entries = table.m_vecEntry;
  // The first entry sets the column width for all rows, even when it is not valid itself; an empty
  // table must not reach entries[0].
  const int width = kind == RANKKIND_CLEARTIME ? kTimeChars : entries.empty() ? 1 : CountDigits(entries[0].m_nValue);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const cRankEntry& entry = entries[i];
    if (!entry.m_bValid) continue;
    // Rows follow the index, so an invalid entry leaves its line blank and later places keep their
    // numbers. The mark's row relies on this.
    const int row = y + kCell * (static_cast<int>(i) + 1);
    font.DrawF(surface, x + kPlaceX, row, "%d", static_cast<int>(i) + 1);
    {
      FontCacheOff uncached(font);
      font.DrawF(surface, x + kNameX, row, "%s", MbsLeft(entry.m_strName, kNameChars).c_str());
    }
    if (kind == RANKKIND_CLEARTIME)
      DrawValue(surface, x + kTimeX, row, kind, entry.m_nValue);
    else if (kind >= 0 && kind < RANKKIND_COUNT)
      DrawValue(surface, x + kCell * (width - CountDigits(entry.m_nValue) + kValueCells), row, kind, entry.m_nValue);
  }
  const int bottom = y + kCell * static_cast<int>(entries.size()) + kCell;
  if (g_SystemData.GetRankKindCount(playMode) > 1) {
    const std::string& hint = CheckedAt(g_SystemData.m_vecTerm, TERM_RANK_SWITCH_HINT);
    // Half a cell per character centres the hint: ten characters start 80 pixels left of the
    // centre, at x + 56.
    font.Draw(surface, x + kHintCentreX - kCell / 2 * MbsCharCount(hint.c_str()), bottom, hint.c_str(), 0);
  }
  // marked counts from 0: 2 marks the row of place 3, at y + 48.
  if (marked != -1) DrawMark(surface, x, y + kCell * marked + kCell);
}

void DrawStageRanking(const cRankSet& set, DDSURFACEDATA* surface, int x, int y, int kind, int marked, int playMode) {
  // The limit is the number of tables in this set, so an empty set draws nothing.
  if (kind < 0 || static_cast<std::size_t>(kind) >= set.m_vecTable.size()) return;
  DrawRankTable(set.m_vecTable[static_cast<std::size_t>(kind)], surface, x, y, kind, marked, playMode);
}

void DrawResultBox(const cPlaySession& session, DDSURFACEDATA* surface, int x, int y, const RankPlaces& places) {
  int shown = 0, labelChars = 1, valueChars = 1;
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind) {
    if (!ShowsResultKind(session, kind)) continue;
    ++shown;
    labelChars = std::max(labelChars, MbsCharCount(KindTerm(kind).c_str()));
    valueChars = std::max(valueChars,
                          kind == RANKKIND_CLEARTIME ? kTimeChars : CountDigits(session.m_PlayData.ResultValue(kind)));
  }
  if (shown == 0) return;
  Font& font = RankFont();
  // The three extra cells are the mark's column, the gap after the label and a spare at the right:
  // labels of 4 and values of 8 give 15 cells, 240 pixels.
  font.DrawBox(surface, x, y, (valueChars + labelChars + 3) * kCell, kCell * shown);
  // Each mark stands on its own kind's row.
  int row = y;
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind) {
    // This must be the same test as in the measuring pass, or the rows would not fit the box
    // height.
    if (!ShowsResultKind(session, kind)) continue;
    font.Draw(surface, x + kCell, row, KindTerm(kind).c_str(), 0);
    DrawValue(surface, x + kCell * labelChars + 2 * kCell, row, kind, session.m_PlayData.ResultValue(kind));
    if (places[static_cast<std::size_t>(kind)] != -1) DrawMark(surface, x, row);
    // Only a shown kind moves the row on, so skipped kinds leave no gap.
    row += kCell;
  }
}
