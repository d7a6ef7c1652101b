// The sample game's three stages as the world map and the stage step both name them.
#pragma once

struct SampleStageName {
  const char* path;  // as a world-map entry stores it: without the numbered extension
  const char* name;  // Shift-JIS
};

inline constexpr SampleStageName kSampleStages[3] = {
    {"data\\stg4\\Stage1.stg4", "\x82\xcd\x82\xe7\x82\xc1\x82\xcf"},  // はらっぱ
    {"data\\stg4\\Stage2.stg4", "\x82\xa2\x82\xed\x82\xce"},          // いわば
    {"data\\stg4\\Stage3.stg4", "\x82\xa8\x82\xb5\x82\xeb"},          // おしろ
};
