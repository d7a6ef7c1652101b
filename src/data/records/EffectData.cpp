// Effect records: layouts by data version, the frame list and the upgrade of old effect files.
#include "data/records/EffectData.h"

#include "data/RecordList.h"

// Maps effect records onto their file layouts and upgrades what older data files hold. An effect
// animation is read as its own fields followed by its frame list. Character and screen effects
// share one layout; after the base load each passes its added slots and its descriptor table to
// one fill step, steered by the version of the file just read.
cEffectFrame::cEffectFrame() {
  Clear();
  m_nWait = 1;
}

void cEffectFrame::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nPattern);
  AddInt(&m_nWait);
}

cEffectData::cEffectData() { SetDefaults(); }

void cEffectData::RegisterFields(int version) {
  ClearFieldList();
  if (version >= 151) AddInt(&m_nReserved);
  AddInt(&m_nCellWidth);
  AddInt(&m_nCellHeight);
  AddInt(&m_bScalable);
  AddString(&m_strName);
  AddString(&m_strFile);
}

void cEffectData::SetDefaults() {
  Clear();
  m_nCellWidth = 32;
  m_nCellHeight = 32;
  m_bScalable = 0;
  m_vecFrame.assign(1, cEffectFrame());
}

bool cEffectData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecFrame, file, cEffectFrame())) return false;
  // Below 151 the field is not in the layout, and what versions 151 and 152 stored is dropped
  // here.
  if (g_nFileDataVer < 153) m_nReserved = 0;
  return true;
}

bool cEffectData::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecFrame, file); }

cEffectKindData::cEffectKindData() {
  Clear();
  m_nKind = 1;
}

void cEffectKindData::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nKind);
  AddInt(m_nParam, EFFECT_PARAM_COUNT);
  AddString(&m_strName);
}

void cEffectKindData::FillAddedParams(std::span<const AddedParam> added,
                                      const cParamDesc (*descs)[EFFECT_PARAM_COUNT]) {
  if (g_nFileDataVer > 510) return;
  // The table is indexed with the kind from the added list, not the one read from the file, so an
  // unknown kind matches nothing. A character effect of kind 4 from a version 510 file gets 2 in
  // slot 4.
  for (const AddedParam& a : added)
    if (m_nKind == a.kind) m_nParam[a.slot] = descs[a.kind][a.slot].m_sDefault;
}

bool cCharaEffectData::Load(cDataFile& file) {
  // The wave and circle roughness came after version 510.
  static constexpr AddedParam kAdded[] = {{4, EFP_EXTRA2}, {5, EFP_EXTRA2}, {10, EFP_EXTRA1}};
  if (!cDataRecord::Load(file)) return false;
  FillAddedParams(kAdded, g_CharaEffectParams);
  return true;
}

bool cScrEffectData::Load(cDataFile& file) {
  static constexpr AddedParam kAdded[] = {{6, EFP_EXTRA2}, {7, EFP_EXTRA2}, {10, EFP_EXTRA1}};
  if (!cDataRecord::Load(file)) return false;
  FillAddedParams(kAdded, g_ScrEffectParams);
  return true;
}
