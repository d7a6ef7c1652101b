// The stopwatches, the call counter, the frames-per-second counter and the two frame gates.
#pragma once

#include "platform/Types.h"

DWORD TimerStart();
// Milliseconds since the stopwatch start; restart non-zero starts it again.
DWORD TimerElapsed(int restart);
// Starts the same stopwatch as TimerStart.
DWORD FrameTimerStart();
// measure non-zero: the time since the start, remembered; 0: the remembered value.
DWORD FrameTimerElapsed(int measure);
// A cycle of n calls kept in counter: mode 0 resets it and answers 0; mode 2 answers whether the
// cycle is at its start; any other mode counts and answers 1 on every n-th call.
int CountEvery(DWORD& counter, int mode, DWORD n);
// Counts a frame (count non-zero) and returns the frames of the last completed second.
DWORD CountFps(int count);
// The frame gates: true when the next frame is due. A run starts again when fps changes or a
// frame is a whole frame late. Always true with fps 0.
// The DirectDraw gate, asked before the frame: frame k of a run is due k * 1000 / fps whole ms
// (rounded down) after the run's first frame.
bool IsFrameTime(int fps);
// The Direct3D gate, asked by the present step: frame k of a pacing second is due k * 1000 / fps
// ms after the second's start, not rounded; the frame after fps frames starts the next second.
// Also always true while Direct3D is not the active back end.
bool FrameWait(int fps, int showStatistics, const void* font);
// How long each gate still holds its next frame back after it answered false, in whole
// milliseconds (at least 1): a thread waiting for the frame sleeps that long at once instead of
// waking every millisecond to ask again.
DWORD FrameTimeLeft();
DWORD FrameWaitLeft();

// The graphics library tells whether Direct3D is the active back end.
void SetDirect3DActiveQuery(bool (*isActive)());
// Puts every counter and gate back to its first-call state (a new run, or a test).
void ResetTimingState();
