// The run-time tables start-up builds from the database: frame tables and prepared effect states.
#pragma once

#include <cstdint>
#include <vector>

#include "stage/objects/AnimeSeq.h"
#include "stage/objects/effects/EffectState.h"

// Frame tables of the animations and the effect animations, one per record, waits in 1/60 s.
extern std::vector<FrameTable> g_AnimeTable;
extern std::vector<FrameTable> g_EffectAnimeTable;

// Frames (1/60 s) of a wait in tenths of a second; a damaged huge wait stays in range.
int TenthsToFrames(std::int32_t tenths);

void BuildAnimeTable(std::vector<FrameTable>& table);
void BuildEffectAnimeTable(std::vector<FrameTable>& table);
// Prepared states of every character effect and screen effect, forward and reversed.
void BuildCharaEffectTables(std::vector<cCharaEffect>& forward, std::vector<cCharaEffect>& reverse);
void BuildScrEffectTables(std::vector<cScrEffect>& forward, std::vector<cScrEffect>& reverse);

// Start-up after a successful LoadFiles: the working copies, the records that play reads directly
// held to what the sheets and pictures can hold, then the four tables. The copies are made afresh
// each time, so the reversed states are exchanged exactly once whatever calls it.
void PrepareDatabaseTables();
