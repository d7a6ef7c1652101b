// The item definition record: layout, load and save with its command list, defaults, checks and inheritance.
#include "data/records/ItemData.h"

#include "data/RecordList.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/PaletteEntry.h"

// Reads, repairs and writes one item definition. Load takes the registered body, the entry extras
// and the command list in that order, and Save must write the same sequence. Flagged groups are
// then copied from the parent entry before the values are checked, so inherited values are checked
// too.
cItemData::cItemData() { SetDefaults(); }

void cItemData::RegisterFields(int) {
  RegisterEntryHead();
  AddShort(&m_sValue1);
  AddShort(&m_sValue2);
  AddShort(&m_sGraphic);
  AddChar(&m_cGraphicKind);
  AddShort(&m_sGraphicRow);
  AddChar(&m_cOption);
  AddChar(&m_bHidden);
  AddChar(&m_cMark);
  AddShort(&m_sMarkIcon);
  // The popup is stored before the pick-up mode, although the mode comes first in memory.
  AddChar(&m_bPopup);
  AddChar(&m_cPickUp);
  AddChar(&m_cEnlarge);
  AddShort(&m_sPickUpSound);
}

void cItemData::SetDefaults() {
  Clear();
  m_vecInherit.assign(kInheritGroups, 0);
  m_cGraphicKind = GRAPH_ITEM;
  m_sGraphic = 0;
  m_bPopup = 1;
  m_cEnlarge = 1;
  m_cOption = 6;
}

bool cItemData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadEntryExtras(file) || !LoadCmdList(m_vecCmd, file)) return false;
  // Must come before Inherit: a parent loaded earlier already holds its upgraded graphic, which
  // would otherwise be converted again.
  if (g_nFileDataVer < 219) UpgradeShotGraphic(m_cGraphicKind, m_sGraphic);
  Inherit();
  Validate();
  return true;
}

bool cItemData::Save(cDataFile& file) {
  Validate();
  if (!cDataRecord::Save(file)) return false;
  return SaveEntryExtras(file) && SaveRecordList(m_vecCmd, file);
}

void cItemData::Validate() {
  CheckPaletteRef(*this);
  if (m_cEnlarge <= 0) m_cEnlarge = 1;
  // Needs the sound list loaded first: against the two default records, index 5 would be reset to
  // 0.
  if (!PaletteIndexInRange(m_sPickUpSound, g_Database.m_vecSound.size())) m_sPickUpSound = 0;
  for (cFlowCmd& cmd : m_vecCmd) cmd.Normalize();
}

// Kept apart from Validate because commands may name palette entries that are still unread while
// this item loads.
void cItemData::ValidateCmdRefs() {
  for (cFlowCmd& cmd : m_vecCmd) cmd.Validate();
}

void cItemData::Inherit() { InheritPaletteGroups(*this, g_ItemInheritTable); }

namespace {
using It = cItemData;
}  // namespace

// Flags match by position, so inserting a group midway shifts every later one. Flag 4 moves
// graphic kind, number and row together.
const ItemInheritFn g_ItemInheritTable[cItemData::kInheritGroups] = {
    &CopyNameGroup<cItemData>,
    &CopyAppearGroup<cItemData>,
    InheritGroup<&It::m_sValue1>,
    InheritGroup<&It::m_sValue2>,
    InheritGroup<&It::m_cGraphicKind, &It::m_sGraphic, &It::m_sGraphicRow>,
    InheritGroup<&It::m_cOption>,
    InheritGroup<&It::m_bHidden>,
    InheritGroup<&It::m_cMark, &It::m_sMarkIcon>,
    InheritGroup<&It::m_cEnlarge>,
    InheritGroup<&It::m_cPickUp>,
    InheritGroup<&It::m_bPopup>,
    InheritGroup<&It::m_sPickUpSound>,
    InheritGroup<&It::m_vecCmd>,
};
