// Writes the sample game and loads what every stage needs of its project data.
#include "support/SampleProject.h"

#include <cstdio>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "support/SampleGame.h"

bool LoadSampleProject() {
  if (!WriteSampleGame()) return false;
  if (g_Database.LoadFiles() != 1) {
    std::fprintf(stderr, "the sample database does not load\n");
    return false;
  }
  if (g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE]) != 1) {
    std::fprintf(stderr, "the sample common palette does not load\n");
    return false;
  }
  return true;
}
