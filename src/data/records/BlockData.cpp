// The block record: layout, load and save with its extras, defaults, checks and inheritance.
#include "data/records/BlockData.h"

#include "data/RecordList.h"
#include "data/records/PaletteData.h"
#include "data/records/PaletteEntry.h"

// Moves a block between file, parent entry and memory while keeping its members consistent. Load
// reads the record, converts old graphics, pulls in the inherited groups and checks the result;
// Save checks first, so it can change the record in memory too. The item reference is checked by a
// separate call that neither of them makes.
cBlockData::cBlockData() { SetDefaults(); }

void cBlockData::RegisterFields(int) {
  RegisterEntryHead();
  AddShort(&m_sGraphic);
  AddChar(&m_cGraphicKind);
  AddShort(&m_sGraphicRow);
  AddChar(&m_cLayer);
  AddChar(&m_bHidden);
  AddChar(&m_cMark);
  AddShort(&m_sMarkIcon);
  AddChar(&m_cHit);
  AddChar(&m_cExcludedProbe);
  AddChar(&m_cEffect);
  AddInt(&m_nEffectValue);
  AddChar(&m_cItemKind);
  AddShort(&m_sItemIndex);
  AddChar(&m_bProtected);
}

void cBlockData::SetDefaults() {
  // The inherit flags are set separately below; zero in each of the 11 means that the block uses
  // its own values throughout.
  Clear();
  m_cHit = BLOCKHIT_SOLID;
  m_cExcludedProbe = kNoExcludedProbe;
  m_sGraphic = 0;
  m_vecInherit.assign(kInheritGroups, 0);
}

bool cBlockData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadEntryExtras(file)) return false;
  // The conversion runs before Inherit so that it touches only values read from this file, not a
  // graphic copied from the parent.
  if (g_nFileDataVer < 219) UpgradeShotGraphic(m_cGraphicKind, m_sGraphic);
  Inherit();
  Validate();
  return true;
}

bool cBlockData::Save(cDataFile& file) {
  Validate();
  if (!cDataRecord::Save(file)) return false;
  return SaveEntryExtras(file);
}

void cBlockData::Validate() {
  CheckPaletteRef(*this);
  // This runs after inheritance because the graphic may come from the parent: a block with its own
  // collision 1 that inherits graphic 0 ends with collision 0.
  if (m_sGraphic == 0) {
    m_cHit = BLOCKHIT_NONE;
    m_bProtected = 0;
  }
}

void cBlockData::ValidateItemRef() {
  cPaletteData* palette = PaletteOfKind(m_cItemKind);
  // A kind without a palette gives null and is left as it is.
  if (palette && !PaletteIndexInRange(m_sItemIndex, palette->m_vecItem.size())) {
    m_cItemKind = PALKIND_NONE;
    m_sItemIndex = 0;
  }
}

void cBlockData::Inherit() { InheritPaletteGroups(*this, g_BlockInheritTable); }

char cBlockData::GetAttr(int probeKind) const {
  // With excluded kind 2 and collision 1, a probe of kind 2 gets 0 and one of kind 3 gets 1.
  if (m_cExcludedProbe == probeKind) return 0;
  return static_cast<char>(m_cHit);
}

namespace {
using B = cBlockData;
}  // namespace

// Position i belongs to inherit flag i, and the flags are saved with the block, so reordering rows
// would change what existing files inherit. Members listed in one row are copied together under
// one flag.
const BlockInheritFn g_BlockInheritTable[cBlockData::kInheritGroups] = {
    &CopyNameGroup<cBlockData>,
    &CopyAppearGroup<cBlockData>,
    InheritGroup<&B::m_cGraphicKind, &B::m_sGraphic, &B::m_sGraphicRow>,
    InheritGroup<&B::m_cLayer>,
    InheritGroup<&B::m_bHidden>,
    InheritGroup<&B::m_cMark, &B::m_sMarkIcon>,
    InheritGroup<&B::m_cHit>,
    InheritGroup<&B::m_cExcludedProbe>,
    InheritGroup<&B::m_cEffect, &B::m_nEffectValue>,
    InheritGroup<&B::m_cItemKind, &B::m_sItemIndex>,
    InheritGroup<&B::m_bProtected>,
};
