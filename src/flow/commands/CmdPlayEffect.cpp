// "エフェクトの実行": the effect's place and shown size, and the halt of play while a halting effect runs.
#include "flow/commands/CmdPlayEffect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/flows/FlowCmd.h"
#include "data/records/Database.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/StageWaits.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int kEffectScreenCentreX = cMover::kScreenW / 2, kEffectScreenCentreY = cMover::kScreenH / 2;
constexpr int kEffectHalfCell = cMover::kCellSize / 2;
constexpr long long kEffectFramesPerTenth = 6;
constexpr int kMaxEffectHaltFrames = 1 << 24;

// Per cent of a size, to the nearest dot with halves away from zero; nothing below 0.
int EffectZoomed(int percent, int size) {
  const double shown = std::round(percent * static_cast<double>(size) * 0.01);
  return static_cast<int>(std::clamp(shown, 0.0, static_cast<double>(kMaxEffectSize)));
}

// An axis of the position of kinds 3 to 6: value v (blocks or dots by unit), offset, half size
// and the axis's camera and cell origin. False for a unit that names neither.
bool EffectAxisPos(double& out, int kind, int unit, long long v, int off, int half, double camera, int origin) {
  if (unit != 0 && unit != 1) return false;
  const long long dots = unit == 0 ? v * cMover::kCellSize : v;
  // Block values centre on their cell; dot values name the point itself.
  const int centring = unit == 0 ? kEffectHalfCell - half : -half;
  switch (kind) {
    case EFFECTPOS_SCREEN_CORNER: out = camera + static_cast<double>(dots) + off; return true;
    case EFFECTPOS_SCREEN_POINT: out = camera + static_cast<double>(dots) + off + centring; return true;
    case EFFECTPOS_STAGE_CORNER: out = static_cast<double>(dots) + origin + off; return true;
    case EFFECTPOS_STAGE_POINT: out = static_cast<double>(dots) + origin + off + centring; return true;
    default: return false;
  }
}

// The halt's length: the effect's frames in tenths, as frames of play.
int EffectHaltFrames(const cEffectData& entry) {
  long long tenths = 0;
  for (const cEffectFrame& frame : entry.m_vecFrame) tenths += std::max(frame.m_nWait, 0);
  return static_cast<int>(std::min<long long>(tenths * kEffectFramesPerTenth, kMaxEffectHaltFrames));
}

}  // namespace

bool CalcEffectPos(double& x, double& y, int width, int height, const cCharaBase& chara, int kind, int unit, int X,
                   int Y, int offX, int offY) {
  const cStage& stage = *chara.m_lpStage;
  const double cameraX = stage.Camera().m_ScrollX.m_dPos, cameraY = stage.Camera().m_ScrollY.m_dPos;
  const int a = width / 2, b = height / 2;
  const cCharaBase* centre = nullptr;
  switch (kind) {
    case EFFECTPOS_SCREEN_CENTRE:
      x = cameraX + kEffectScreenCentreX - a + offX;
      y = cameraY + kEffectScreenCentreY - b + offY;
      break;
    case EFFECTPOS_CHARA_CENTRE: centre = &chara; break;
    case EFFECTPOS_HERO_CENTRE:
      centre = stage.Hero();
      if (!centre) return false;
      break;
    default:
      if (!EffectAxisPos(x, kind, unit, X, offX, a, cameraX, stage.Camera().m_ScrollX.m_nOrigin) ||
          !EffectAxisPos(y, kind, unit, Y, offY, b, cameraY, stage.Camera().m_ScrollY.m_nOrigin))
        return false;
      break;
  }
  if (centre) {
    x = centre->CellCentreX() + cameraX - a + offX;
    y = centre->CellCentreY() + cameraY - b + offY;
  }
  x = std::clamp<double>(x, -kMaxEffectPos, kMaxEffectPos);
  y = std::clamp<double>(y, -kMaxEffectPos, kMaxEffectPos);
  return true;
}

void CmdPlayEffect(const cFlowContext& ctx) {
  cStage& stage = ctx.stage;
  if (stage.CloseDecided()) return;
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  const int number = cmd.Param(PEP_EFFECT);
  if (number == 0) {
    stage.Effects().clear();
    return;
  }
  // A bad entry is logged; no effect is made of another one.
  const cEffectData* found = CheckedFind(g_Database.m_vecEffect, number);
  if (!found) return;
  const cEffectData& entry = *found;
  const int zoom = cmd.Param(PEP_ZOOM);
  const int width = EffectZoomed(zoom, entry.m_nCellWidth), height = EffectZoomed(zoom, entry.m_nCellHeight);
  double x = 0.0, y = 0.0;
  if (!CalcEffectPos(x, y, width, height, ctx.chara, cmd.Param(PEP_POS_KIND), cmd.Param(PEP_UNIT), cmd.Param(PEP_X),
                     cmd.Param(PEP_Y), cmd.Param(PEP_OFF_X), cmd.Param(PEP_OFF_Y)))
    return;
  const int halt = cmd.Param(PEP_HALT) ? 1 : 0;
  stage.Effects().emplace_back(number, x, y, width, height, halt);
  if (!halt) return;
  // An effect without any time to show has nothing to wait for.
  const int frames = EffectHaltFrames(entry);
  if (frames > 0) stage.RunWait(WAITMODE_EFFECT, 0, frames, 1, false);
}
