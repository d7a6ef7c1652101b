// The game's sound-effect table: the 17 system sounds, then the project's own sounds.
#pragma once

#include <string>
#include <vector>

#include "data/records/SoundData.h"
#include "platform/Types.h"
#include "sound/DSound.h"
#include "sound/PlaySe.h"  // the system sound numbers

// Record k (from 1) of Sound.dat is entry SE_USER_BASE + k.
constexpr int SE_USER_BASE = 16;

extern std::vector<DSSOUNDDATA> g_SoundTable;
extern std::vector<DSSOUNDINFO> g_SoundInfoTable;

// The table volume of the options' sound-effect level: silent at 0, each sound's own at 10.
int SeLevelVolume(int nLevel);

// Sizes both tables to the project's sounds + 16 entries (empty sounds) and describes each:
// the system sound files, then the files of records 1 on; one buffer, no volume, flag 1.
void SetupSoundInfoTable(const std::vector<std::string>& vecSystemSe, const std::vector<cSoundData>& vecSound);

// Start-up's sound effects: the tables from the system data and the database, the device, and
// every sound at the level's volume, or with bSoundsLater none until LoadDeferredSounds. Without
// a device the game runs silent ("DSInit Err" in the run log); false then.
bool SoundAppInit(HWND window, int nSeLevel, bool bSoundsLater = false);
// The sounds SoundAppInit left for later, at its level, once.
void LoadDeferredSounds();
