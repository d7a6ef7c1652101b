// Fuzzes the flow reader: a flow with its conditions, key conditions and commands, then a command list.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/DataRecordFile.h"
#include "data/flows/Flow.h"

namespace {
std::vector<BYTE> Saved(cFlow& flow, std::vector<cFlowCmd>& commands) {
  DataFilePtr out = OpenDataBufferWrite();
  if (!flow.Save(*out)) std::abort();
  out->WriteInt(static_cast<std::int32_t>(commands.size()));
  for (cFlowCmd& cmd : commands)
    if (!cmd.Save(*out)) std::abort();
  return out->Bytes();
}

bool LoadAll(cDataFile& in, cFlow& flow, std::vector<cFlowCmd>& commands) {
  return flow.Load(in) && LoadCmdList(commands, in);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "fuzz.dat");
  if (!in) return 0;
  cFlow flow;
  std::vector<cFlowCmd> commands;
  if (!LoadAll(*in, flow, commands)) return 0;

  // Whatever loads must save, and load back to the same bytes: loading normalises for good.
  const std::vector<BYTE> first = Saved(flow, commands);
  DataFilePtr again = OpenDataBufferRead(first, "fuzz-again.dat");
  cFlow reloaded;
  std::vector<cFlowCmd> reloadedCommands;
  if (!again || !LoadAll(*again, reloaded, reloadedCommands) || Saved(reloaded, reloadedCommands) != first)
    std::abort();
  return 0;
}
