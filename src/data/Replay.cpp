// The replay record: seed, the four channel lists and their stored form.
#include "data/Replay.h"

#include "data/RecordList.h"

cReplay g_Replay;
cReplay g_Replay2;

namespace {

// An int32 count checked against what remains, then that many values of type T.
template <class T>
bool LoadValueList(std::vector<T>& list, cDataFile& file) {
  std::int32_t count = 0;
  if (!detail::ReadListCount(file, sizeof(T), count)) return false;
  std::vector<T> values(static_cast<std::size_t>(count));
  if (!values.empty() && !file.Read(values.data(), values.size() * sizeof(T))) return false;
  list.swap(values);
  return true;
}

template <class T>
void SaveValueList(const std::vector<T>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  if (!list.empty()) file.Write(list.data(), list.size() * sizeof(T));
}

}  // namespace

cReplay::cReplay() {
  RegisterFields(g_nCurDataVer);
  SetDefaults();
}

void cReplay::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nSeed);
}

void cReplay::SetDefaults() {
  Clear();
  m_vecValueA.clear();
  m_vecValueB.clear();
  m_vecRunA.clear();
  m_vecRunB.clear();
  m_nIndexA = m_nRunPosA = m_nIndexB = m_nRunPosB = 0;
}

bool cReplay::Load(cDataFile& file) {
  std::vector<std::uint16_t> valueA, valueB;
  std::vector<std::int32_t> runA, runB;
  // A file that ends inside the lists leaves the record as it was, seed included.
  const int seed = m_nSeed;
  if (!cDataRecord::Load(file) || !LoadValueList(valueA, file) || !LoadValueList(valueB, file) ||
      !LoadValueList(runA, file) || !LoadValueList(runB, file)) {
    m_nSeed = seed;
    return false;
  }
  m_vecValueA.swap(valueA);
  m_vecValueB.swap(valueB);
  m_vecRunA.swap(runA);
  m_vecRunB.swap(runB);
  // Cursors of the log held before would point into lists that are gone.
  m_nIndexA = m_nRunPosA = m_nIndexB = m_nRunPosB = 0;
  return true;
}

bool cReplay::Save(cDataFile& file) {
  if (!cDataRecord::Save(file)) return false;
  SaveValueList(m_vecValueA, file);
  SaveValueList(m_vecValueB, file);
  SaveValueList(m_vecRunA, file);
  SaveValueList(m_vecRunB, file);
  return file.Ok();
}
