// The test aid that draws the ranges of the characters' distance conditions over the stage.
#pragma once

struct DDSURFACEDATA;

// Drawn frames counted 0..31: a mark steps through the four entries of its palette group, 8
// frames each.
extern int g_nDistanceMarkCounter;

// Once per drawn frame: the shown ranges of the distance conditions of the hero and the stage
// characters, from their own condition lists and their flows' start conditions.
void DrawDistanceConds(DDSURFACEDATA* surface);
