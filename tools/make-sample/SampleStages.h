// The sample game's three stages as the world map and the stage step both name them, the first
// two of them again as a numbered series, the crowded stage the world map leaves out, and the pictures of the stages' background layers.
#pragma once

#include "platform/SjisLiteral.h"

struct SampleStageName {
  const char* path;  // as a world-map entry stores it: without the numbered extension
  const char* name;  // Shift-JIS
};

inline constexpr SampleStageName kSampleStages[3] = {
    {"data\\stg4\\Stage1.stg4", "はらっぱ"_sj},
    {"data\\stg4\\Stage2.stg4", "いわば"_sj},
    {"data\\stg4\\Stage3.stg4", "おしろ"_sj},
};

// The first two stages again as a numbered series: a free play of the first leads on to the
// second, whose goal ends the series.
// The total score that stage 3 of the world map asks for besides stage 2's clear.
inline constexpr int kSampleStage3Score = 100;

inline constexpr const char* kSeriesStagePaths[2] = {"data\\stg4\\Field-1.stg4", "data\\stg4\\Field-2.stg4"};

// The challenge's three worlds, one stage each, on the three stages' layouts.
inline constexpr const char* kChallengeStagePaths[3] = {"data\\stg4\\c01-1.stg4", "data\\stg4\\c02-1.stg4",
                                                        "data\\stg4\\c03-1.stg4"};

// 200 cells wide with 300 enemies: opened by path only, to measure a play frame.
inline constexpr const char* kStressStagePath = "data\\stg4\\Stress.stg4";

// Behind every stage of the world map, over its sky: hills at half the map's pace, and clouds
// drifting on their own.
inline constexpr const char* kHillsPicture = "bmp\\back\\Hills.bmp";
inline constexpr const char* kCloudsPicture = "bmp\\back\\Clouds.bmp";
inline constexpr const char* kRainbowPicture = "bmp\\back\\Rainbow.bmp";
