// The replay record: seed, the four channel lists and their stored form.
#include "data/user/Replay.h"

#include <algorithm>
#include <cstdint>

#include "data/RecordList.h"
#include "shell/Input.h"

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

// Values and runs side by side, every run a frame or more.
bool ChannelFits(const std::vector<std::uint16_t>& values, const std::vector<std::int32_t>& runs) {
  if (values.size() != runs.size()) return false;
  for (const std::int32_t run : runs)
    if (run < 1) return false;
  return true;
}

// One channel's frame: the last run grows, or a new value starts a run.
void RecordChannel(std::vector<std::uint16_t>& values, std::vector<std::int32_t>& runs, std::uint16_t value) {
  if (!values.empty() && values.back() == value && runs.back() < INT32_MAX) {
    ++runs.back();
    return;
  }
  values.push_back(value);
  runs.push_back(1);
}

// One channel's next frame; the cursor moves to the next value when its run is used up.
std::uint16_t PlayChannel(const std::vector<std::uint16_t>& values, const std::vector<std::int32_t>& runs, int& index,
                          int& used) {
  const std::size_t i = static_cast<std::size_t>(index);
  const std::uint16_t value = values[i];
  if (++used >= runs[i]) {
    used = 0;
    ++index;
  }
  return value;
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

cReplay::cReplay(const cReplay& other) : cReplay() { *this = other; }

cReplay& cReplay::operator=(const cReplay& other) {
  if (this == &other) return *this;
  m_nSeed = other.m_nSeed;
  m_vecValueA = other.m_vecValueA;
  m_vecValueB = other.m_vecValueB;
  m_vecRunA = other.m_vecRunA;
  m_vecRunB = other.m_vecRunB;
  m_nIndexA = m_nRunPosA = m_nIndexB = m_nRunPosB = 0;
  return *this;
}

void cReplay::Record(const cInput& input) {
  RecordChannel(m_vecValueA, m_vecRunA, static_cast<std::uint16_t>(input.m_wDirection));
  RecordChannel(m_vecValueB, m_vecRunB, static_cast<std::uint16_t>(input.m_wButton));
}

bool cReplay::Play(cInput& input) {
  // The lists were checked side by side when read; a record built otherwise ends where either
  // list of a channel ends.
  const auto ended = [](int index, const auto& values, const auto& runs) {
    return index < 0 || static_cast<std::size_t>(index) >= std::min(values.size(), runs.size());
  };
  if (ended(m_nIndexA, m_vecValueA, m_vecRunA) || ended(m_nIndexB, m_vecValueB, m_vecRunB)) return true;
  input.m_wDirection = static_cast<std::int16_t>(PlayChannel(m_vecValueA, m_vecRunA, m_nIndexA, m_nRunPosA));
  input.m_wButton = static_cast<std::int16_t>(PlayChannel(m_vecValueB, m_vecRunB, m_nIndexB, m_nRunPosB));
  return false;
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
      !LoadValueList(runA, file) || !LoadValueList(runB, file) || !ChannelFits(valueA, runA) ||
      !ChannelFits(valueB, runB)) {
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
