// Animation records: layouts by data version, child lists and the upgrades of old animation sets.
#include "data/records/AnimeData.h"

#include "data/RecordList.h"
#include "platform/SjisLiteral.h"

namespace {
// Models animation data as nested records, where a set holds animations and an animation holds
// frames. Loading and saving go through the levels in the same order, a record's own fields first
// and its child list after them. RegisterFields decides which fields take part for a data version
// and in what order, so a change there changes the file layout.
constexpr const char* kStandName = "立ち"_sj;
constexpr const char* kWalkName = "立ち移動"_sj;
constexpr const char* kFlyName = "飛行"_sj;
constexpr const char* kFlyMoveName = "飛行移動"_sj;
}  // namespace

cAnimeFrame::cAnimeFrame() {
  // Clear has to come first, as it would wipe the wait of 1 again.
  Clear();
  m_nWait = 1;
}

void cAnimeFrame::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nPattern);
  AddInt(&m_nWait);
  AddInt(&m_bLock);
}

cAnimeData::cAnimeData() { SetDefaults(); }

void cAnimeData::RegisterFields(int version) {
  ClearFieldList();
  // Files before version 55 hold only the name here, so the settings must stay unregistered or the
  // reader would take bytes of the name for them.
  if (version >= 55) {
    AddShort(&m_sSetting1);
    AddChar(&m_cSetting2);
    AddShort(&m_sSetting3);
  }
  AddString(&m_strName);
}

void cAnimeData::SetDefaults() {
  Clear();
  // Assign replaces the whole list, so an animation that had five frames is back to a single
  // default one.
  m_vecFrame.assign(1, cAnimeFrame());
  m_cSetting2 = 1;
}

bool cAnimeData::Load(cDataFile& file) {
  return cDataRecord::Load(file) && LoadRecordList(m_vecFrame, file, cAnimeFrame());
}

bool cAnimeData::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecFrame, file); }

cAnimeSetData::cAnimeSetData() { SetDefaults(); }

void cAnimeSetData::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_nInvincibleRow);
  AddInt(&m_nBlockCharaRow);
  if (version >= 119) AddInt(&m_nFlyRow);
  AddString(&m_strName);
}

// A set with two animations gains two default ones at 2 and 3; one with six loses its last two.
void cAnimeSetData::MakeFourAnimations() { m_vecAnime.resize(ANIMESET_BASE_COUNT, cAnimeData()); }

void cAnimeSetData::SetDefaults() {
  Clear();
  m_nInvincibleRow = 4;
  m_nBlockCharaRow = 8;
  m_nFlyRow = 0;
  MakeFourAnimations();
  m_vecAnime[0].m_strName = kStandName;
  m_vecAnime[1].m_strName = kWalkName;
  m_vecAnime[2].m_strName = kFlyName;
  m_vecAnime[3].m_strName = kFlyMoveName;
}

bool cAnimeSetData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecAnime, file, cAnimeData())) return false;
  // Sets before 128 always hold the four base animations (the flying two came with 119) and
  // take the flying names; from 128 a set keeps any number of animations.
  if (g_nFileDataVer < 128) {
    // The resize must precede the naming, since an old set may hold fewer than four entries. Names
    // 0 and 1 stay as they were read.
    MakeFourAnimations();
    m_vecAnime[2].m_strName = kFlyName;
    m_vecAnime[3].m_strName = kFlyMoveName;
  }
  return true;
}

bool cAnimeSetData::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecAnime, file); }
