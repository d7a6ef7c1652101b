// Fixture for palette tests: a fresh common palette, an own stage palette and a known database.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "PaletteFileWriter.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "support/PlaySessionReset.h"

class PaletteEnv : public PlaySessionTest {
 protected:
  void SetUp() override {
    m_savedDb = g_Database;
    g_CommonPalette = cPaletteData();
    GameSession().m_lpStagePalette = &m_stage;
    // Ten records in every database list the definitions index.
    g_Database.m_vecAnimeSet.resize(10);
    g_Database.m_vecBmpCharaExc.resize(10);
    g_Database.m_vecEffect.resize(10);
    g_Database.m_vecCharaEffect.resize(10);
    g_Database.m_vecSound.resize(10);
  }
  void TearDown() override {
    g_Database = m_savedDb;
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
};

// For each stored field of T: how many groups of the inheritance table copy it from a parent
// whose every field differs from the defaults. The parent gets `prepare` applied after that.
template <class T, class Fn, std::size_t N, class Prepare>
std::vector<int> CopiesPerField(const Fn (&table)[N], Prepare prepare) {
  T parent;
  parent.RegisterFields(g_nCurDataVer);
  for (const cDataRecord::FieldEntry& f : parent.Fields())
    for (int i = 0; i < f.width * f.count; ++i) static_cast<BYTE*>(f.member)[i] ^= 0x5a;
  prepare(parent);
  std::vector<int> copies(parent.Fields().size(), 0);
  for (const Fn& copy : table) {
    T record, plain;
    copy(record, parent);
    record.RegisterFields(g_nCurDataVer);
    plain.RegisterFields(g_nCurDataVer);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const cDataRecord::FieldEntry& f = record.Fields()[i];
      if (std::memcmp(f.member, plain.Fields()[i].member, static_cast<std::size_t>(f.width) * f.count)) ++copies[i];
    }
  }
  return copies;
}

// Every field copied by exactly one group, except the parent reference (fields 1 and 2).
inline std::vector<int> EachFieldOnceButTheReference(std::size_t fields) {
  std::vector<int> want(fields, 1);
  want[0] = want[1] = 0;
  return want;
}
