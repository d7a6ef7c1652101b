// Stored palette definitions for tests of old layouts and damaged files.
#include "PaletteFileWriter.h"

namespace {

// One stored value: its width in bytes and the first file version that contains it. Version 0
// means it is present in every layout.
struct Field {
  int width;
  int fromVersion;
};

// The position in the list, counted from 1, is the key that StoredEntry uses, so inserting a field
// shifts the keys after it.
const std::vector<Field> kBlockLayout = {{1, 0}, {2, 0}, {1, 0}, {1, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 0},
                                         {1, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {4, 0}, {1, 0}, {2, 0}, {1, 0}};
const std::vector<Field> kItemLayout = {{1, 0}, {2, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 0}, {2, 0},
                                        {1, 0}, {1, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}};

// Starts with every field present in all versions and then sets the few that came later.
std::vector<Field> CharaLayout() {
  const int widths[] = {1, 2, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1,
                        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 2, 1, 4, 1, 2, 4, 1, 4, 1, 1, 2, 1, 1};
  std::vector<Field> layout;
  for (int w : widths) layout.push_back({w, 0});
  // Maps a field number, counted from 1, to the version that introduced it. A file of version 200
  // has fields 20, 23 and 46 but lacks 33, 36 and 42.
  const std::map<int, int> gates = {{20, 196}, {23, 196}, {42, 201}, {36, 210}, {33, 285}, {46, 168}};
  for (const auto& [field, version] : gates) layout[static_cast<std::size_t>(field - 1)].fromVersion = version;
  return layout;
}

void PutBody(RecordWriter& w, const std::vector<Field>& layout, int version, const StoredEntry& e) {
  // The count goes in front of the fields, so it is found first. It uses the same version test as
  // the loop below; if the two disagreed, whatever follows would be read from the wrong place.
  int present = 0;
  for (const Field& f : layout) present += version >= f.fromVersion;
  w.Int(present);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (version < layout[i].fromVersion) continue;
    const auto it = e.fields.find(static_cast<int>(i + 1));
    // A field the test did not set is still written, as 0, because leaving it out would shift the
    // ones behind it.
    const long long v = it == e.fields.end() ? 0 : it->second;
    switch (layout[i].width) {
      case 1: w.Char(static_cast<std::int8_t>(v)); break;
      case 2: w.Short(static_cast<std::int16_t>(v)); break;
      default: w.Int(static_cast<std::int32_t>(v)); break;
    }
  }
  w.Int(1).Str(e.name);
}

void PutFlags(RecordWriter& w, const StoredEntry& e) {
  // A flagCount of 0 or more replaces the true count while the flag bytes stay the same. With
  // flagCount 20 and 11 flags the file claims 20 but holds 11, which gives a damaged file; a
  // negative value writes the real size.
  w.Int(e.flagCount >= 0 ? e.flagCount : static_cast<std::int32_t>(e.flags.size()));
  if (!e.flags.empty()) w.Raw(e.flags);
}

}  // namespace

// Writes one block in file order: the fields and name, the cell, the inherit flags, and an empty
// condition list.
void PutBlock(RecordWriter& w, int version, const StoredEntry& e) {
  PutBody(w, kBlockLayout, version, e);
  w.Short(e.cellX).Short(e.cellY);
  PutFlags(w, e);
  w.Int(0);  // conditions
}

void PutChara(RecordWriter& w, int version, const StoredEntry& e) {
  // Built on the first call and shared by later ones, since the layout does not depend on the
  // version; PutBody applies that.
  static const std::vector<Field> layout = CharaLayout();
  PutBody(w, layout, version, e);
  // Characters store a place value after the cell, which blocks and items do not have.
  w.Short(e.cellX).Short(e.cellY).Int(e.placeValue);
  PutFlags(w, e);
  w.Int(0).Int(0);  // conditions, flows
}

void PutItem(RecordWriter& w, int version, const StoredEntry& e) {
  PutBody(w, kItemLayout, version, e);
  w.Short(e.cellX).Short(e.cellY);
  PutFlags(w, e);
  w.Int(0).Int(0);  // conditions, commands
}

// Builds a complete file. The two zeros after the version say that the palette itself has no
// fields and no strings. The version also goes to each entry, so the header and the entry layouts
// agree. Lists are written exactly as given, without padding to two entries.
RecordWriter PaletteFile(int version, const std::vector<StoredEntry>& blocks, const std::vector<StoredEntry>& charas,
                         const std::vector<StoredEntry>& items) {
  RecordWriter w;
  w.Int(version).Int(0).Int(0);
  w.Int(static_cast<std::int32_t>(blocks.size()));
  for (const StoredEntry& e : blocks) PutBlock(w, version, e);
  w.Int(static_cast<std::int32_t>(charas.size()));
  for (const StoredEntry& e : charas) PutChara(w, version, e);
  w.Int(static_cast<std::int32_t>(items.size()));
  for (const StoredEntry& e : items) PutItem(w, version, e);
  return w;
}
