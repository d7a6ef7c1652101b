// The input log of one play: the random seed and two run-length coded 16-bit input channels.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataRecord.h"

class cInput;
class cSaveData;
class cStageData;

class cReplay : public cDataRecord {
 public:
  cReplay();
  // The seed and the four lists; the copy plays back from its start.
  cReplay(const cReplay& other);
  cReplay& operator=(const cReplay& other);
  void RegisterFields(int version) override;
  // The seed, then value list A, value list B (int32 count, 16-bit values), run list A and run
  // list B (int32 count, int32 values). Each channel's value and run lists must be as long as
  // each other and every run at least 1 frame long: play-back reads them side by side and a run
  // of 0 would never end.
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Seed 0, empty lists, cursors at the start: ready for a new recording.
  void SetDefaults();

  // Appends one frame of the input's direction and button words: each extends its channel's last
  // run when it equals that run's value, or starts a run of 1.
  void Record(const cInput& input);
  // Writes the next recorded frame into the input's direction and button words; true, with
  // nothing written, once either channel is used up.
  bool Play(cInput& input);

  // A replay file: the version header, the stage as stage files store it (settings and
  // layers of state, palette and placed objects of stage), this record, then play. 1 when the
  // file was written; 0 leaves any old file as it was. The path is one the player chose (a data
  // path, or one outside the game folder as HostPathToChosenPath keeps it), here and in LoadFile.
  int SaveFile(const char* path, cStageData& stage, cStageData& state, cSaveData& play);
  // Reads a replay file: its stage into stage, that stage's settings without palette or
  // objects into settings, the input log into this record and, from files above version 172,
  // the play data into play. 0 (after the message) when the file cannot be read, is newer or
  // damaged; then nothing has changed.
  int LoadFile(const char* path, cStageData& stage, cStageData& settings, cSaveData& play);

  int m_nSeed;
  std::vector<std::uint16_t> m_vecValueA;
  std::vector<std::uint16_t> m_vecValueB;
  std::vector<std::int32_t> m_vecRunA;
  std::vector<std::int32_t> m_vecRunB;
  int m_nFileVersion = 0;  // the data version of the file read last (not stored)
  // Play-back cursors (not stored): per channel the value index and the position in its run.
  int m_nIndexA = 0;
  int m_nRunPosA = 0;
  int m_nIndexB = 0;
  int m_nRunPosB = 0;
};
