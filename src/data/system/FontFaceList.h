// The font faces that the system data's font choice indexes, as their Shift-JIS names.
#pragma once

constexpr int FONTFACE_COUNT = 122;
// Index of "ＭＳ Ｐゴシック", the face of a new project.
constexpr int FONTFACE_DEFAULT = 60;

extern const char* const g_FontFaceList[FONTFACE_COUNT];

// The face at index; an index outside the list gives the default face, so a damaged
// System.dat cannot make the font set-up read past the table.
const char* GetFontFaceName(int index);
