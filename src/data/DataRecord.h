// Versioned records: each record declares its members per data version; the base loads, saves, clears and copies them.
#pragma once
//
// How a record class declares its members (every data file class follows this pattern):
//
//   class cExample : public cDataRecord {
//    public:
//     cExample() {
//       RegisterFields(g_nCurDataVer);
//       Clear();                                 // zero every registered member
//       m_nSpeed = 4;                            // then the class defaults
//     }
//     void RegisterFields(int version) override {
//       ClearFieldList();
//       AddInt(&m_nSpeed);                       // int32, in file order
//       AddShort(m_asTable, 8);                  // an array is one entry with its count
//       if (version >= 155) AddChar(&m_cFlag);   // added in 155: older files keep the default
//       if (version < 62) AddIntSink<2>();       // two int32 that only files before 62 hold
//       AddString(&m_strName);                   // strings always follow the numbers on disk
//     }
//     // Only classes that store more than their registered members override these two; the
//     // override runs the base first, then its extras in the same order on both sides.
//     bool Load(cDataFile& file) override {
//       if (!cDataRecord::Load(file) || !LoadRecordList(m_vecChild, file)) return false;
//       if (g_nFileDataVer < 155) m_cFlag = 1;   // upgrade what older files lack
//       return true;
//     }
//     bool Save(cDataFile& file) override {
//       return cDataRecord::Save(file) && SaveRecordList(m_vecChild, file);
//     }
//
//     std::int32_t m_nSpeed;
//     std::int16_t m_asTable[8];
//     std::int8_t m_cFlag;
//     std::string m_strName;                     // Shift-JIS bytes as on disk
//     std::vector<cChild> m_vecChild;            // record lists: data/RecordList.h
//   };
//
//   cExample rec;
//   rec.LoadFromFile("data\\Example.dat");       // 0: missing, newer or damaged; rec unchanged
//   rec.SaveToFile("user_data\\Example.dat");    // 0: not written; the old file is kept
//
// Records copy with the compiler's copy constructor and assignment (descriptor lists are never
// copied: every walk re-registers first).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "data/DataRecordFile.h"

// The current data version: every file is written with it, every record outside a load is
// registered with it. Start-up sets it to 912.
extern std::int32_t g_nCurDataVer;
// The reading state below is each thread's own: stages load on thStageLoad while the game
// thread reads other files, and a shared value would register one file's records with the
// other file's version.
//
// The version header of the file being read on this thread; its records register with it.
extern thread_local std::int32_t g_nFileDataVer;
// 1 when this thread's last header read refused a file as newer than g_nCurDataVer.
extern thread_local std::int32_t g_bNewerDataFile;
// When set, every string this thread reads from a file loses its carriage returns. A thread
// that reads files for another starts with its starter's value.
extern thread_local std::int32_t g_bStripCR;

// Registration targets for members only old data versions store: read and dropped. Each cell
// holds several entries so that an old member of count above 1 stays inside its sink.
struct DataSink {
  static constexpr int kCells = 8;
  std::int16_t sShort[kCells];
  std::int32_t nInt[kCells];
};
// Per thread: loads on two threads would otherwise write the same bytes at once.
extern thread_local DataSink g_DataSink;

constexpr std::int32_t kDataVersion = 912;

class cDataRecord {
 public:
  struct FieldEntry {
    void* member;
    std::int32_t count;
    std::int8_t width;
  };
  struct StringEntry {
    std::string* member;
  };

  cDataRecord() = default;
  // The copy describes nothing until its next walk re-registers it: copied descriptors
  // would point into the source record.
  cDataRecord(const cDataRecord&) noexcept {}
  cDataRecord(cDataRecord&&) noexcept {}
  // Keeps this record's own descriptors (they describe this record); member values are the
  // derived class's to copy.
  cDataRecord& operator=(const cDataRecord&) noexcept { return *this; }
  cDataRecord& operator=(cDataRecord&&) noexcept { return *this; }
  virtual ~cDataRecord() = default;

  // Empties both descriptor lists and declares the members stored by data version `version`.
  virtual void RegisterFields(int version);
  // Reads the record's body (numbers, then strings) registered for g_nFileDataVer; false when
  // the file is damaged (counts above the registered members, short data, bad string lengths),
  // and then no member has changed.
  virtual bool Load(cDataFile& file);
  // Writes the record's body registered for g_nCurDataVer.
  virtual bool Save(cDataFile& file);

  // 1 when the whole file was read; 0 when it is missing, newer or damaged, and then the
  // record holds what it held before.
  int LoadFromFile(const char* path);
  // LoadFromFile on a file already opened (OpenDataFileRead, OpenDataBufferRead); null gives 0.
  int LoadFromData(DataFilePtr file);
  // 1 when the file was written; 0 leaves any old file as it was.
  int SaveToFile(const char* path);

  // Zeroes every registered member and empties every registered string.
  void Clear();
  // Copies the registered members of a record of the same class.
  void Copy(cDataRecord& source);
  // Removes every carriage return from the strings of the current descriptor list.
  void StripCR();

  const std::vector<FieldEntry>& Fields() const { return m_vecField; }
  const std::vector<StringEntry>& Strings() const { return m_vecString; }

 protected:
  void ClearFieldList();

  template <class T>
  void AddInt(T* member, int count = 1) {
    AddNumber<T, 4>(member, count);
  }
  template <class T>
  void AddShort(T* member, int count = 1) {
    AddNumber<T, 2>(member, count);
  }
  template <class T>
  void AddChar(T* member, int count = 1) {
    AddNumber<T, 1>(member, count);
  }
  template <class T>
  void AddDouble(T* member, int count = 1) {
    AddNumber<T, 8>(member, count);
  }
  void AddString(std::string* member, int count = 1);

  template <int Count = 1>
  void AddShortSink() {
    static_assert(Count > 0 && Count <= DataSink::kCells);
    AddField(g_DataSink.sShort, Count, 2);
  }
  template <int Count = 1>
  void AddIntSink() {
    static_assert(Count > 0 && Count <= DataSink::kCells);
    AddField(g_DataSink.nInt, Count, 4);
  }

 private:
  template <class T, int Width>
  void AddNumber(T* member, int count) {
    static_assert(sizeof(T) == Width, "member width does not match the declaration");
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "only plain numbers are stored");
    AddField(member, count, Width);
  }
  void AddField(void* member, int count, int width);

  std::vector<FieldEntry> m_vecField;
  std::vector<StringEntry> m_vecString;
};

// The load-failure report of the data loaders: the path, and the newer-version sentence when
// the last refusal was a newer file. Goes to the run log and an error box.
void ReportLoadFailure(const char* path);
