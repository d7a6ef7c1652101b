// The test-side writer of play progress files of any data version.
#include "SaveDataWriter.h"

// Zero means present in all versions. Position is file order, so a later member can stand between
// older ones: slot 22 dates from 194, slot 23 from 190.
const std::array<int, kSaveBodyFields> kSaveBodyGate = {
    0,   0, 0, 0,   0,   758, 758, 758, 0, 0, 0,   0, 0, 0,   0,   0,   0,   182,
    182, 0, 0, 166, 194, 190, 191, 191, 0, 0, 169, 0, 0, 678, 678, 678, 679,
};

RecordWriter WriteSaveFile(const SaveFileSpec& spec) {
  RecordWriter w;
  const int v = spec.version;
  w.Int(v);
  int blocks = 0;
  // Each comparison adds 0 or 1: 20 blocks for 165, 21 for 166, 35 for 912. The count must match
  // the loop below, which uses the same test.
  for (int gate : kSaveBodyGate) blocks += v >= gate;
  w.Int(blocks);
  for (int i = 0; i < kSaveBodyFields; ++i)
    if (v >= kSaveBodyGate[static_cast<std::size_t>(i)]) w.Int(spec.body[static_cast<std::size_t>(i)]);
  w.Int(v >= 724 ? 3 : 2).Str(spec.stagePath);
  if (v >= 724) w.Str(spec.stageKey);
  w.Str(spec.name);

  for (std::uint16_t field : spec.saveTime) w.Short(static_cast<std::int16_t>(field));
  if (v > 500) {
    w.Int(static_cast<std::int32_t>(spec.carryStored.size()));
    for (std::int32_t flag : spec.carryStored) w.Int(flag);
  }
  w.Int(0);  // carried characters
  w.Int(static_cast<std::int32_t>(spec.stageProgress.size()));
  for (const StoredStageProgress& p : spec.stageProgress) {
    // Both forms are a number count, the numbers, a string count and the strings; the older one
    // has no flags and no key.
    if (v >= 759) {
      w.Int(4).Int(p.flag).Int(p.a).Int(p.b).Int(p.best).Int(2).Str(p.path).Str(p.key);
    } else {
      w.Int(1).Int(p.best).Int(1).Str(p.path);
    }
  }
  w.Int(static_cast<std::int32_t>(spec.stageClear.size()));
  for (const auto& [cleared, best] : spec.stageClear) w.Int(2).Int(cleared).Int(best).Int(0);
  w.Int(static_cast<std::int32_t>(spec.mapProgress.size()));
  for (std::int32_t flag : spec.mapProgress) w.Int(flag);
  // The length comes from the spec, not the version, so a caller imitating a file before 754
  // shortens the list to 1000 itself.
  w.Int(static_cast<std::int32_t>(spec.commonVar.size()));
  for (std::int32_t value : spec.commonVar) w.Int(value);
  return w;
}
