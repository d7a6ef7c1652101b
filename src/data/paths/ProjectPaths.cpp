// The path and extension tables.
#include "data/paths/ProjectPaths.h"

// Two rows per project file: its data\ path, then its default\ path.
#define PROJECT_FILE(name) "data\\" name, "default\\" name

const char* const g_PathTable[PATH_COUNT] = {
    "data\\",
    "default\\",
    "data\\stg4\\old_ver\\",
    "data\\work\\",
    "e_data\\SheetSize.dat",
    "e_data\\EditConfig.dat",
    PROJECT_FILE("PrjOption.dat"),
    PROJECT_FILE("CommonPalette.cplt4"),
    PROJECT_FILE("GValInfo.dat"),
    PROJECT_FILE("stg4\\Default.stg4_***"),
    PROJECT_FILE("WorldMap.dat"),
    PROJECT_FILE("database\\AnimeSet.dat"),
    PROJECT_FILE("database\\Anime.dat"),
    PROJECT_FILE("database\\Bmp_CharaExc.dat"),
    PROJECT_FILE("database\\SwordType.dat"),
    PROJECT_FILE("database\\Effect.dat"),
    PROJECT_FILE("database\\CharaEffect.dat"),
    PROJECT_FILE("database\\ScrEffect.dat"),
    PROJECT_FILE("database\\Picture.dat"),
    PROJECT_FILE("database\\Sound.dat"),
    PROJECT_FILE("database\\Bgm.dat"),
    PROJECT_FILE("System.dat"),
    "data\\stg4\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
};

#undef PROJECT_FILE

// Order must follow ExtRow: EXT_RKG is 3 and picks "rkg".
const char* const g_ExtTable[EXT_COUNT] = {"cplt4", "stg4", "plt4", "rkg"};
