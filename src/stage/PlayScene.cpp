// The live play scene pointer and the appear and start conditions until the condition checks exist.
#include "stage/PlayScene.h"

#include "data/Flow.h"
#include "stage/FlowRun.h"

cPlayScene* g_lpPlayScene = nullptr;

bool cPlayScene::CheckCharaCond(cChara&) { return true; }

bool cPlayScene::CheckItemCond(cItem&) { return true; }

bool cPlayScene::CheckFlowCond(cFlowRun& run, cCharaBase&) { return run.m_pFlow && run.m_pFlow->m_vecCond.empty(); }
