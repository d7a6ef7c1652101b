// The picture command: the picture list, the surfaces kept per picture, the halt.
#include "flow/commands/CmdShowPicture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <list>
#include <utility>

#include "data/flows/FlowCmd.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapLoad.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "stage/Stage.h"
#include "stage/StageWaits.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/screen/Picture.h"

namespace {

enum PictureParam {
  PP_NUMBER = 0,
  PP_POS_KIND = 1,
  PP_X = 2,
  PP_Y = 3,
  PP_OFF_X = 4,
  PP_OFF_Y = 5,
  PP_SIDE = 6,
  PP_PERCENT = 7,
  PP_DISP_MODE = 8,
  PP_TIME = 9,
  PP_HALT = 10,
  PP_FIXED = 11,
  PP_HAS_ID = 12,
  PP_ID = 13,
  PP_ONE_FRAME = 14,
  PP_UNIT = 15,
};

// The picture's file into a new surface, as every picture sheet is loaded: colour key on, the
// screen's depth, a texture that is no render target.
bool LoadPicture(DDSURFACEDATA& surface, const char* file) {
  return DDCreateSurfaceFromFile(&surface, file, 1, nBpp, 0, DTMEMORYTYPE_VIDEO_NORT, nullptr, 0, 0, 0, 0) == 0;
}

// Time in frames, saturated: the tenths of a second come from a 32-bit parameter.
int DisplayFrames(const cFlowCmd& cmd) {
  if (cmd.Param(PP_ONE_FRAME)) return 1;
  return TenthsToFrames(cmd.Param(PP_TIME));
}

PictureArgs ArgsOf(const cFlowCmd& cmd, const DDSURFACEDATA& surface, const cFlowContext& ctx) {
  PictureArgs a;
  a.nPicture = cmd.Param(PP_NUMBER);
  a.nPosKind = cmd.Param(PP_POS_KIND);
  a.nUnit = cmd.Param(PP_UNIT);
  a.nX = cmd.Param(PP_X);
  a.nY = cmd.Param(PP_Y);
  a.nOffX = cmd.Param(PP_OFF_X);
  a.nOffY = cmd.Param(PP_OFF_Y);
  a.nPictureW = surface.nWidth;
  a.nPictureH = surface.nHeight;
  a.bFixed = cmd.Param(PP_FIXED);
  a.nSide = cmd.Param(PP_SIDE);
  a.nPercent = cmd.Param(PP_PERCENT);
  a.nDispMode = cmd.Param(PP_DISP_MODE);
  a.nTime = DisplayFrames(cmd);
  a.bTimeInPause = cmd.Param(PP_HALT);
  if (a.nPosKind == PICPOS_CHARA_CENTRE) a.nFollowId = ctx.chara.m_nId;
  if (a.nPosKind == PICPOS_HERO_CENTRE && ctx.stage.Hero()) a.nFollowId = ctx.stage.Hero()->m_nId;
  a.bHasId = cmd.Param(PP_HAS_ID);
  a.nPictureId = cmd.Param(PP_ID);
  return a;
}

// The wait of a halting picture by its display mode; none for a picture shown until the stage
// ends, or of a mode the command does not know, which would never end a wait.
bool HaltUntilShown(cStage& stage, const cFlowCmd& cmd, const cPicture& picture) {
  switch (picture.m_nDispMode) {
    case PICDISP_KEY: stage.RunWait(WAITMODE_PICTURE, 1, 0, 1, false); return true;
    case PICDISP_TIME: stage.RunWait(WAITMODE_PICTURE, 0, DisplayFrames(cmd), 1, false); return true;
    default: return false;
  }
}

}  // namespace

void CmdShowPicture(const cFlowContext& ctx) {
  cStage& stage = ctx.stage;
  if (stage.CloseDecided()) return;
  const cFlowCmd& cmd = *ctx.cmd.m_pCmd;
  std::list<ShownPicture>& pictures = stage.ShownPictures();
  const int number = cmd.Param(PP_NUMBER);
  const bool hasId = cmd.Param(PP_HAS_ID) != 0;
  if (number == 0 && !hasId) {
    pictures.clear();
    return;
  }
  auto old = pictures.end();
  if (hasId) {
    const int id = cmd.Param(PP_ID);
    old = std::find_if(pictures.begin(), pictures.end(),
                       [id](const ShownPicture& p) { return p.picture.m_bHasId && p.picture.m_nPictureId == id; });
  }
  if (number == 0) {
    if (old != pictures.end()) pictures.erase(old);
    return;
  }
  // A bad entry is logged; no picture is made of another one.
  const cPictureData* found = CheckedFind(g_Database.m_vecPicture, number);
  if (!found) return;
  const cPictureData& entry = *found;
  // The new picture's surface is ready before the old picture goes, so that a file that fails
  // leaves the list as it was.
  DDSURFACEDATA surface;
  if (old != pictures.end() && std::strcmp(old->surface.szFile, entry.m_strFile.c_str()) == 0) {
    surface = std::move(old->surface);
    // A surface record moves by copy: the old picture, which releases its record when it goes,
    // must hold none.
    old->surface = DDSURFACEDATA{};
  } else if (!LoadPicture(surface, entry.m_strFile.c_str())) {
    DDReleaseSurface(&surface);
    ReportError("%s 読み込み失敗！"_sj, entry.m_strFile.c_str());
    plat::PostMessage(g_hWnd.load(), WM_CLOSE, 0, 0);
    return;
  }
  const auto shown = pictures.emplace(old, ArgsOf(cmd, surface, ctx));
  shown->surface = std::move(surface);
  if (old != pictures.end()) pictures.erase(old);
  cPicture& picture = shown->picture;
  if (!g_SystemData.PictureFollow()) picture.GetFollowPos(stage, &picture.m_nX, &picture.m_nY);
  if (!cmd.Param(PP_HALT)) return;
  // Pictures timed in frozen frames may end during the wait, this one too: it is looked for by
  // its address, which no picture made since can have taken (no command runs while frozen).
  const ShownPicture* mine = &*shown;
  if (!HaltUntilShown(stage, cmd, picture)) return;
  const auto it = std::find_if(pictures.begin(), pictures.end(), [mine](const ShownPicture& p) { return &p == mine; });
  if (it != pictures.end()) pictures.erase(it);
}
