// Sample step: the pictures the database names: picture-command boards, effect animations and
// sword swings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "SampleCanvas.h"
#include "SampleStep.h"
#include "data/Database.h"
#include "platform/Sjis.h"

namespace {

// A wooden board on a post, with three lines of writing.
Canvas Board() {
  Canvas c(96, 64, false);
  c.Fill(44, 40, 8, 24, Ramp(11) + 6);
  c.Fill(0, 0, 96, 44, Ramp(11) + 11);
  c.Frame(0, 0, 96, 44, Ramp(11) + 4);
  for (int line = 0; line < 3; ++line) c.Fill(12, 10 + 10 * line, 72 - 16 * line, 3, 1);
  return c;
}

// The effect's cells side by side, one per pattern its frames show: a spark that grows and
// then burns out from the middle.
Canvas Burst(const cEffectData& effect) {
  int cells = 1;
  for (const cEffectFrame& f : effect.m_vecFrame) cells = std::max(cells, f.m_nPattern + 1);
  const int w = std::max(1, effect.m_nCellWidth), h = std::max(1, effect.m_nCellHeight);
  Canvas c(w * cells, h, false);
  const int radius = std::min(w, h) / 2 - 1;
  for (int k = 0; k < cells; ++k) {
    const int cx = k * w + w / 2, cy = h / 2, r = radius * (k + 1) / cells;
    c.Disc(cx, cy, r, Ramp(1) + 13);
    c.Disc(cx, cy, r * 2 / 3, Ramp(2) + 15);
    if (2 * k >= cells) c.Disc(cx, cy, r * (2 * k + 2 - cells) / (cells + 1), 0);
  }
  return c;
}

// Every cell a step of the swing names: a blade turning from straight up to straight ahead
// over the steps, held at the cell's lower back; a left-facing picture mirrors each cell.
Canvas Swing(const cSwordTypeData& sword, bool bLeft) {
  int w = 1, h = 1;
  for (const cSwordTypeEntry& e : sword.m_vecEntry) {
    w = std::max(w, e.m_nSrcX + e.m_nWidth);
    h = std::max(h, e.m_nSrcY + e.m_nHeight);
  }
  Canvas c(w, h, false);
  const int steps = static_cast<int>(sword.m_vecEntry.size());
  for (int k = 0; k < steps; ++k) {
    const cSwordTypeEntry& e = sword.m_vecEntry[static_cast<std::size_t>(k)];
    const double angle = std::numbers::pi / 2 * (steps > 1 ? 1.0 - static_cast<double>(k) / (steps - 1) : 1.0);
    const int ox = e.m_nWidth / 4, oy = e.m_nHeight * 3 / 4, length = std::min(e.m_nWidth, e.m_nHeight) * 3 / 4;
    auto put = [&](int x, int y, int index) {
      if (x < 0 || y < 0 || x >= e.m_nWidth || y >= e.m_nHeight) return;
      c.Put(e.m_nSrcX + (bLeft ? e.m_nWidth - 1 - x : x), e.m_nSrcY + y, index);
    };
    for (int t = 0; t < length; ++t) {
      const int x = ox + static_cast<int>(std::lround(std::cos(angle) * t));
      const int y = oy - static_cast<int>(std::lround(std::sin(angle) * t));
      const int index = t < length / 4 ? Ramp(11) + 8 : 14;  // the grip, then the blade
      put(x, y, index);
      put(x + 1, y + 1, index);
    }
  }
  return c;
}

// Writes the picture under the name a record gives; a record without a name names none.
bool Save(const Canvas& canvas, const std::string& file) { return file.empty() || canvas.Save(file.c_str()); }

bool WriteDataPictures(const std::filesystem::path&) {
  if (!g_Database.LoadFiles()) {
    std::fprintf(stderr, "make-sample: the sample database does not read back\n");
    return false;
  }
  const cDatabase& db = g_Database;
  // Record 0 of each list stands for none.
  for (std::size_t k = 1; k < db.m_vecPicture.size(); ++k)
    if (!Save(Board(), db.m_vecPicture[k].m_strFile)) return false;
  for (std::size_t k = 1; k < db.m_vecEffect.size(); ++k)
    if (!Save(Burst(db.m_vecEffect[k]), db.m_vecEffect[k].m_strFile)) return false;
  for (const cSwordTypeData& sword : db.m_vecSwordType)
    if (!Save(Swing(sword, true), sword.m_strLeftFile) || !Save(Swing(sword, false), sword.m_strRightFile)) return false;
  for (const cBmpCharaExcData& picture : db.m_vecBmpCharaExc)
    if (!picture.m_strFile.empty()) {
      std::fprintf(stderr, "make-sample: no picture made for %s\n", plat::SjisToUtf8(picture.m_strFile).c_str());
      return false;
    }
  return true;
}

const SampleStepRegistrar kDataPictures{130, "database pictures", &WriteDataPictures};

}  // namespace
