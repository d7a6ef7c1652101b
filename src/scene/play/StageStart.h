// Starting a play: a new story game, and a play of one stage file (free play, the direct start
// and the reload after it).
#pragma once

#include <string>

class cPlaySession;
class cSaveData;

// Loads the stage at path for play (numbered 1: path is a stage name whose newest numbered
// file is read; 0: the file itself) into `session` and sets up its play data for it: a fresh
// play, world and stage number 1, the free-play lives (unlimited in a run begun from a start
// file). path becomes the session's m_strStageFile, the stage file being played as the player
// named it (the replay-open request sets it too, and the play scene reads the stage or replay
// from it again). 1 when the stage was loaded; 0 after the loader's message, and then the play
// data and the current path are as they were.
int StartStageFile(cPlaySession& session, const std::string& path, int numbered);

// The box of a menu scene whose chosen stage file cannot be loaded for play.
extern const char* const kStageFileUnreadable;

// The lives of `play` at a play's start: unlimited (asked, or the play mode's switch), or the
// mode's count with the life in play not counted among those left.
void SetStartLives(cSaveData& play, int playMode, bool unlimited);

// Resets `play` for a new story game: the world map's start, lap 0, the story lives.
// Returns the lives left.
int NewGameStart(cSaveData& play);
