// The parameter upgrades of commands read from files older than the current data version.
#include <algorithm>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"

namespace {
void Resize(std::vector<std::int32_t>& p, std::size_t n) { p.resize(n, 0); }

// After a resize to n: entries index to n-2 move up one place (the last is lost) and entry
// index becomes value.
void Insert(std::vector<std::int32_t>& p, std::size_t index, std::int32_t value) {
  p.insert(p.begin() + static_cast<std::ptrdiff_t>(index), value);
  p.pop_back();
}

// Adds in 32 bits with wrapping: a parameter at the end of the range would otherwise overflow,
// which is undefined.
std::int32_t Plus(std::int32_t x, std::int32_t by) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(by));
}

void AddAbove(std::int32_t& x, std::int32_t k, std::int32_t by) {
  if (x > k) x = Plus(x, by);
}

void RaiseAbove(std::int32_t& x, std::int32_t k) { AddAbove(x, k, 1); }
}  // namespace

// Each step moves the command from the layout before version `below` to the one after it,
// on the result of the steps before; the type tested is the type at that step (command
// types above 23 moved up by one at 734). Item commands take the steps of the command type
// their kind stands for; the steps on types below 17 concern flow commands only. Steps on a
// part the command lacks (only a damaged file omits it) are skipped, not dereferenced.
void cFlowCmd::UpgradeParams() {
  const std::int32_t ver = g_nFileDataVer;
  std::vector<std::int32_t>& p = m_vecParam;
  const bool flowCmd = m_cNumbering == CMDNUM_FLOW;
  const auto is = [&](int below, int type) { return ver < below && EffectiveType() == type; };
  const auto isFlow = [&](int below, int type) { return flowCmd && is(below, type); };

  if (is(145, 17)) Resize(p, 9);
  if (is(166, 35)) {
    Resize(p, 2);
    p[1] = 1;
  }
  const auto raiseStatusOperands = [&](std::int32_t above) {
    if (Param(0) == 0 && Param(3) != 2) RaiseAbove(Param(4), above);
    if (Param(6) == 2 && Param(12) != 2) RaiseAbove(Param(13), above);
  };
  if (is(168, 22)) raiseStatusOperands(9);
  if (is(189, 21)) {
    Resize(p, 16);
    Insert(p, 2, 0);
  }
  if (is(194, 31)) {
    Resize(p, 16);
    Insert(p, 6, 1);
  }
  if (is(195, 29) || is(195, 30)) {
    Resize(p, 3);
    Insert(p, 1, 0);
  }
  if (isFlow(203, 14) || isFlow(203, 15)) Resize(p, 0);
  if (isFlow(203, 16)) Resize(p, 4);
  if (is(203, 22)) raiseStatusOperands(4);
  if (is(210, 23) && Param(0) != 2) RaiseAbove(Param(1), 5);
  if (is(219, 25) && Param(0) == 3) Param(1) = std::min(Plus(Param(1), 1), 119);
  if (isFlow(220, 11) && m_pEdShot)
    m_pEdShot->m_sGraphic = static_cast<std::int16_t>(std::min(m_pEdShot->m_sGraphic + 1, 119));
  if (isFlow(514, 5) && m_pEdMove) {
    m_pEdMove->m_sAngle = 0;
    m_pEdMove->m_sAngleStep = 0;
    m_pEdMove->m_cMoveOption2 = 1;
  }
  if (is(545, 19)) {
    Resize(p, 19);
    p[10] = 1;
  }
  if (is(545, 31)) {
    Resize(p, 16);
    p[11] = 0;
  }
  if (is(546, 19)) Param(10) = (Param(0) == 0 || Param(0) == 7) ? 1 : 0;
  if (is(547, 19)) {
    Resize(p, 19);
    p[11] = 0;
    p[12] = 0;
    p[13] = 0;
    p[14] = 1;
    p[15] = 0;
  }
  if (is(547, 31)) {
    Resize(p, 16);
    p[12] = 0;
    p[13] = 0;
  }
  if (is(556, 19)) {
    Resize(p, 19);
    p[16] = 1;
  }
  if (is(722, 17)) RaiseAbove(Param(0), 1);
  if (is(723, 19)) {
    Resize(p, 19);
    p[17] = 0;
  }
  if (is(723, 31)) {
    Resize(p, 16);
    p[14] = 0;
  }
  if (is(726, 37)) {
    Resize(p, 5);
    p[0] = 11;
  }
  if (is(727, 37) && Param(0) == 11) {
    for (std::int32_t above : {1, 2, 3, 13, 14, 15, 16}) RaiseAbove(Param(1), above);
  }
  if (ver < 734) {
    if (EffectiveType() > 23) m_cType = static_cast<std::int8_t>(m_cType + 1);
    if (EffectiveType() == CMD_ARRANGE) RaiseAbove(Param(0), 23);
  }
  if (is(747, 21)) {
    Resize(p, 16);
    p[10] = 0;
    p[11] = 1;
    p[14] = 0;
  }
  if (isFlow(760, 16)) {
    Resize(p, 4);
    p[3] = 0;
  }
  if (isFlow(764, 16)) {
    CreateCondList(m_pCondList);
    m_pCondList->m_bEnabled = 0;
  }
  if (isFlow(767, 9)) AddAbove(Param(0), 3, 6);
  if (is(767, 20) && m_pEdMove && m_pEdMove->m_cMoveMode > 1)
    m_pEdMove->m_cMoveMode = static_cast<std::int8_t>(m_pEdMove->m_cMoveMode + 3);
  if (is(767, 21)) {
    Resize(p, 16);
    Insert(p, 0, 0);
  }
  if (is(767, 22)) {
    if (Param(0) == 0) AddAbove(Param(3), 1, 3);
    if (Param(6) == 2) AddAbove(Param(12), 1, 3);
  }
  if (is(767, 23)) AddAbove(Param(0), 1, 3);
  if (is(820, 23)) Resize(p, 5);
  if (is(879, 28)) {
    Resize(p, 2);
    p[1] = 0;
  }
  if (is(882, 20) && m_pEdMove) {
    m_pEdMove->m_cMoveOption3 = 1;
    m_pEdMove->m_cMoveOption4 = 1;
  }
  if (is(882, 22)) {
    Resize(p, 22);
    p[18] = 0;
    p[19] = 0;
    if (p[0] == 0 && p[3] != 5) AddAbove(p[4], 5, 2);
    if (p[6] == 2 && p[12] != 5) AddAbove(p[13], 5, 2);
  }
  if (is(891, 19)) {
    Resize(p, 19);
    if (p[0] == 8) p[0] = 9;
  }
  if (is(891, 29)) {
    Resize(p, 9);
    if (p[1] == 4) p[1] = 5;
  }
  if (is(891, 32)) {
    Resize(p, 16);
    if (p[1] == 4) p[1] = 5;
  }
  if (is(892, 20) && m_pEdMove) m_pEdMove->m_cMoveOption7 = 2;
  if (is(892, 22)) {
    Resize(p, 22);
    p[20] = 2;
    p[21] = 0;
  }
  if (is(898, 38) && Param(0) == 32) RaiseAbove(Param(1), -1);
  if (is(899, 38)) {
    const std::int32_t kind = Param(0);
    std::int32_t& param = Param(1);
    if (kind == 11) RaiseAbove(param, 13);
    if (kind == 13 || kind == 14 || kind == 15 || kind == 29) RaiseAbove(param, -1);
    if (kind == 22) {
      RaiseAbove(param, -1);
      RaiseAbove(param, 0);
    }
  }
}
