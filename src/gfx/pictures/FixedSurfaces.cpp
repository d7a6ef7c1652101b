// The fixed surface table, the font table and the digit-strip description.
#include "gfx/pictures/FixedSurfaces.h"

#include <cstdio>

#include "platform/SjisLiteral.h"

namespace {

// Describes the fixed pictures and fonts as tables, and ties shared slots to their sources. The
// small row helpers take a row by value, change it and return it, so calls nest, as in
// Optional(Mirrored(Row(name), 32)). MakeSurfaceInfoTable builds the 72 rows from them and
// initialises the global table. It sets no lpShareSD, so LinkSharedSurfaces has to run after the
// table is filled or rebuilt.
constexpr const auto& kDefaultFace = "ＭＳ ゴシック"_sj;
constexpr const auto& kBackground = "背景その%d.bmp"_sj;

// A row with the common values: colour key, video memory, default texture memory.
DDSURFACEINFO Row(const char* file) {
  DDSURFACEINFO row;
  std::snprintf(row.szFile, sizeof row.szFile, "%s", file);
  row.bColorKey = 1;
  return row;
}
DDSURFACEINFO SystemRow(const char* file) {
  DDSURFACEINFO row = Row(file);
  row.nMemType = 1;
  return row;
}
DDSURFACEINFO Optional(DDSURFACEINFO row) {
  row.bOptional = 1;
  return row;
}
DDSURFACEINFO Mirrored(DDSURFACEINFO row, int width) {
  row.nMirrorW = width;
  return row;
}
DDSURFACEINFO NoKey(DDSURFACEINFO row) {
  row.bColorKey = 0;
  return row;
}
DDSURFACEINFO Empty(int memType, int width, int height) {
  DDSURFACEINFO row = Row("E");
  row.nMemType = memType;
  row.nEmptyW = width;
  row.nEmptyH = height;
  return row;
}

// The pitch serves as both character pitch and line height: FontRow(9, 10, 2) spaces characters of
// height 9 by 10 in both directions.
FONTTABLEROW FontRow(int height, int pitch, int cacheMode) {
  FONTTABLEROW row{};
  std::snprintf(row.szFace, sizeof row.szFace, "%s", kDefaultFace);
  row.nHeight = height;
  row.nCharPitch = pitch;
  row.nLineHeight = pitch;
  row.nColor = 241;
  row.nWindowIndex = SURFACE_WINDOW;
  row.nFrameWidth = 1;
  row.nFrameColor = 240;
  row.nIconIndex = SURFACE_SYMBOL;
  row.nCacheMode = cacheMode;
  return row;
}

// Fills the 31 entries exactly: 1 + 8 + 1 + 16 + 5. Writes through k are unchecked, so a new pair
// needs the array size raised here and in the header. No source is itself a shared slot, so links
// are one step deep.
std::array<SharedSurfaceLink, 31> MakeSharedLinks() {
  std::array<SharedSurfaceLink, 31> links;
  std::size_t k = 0;
  links[k++] = {3, 2};
  // The mirrored sheets in odd slots share with the slot just below: 5 with 4, up to 19 with 18.
  for (int slot = 5; slot <= 19; slot += 2) links[k++] = {slot, slot - 1};
  links[k++] = {21, 20};
  // The system-memory copies of the character sheets: 22, 23 of slot 4, then a pair per sheet.
  for (int slot = 22; slot <= 37; ++slot) links[k++] = {slot, 4 + 2 * ((slot - 22) / 2)};
  links[k++] = {38, 20};
  links[k++] = {39, 20};
  links[k++] = {41, 40};
  links[k++] = {44, 43};
  links[k++] = {69, 68};
  return links;
}

DDSURFACEINFO NumberSheetRow() {
  DDSURFACEINFO row;
  row.bColorKey = 1;
  return row;
}

}  // namespace

// Assigns all 72 slots. The numbering must agree with MakeSharedLinks, since a linked pair has to
// name the same picture.
std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> MakeSurfaceInfoTable() {
  std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> t;
  t[0] = NoKey(SystemRow("bmp\\plt\\Palette.bmp"));
  t[1] = Row("bmp\\Debug.bmp");
  t[2] = Row("bmp\\Block.bmp");
  t[3] = SystemRow("bmp\\Block.bmp");
  t[4] = Row("bmp\\Character1.bmp");
  t[5] = Mirrored(Row("bmp\\Character1.bmp"), 32);
  char name[32];
  for (int n = 2; n <= 8; ++n) {
    std::snprintf(name, sizeof name, "bmp\\Character%d.bmp", n);
    // For n = 2 the slots are 6, 7, 24 and 25; MakeSharedLinks ties 24 to 4 + 2 * ((24 - 22) / 2)
    // = 6, the same sheet.
    const int slot = 2 * n + 2;         // 6, 8, ... 18
    const int systemSlot = 2 * n + 20;  // 24, 26, ... 36
    t[slot] = Optional(Row(name));
    t[slot + 1] = Optional(Mirrored(Row(name), 32));
    t[systemSlot] = Optional(SystemRow(name));
    t[systemSlot + 1] = Optional(Mirrored(SystemRow(name), 32));
  }
  t[20] = Row("bmp\\Shot.bmp");
  t[21] = Mirrored(Row("bmp\\Shot.bmp"), 16);
  t[22] = SystemRow("bmp\\Character1.bmp");
  t[23] = Mirrored(SystemRow("bmp\\Character1.bmp"), 32);
  t[38] = SystemRow("bmp\\Shot.bmp");
  t[39] = Mirrored(SystemRow("bmp\\Shot.bmp"), 16);
  t[40] = Row("bmp\\Item.bmp");
  t[41] = SystemRow("bmp\\Item.bmp");
  t[42] = Row("bmp\\Item_Mini.bmp");
  t[43] = Row("bmp\\Mark.bmp");
  t[44] = SystemRow("bmp\\Mark.bmp");
  t[SURFACE_LOADING] = Optional(Row("bmp\\Loading.bmp"));
  t[SURFACE_WINDOW] = Row("bmp\\Window.bmp");
  t[47] = Row("bmp\\StatusWindow.bmp");
  t[SURFACE_TITLE] = NoKey(Row("bmp\\Title.bmp"));
  t[SURFACE_GAME_MODE] = Optional(Row("bmp\\GameMode.bmp"));
  t[SURFACE_ACCESSORY] = Row("bmp\\Accessory.bmp");
  t[SURFACE_SYMBOL] = Row("bmp\\Symbol.bmp");
  t[52] = Row("bmp\\Word.bmp");
  t[53] = Row("bmp\\WorldMapChip.bmp");
  t[54] = SystemRow("bmp\\WorldEvent.bmp");
  t[55] = Optional(NoKey(SystemRow("bmp\\WorldBack.bmp")));
  for (int n = 1; n <= 8; ++n) {
    // kBackground is itself the format string, so it must keep its single %d; n = 1 to 8 fill
    // slots 56 to 63.
    std::snprintf(name, sizeof name, kBackground, n);
    t[55 + n] = Optional(Row(name));
  }
  t[64] = Empty(1, 256, 960);
  t[65] = Empty(1, 256, 960);
  t[66] = Empty(1, 640, 480);
  t[67] = NoKey(Empty(1, 640, 480));
  t[68] = Empty(0, 640, 480);
  t[69] = Empty(1, 640, 480);
  t[70] = Empty(0, 1024, 1024);
  // Set after the call, because Empty takes no texture memory type and would leave the default.
  t[70].MemType = DTMEMORYTYPE_VIDEO_NORT;
  t[71] = Empty(1, 1024, 1024);
  t[71].MemType = DTMEMORYTYPE_SYSTEM;
  return t;
}

DDSURFACEDATA g_SurfaceTable[SURFACE_TABLE_SIZE];
std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> g_SurfaceInfoTable = MakeSurfaceInfoTable();
std::array<FONTTABLEROW, FONT_TABLE_SIZE> g_FontTable = {FontRow(9, 10, 2), FontRow(16, 16, 2), FontRow(30, 32, 0)};
std::array<DDSURFACEINFO, FONT_TABLE_SIZE> g_NumberSheetInfoTable = {NumberSheetRow(), NumberSheetRow(),
                                                                     NumberSheetRow()};
const std::array<SharedSurfaceLink, 31> g_SharedSurfaceLinks = MakeSharedLinks();

// The stored addresses point into a global array, so they stay valid for the whole run. Replacing
// a whole row afterwards drops its link until this runs again; repeated calls only write the same
// pointers.
void LinkSharedSurfaces() {
  for (const SharedSurfaceLink& link : g_SharedSurfaceLinks)
    g_SurfaceInfoTable[link.nShared].lpShareSD = &g_SurfaceTable[link.nSource];
}
