// Font faces opened ahead of need, on a thread of their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gfx/text/FontFace.h"

// Finding a face's file through fontconfig and reading its tables is the slowest step of making
// the game fonts, and it needs nothing else start-up makes: start-up has the faces it will want
// opened here while it starts the graphics and loads its pictures, and the fonts take them as
// they are made. Started, taken from and ended by one thread.

// Starts opening a face for each (name, height), as FontFace::Open takes them. Without a thread
// to spare nothing is prepared, and each font opens its own face.
void PrepareFontFaces(std::vector<std::pair<std::string, int>> faces);
// Waits for the preparation; true when a face was prepared for (szFace, nHeight), which then
// becomes `face`. False otherwise, also when that face could not be opened: the caller opens it
// itself, which reports why.
bool TakePreparedFontFace(const char* szFace, int nHeight, FontFace& face);
// Waits for the preparation and closes the faces nobody took.
void EndFontFacePreparation();
