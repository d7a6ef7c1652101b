// Builds play progress files (story slots, Challenge.dat) of any data version byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/RecordWriter.h"

// The 35 numeric members of the body in file order, and the version each was added in.
constexpr int kSaveBodyFields = 35;
extern const std::array<int, kSaveBodyFields> kSaveBodyGate;
// Index in the body of the members the tests address.
enum SaveBodyIndex : int {
  SB_CARRYOVER = 0,
  SB_MAPX = 1,
  SB_MAPY = 2,
  SB_STAGEENTRY = 3,
  SB_LAP = 4,
  SB_MAPSTAGEFLAG = 5,
  SB_LIVES2 = 10,
  SB_LIVES = 11,
  SB_STAGESCORE = 13,
  SB_TOTALSCORE = 14,
  SB_RESULT4 = 17,
  SB_RESULT5 = 18,
  SB_BGMLOOP = 21,
  SB_MAPVALUE1 = 22,
  SB_MAPVALUE2 = 23,
  SB_MAPVALUE3 = 24,
  SB_MAPVALUE4 = 25,
  SB_STAGEREACHED = 26,
  SB_SAVESLOT = 27,
  SB_AUTOSAVE = 28,
  SB_RANKKIND = 30,
  SB_CLEARJUMPC = 34,
};

struct StoredStageProgress {
  std::string path, key;
  int flag = 0, a = 0, b = 0, best = 0;
};

struct SaveFileSpec {
  int version = 912;
  std::array<int, kSaveBodyFields> body{};  // members absent from the version are skipped
  std::string stagePath, stageKey, name = "aaa";
  std::array<std::uint16_t, 8> saveTime{};
  std::vector<std::int32_t> carryStored = std::vector<std::int32_t>(25, 0);  // written above 500
  std::vector<StoredStageProgress> stageProgress;
  std::vector<std::pair<int, int>> stageClear;
  std::vector<std::int32_t> mapProgress = std::vector<std::int32_t>(1000, 0);
  std::vector<std::int32_t> commonVar = std::vector<std::int32_t>(1001, 0);
};

// The whole file, header included. The carried-character list is stored empty: its embedded
// definitions have layouts of their own.
RecordWriter WriteSaveFile(const SaveFileSpec& spec);
