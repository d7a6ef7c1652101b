// Sample step: the pictures the database names: picture-command boards, effect animations, sword
// swings and dedicated character pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "SampleCanvas.h"
#include "SampleCreature.h"
#include "SampleStep.h"
#include "data/records/Database.h"

namespace {

// A wooden board on a post, with three lines of writing.
// A signboard on its post: record 1 with three lines of writing, the others with an arrow
// pointing on.
Canvas Board(std::size_t record) {
  Canvas c(96, 64, false);
  c.Fill(44, 40, 8, 24, Ramp(11) + 6);
  c.Fill(0, 0, 96, 44, Ramp(11) + 11);
  c.Frame(0, 0, 96, 44, Ramp(11) + 4);
  if (record == 1) {
    for (int line = 0; line < 3; ++line) c.Fill(12, 10 + 10 * line, 72 - 16 * line, 3, 1);
    return c;
  }
  c.Fill(16, 19, 44, 6, 1);
  for (int k = 0; k < 12; ++k) c.Fill(60 + k, 10 + k, 1, 24 - 2 * k, 1);
  return c;
}

// The number of cells an effect's frames show.
int EffectCells(const cEffectData& effect) {
  int cells = 1;
  for (const cEffectFrame& f : effect.m_vecFrame) cells = std::max(cells, f.m_nPattern + 1);
  return cells;
}

// A hit spark, one cell per pattern side by side: a white-hot star whose eight rays shoot out,
// the straight ones longer, then come apart from the middle and cool to red.
Canvas Spark(const cEffectData& effect) {
  const int cells = EffectCells(effect), w = std::max(1, effect.m_nCellWidth), h = std::max(1, effect.m_nCellHeight);
  Canvas c(w * cells, h, false);
  const double reach = std::min(w, h) / 2.0 - 1;
  for (int k = 0; k < cells; ++k) {
    const double cx = k * w + (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double grow = std::min(1.0, (k + 1.0) / std::max(1, cells - 1)), fade = static_cast<double>(k) / cells;
    const int hot = k * 3 < cells ? 241 : Ramp(2) + 15, warm = 2 * k < cells ? Ramp(1) + 14 : Ramp(0) + 13;
    for (int ray = 0; ray < 8; ++ray) {
      const double angle = ray * std::numbers::pi / 4, length = reach * grow * (ray % 2 ? 0.6 : 1.0);
      const double dx = std::cos(angle), dy = std::sin(angle), from = length * fade;
      for (const double side : {-0.5, 0.5}) {  // two dots thick
        const double ox = cx - dy * side, oy = cy + dx * side;
        c.Line(ox + dx * from, oy + dy * from, ox + dx * length, oy + dy * length, warm);
        c.Line(ox + dx * from, oy + dy * from, ox + dx * (from + length) / 2, oy + dy * (from + length) / 2, hot);
      }
    }
    if (2 * k < cells)
      c.Disc(static_cast<int>(cx), static_cast<int>(cy), std::max(1, static_cast<int>(reach * 0.3 * (1 - fade))), hot);
  }
  return c;
}

// An explosion, one cell per pattern side by side: a fireball that swells white-hot to red, then
// breaks into a ring of grey smoke puffs around a growing hole.
Canvas Explosion(const cEffectData& effect) {
  const int cells = EffectCells(effect), w = std::max(1, effect.m_nCellWidth), h = std::max(1, effect.m_nCellHeight);
  Canvas c(w * cells, h, false);
  const int reach = std::min(w, h) / 2 - 1;
  for (int k = 0; k < cells; ++k) {
    const int cx = k * w + w / 2, cy = h / 2, r = std::max(2, reach * (k + 3) / (cells + 2));
    const bool smoke = 2 * k >= cells;
    // Seven puffs of uneven size around the middle make the edge ragged; smoke lit from above.
    for (const int shade : {0, 1})
      for (int puff = 0; puff < 7; ++puff) {
        if (shade && !smoke) break;
        const double angle = puff * 2 * std::numbers::pi / 7 + k * 0.4;
        const int pr = r * (8 + puff * 3 % 5) / 20 - shade * 2;
        const int px = cx + static_cast<int>(std::lround(std::cos(angle) * r * 0.55));
        const int py = cy + static_cast<int>(std::lround(std::sin(angle) * r * 0.55)) - shade;
        const int grey = 10 - (k - cells / 2) * 2;
        c.Disc(px, py, pr, smoke ? grey + shade * 2 : Ramp(0) + 12);
      }
    if (!smoke) {
      c.Disc(cx, cy, r * 3 / 4, Ramp(1) + 14);
      c.Disc(cx, cy, r / 2, Ramp(2) + 15);
      if (k == 0) c.Disc(cx, cy, r / 4, 241);
    } else {
      c.Disc(cx, cy, r / 3, Ramp(0) + 10);
      c.Disc(cx, cy, r * (k + 1 - cells / 2) / (cells + 1), 0);
    }
  }
  return c;
}

// Hit sparks may be enlarged with their attacker; the effects that may not are explosions.
Canvas EffectPicture(const cEffectData& effect) { return effect.m_bScalable ? Spark(effect) : Explosion(effect); }

// A dedicated character picture: cells of the picture's own size, as many to a line as 16 of the
// sheets' cells make, one per pattern 0 to 15: a horned violet giant.
Canvas Giant(const cBmpCharaExcData& picture) {
  const int scale = picture.m_bWideCells ? std::clamp(picture.m_nCellWidth, 1, 16) : 1;
  const int size = 32 * scale, perLine = 16 / scale, lines = (16 + perLine - 1) / perLine;
  Canvas c(perLine * size, lines * size, false);
  for (int p = 0; p < 16; ++p) PaintCreature(c, p % perLine * size, p / perLine * size, scale, p, {9, 12, 11, true});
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
    if (!Save(Board(k), db.m_vecPicture[k].m_strFile)) return false;
  for (std::size_t k = 1; k < db.m_vecEffect.size(); ++k)
    if (!Save(EffectPicture(db.m_vecEffect[k]), db.m_vecEffect[k].m_strFile)) return false;
  for (const cSwordTypeData& sword : db.m_vecSwordType)
    if (!Save(Swing(sword, true), sword.m_strLeftFile) || !Save(Swing(sword, false), sword.m_strRightFile))
      return false;
  for (std::size_t k = 1; k < db.m_vecBmpCharaExc.size(); ++k)
    if (!Save(Giant(db.m_vecBmpCharaExc[k]), db.m_vecBmpCharaExc[k].m_strFile)) return false;
  return true;
}

const SampleStepRegistrar kDataPictures{130, "database pictures", &WriteDataPictures};

}  // namespace
