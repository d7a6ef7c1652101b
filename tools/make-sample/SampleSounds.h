// The sample game's system sound files, as the system data names them and the sound step writes them,
// and the entries of its Sound.dat that its items name.
#pragma once

#include "data/system/SystemData.h"

inline constexpr const char* kSampleSystemSounds[SYSTEM_SE_COUNT] = {
    "wave\\Cursor.wav",   // 0 cursor moved
    "wave\\Decide.wav",   // 1
    "wave\\Cancel.wav",   // 2
    "wave\\Buzzer.wav",   // 3 choice refused
    "wave\\Menu.wav",     // 4 a menu opens
    "wave\\Save.wav",     // 5
    "wave\\Switch.wav",   // 6 ranking panel or kind switched
    "wave\\Damage.wav",   // 7
    "wave\\Miss.wav",     // 8 the hero dies
    "wave\\Defeat.wav",   // 9 a character is defeated
    "wave\\Spring.wav",   // 10 jump block
    "wave\\Message.wav",  // 11
    "wave\\Advance.wav",  // 12 a waiting message goes on
    "wave\\Warning.wav",  // 13 time running out
    "wave\\Clear.wav",    // 14 stage clear
    "wave\\Extend.wav",   // 15 extra life
    "wave\\Rank.wav",     // 16 ranking entry
};

// Entries of the sample database's Sound.dat.
enum SampleSound : int { SAMPLESOUND_JUMP = 1, SAMPLESOUND_COIN = 2 };
