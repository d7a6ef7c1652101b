// Fuzzes the key configuration reader and the table poll over whatever record it gives.
#include "shell/KeyConfig.h"

#include <cstddef>
#include <cstdint>

#include "platform/input/Keyboard.h"
#include "shell/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DefaultKeyConfig(g_KeyConfig);
  ParseKeyConfig(data, size, g_KeyConfig);
  cInput input;
  input.PollInputConfig(1, 60);
  input.PollInputFixed(0, 3, 60);
  input.UpdateKeyRepeat();
  input.UpdateButtonLatch(g_KeyConfig.nEntryCount);
  input.PushInputHistory();
  input.RecordTransitions();
  input.GetInputAgo(g_KeyConfig.nJoyCount & 1, g_KeyConfig.nMode);
  return 0;
}
