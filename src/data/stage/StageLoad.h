// Loading a stage for play: the file search, the trailer check and the read on thStageLoad.
#pragma once

#include "data/records/CharaData.h"
#include "data/stage/StageData.h"

class cPlaySession;

// Reads the stage into the session's stage data on thStageLoad while the calling thread keeps
// dispatching its messages, and points the session's stage palette at the palette read. With
// findNewest set, path is a stage name whose newest numbered file ("<path>.stg4_NNN") is read.
// 1 when the session holds the stage and the given targets are filled (settings: everything but
// the palette and the placed objects; hero: the hero's definition); 0 otherwise, after the
// message the failure calls for (none when a close stopped the read, see LoadingStopped). A file
// that cannot be read leaves the session as it was.
int LoadStageForPlay(cPlaySession& session, const char* path, int findNewest, cStageData* settings, cCharaData* hero);

// What the worker reads into, and the caller's carriage-return option: the worker's reads
// have their own and take the caller's over.
struct StageLoadJob {
  cStageData* stage;
  std::int32_t bStripCR;
};

// The worker's procedure: reads the stage file named by the job's record (m_strFilePath) into
// that record (a StageLoadJob passed as arg) and sets its m_bLoaded on success. Returns the result.
unsigned StageLoadThreadProc(void* arg);

// 1 when the file may be read (also when it cannot be opened: the load reports that); 0 when
// a file of version 174 or later does not end with the stage trailer, after the damaged-file
// message and a WM_CLOSE to the main window.
int CheckStageFileTrailer(const char* path);
