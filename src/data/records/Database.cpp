// The database loader, its defaults and the working copies.
#include "data/records/Database.h"

#include <type_traits>
#include <utility>

#include "data/RecordList.h"
#include "data/paths/ProjectPaths.h"
#include "platform/SjisLiteral.h"

cDatabase g_Database;

namespace {

// Reads one database file into list. A file that cannot be read whole, or an effect list without
// the record 0 that the loader makes inert, fails with the load-failure report and leaves list
// as it was.
template <class T>
bool LoadList(const char* path, std::vector<T>& list) {
  constexpr bool needsRecord = std::is_base_of_v<cEffectKindData, T>;
  DataFilePtr file = OpenDataFileRead(path);
  if (!file) {
    ReportLoadFailure(path);
    return false;
  }
  std::vector<T> loaded;
  // A short or damaged file fails the load: taken as read, it would leave the lists half-filled.
  bool ok = LoadRecordList(loaded, *file);
  if (ok && needsRecord && loaded.empty())
    // Nothing would stand for "no effect", and the prepared states would index an empty list.
    ok = file->Fail("the list holds no record");
  if (!CloseDataFile(std::move(file)) || !ok) {
    ReportLoadFailure(path);
    return false;
  }
  if (g_bStripCR)
    for (T& record : loaded) record.StripCR();
  list.swap(loaded);
  return true;
}

template <class T>
void Refill(std::vector<T>& list, std::size_t count) {
  list.assign(count, T());
}

}  // namespace

cDatabase::cDatabase() { SetDefaults(); }

void cDatabase::SetDefaults() {
  Refill(m_vecAnimeSet, 1);
  Refill(m_vecAnime, 2);
  m_vecAnime[0].m_strName = "なし"_sj;
  m_vecAnime[1].m_strName = "アクションA"_sj;
  Refill(m_vecBmpCharaExc, 2);
  Refill(m_vecSwordType, 1);
  Refill(m_vecEffect, 2);
  Refill(m_vecCharaEffect, 2);
  Refill(m_vecScrEffect, 2);
  Refill(m_vecPicture, 2);
  Refill(m_vecSound, 2);
  Refill(m_vecBgm, 2);
}

template <class F>
bool cDatabase::EachFileList(F&& f) {
  // The data\ rows of the ten database files stand two rows apart in the path table.
  auto path = [](int k) { return g_PathTable[PATH_ANIMESET + 2 * k]; };
  return f(path(0), m_vecAnimeSet) && f(path(1), m_vecAnime) && f(path(2), m_vecBmpCharaExc) &&
         f(path(3), m_vecSwordType) && f(path(4), m_vecEffect) && f(path(5), m_vecCharaEffect) &&
         f(path(6), m_vecScrEffect) && f(path(7), m_vecPicture) && f(path(8), m_vecSound) && f(path(9), m_vecBgm);
}

int cDatabase::LoadFiles() {
  const bool ok = EachFileList([](const char* path, auto& list) {
    if (!LoadList(path, list)) return false;
    // Files before 828 hold at most 128 sword types; g_nFileDataVer is still this file's.
    if constexpr (std::is_same_v<std::decay_t<decltype(list)>, std::vector<cSwordTypeData>>)
      if (g_nFileDataVer < SWORDTYPE_CUT_VERSION && list.size() > SWORDTYPE_OLD_MAX) list.resize(SWORDTYPE_OLD_MAX);
    return true;
  });
  if (!ok) return 0;
  // Entry 0 of both effect lists stands for "no effect", whatever the files hold there.
  m_vecCharaEffect[0].m_nKind = 0;
  m_vecScrEffect[0].m_nKind = 0;
  return 1;
}

int cDatabase::SaveFiles() {
  return EachFileList([](const char* path, auto& list) {
    DataFilePtr file = OpenDataFileWrite(path);
    return file && SaveRecordList(list, *file) && CloseDataFile(std::move(file));
  });
}

void cDatabase::MakeWorkingCopies() {
  m_vecCharaEffectRev = m_vecCharaEffect;
  m_vecScrEffectRev = m_vecScrEffect;
}
