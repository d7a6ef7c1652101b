// Start-up's graphics: the back end with its fallback, the palette and transparent colour, the
// fixed pictures and the game fonts; and their release.
#pragma once

// DDInit under the drawing-mode setting; when Direct3D cannot start, DirectDraw takes over and
// the setting becomes 0. Under Direct3D the texture failure text and shared links follow.
bool StartGraphicsBackEnd();
// The base palette and the transparent colour from the palette picture.
bool LoadBasePalette();
// The loading picture, handed to the window at once.
bool LoadLoadingPicture();
// Every other fixed picture; with bTitleFirst only those text draws with, the others waiting for
// LoadDeferredFixedPictures, and the title's made on worker threads meanwhile for it to take.
bool LoadFixedPictures(bool bTitleFirst);
// Before the first frame, once: the fixed pictures start-up left (the title's among them, which
// it then finds loaded); true when there are none left or all of them loaded.
bool LoadDeferredFixedPictures();
// The font table's face names from the system data, and their faces opened on a thread of
// their own meanwhile, for CreateGameFonts to take.
void PrepareGameFonts();
// The three game fonts from the font table and their digit strips.
bool CreateGameFonts();
// The glyph-cache figures for the run log, then the fonts and their strips.
void ReportFontCaches();
void ReleaseGameFonts();
