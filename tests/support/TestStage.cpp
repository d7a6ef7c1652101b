// The set-up of a test stage from its options, and its end.
#include "support/TestStage.h"

#include "data/system/SystemData.h"
#include "stage/map/ScrollAxis.h"
#include "stage/shots/ShotList.h"

const cStageFlows& NoFlows() {
  static const cNoFlows flows;
  return flows;
}

void BuildTestStage(cStage& stage, const StageOptions& options) {
  if (options.flows) stage.UseFlows(*options.flows);
  g_SystemData.SetDefaults();
  cStageData& data = stage.Data();
  data = cStageData();
  data.m_nWidth = options.width;
  data.m_nHeight = options.height;
  data.m_bAutoScrollX = data.m_bAutoScrollY = 0;
  const bool limited = options.scrollLimits.has_value();
  data.m_bScrollLimitLeft = data.m_bScrollLimitRight = limited;
  data.m_bScrollLimitTop = data.m_bScrollLimitBottom = limited;
  if (limited) {
    data.m_nScrollLimitLeft = options.scrollLimits->left;
    data.m_nScrollLimitRight = options.scrollLimits->right;
    data.m_nScrollLimitTop = options.scrollLimits->top;
    data.m_nScrollLimitBottom = options.scrollLimits->bottom;
  }
  if (options.charaBox > 0) {
    data.m_nCharaWalkW = data.m_nCharaWalkH = options.charaBox;
    data.m_nCharaFlyW = data.m_nCharaFlyH = options.charaBox;
  }
  data.m_dGravitySetting = options.gravity;
  data.SetHitLevel(options.hitLevel);

  SetupScrollAxes(stage.Camera().m_ScrollX, stage.Camera().m_ScrollY, data);
  stage.Camera().m_ScrollX.m_dPos = options.cameraX;
  stage.Camera().m_ScrollY.m_dPos = options.cameraY;
  // A stage too large for a map leaves it empty, which the tests that need one check.
  if (options.map) stage.SetupMapBlocks(data);
}

void EndTestStage(cStage& stage) {
  // Shots first: they take their back-entries off characters that are still alive.
  cShotList(stage).Clear();
  stage.Items().Clear();
  stage.Charas().Clear();
  stage.Players().Clear();
  for (CharaPtrList& group : stage.CharasByGroup()) group.clear();
  stage.MapBlocks().clear();
  stage.Data() = cStageData();
  g_SystemData.SetDefaults();
}
