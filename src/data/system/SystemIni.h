// The machine settings of System.ini, whose key names and defaults come from the system data.
#pragma once

#include <cstddef>
#include <vector>

class cSysIniKey;

// Members in the order of the key table's indexes 0 to 7, then FreeStage (8), English (9)
// and Midi_DirectMusic (10).
struct SYSTEMINIDATA {
  int Direct3D = 0;
  int WindowMode = 0;
  int Bpp = 0;
  int VSync = 0;
  int D3D_FontCache = 0;
  int DD_FontCache = 0;
  int DD_VideoStretch = 0;
  int ShowFps = 0;
  int English = 0;
  int Midi_DirectMusic = 0;
  char FreeStage[260] = {};
};

extern SYSTEMINIDATA g_SystemIni;

// Every member := the default of the key record of its index (a record the table lacks gives 0
// or an empty text).
void SetSystemIniDefault(SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys);

// Reads the file over the members whose keys it names; 1 when it is read to a proper end
// ("Exit" line, NUL byte or the entry limit), 0 when it cannot be read or ends early.
int LoadSystemIni(const char* path, SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys);

// The same reader over bytes already in memory.
int ParseSystemIni(const unsigned char* data, std::size_t size, SYSTEMINIDATA& settings,
                   const std::vector<cSysIniKey>& keys);

// Start-up's reading of System.ini: the defaults, then the file; when the file cannot be read,
// "System.ini の読み込みに失敗しました！" goes to the run log and an error box and every member
// is back at its default. Returns LoadSystemIni's result.
int InitSystemIni(const char* path, SYSTEMINIDATA& settings, const std::vector<cSysIniKey>& keys);
