// Test-side writer of stage files: the settings layout of every version and the twelve sections.
#include "StageFileWriter.h"

// Writes one layer in the given version's layout: a count of numbers, the numbers, then a count of
// strings and the picture. The order of the writes is the file format.
void PutLayer(RecordWriter& w, int version, const StageLayerSpec& l) {
  // Must match the numbers written below: 5 at version 60, 9 at 61, 10 at 62 and 12 from 876.
  const int blocks = 3 + (version >= 62) + (version >= 61 ? 4 : 2) + (version >= 876 ? 2 : 0) + (version >= 61 ? 2 : 0);
  w.Int(blocks);
  if (version >= 62) w.Int(l.show);
  w.Int(l.fill).Int(l.color).Int(l.pass);
  if (version >= 61)
    w.Double(l.rateX).Double(l.rateY).Int(l.autoX).Int(l.autoY);
  else
    w.Int(l.oldRateX).Int(l.oldRateY);
  if (version >= 876) w.Double(l.speedX).Double(l.speedY);
  // Version 61 stores whole-number offsets and 62 changes them to doubles; before 61 there are
  // none, which is why both branches can be skipped.
  if (version >= 62)
    w.Double(l.offsetX).Double(l.offsetY);
  else if (version == 61)
    w.Int(l.oldOffsetX).Int(l.oldOffsetY);
  w.Int(1).Str(l.picture);
}

// The field map is sparse; flags are left as StoredEntry sets them, for the caller to fill in.
StoredEntry Entry(std::map<int, long long> fields, std::string name, std::int16_t cellX, std::int16_t cellY) {
  StoredEntry e;
  e.fields = std::move(fields);
  e.name = std::move(name);
  e.cellX = cellX;
  e.cellY = cellY;
  return e;
}

// Built on the first call and shared afterwards. Both the writer and the threshold test use this
// table, so a wrong first version here misleads both.
const std::vector<StageSettingRow>& StageSettingRows() {
  static const std::vector<StageSettingRow> rows = [] {
    std::vector<StageSettingRow> r;
    // Entries missing from this map get 0 and are stored in any version. With 27 listed, a version
    // 100 file has 71 numbers.
    const std::map<int, int> from = {{26, 166}, {27, 199}, {31, 183}, {32, 184}, {34, 225}, {37, 200}, {38, 200},
                                     {39, 200}, {40, 200}, {43, 155}, {44, 155}, {49, 200}, {50, 200}, {51, 155},
                                     {52, 155}, {53, 200}, {57, 200}, {61, 200}, {62, 200}, {63, 200}, {64, 200},
                                     {67, 155}, {68, 155}, {71, 200}, {72, 200}, {73, 155}, {74, 155}};
    for (int n = 2; n <= 99; ++n) {
      const bool isDouble = n == 22 || (n >= 89 && n <= 93);
      const auto it = from.find(n);
      r.push_back({n, isDouble ? 8 : 4, it == from.end() ? 0 : it->second});
    }
    return r;
  }();
  return rows;
}

StageFileSpec StageFileSpec::Distinct() {
  StageFileSpec s;
  // Gives entry 14 the value 114, for example, so that two mixed-up entries differ.
  for (const StageSettingRow& row : StageSettingRows()) s.settings[row.entry] = 100 + row.entry;
  // These entries would be changed by loading if they broke its rules. Level 13 means 3 steps,
  // hence 9 for the square, 60 / 3 = 20 and 8 * 3 = 24.
  const std::map<int, double> normal = {
      {2, 60}, {5, 40}, {10, 3},   {11, 50},  {12, 2},    {13, 30},        {22, 0.5},  {23, 13},
      {25, 0}, {88, 3}, {89, 3.0}, {90, 9.0}, {91, 60.0}, {92, 0.5 / 9.0}, {93, 20.0}, {94, 24},
  };
  for (const auto& [entry, value] : normal) s.settings[entry] = value;
  s.text = "stage text";
  s.resultItems = {1, 0, 1, 0, 1};
  for (int k = 0; k < 5; ++k) s.margins[static_cast<std::size_t>(k)] = {k % 2, 1, 0, 1, k, k + 1, k + 2, k + 3};
  s.paletteBlocks.resize(2);
  s.paletteCharas.resize(2);
  s.paletteItems.resize(2);
  s.layers.resize(1);
  s.layers[0].picture = "bmp\\back\\sky.bmp";
  s.strings = {"", "first"};
  return s;
}

RecordWriter WriteStageFile(const StageFileSpec& spec, int version, std::vector<std::size_t>* sectionEnds) {
  RecordWriter w;
  // Also called for an absent trailer, so the list has twelve offsets in any version.
  const auto end = [&] {
    if (sectionEnds) sectionEnds->push_back(w.Bytes().size());
  };
  w.Int(version);

  int present = 0;
  for (const StageSettingRow& row : StageSettingRows()) present += version >= row.from;
  w.Int(present);
  for (const StageSettingRow& row : StageSettingRows()) {
    if (version < row.from) continue;
    const auto it = spec.settings.find(row.entry);
    const double value = it == spec.settings.end() ? 0 : it->second;
    if (row.width == 8)
      w.Double(value);
    else
      w.Int(static_cast<std::int32_t>(value));
  }
  w.Int(1).Str(spec.text);
  end();

  w.Int(static_cast<std::int32_t>(spec.resultItems.size()));
  for (std::int32_t v : spec.resultItems) w.Int(v);
  end();

  for (const auto& m : spec.margins) {
    // Before 125 a margin has five numbers, leaving out m[1] to m[3]. The closing 0 is its string
    // count.
    w.Int(version >= 125 ? 8 : 5).Int(m[0]);
    if (version >= 125) w.Int(m[1]).Int(m[2]).Int(m[3]);
    w.Int(m[4]).Int(m[5]).Int(m[6]).Int(m[7]).Int(0);
  }
  end();

  const auto list = [&](const std::vector<StoredEntry>& entries, void (*put)(RecordWriter&, int, const StoredEntry&),
                        bool placed) {
    w.Int(static_cast<std::int32_t>(entries.size()));
    for (const StoredEntry& e : entries) {
      // Placed entries have an extra 0 ahead of the body that palette entries lack.
      if (placed) w.Int(0);
      put(w, version, e);
    }
    end();
  };
  list(spec.paletteBlocks, PutBlock, false);
  list(spec.paletteCharas, PutChara, false);
  list(spec.paletteItems, PutItem, false);
  list(spec.blocks, PutBlock, true);
  list(spec.charas, PutChara, true);
  list(spec.items, PutItem, true);

  w.Int(static_cast<std::int32_t>(spec.layers.size()));
  for (const StageLayerSpec& l : spec.layers) PutLayer(w, version, l);
  end();
  w.Int(static_cast<std::int32_t>(spec.strings.size()));
  // No numbers and one string per record.
  for (const std::string& s : spec.strings) w.Int(0).Int(1).Str(s);
  end();
  if (version >= 173) w.Int(spec.trailer);
  end();
  return w;
}
