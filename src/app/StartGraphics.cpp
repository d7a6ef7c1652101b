// Start-up's graphics steps and the release of the game fonts.
#include "app/StartGraphics.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/system/FontFaceList.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "gfx/pictures/PicturesAhead.h"
#include "gfx/text/PreparedFontFaces.h"
#include "platform/SjisLiteral.h"
#include "scene/LoadingImage.h"
#include "scene/SceneSurfaces.h"
#include "scene/TitleScene.h"
#include "shell/Globals.h"
#include "shell/Report.h"

namespace {
constexpr const auto& kTextureFailed =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。"_sj;
constexpr const auto& kInitFailed = "DDInit失敗"_sj;
constexpr const auto& kPaletteFailed = "DDLoadPaletteFromFile失敗"_sj;
constexpr const auto& kTransmitFailed = "DDSetTransmit失敗"_sj;
constexpr const auto& kReadFailed = "%s の読み込みに失敗！"_sj;

bool InitBackEnd() {
  return DDInit(g_SystemIni.Direct3D, g_hWnd, 640, 480, g_nScreenBpp, g_SystemIni.VSync != 0, g_bWindowMode, 1, 60,
                g_SystemIni.VSync != 0, g_SurfaceTable, g_SurfaceInfoTable.data(), SURFACE_TABLE_SIZE, 0);
}

// A fatal graphics step: its debug-log line, and for the user the run log and an error box
// (a silent end would leave the user with a window that just vanished).
bool Fail(const char* debugLine, const char* file) {
  DebugLogPrintf("%s", debugLine);
  if (file)
    ReportError(kReadFailed, file);
  else
    ReportError("%s", debugLine);
  return false;
}
}  // namespace

bool StartGraphicsBackEnd() {
  bool started = InitBackEnd();
  if (!started && g_SystemIni.Direct3D) {
    ReportPrintf("Direct3D cannot start: DirectDraw takes over");
    DDRelease();
    g_SystemIni.Direct3D = 0;
    started = InitBackEnd();
  }
  if (!started) return Fail(kInitFailed, nullptr);
  if (lpDTCon) {
    lpDTCon->strTextureErr = kTextureFailed;
    LinkSharedSurfaces();
  }
  return true;
}

// Every back end and depth: DirectDraw at 16 and 32 bits also needs the palette for its colour
// numbers and the transparent colour for its pictures' key.
bool LoadBasePalette() {
  const char* picture = g_SurfaceInfoTable[SURFACE_PALETTE].szFile;
  if (!DDLoadPaletteFromFile(BasePal, picture)) return Fail(kPaletteFailed, picture);
  std::copy(BasePal, BasePal + 256, ScreenPal);
  const cSystemData& sys = g_SystemData;
  if (!sys.m_bFullColour || nBpp == 16) {
    if (!SetTrans(picture)) return Fail(kTransmitFailed, picture);
  }
  if (sys.m_bFullColour) {
    const RGBTRIPLE key{sys.m_byTransB, sys.m_byTransG, sys.m_byTransR};
    if (nBpp != 16)
      DDSetTransmit(sys.m_byTransR, sys.m_byTransG, sys.m_byTransB);
    else if (lpDTCon)
      lpDTCon->rgbTransmit_16 = key;
    else if (lpDDCon)
      lpDDCon->rgbTransmit_16 = key;
  }
  return true;
}

namespace {
// Loaded at start-up even when the title comes first: the pictures text and the frame-rate
// display draw with. The title loads its own pictures as it enters.
constexpr int kTextPictures[] = {1, SURFACE_SYMBOL, SURFACE_WORD};
// The fixed pictures start-up left for the game thread to load before its first frame, in table
// order.
std::vector<int> g_vecDeferredPictures;

// The picture files of the slots that have one.
std::vector<std::string> FilesOf(const std::vector<int>& slots) {
  std::vector<std::string> files;
  for (int slot : slots)
    if (const char* file = g_SurfaceInfoTable[slot].szFile; *file && std::strcmp(file, "E") != 0)
      files.emplace_back(file);
  return files;
}
}  // namespace

bool LoadLoadingPicture() {
  // The loading picture is made first and alone, and shown.
  DDMakePicturesAhead(FilesOf({SURFACE_LOADING}));
  // The back buffer's memory is touched for the first time while its picture is being made, not
  // by drawing that picture.
  DDClearBackBuffer();
  const int loading = SURFACE_LOADING;
  if (!DDLoadSurfaceTable(g_SurfaceTable, &loading, 1)) return false;
  ShowLoadingImage();
  return true;
}

bool LoadFixedPictures(bool bTitleFirst) {
  // The loading picture is already there: every other slot, in table order. A game that opens on
  // its title leaves all but those text draws with to the game thread, with the fonts and the rest
  // of start-up done meanwhile.
  std::vector<int> now;
  g_vecDeferredPictures.clear();
  for (int slot = 0; slot < SURFACE_TABLE_SIZE; ++slot) {
    if (slot == SURFACE_LOADING) continue;
    const bool text = std::find(std::begin(kTextPictures), std::end(kTextPictures), slot) != std::end(kTextPictures);
    (bTitleFirst && !text ? g_vecDeferredPictures : now).push_back(slot);
  }
  // The pictures text draws with, wanted next, and the title's are made while the loading picture
  // shows; the rest are decoded side by side as they load. Made ahead too, they would only slow
  // the start-up they share a slow machine's processor with. The loading picture's set is let go
  // (its worker ended) whether or not another follows.
  std::vector<int> ahead;
  if (bTitleFirst) {
    ahead.assign(std::begin(kTextPictures), std::end(kTextPictures));
    ahead.insert(ahead.end(), TitlePictureSlots().begin(), TitlePictureSlots().end());
  }
  DDMakePicturesAhead(FilesOf(ahead));
  return DDLoadSurfaceTable(g_SurfaceTable, now.data(), static_cast<int>(now.size()));
}

bool LoadDeferredFixedPictures() {
  const std::vector<int> slots = std::exchange(g_vecDeferredPictures, {});
  if (slots.empty()) return true;
  const bool loaded = DDLoadSurfaceTable(g_SurfaceTable, slots.data(), static_cast<int>(slots.size()));
  // Each picture made ahead was taken; what a stopped load left is let go.
  DDDropPicturesAhead();
  return loaded;
}

void PrepareGameFonts() {
  // The fonts keep pointing at their row's face name: the rows are changed in place.
  std::vector<std::pair<std::string, int>> faces;
  for (FONTTABLEROW& row : g_FontTable) {
    std::snprintf(row.szFace, sizeof row.szFace, "%s", GetFontFaceName(g_SystemData.m_nFontFace));
    faces.emplace_back(FontFaceName(row.szFace), row.nHeight);
  }
  PrepareFontFaces(std::move(faces));
}

bool CreateGameFonts() {
  for (FONTTABLEROW& row : g_FontTable)
    if (row.nCacheMode == 2) row.nCacheMode = lpDTCon ? g_SystemIni.D3D_FontCache : g_SystemIni.DD_FontCache;
  const bool created = CreateFonts(g_Font, g_FontTable.data(), FONT_TABLE_SIZE);
  EndFontFacePreparation();
  if (!created) return Fail("CreateFonts", nullptr);
  g_Font[1].m_bIcons = g_SystemData.m_bFontOptionA;
  g_Font[1].m_bCenter = g_SystemData.m_bFontOptionB;
  g_Font[0].m_bIcons = 0;
  g_Font[2].m_bIcons = 0;
  if (!CreateNumberSurfaces(g_NumberSheets, g_NumberSheetInfoTable.data(), FONT_TABLE_SIZE, g_Font, g_FontTable.data()))
    return Fail("CreateNumberSurfaces", nullptr);
  return true;
}

void ReportFontCaches() {
  if (!bDDInit) return;
  const char* const names[] = {"Font10", "Font16"};
  for (int i = 0; i < 2; ++i)
    if (const FastFont* cache = g_Font[i].m_lpFastFont_FullAdd) ReportPrintf("%s : %d", names[i], cache->m_nCount);
}

void ReleaseGameFonts() {
  // A start that failed before the fonts were made left the preparation running.
  EndFontFacePreparation();
  for (int i = 0; i < FONT_TABLE_SIZE; ++i) {
    g_Font[i].Release();
    DDReleaseSurface(&g_NumberSheets[i]);
  }
}
