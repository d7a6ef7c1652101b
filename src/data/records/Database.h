// The project database: the ten lists of data\database and their working copies.
#pragma once

#include <vector>

#include "data/DataRecord.h"
#include "data/records/AnimeData.h"
#include "data/records/BmpCharaExcData.h"
#include "data/records/EffectData.h"
#include "data/records/MusicData.h"
#include "data/records/PictureData.h"
#include "data/records/SoundData.h"
#include "data/records/SwordTypeData.h"

// Holds every list of the database; never read or written as one record (each list has its file).
class cDatabase : public cDataRecord {
 public:
  cDatabase();  // as SetDefaults
  // Every file list refilled with its class defaults; the working copies are left as they are.
  void SetDefaults();
  // Reads the ten files in order. 0 at the first file that is missing, newer than this player or
  // damaged (reported with its path); that list and the later ones keep what they held.
  int LoadFiles();
  // Writes the ten lists to their files with the current data version; 0 at the first failure.
  // The player never writes its database: the sample game and the tests do.
  int SaveFiles();
  // Working copies 11 and 12 become copies of the loaded effect lists.
  void MakeWorkingCopies();

  std::vector<cAnimeSetData> m_vecAnimeSet;
  std::vector<cAnimeData> m_vecAnime;  // record 0 is the looping empty animation
  std::vector<cBmpCharaExcData> m_vecBmpCharaExc;
  std::vector<cSwordTypeData> m_vecSwordType;
  std::vector<cEffectData> m_vecEffect;
  std::vector<cCharaEffectData> m_vecCharaEffect;  // record 0 is inert after a load
  std::vector<cScrEffectData> m_vecScrEffect;      // record 0 is inert after a load
  std::vector<cPictureData> m_vecPicture;
  std::vector<cSoundData> m_vecSound;
  std::vector<cBgmData> m_vecBgm;
  // Working copies: the reverse preparation exchanges start and end values in them.
  std::vector<cCharaEffectData> m_vecCharaEffectRev;
  std::vector<cScrEffectData> m_vecScrEffectRev;

 private:
  // Calls f(path, list) for the ten file lists in load order while it returns true.
  template <class F>
  bool EachFileList(F&& f);
};

extern cDatabase g_Database;
