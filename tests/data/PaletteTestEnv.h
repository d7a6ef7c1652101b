// Fixture for palette tests: a fresh common palette, an own stage palette and a known database.
#pragma once

#include <gtest/gtest.h>

#include "PaletteFileWriter.h"
#include "data/Database.h"
#include "data/PaletteData.h"
#include "data/ProjectFlowRefs.h"

class PaletteEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedDb = g_Database;
    m_savedRefs = g_lpFlowRefSource;
    m_savedStage = g_lpStagePalette;
    InstallProjectFlowRefs();
    g_CommonPalette = cPaletteData();
    g_lpStagePalette = &m_stage;
    // Ten records in every database list the definitions index.
    g_Database.m_vecAnimeSet.resize(10);
    g_Database.m_vecBmpCharaExc.resize(10);
    g_Database.m_vecEffect.resize(10);
    g_Database.m_vecCharaEffect.resize(10);
    g_Database.m_vecSound.resize(10);
  }
  void TearDown() override {
    g_Database = m_savedDb;
    g_lpFlowRefSource = m_savedRefs;
    g_lpStagePalette = m_savedStage;
    g_CommonPalette = cPaletteData();
  }

  static DataFilePtr Reader(const RecordWriter& w, const char* name = "data\\CommonPalette.cplt4") {
    return OpenDataBufferRead(w.Bytes(), name);
  }
  // Loads the file into the common palette, as start-up does.
  static int LoadCommon(const RecordWriter& w) { return g_CommonPalette.LoadFromData(Reader(w)); }
  // Loads one stored definition on its own (the file's header first).
  template <class T>
  static int LoadOne(T& record, const RecordWriter& w) {
    return record.LoadFromData(Reader(w, "entry.dat"));
  }
  // The bytes a record saves at the current version, header included.
  template <class T>
  static std::vector<BYTE> Saved(T& record) {
    DataFilePtr out = OpenDataBufferWrite();
    EXPECT_TRUE(record.Save(*out));
    return out->Bytes();
  }

  cPaletteData m_stage;

 private:
  cDatabase m_savedDb;
  const cFlowRefSource* m_savedRefs = nullptr;
  cPaletteData* m_savedStage = nullptr;
};
