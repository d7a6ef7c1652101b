// libFuzzer harness: a flow, then a command list, read from arbitrary bytes and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/DataRecordFile.h"
#include "flow/Flow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "fuzz.dat");
  if (!in) return 0;
  cFlow flow;
  std::vector<cFlowCmd> commands;
  if (!flow.Load(*in) || !LoadCmdList(commands, *in)) return 0;
  DataFilePtr out = OpenDataBufferWrite();
  flow.Save(*out);
  for (cFlowCmd& cmd : commands) cmd.Save(*out);
  return 0;
}
