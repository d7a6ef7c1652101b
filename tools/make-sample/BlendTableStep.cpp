// Sample step: the 24 colour blend tables of 8-bit DirectDraw, one per palette variant, so the
// sample also plays in that mode.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "SampleCanvas.h"
#include "SampleStep.h"
#include "gfx/pictures/BlendTable.h"

namespace {

constexpr int kVariantCount = 24;
constexpr int kRampCount = 12;

// Variant n of the sample palette, as the player makes it from the palette picture: below 12
// the ramps turned by n ramps toward lower entries, from 12 on every ramp a copy of ramp n - 12.
std::vector<DWORD> VariantPalette(int n) {
  std::vector<DWORD> pal = SamplePalette();
  const auto first = pal.begin() + Ramp(0), end = pal.begin() + Ramp(kRampCount);
  if (n < kRampCount) {
    std::rotate(first, first + 16 * n, end);
  } else {
    const std::vector<DWORD> ramp(pal.begin() + Ramp(n - kRampCount), pal.begin() + Ramp(n - kRampCount + 1));
    for (auto it = first; it != end; it += 16) std::copy(ramp.begin(), ramp.end(), it);
  }
  return pal;
}

// The colour of `colours` nearest to rgb, the first of those equally near.
DWORD NearestColour(const std::vector<DWORD>& colours, DWORD rgb) {
  auto channel = [](DWORD c, int shift) { return static_cast<int>(c >> shift & 0xFF); };
  DWORD best = colours.front();
  int bestDistance = -1;
  for (DWORD c : colours) {
    int distance = 0;
    for (int shift : {0, 8, 16}) {
      const int d = channel(c, shift) - channel(rgb, shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

// The nearest colour of each mix met so far, per set of palette colours: the turned variants
// only reorder one set, so they share the search.
using NearestCache = std::map<std::vector<DWORD>, std::unordered_map<DWORD, DWORD>>;

// Entry s + d * 256: the entry nearest to the half mix of s and d, the mix the deeper modes
// draw. The transparent entry 0 is never a result, so a mix leaves no hole in a picture drawn
// later with the colour key.
std::vector<BYTE> BlendTableOf(const std::vector<DWORD>& pal, NearestCache& cache) {
  std::map<DWORD, BYTE> entryOf;  // the lowest entry of each colour
  for (int i = 255; i >= 1; --i) entryOf[pal[static_cast<std::size_t>(i)]] = static_cast<BYTE>(i);
  std::vector<DWORD> colours;
  for (const auto& [colour, entry] : entryOf) colours.push_back(colour);
  std::unordered_map<DWORD, DWORD>& nearest = cache[colours];
  std::vector<BYTE> table(kBlendTableSize);
  for (std::size_t s = 0; s < 256; ++s)
    for (std::size_t d = 0; d <= s; ++d) {
      const DWORD mix = ((pal[s] & 0xFEFEFEu) >> 1) + ((pal[d] & 0xFEFEFEu) >> 1) + (pal[s] & pal[d] & 0x010101u);
      auto it = nearest.find(mix);
      if (it == nearest.end()) it = nearest.emplace(mix, NearestColour(colours, mix)).first;
      table[s + d * 256] = table[d + s * 256] = entryOf[it->second];
    }
  return table;
}

bool WriteBlendTables(const std::filesystem::path&) {
  NearestCache cache;
  for (int n = 0; n < kVariantCount; ++n) {
    char path[32];
    std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", n);
    const std::vector<BYTE> table = BlendTableOf(VariantPalette(n), cache);
    std::vector<BYTE> check(kBlendTableSize);
    if (!DDSaveBlendTable(table.data(), path) || !DDLoadBlendTable(check.data(), path) || check != table) {
      std::fprintf(stderr, "make-sample: %s cannot be written or does not read back\n", path);
      return false;
    }
  }
  return true;
}

const SampleStepRegistrar kBlendTables{70, "blend tables", &WriteBlendTables};

}  // namespace
