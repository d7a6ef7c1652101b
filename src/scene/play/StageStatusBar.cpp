// The status bar across the top of the play screen: scores, the hero's HP and SP gauges and the lives, spread evenly over its width.
#include <algorithm>
#include <cstddef>

#include "data/system/StatusItem.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/SceneSurfaces.h"
#include "scene/play/StageScene.h"
#include "shell/Strings.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr int SURFACE_STATUS_BAR = 47, SURFACE_STATUS_ICONS = 50;
constexpr int kItemCount = 5;
constexpr int kBarW = 638, kGaugeW = 50, kIconCell = 16, kItemY = 3, kGaugeNumberY = 6;

DDSURFACEDATA* Icons() { return &g_SurfaceTable[SURFACE_STATUS_ICONS]; }

// The room before the value: a 16-pixel icon, or the label at 16 pixels a character.
int LabelWidth(const cStatusItem& item) {
  return item.m_bIcon ? kIconCell : MbsCharCount(item.m_strLabel.c_str()) * kIconCell;
}

int ItemWidth(const cStatusItem& item, int i) {
  const bool gauge = i == STATUSITEM_HP || i == STATUSITEM_SP;
  return LabelWidth(item) + (gauge ? kGaugeW : item.m_nCells * kIconCell);
}

// The stage's own score, and the total of the stages finished before it: the stage's score joins
// the total when its end is tallied, so the total never counts the stage in play twice.
int ScoreOf(const cSaveData& play, int i) { return i == STATUSITEM_TOTALSCORE ? play.m_nStageScore : play.m_nScore; }

void DrawScore(DDSURFACEDATA* target, const cStatusItem& item, int i, int x, const cSaveData& play) {
  if (!item.m_bIcon) {
    g_Font[1].DrawF(target, x, kItemY, "%s%d", item.m_strLabel.c_str(), ScoreOf(play, i));
    return;
  }
  DDBlt(target, x, kItemY, kIconCell, kIconCell, Icons(), i == STATUSITEM_TOTALSCORE ? 0 : 16, 32, 1);
  g_Font[1].DrawF(target, x + kIconCell, kItemY, "%d", ScoreOf(play, i));
}

// The gauge of HP (item 2) or SP (item 3): the frame, then the bar as long as value is of maximum.
void DrawGauge(DDSURFACEDATA* target, const cStatusItem& item, int i, int x, int value, int maximum) {
  const int column = i == STATUSITEM_HP ? 0 : 64;
  if (item.m_bIcon)
    DDBlt(target, x, kItemY, kIconCell, kIconCell, Icons(), i == STATUSITEM_HP ? 32 : 48, 32, 1);
  else
    g_Font[1].DrawF(target, x, kItemY, "%s", item.m_strLabel.c_str());
  const int gx = x + LabelWidth(item);
  DDBlt(target, gx, kItemY, kGaugeW, kIconCell, Icons(), column, 128, 1);
  // A value beyond its maximum or below 0 would draw past the frame from the sheet's next cell.
  const long long length = maximum == 0 ? 0 : static_cast<long long>(value) * kGaugeW / maximum;
  const int barW = static_cast<int>(std::clamp<long long>(length, 0, kGaugeW));
  const int row = CheckStatusThreshold(i, value, maximum) ? 160 : 144;
  DDBlt(target, gx, kItemY, barW, kIconCell, Icons(), column, row, 1);
  if (item.m_bShowNumber) g_Font[0].DrawF(target, gx, kGaugeNumberY, "%d", value);
}

void DrawLives(DDSURFACEDATA* target, const cStatusItem& item, int x, const cSaveData& play) {
  const int lives = play.m_nLives;
  const bool unlimited = lives == SAVE_UNLIMITED_LIVES;
  if (!item.m_bIcon) {
    if (unlimited)
      g_Font[1].DrawF(target, x, kItemY, "%s-", item.m_strLabel.c_str());
    else
      g_Font[1].DrawF(target, x, kItemY, "%s%d", item.m_strLabel.c_str(), lives);
    return;
  }
  DDBlt(target, x, kItemY, kIconCell, kIconCell, Icons(), 64, 32, 1);
  if (unlimited)
    g_Font[1].Draw(target, x + kIconCell, kItemY, "-", 0);
  else
    g_Font[1].DrawF(target, x + kIconCell, kItemY, "%d", lives);
}

}  // namespace

void cStageScene::DrawStatusBar(DDSURFACEDATA* target) const {
  if (!m_Stage.Plan().m_bShowStatus) return;
  const std::vector<cStatusItem>& items = g_SystemData.m_vecStatusItem;
  // A system file with fewer items shows those it has.
  const int count = std::min<int>(kItemCount, static_cast<int>(items.size()));
  int shown = 0, widths = 0;
  for (int i = 0; i < count; ++i) {
    if (!items[i].m_bShow) continue;
    ++shown;
    widths += ItemWidth(items[i], i);
  }
  if (shown == 0) return;
  const int gap = (kBarW - widths) / (shown + 1);
  DDBlt(target, 0, 0, 640, 20, &g_SurfaceTable[SURFACE_STATUS_BAR], 0, 0, 1);
  const cPlayer* hero = m_Stage.Hero();
  int x = gap;
  for (int i = 0; i < count; ++i) {
    const cStatusItem& item = items[i];
    if (!item.m_bShow) continue;
    switch (i) {
      case STATUSITEM_TOTALSCORE:
      case STATUSITEM_SCORE: DrawScore(target, item, i, x, m_Session.m_PlayData); break;
      case STATUSITEM_HP:
        if (hero) DrawGauge(target, item, i, x, hero->m_nHp, hero->m_CharaData.m_nMaxHp);
        break;
      case STATUSITEM_SP:
        if (hero) DrawGauge(target, item, i, x, hero->m_nSp, hero->m_CharaData.m_nMaxSp);
        break;
      default: DrawLives(target, item, x, m_Session.m_PlayData); break;
    }
    x += ItemWidth(item, i) + gap;
  }
}
