// Message texts: the escapes that insert the value of a common or stage variable, and the size of the surface a text is rendered into.
#pragma once

#include <string>
#include <vector>

class Font;

// Replaces, in place, every escape "#" + a run of: digits (the variable number), C (common) or
// S (stage), then after "_" the options: a digit (minimum digit count), P (plus sign for 0 and
// above), Z (zeros instead of blanks); letters in either case. Any other character ends the run;
// an ending "." goes with the escape, any other stays. An escape without C or S, or whose number
// is not 1..1000, stays as written; C wins over S. A "#" that is the second byte of a double-byte
// character is text. A number past a vector's end is logged, requests the close and reads
// element 0.
void ExpandMessageVars(std::string& text, const std::vector<int>& commonVars, const std::vector<int>& stageVars);

// The size of the surface text needs in font: the widest line (by the font's character pitch,
// or as drawn when it has none) and one line height per line, each plus 2 for the outline. A
// text has at least one line, and a final line feed adds an empty one; lines have no length limit.
void GetMessageTextSize(int& width, int& height, const char* text, Font& font);
