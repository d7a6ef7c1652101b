// The project data that flow records check their indexes against, behind a small interface.
#pragma once

#include <cstdint>
#include <vector>

// Database lists whose record counts bound the indexes a command holds.
enum class FlowDbList {
  Anime,
  AnimeSet,
  BmpCharaExc,
  SwordType,
  Effect,
  CharaEffect,
  ScrEffect,
  Picture,
  Sound,
  Bgm,
};

// Palette lists whose counts bound the palette references a command holds.
enum class FlowPalList { Block, Chara, Item };
// Palette numbers as the summon settings and the get-item parameters store them.
inline constexpr int FLOW_PALETTE_COMMON = 0;
inline constexpr int FLOW_PALETTE_STAGE = 1;

// Implemented over the database and the palettes; the flow records do not reach those
// globals directly, because the palettes themselves hold flows.
class cFlowRefSource {
 public:
  virtual ~cFlowRefSource() = default;
  virtual int DbCount(FlowDbList list) const = 0;
  // Step times (cSwordTypeEntry::m_sTime) of sword type `index`, which is below the
  // SwordType count.
  virtual std::vector<std::int16_t> SwordStepTimes(int index) const = 0;
  virtual int PaletteCount(int palette, FlowPalList list) const = 0;
};

// The installed source; null reads as an empty project (no records, empty palettes).
extern const cFlowRefSource* g_lpFlowRefSource;

int FlowDbCount(FlowDbList list);
std::vector<std::int16_t> FlowSwordStepTimes(int index);
int FlowPaletteCount(int palette, FlowPalList list);
// Flows marked excluded stay after loading in a test play or when the system data says so.
bool FlowKeepMarkedFlows();

// An index is in range when it is below the count, compared unsigned so that a negative
// index counts as too large.
inline bool FlowIndexInRange(long long index, int count) {
  return count > 0 && index >= 0 && index < count;
}
