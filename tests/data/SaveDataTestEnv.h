// Test fixture of the play progress tests: a scratch working folder and the project data they read, restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "support/RecordBytes.h"
#include "support/ScratchDir.h"

class SaveDataTestEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSystem_ = g_SystemData;
    savedMap_ = g_WorldMap;
    std::filesystem::create_directories("user_data/story");
    std::filesystem::create_directories("user_data/challenge");
    g_SystemData.m_nStageCount = 4;
    g_WorldMap.SetDefaults();  // 20 by 15, start (9, 7)
  }
  void TearDown() override {
    g_SystemData = savedSystem_;
    g_WorldMap = savedMap_;
  }

  static std::vector<std::uint8_t> Saved(cSaveData& record) { return RecordBytes(record); }

  ScratchDir dir_;

 private:
  cSystemData savedSystem_;
  cWorldMapData savedMap_;
};
