// The ranking file of a stage and play mode: its name, and reading and writing the five tables.
#pragma once

#include <string>

class cRankSet;

// The folder of the play mode's rankings, the stage file's name without folder (in story mode
// extended by its world-map location: flag, n, m as MakeNumberedStageName takes them) and the
// extension "rkg": 1 and the name in out, or 0 (out empty) for a mode without rankings (replays)
// or an empty stage name.
int MakeRankFileName(std::string& out, int playMode, const std::string& stageName, int flag, int n, int m);
// 1 when the stage's ranking file was read into set. A missing file (a first play, not logged), a
// short, damaged, newer or unreadable one (logged once), or a mode without rankings, leaves set at
// the default tables and gives 0; the file itself is left alone until a new entry is saved.
int LoadStageRanking(cRankSet& set, int playMode, const std::string& stageName, int flag, int n, int m);
// 1 when set was written as the stage's ranking file; a failed write is logged and the file
// keeps what it held (the file layer writes a new file whole before it replaces the old one).
int SaveStageRanking(cRankSet& set, int playMode, const std::string& stageName, int flag, int n, int m);
