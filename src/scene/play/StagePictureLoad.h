// The stage's own picture families, made from the database on entry and released with the scene, and the fixed rows of the stage's background pictures.
#pragma once

class cStageData;
struct cStagePictures;

// Each releases what its family held before, then makes its surfaces: dedicated character
// bitmaps four per entry from 1, swords four per type, effects two per entry from 1. A picture
// that does not load is logged and its surface stays empty.
void LoadBmpExcPictures(cStagePictures& pictures);
void LoadSwordPictures(cStagePictures& pictures);
void LoadEffectPictures(cStagePictures& pictures);
// All three families.
void ReleaseStagePictures(cStagePictures& pictures);

// Names the fixed background rows after the stage's layers: a picture layer's file, else none.
void NameBackgroundRows(const cStageData& stage);
