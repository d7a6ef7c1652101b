// Throughput of writing and reading a data file holding a list of 100,000 small records.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/DataRecord.h"
#include "support/SampleRecords.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kRecords = 100000;

cSampleContainer MakeList() {
  cSampleContainer list;
  list.m_vecChild.resize(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    cSampleRecord& r = list.m_vecChild[static_cast<std::size_t>(i)];
    r.m_nValue = i;
    // Wraps modulo 65536 once i passes 32767, so record 40000 stores -25536 here while m_nValue
    // keeps the full 40000.
    r.m_asPair[0] = static_cast<std::int16_t>(i);
    r.m_dSpeed = i * 0.5;
    r.m_strName = "record";
  }
  return list;
}

// File megabytes (10^6 bytes) per second of wall time.
void ReportRate(benchmark::State& state, const char* path) {
  // Each iteration moves the whole file once, so size times iterations is the total. The file must
  // still exist here, since file_size throws when it is missing.
  const double bytes = static_cast<double>(std::filesystem::file_size(path)) * static_cast<double>(state.iterations());
  state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
  state.counters["records"] = kRecords;
}

void BM_WriteRecordList(benchmark::State& state) {
  ScratchDir dir;
  cSampleContainer list = MakeList();
  for (auto _ : state) {
    if (!list.SaveToFile("list.dat")) state.SkipWithError("save failed");
  }
  ReportRate(state, "list.dat");
}
// Real time makes the rate counter divide by wall time, which includes waits on the disk that CPU
// time would leave out.
BENCHMARK(BM_WriteRecordList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRecordList(benchmark::State& state) {
  ScratchDir dir;
  cSampleContainer written = MakeList();
  // Written once, untimed; after a failure here the loop below runs no iterations.
  if (!written.SaveToFile("list.dat")) state.SkipWithError("save failed");
  for (auto _ : state) {
    // A fresh container each pass, so allocating and destroying its records counts towards the
    // read time.
    cSampleContainer list;
    if (!list.LoadFromFile("list.dat")) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.m_vecChild.data());
  }
  ReportRate(state, "list.dat");
}
BENCHMARK(BM_ReadRecordList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
