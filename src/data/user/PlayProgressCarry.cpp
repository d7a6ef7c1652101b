// Carrying character status from stage to stage: the 25 status groups, stored and restored per system switch.
#include <algorithm>
#include <cstddef>

#include "data/records/PaletteEntry.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "shell/Report.h"

namespace {

using C = cCharaData;
using CarryCopyFn = void (*)(C& to, const C& from);

// The definition fields of each group; null for the groups of caller values (11, 12, 22 to 24).
constexpr CarryCopyFn kCarryCopy[SAVE_CARRYGROUP_COUNT] = {
    CopyGroup<C, &C::m_sGraphic, &C::m_cGraphicKind, &C::m_sGraphicRow>,
    CopyGroup<C, &C::m_sAnimeSet>,
    CopyGroup<C, &C::m_cZOrder>,
    CopyGroup<C, &C::m_bTransparent>,
    CopyGroup<C, &C::m_sAppearEffect, &C::m_cAppearEffectMode, &C::m_bAppearEffectLoop>,
    CopyGroup<C, &C::m_bFixedFacing>,
    CopyGroup<C, &C::m_cFlying>,
    CopyGroup<C, &C::m_cInvincible>,
    CopyGroup<C, &C::m_cEnlarge>,
    CopyGroup<C, &C::m_bAutoScrollSync>,
    CopyGroup<C, &C::m_cSightShape, &C::m_cSightRange>,
    nullptr,
    nullptr,
    CopyGroup<C, &C::m_nMaxHp>,
    CopyGroup<C, &C::m_nMaxSp>,
    CopyGroup<C, &C::m_cHitRange>,
    CopyGroup<C, &C::m_nBodyPower>,
    CopyGroup<C, &C::m_cBodyImpact>,
    CopyGroup<C, &C::m_nDefence>,
    CopyGroup<C, &C::m_cImpactResist>,
    CopyGroup<C, &C::m_sStopEase>,
    CopyGroup<C, &C::m_vecFlow>,
    nullptr,
    nullptr,
    nullptr,
};

// The system data's switch of a group; a damaged list shorter than 25 switches the rest off.
bool CarriedBySystem(int group) {
  const std::vector<BYTE>& flags = g_SystemData.m_vecCarryOver;
  // A negative group turns into a huge index in the cast and so reads as switched off.
  return static_cast<std::size_t>(group) < flags.size() && flags[static_cast<std::size_t>(group)];
}

}  // namespace

// Saves the groups switched on in the system data into entry n: definition fields come from chara,
// the rest from the caller's values. A group switched off keeps its earlier contents and mark.
void cSaveData::StoreCarryOverStatus(int n, const cCharaData& chara, int value11, int value12, int value4a, int value4b,
                                     int value4c, int value22, int value23, int value24) {
  if (n < 0) {
    ReportPrintf("Carried status of character %d cannot be stored", n);
    return;
  }
  // Entry n is made when the list is shorter: the store must not land in another entry.
  if (m_SaveChara.size() <= static_cast<std::size_t>(n)) m_SaveChara.resize(static_cast<std::size_t>(n) + 1);
  cSaveChara& entry = m_SaveChara[static_cast<std::size_t>(n)];
  m_bCarryOver = 1;
  // Lengthened only when too short, so marks set earlier survive and new ones start at 0.
  m_CarryStored.resize(std::max<std::size_t>(m_CarryStored.size(), SAVE_CARRYGROUP_COUNT), 0);
  for (int group = 0; group < SAVE_CARRYGROUP_COUNT; ++group) {
    if (!CarriedBySystem(group)) continue;
    switch (group) {
      // The appear effect comes from the caller, not from chara, but lands in the entry's own
      // character fields, so the restore can use the ordinary copy of group 4.
      case 4:
        entry.m_Chara.m_sAppearEffect = static_cast<std::int16_t>(value4a);
        entry.m_Chara.m_cAppearEffectMode = static_cast<std::int8_t>(value4b);
        entry.m_Chara.m_bAppearEffectLoop = static_cast<std::int8_t>(value4c);
        break;
      case 11: entry.m_nValue1 = value11; break;
      case 12: entry.m_nValue2 = value12; break;
      case 22: entry.m_nValue3 = value22; break;
      case 23: entry.m_nValue4 = value23; break;
      case 24: entry.m_nValue5 = value24; break;
      // The groups with a null copy function all have a case above; another null entry in the
      // table would need its own case here.
      default: kCarryCopy[group](entry.m_Chara, chara); break;
    }
    // Marks are kept per group, not per character: one store marks the group for every entry of
    // m_SaveChara.
    m_CarryStored[static_cast<std::size_t>(group)] = 1;
  }
}

// A group comes back only if something was stored, entry n exists, the system switch is on now and
// the group's mark is set. The switch is read again here, so turning it off blocks values already
// stored.
bool cSaveData::CarryRestorable(int n, int group) const {
  return m_bCarryOver && n >= 0 && static_cast<std::size_t>(n) < m_SaveChara.size() && CarriedBySystem(group) &&
         static_cast<std::size_t>(group) < m_CarryStored.size() && m_CarryStored[static_cast<std::size_t>(group)];
}

void cSaveData::RestoreCarryOverStatus(int n, cCharaData& chara, cStageData& stage) {
  for (int group = 0; group < SAVE_CARRYGROUP_COUNT; ++group) {
    if (!CarryRestorable(n, group)) continue;
    const cSaveChara& entry = m_SaveChara[static_cast<std::size_t>(n)];
    // Groups 11, 12 and 22 to 24 have no copy function. The last three are written below to the
    // stage and the lives; 11 and 12 are passed on through GetCarryOverValues.
    if (kCarryCopy[group]) kCarryCopy[group](chara, entry.m_Chara);
    // A carried graphic number of 0 is replaced by 1.
    if (group == 0 && entry.m_Chara.m_sGraphic == 0) chara.m_sGraphic = 1;
    if (group == 22) stage.m_nTimeLimit = entry.m_nValue3;
    if (group == 23) m_nLives = entry.m_nValue4;
    if (group == 24) stage.m_nBgm = entry.m_nValue5;
  }
}

// Each argument comes in holding the caller's own value and keeps it when nothing is carried for
// its group.
void cSaveData::GetCarryOverValues(int n, int& value11, int& value12) const {
  value11 = CarriedValue(n, SAVE_CARRY_HP).value_or(value11);
  value12 = CarriedValue(n, SAVE_CARRY_SP).value_or(value12);
}

// An empty result means nothing is carried, which keeps it apart from a carried value of 0; groups
// other than these two are always empty.
std::optional<int> cSaveData::CarriedValue(int n, int group) const {
  if ((group != SAVE_CARRY_HP && group != SAVE_CARRY_SP) || !CarryRestorable(n, group)) return std::nullopt;
  const cSaveChara& entry = m_SaveChara[static_cast<std::size_t>(n)];
  return group == SAVE_CARRY_HP ? entry.m_nValue1 : entry.m_nValue2;
}

// Removes the marks of the groups chosen in m_vecCarryReset. The stored values stay in the
// entries, but CarryRestorable rejects them until the next store sets the mark again. Groups
// beyond the shorter list are left alone.
void cSaveData::ClearCarryOverMarks() {
  const std::vector<BYTE>& reset = g_SystemData.m_vecCarryReset;
  for (std::size_t group = 0; group < reset.size() && group < m_CarryStored.size(); ++group)
    if (reset[group]) m_CarryStored[group] = 0;
}
