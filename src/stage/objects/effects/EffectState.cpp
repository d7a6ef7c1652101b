// Preparing character-effect and screen-effect states from the effect lists of the database.
#include "stage/objects/effects/EffectState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/records/Database.h"
#include "data/records/EffectKindTables.h"
#include "shell/Checked.h"

std::vector<cCharaEffect> g_vecCharaEffectFwd;
std::vector<cCharaEffect> g_vecCharaEffectRev;
std::vector<cScrEffect> g_vecScrEffectFwd;
std::vector<cScrEffect> g_vecScrEffectRev;

namespace {

// One frame of the move from start to end over the run time (1/60 s frames, run time in tenths).
double StepPerFrame(int start, int end, int runTime) {
  // A damaged run time of 0 would divide by zero and a negative one run the value away from its
  // end for ever: the editor's minimum of one tenth applies.
  return std::fabs(static_cast<double>(end) - static_cast<double>(start)) / (std::max(runTime, 1) * 6.0);
}

constexpr double kTenthPerFrame = 1.0 / 6.0;

EffectDataList ListOf(int reversed) { return reversed ? EffectDataList::WorkingCopy : EffectDataList::Loaded; }

template <class Record>
Record* EntryOf(EffectDataList which, std::vector<Record>& loaded, std::vector<Record>& copy, short index) {
  if (which == EffectDataList::None) return nullptr;
  std::vector<Record>& list = which == EffectDataList::Loaded ? loaded : copy;
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void cCharaEffect::Clear() {
  m_sIndex = 0;
  m_DataList = EffectDataList::None;
  m_bLoop = 0;
  m_bReversed = 0;
}

void cCharaEffect::Init(int index, int reversed) {
  auto& list = reversed ? g_Database.m_vecCharaEffectRev : g_Database.m_vecCharaEffect;
  cCharaEffectData& data = CheckedAt(list, index);
  int* param = data.m_nParam;
  m_sIndex = static_cast<short>(index);
  m_DataList = ListOf(reversed);
  switch (data.m_nKind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
      m_nRunTime = param[EFP_RUNTIME];
      if (reversed) std::swap(param[EFP_START], param[EFP_END]);
      m_nStart = param[EFP_START];
      m_nEnd = param[EFP_END];
      m_dValue = m_nStart;
      m_dStep = StepPerFrame(m_nStart, m_nEnd, m_nRunTime);
      if (data.m_nKind == 4 || data.m_nKind == 5) m_nWork1 = 0;
      break;
    case 6:   // 点滅
    case 14:  // 半透明
      m_nRunTime = param[EFP_RUNTIME];
      m_nStart = 0;
      m_nEnd = m_nRunTime;
      m_dValue = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWork1 = m_nWork2 = 0;
      break;
    default:  // the inert kind 0 and kinds the runtime does not know
      return;
  }
  if (m_nStart == m_nEnd) {
    m_dStep = kTenthPerFrame;
    m_dTime = 0.0;
  }
}

cCharaEffectData* cCharaEffect::Data() const {
  return EntryOf(m_DataList, g_Database.m_vecCharaEffect, g_Database.m_vecCharaEffectRev, m_sIndex);
}

cScrEffectData* cScrEffect::Data() const {
  return EntryOf(m_DataList, g_Database.m_vecScrEffect, g_Database.m_vecScrEffectRev, m_sIndex);
}

void cScrEffect::Init(int index, int reversed) {
  auto& list = reversed ? g_Database.m_vecScrEffectRev : g_Database.m_vecScrEffect;
  cScrEffectData& data = CheckedAt(list, index);
  int* param = data.m_nParam;
  m_sIndex = static_cast<short>(index);
  m_DataList = ListOf(reversed);
  m_bFixed = 0;
  const int kind = data.m_nKind;
  switch (kind) {
    case 1:  // 移動: runs on time from the start point to the end point
      if (reversed) {
        std::swap(param[1], param[3]);
        std::swap(param[2], param[4]);
      }
      m_dValue = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWork1 = param[1];
      m_nWork2 = param[2];
      return;
    case 2:  // 振動（横）
    case 3:  // 振動（縦）
      m_dValue = 0.0;
      m_dValue2 = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWork1 = 0;
      return;
    case 8:  // 点滅
      m_dValue = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWork1 = m_nWork2 = 0;
      return;
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      if (reversed) std::swap(param[EFP_START], param[EFP_END]);
      m_dValue = param[EFP_START];
      m_dStep = StepPerFrame(param[EFP_START], param[EFP_END], param[EFP_RUNTIME]);
      if (kind == 6 || kind == 7) m_nWork1 = 0;
      if (param[EFP_START] == param[EFP_END]) {
        m_bFixed = 1;
        m_dStep = kTenthPerFrame;
        m_dTime = 0.0;
        m_nRunTime = param[EFP_RUNTIME];
      }
      return;
    default:  // the inert kind 0 and kinds the runtime does not know
      return;
  }
}
