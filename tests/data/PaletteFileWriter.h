// Writes stored block, character and item definitions of any data version byte by byte.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/RecordWriter.h"

// One stored definition: numbered body fields (1-based, as the record layouts number them;
// unnamed fields are 0), the name and the extras. Lists are stored empty.
struct StoredEntry {
  std::map<int, long long> fields;
  std::string name;
  std::int16_t cellX = 0;
  std::int16_t cellY = 0;
  std::int32_t placeValue = 0;  // characters only
  std::int32_t flagCount = -1;  // -1: the size of flags
  std::vector<std::uint8_t> flags;
};

// The body fields a file of that version holds, then the extras.
void PutBlock(RecordWriter& w, int version, const StoredEntry& e);
void PutChara(RecordWriter& w, int version, const StoredEntry& e);
void PutItem(RecordWriter& w, int version, const StoredEntry& e);

// A whole palette file: header, the palette's empty body and the three lists.
RecordWriter PaletteFile(int version, const std::vector<StoredEntry>& blocks, const std::vector<StoredEntry>& charas,
                         const std::vector<StoredEntry>& items);

// Numbers of the character's body fields that the upgrade tests name.
enum CharaField {
  CF_PALKIND = 1,
  CF_PALINDEX = 2,
  CF_OPTION2 = 6,
  CF_GRAPHIC = 13,
  CF_GRAPHICKIND = 14,
  CF_APPEARMODE = 20,
  CF_DEATHMODE = 23,
  CF_OPERATEDBY = 26,
  CF_INVINCIBLETINT = 33,
  CF_BLOCKCHARA = 34,
  CF_ENLARGE = 35,
  CF_AUTOSCROLL = 36,
  CF_MAXHP = 39,
  CF_HITRANGE = 42,
  CF_DEFENCE = 46,
};
