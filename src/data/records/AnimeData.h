// Animation records: a frame, an animation (Anime.dat) and an animation set (AnimeSet.dat).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"

// One frame of an animation.
class cAnimeFrame : public cDataRecord {
 public:
  cAnimeFrame();  // pattern 0, wait 1, lock 0
  void RegisterFields(int version) override;

  std::int32_t m_nPattern;
  std::int32_t m_nWait;  // tenths of a second
  std::int32_t m_bLock;  // from this frame on an unforced change of animation is refused
};

// One animation: a name and its frames.
class cAnimeData : public cDataRecord {
 public:
  cAnimeData();  // as SetDefaults
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // Cleared, one frame (pattern 0, wait 1, lock 0), setting 2 = 1.
  void SetDefaults();

  std::string m_strName;
  // The editor's settings: stored and copied, read nowhere by the player.
  std::int16_t m_sSetting1;
  std::int8_t m_cSetting2;
  std::int16_t m_sSetting3;
  std::vector<cAnimeFrame> m_vecFrame;
};

// Animations of an animation set: standing, walking, flying, moving while flying.
constexpr int ANIMESET_BASE_COUNT = 4;

// An animation set: a character's basic movements and the row offsets of its picture.
class cAnimeSetData : public cDataRecord {
 public:
  cAnimeSetData();  // as SetDefaults
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // Cleared, offsets 4, 8, 0, exactly the four named base animations.
  void SetDefaults();

  std::string m_strName;
  std::int32_t m_nInvincibleRow;
  std::int32_t m_nBlockCharaRow;
  std::int32_t m_nFlyRow;
  std::vector<cAnimeData> m_vecAnime;

 private:
  // Cuts the list after the fourth animation or appends default ones up to four.
  void MakeFourAnimations();
};
