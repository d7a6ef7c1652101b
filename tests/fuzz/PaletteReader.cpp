// Fuzzes the palette reader: the three definition lists with their extras, flows and commands, inheritance and repair.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/records/PaletteData.h"
#include "fuzz/Saved.h"

namespace {
template <class T>
void CheckList(const std::vector<T>& list) {
  if (list.size() < 2) std::abort();
  for (const T& entry : list)
    for (std::uint8_t flag : entry.m_vecInherit)
      if (flag) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  // Kind-1 references address g_CommonPalette, so the file is read into it, as start-up does.
  g_CommonPalette = cPaletteData();
  const std::vector<BYTE> before = Saved(g_CommonPalette);
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "CommonPalette.cplt4");
  if (!in) return 0;
  if (!g_CommonPalette.LoadFromData(std::move(in))) {
    // A refused file leaves the palette as it was.
    if (Saved(g_CommonPalette) != before) std::abort();
    return 0;
  }
  CheckList(g_CommonPalette.m_vecBlock);
  CheckList(g_CommonPalette.m_vecChara);
  CheckList(g_CommonPalette.m_vecItem);

  // Whatever loads must save, and load back to the same bytes: inheritance and repair are done.
  const std::vector<BYTE> first = Saved(g_CommonPalette);
  g_CommonPalette = cPaletteData();
  if (!g_CommonPalette.LoadFromData(OpenDataBufferRead(first, "CommonPalette-again.cplt4")) ||
      Saved(g_CommonPalette) != first)
    std::abort();
  return 0;
}
