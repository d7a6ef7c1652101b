// Sound effects: entries of buffers made from WAV files, played in turn through the mixer.
#pragma once

#include <memory>
#include <vector>

#include "platform/Types.h"
#include "platform/audio/Audio.h"

// Play flag of DSPlay: loop until stopped.
constexpr DWORD DSBPLAY_LOOPING = 1;

// One sound of the table: buffer 0 made from the file, the others its duplicates, so that the
// sound can overlap itself.
struct DSSOUNDDATA {
  char szName[260] = {};  // the file the sound came from
  // Empty until the sound is created; an entry whose creation failed keeps its slots (null)
  // and is not tried again.
  std::vector<std::unique_ptr<plat::AudioBuffer>> vecBuffer;
  int nBufferCount = 0;
  int nNext = 0;    // the buffer the next DSPlay starts
  int nStarts = 0;  // how often DSPlay started the sound: what a test or a benchmark can count
};

// How one entry of the table is made.
struct DSSOUNDINFO {
  char szFile[260] = {};
  int nBufferCount = 0;
  int nVolume = 0;  // hundredths of a decibel; 0 keeps the buffer's own level
  int nFlag = 0;
};

// Starts sound on the one audio device; false when there is none, and every operation here
// then does nothing and reports success. The primary format is the mixer's own: the rate,
// bits and channels asked for are not needed.
bool DSInit(HWND window, int nRate, int nBits, int nChannels, plat::AudioOutput output = plat::AudioOutput::Device);
// Releases every sound of the remembered table and closes the device.
void DSRelease();

// Starts entry n of the remembered table from any thread (a bad n goes through the guarded
// access); nothing without a table or after its release.
void DSPlayTableSound(int n);
// Remembers the table (for DSRelease and DSPlayTableSound) and creates every sound of it that
// has no buffers yet, with `nVolume` when it is not 0 and otherwise the entry's own volume.
// 1; 0 when a close stopped it before its last sound (LoadingStopped).
int DSLoadSoundTable(std::vector<DSSOUNDDATA>& table, std::vector<DSSOUNDINFO>& info, int nVolume);
bool DSCreateSound(DSSOUNDDATA& sound, const char* szFile, int nBuffers, int nVolume);
void DSReleaseSound(DSSOUNDDATA& sound);
bool DSCreateBufferFromFile(std::unique_ptr<plat::AudioBuffer>& out, const char* szFile);
bool DSDuplicate(std::unique_ptr<plat::AudioBuffer>& out, const std::unique_ptr<plat::AudioBuffer>& source);

// Starts the sound's next buffer from its beginning (cutting it off when it still plays).
void DSPlay(DSSOUNDDATA& sound, DWORD dwFlags);
// Sets one buffer's volume (added to its current one when bRelative), clamped; returns it.
int DSSetVolume(DSSOUNDDATA& sound, int nBuffer, int nVolume, int bRelative);
int DSGetVolume(const DSSOUNDDATA& sound, int nBuffer);
