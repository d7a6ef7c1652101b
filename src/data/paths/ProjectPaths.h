// The project's path table and file-extension table; every path is relative to the working folder.
#pragma once

// Rows of g_PathTable. Rows 6 to 37 come in pairs: the data\ path, then the default\ path of
// the same file.
enum PathRow : int {
  PATH_DATA = 0,        // "data\"
  PATH_DEFAULT = 1,     // "default\"
  PATH_STG_OLDVER = 2,  // "data\stg4\old_ver\"
  PATH_WORK = 3,        // "data\work\"
  PATH_SHEETSIZE = 4,   // "e_data\SheetSize.dat"
  PATH_EDITCONFIG = 5,  // "e_data\EditConfig.dat"
  PATH_PRJOPTION = 6,
  PATH_COMMONPALETTE = 8,
  PATH_GVALINFO = 10,
  PATH_DEFAULTSTAGE = 12,
  PATH_WORLDMAP = 14,
  PATH_ANIMESET = 16,  // first of the ten database files, two rows apart
  PATH_ANIME = 18,
  PATH_BMP_CHARAEXC = 20,
  PATH_SWORDTYPE = 22,
  PATH_EFFECT = 24,
  PATH_CHARAEFFECT = 26,
  PATH_SCREFFECT = 28,
  PATH_PICTURE = 30,
  PATH_SOUND = 32,
  PATH_BGM = 34,
  PATH_SYSTEM = 36,
  PATH_CHALLENGESTAGE = 38,  // prefix of the challenge-mode stage files
  PATH_RANKING = 39,         // ranking folder of play mode 0; + play mode for the others
  PATH_STORYSLOT = 42,       // prefix of the story save-slot files
  PATH_CHALLENGE = 43,
  PATH_OPTION = 44,
  PATH_USERDATA = 45,
  PATH_KEYCONFIG = 46,
  PATH_BOOT = 47,
  PATH_WINDOW = 48,
  PATH_COUNT = 49,
};

// Rows of g_ExtTable (extensions without the dot).
enum ExtRow : int { EXT_CPLT4 = 0, EXT_STG4 = 1, EXT_PLT4 = 2, EXT_RKG = 3, EXT_COUNT = 4 };

extern const char* const g_PathTable[PATH_COUNT];
extern const char* const g_ExtTable[EXT_COUNT];
