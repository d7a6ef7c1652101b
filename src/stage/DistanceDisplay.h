// The test aid that draws the ranges of the characters' distance conditions over the stage.
#pragma once

struct DDSURFACEDATA;

// Frames counted 0..31 by their steps: a mark steps through the four entries of its palette
// group, 8 frames each.
extern int g_nDistanceMarkCounter;

// The shown ranges of the distance conditions of the hero and the stage characters, from their
// own condition lists and their flows' start conditions. Once per frame, the step refreshes the
// rectangles the ranges of characters that do not appear are drawn from and counts the frame: it
// gives the counter the frame shows, which Draw takes.
int AdvanceDistanceConds();
void DrawDistanceConds(DDSURFACEDATA* surface, int counter);
