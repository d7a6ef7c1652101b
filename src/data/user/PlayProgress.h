// Stage names extended by their world-map location, shared by the play progress and the replay and ranking file names.
#pragma once

#include <string>

// Inserts "_c", n in three or more digits, "_" and m before a final '.' when flag is non-zero
// (World01. with 5 and 2 becomes World01_c005_2.); flag 0 leaves the name as it is.
void MakeNumberedStageName(std::string& name, int flag, int n, int m);
