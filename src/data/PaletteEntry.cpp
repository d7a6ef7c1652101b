// Inherit flags as the palette definitions store them.
#include "data/PaletteEntry.h"

bool LoadInheritFlags(std::vector<std::uint8_t>& flags, cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  if (count <= 0) return true;
  // The original resized the flags to whatever the count said before reading them.
  if (static_cast<std::size_t>(count) > file.Remaining())
    return file.Fail("inherit flag count larger than the rest of the file");
  flags.resize(static_cast<std::size_t>(count));
  return file.Read(flags.data(), flags.size());
}

void SaveInheritFlags(const std::vector<std::uint8_t>& flags, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(flags.size()));
  if (!flags.empty()) file.Write(flags.data(), flags.size());
}
