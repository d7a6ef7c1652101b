// Starting a play: a new story game, and a play of one stage file (free play, the direct start
// and the reload after it).
#pragma once

#include <string>

// The stage file being played as the player named it; the replay-open request sets it too,
// and the play scene reads the stage or replay from it again. Part of the application's play session.
extern std::string& g_strStageFile;

// Loads the stage at path for play (numbered 1: path is a stage name whose newest numbered
// file is read; 0: the file itself) and sets up g_PlayData for it: a fresh play, world and stage
// number 1, the free-play lives (unlimited in a run begun from a start file). path becomes
// g_strStageFile. 1 when the stage was loaded; 0 after the loader's message, and then the play
// data and the current path are as they were.
int StartStageFile(const std::string& path, int numbered);

// The box of a menu scene whose chosen stage file cannot be loaded for play.
extern const char* const kStageFileUnreadable;

// The play data's lives at a play's start: unlimited (asked, or the play mode's switch), or the
// mode's count with the life in play not counted among those left.
void SetStartLives(int playMode, bool unlimited);

// Resets g_PlayData for a new story game: the world map's start, lap 0, the story lives.
// Returns the lives left.
int NewGameStart();
