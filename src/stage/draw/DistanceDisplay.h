// The test aid that draws the ranges of the characters' distance conditions over the stage.
#pragma once

class cStage;
struct DDSURFACEDATA;

// The shown ranges of the distance conditions of the hero and the stage characters, from their
// own condition lists and their flows' start conditions. Once per frame, the step refreshes the
// rectangles the ranges of characters that do not appear are drawn from and counts the frame: it
// gives the counter the frame shows, which Draw takes. The stage's counter counts frames 0..31: a
// mark steps through the four entries of its palette group, 8 frames each.
int AdvanceDistanceConds(cStage& stage);
void DrawDistanceConds(const cStage& stage, DDSURFACEDATA* surface, int counter);
