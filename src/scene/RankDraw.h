// Drawing the rankings: one ranking table in its window, and the box of a stage's result values.
#pragma once

#include <array>

#include "data/system/RankSetting.h"

class cPlaySession;
class cRankSet;
class cRankTable;
struct DDSURFACEDATA;

// Per ranking kind: the place a value reached in its table, -1 for none.
using RankPlaces = std::array<int, RANKKIND_COUNT>;
constexpr RankPlaces kNoRankPlaces = {-1, -1, -1, -1, -1};

// A ranking window of the 16-pixel game font at x, y: the kind's title, then one row per valid
// entry (place, name, value; clear times as times), the key hint for switching kinds when the
// play mode `playMode` ranks more than one, and the mark beside place `marked` (-1 for none).
void DrawRankTable(const cRankTable& table, DDSURFACEDATA* surface, int x, int y, int kind, int marked, int playMode);
// DrawRankTable of the set's table of `kind`; nothing for a kind the set has no table of.
void DrawStageRanking(const cRankSet& set, DDSURFACEDATA* surface, int x, int y, int kind, int marked, int playMode);
// The result values of the session's stage at x, y, one row per kind the stage shows (and the
// session's play mode ranks,
// unless the play began from a stage file), each marked when its place in `places` is not -1.
// Nothing when no kind is shown.
void DrawResultBox(const cPlaySession& session, DDSURFACEDATA* surface, int x, int y, const RankPlaces& places);
