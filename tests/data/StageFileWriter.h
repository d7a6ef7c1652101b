// Test-side writer of stage files of any data version, section by section.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PaletteFileWriter.h"
#include "support/RecordWriter.h"

// One background layer as the tests give it (the stored form depends on the version).
struct StageLayerSpec {
  std::int32_t show = 1, fill = 0, color = 16, pass = 0;
  double rateX = 0.1, rateY = 0.1;
  std::int32_t autoX = 0, autoY = 0;
  double speedX = 0, speedY = 0;
  std::string picture;
  double offsetX = 0, offsetY = 0;
  // What the layouts before 61 stored in place of the rates, and 61 in place of the offsets.
  std::int32_t oldRateX = 7, oldRateY = 8, oldOffsetX = 9, oldOffsetY = 10;
};
// The layer's body as an editor of `version` stores it.
void PutLayer(RecordWriter& w, int version, const StageLayerSpec& layer);

// Numeric entry n (2 to 99) of the stage settings: its width in bytes and the first version
// that stores it.
struct StageSettingRow {
  int entry;
  int width;
  int from;
};
const std::vector<StageSettingRow>& StageSettingRows();

struct StageFileSpec {
  // A stage whose every settings entry has a value of its own that loading keeps (scroll
  // limits inside the map, hit-check level 13 with its derived values, music 0), two entries
  // in every palette list and one layer.
  static StageFileSpec Distinct();

  std::map<int, double> settings;  // entry -> value; entries not named are 0
  std::string text;
  std::vector<std::int32_t> resultItems{1, 1, 1, 1, 1};
  std::array<std::array<std::int32_t, 8>, 5> margins{};
  std::vector<StoredEntry> paletteBlocks, paletteCharas, paletteItems;
  std::vector<StoredEntry> blocks, charas, items;
  std::vector<StageLayerSpec> layers;
  std::vector<std::string> strings;
  std::int32_t trailer = 123456789;
};

// A stored definition with the given body fields (numbered as in PaletteFileWriter.h), name
// and placement cell.
StoredEntry Entry(std::map<int, long long> fields, std::string name = "", std::int16_t cellX = 0,
                  std::int16_t cellY = 0);

// Body fields the stage tests name.
enum { BF_GRAPHIC = 5 };  // block: graphic

// The whole file an editor of `version` writes: header, the twelve sections (no trailer before
// 173). sectionEnds, when given, receives the offset where each section ends, in order.
RecordWriter WriteStageFile(const StageFileSpec& spec, int version, std::vector<std::size_t>* sectionEnds = nullptr);
