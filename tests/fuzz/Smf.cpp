// Fuzzes the Standard MIDI File converter: whatever it accepts becomes a well-formed format-0
// image that the sequencer plays to its end.
#include "sound/midi/Smf.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "sound/midi/SmfSequencer.h"

namespace {

class cSilentSynth : public cMidiSynth {
 public:
  void Send(const BYTE*, std::size_t count) override {
    if (count == 0) std::abort();
  }
  void AllNotesOff() override {}
  void SetGain(float) override {}
  void Render(float*, int) override {}
};

DWORD BigEndian32(const BYTE* p) { return static_cast<DWORD>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto song = std::make_shared<cSmf>();
  if (!song->Init(data, size)) {
    if (song->HasImage()) std::abort();
    return 0;
  }
  // One track whose length is what follows the header, every event with its own status byte,
  // and FF 2F 00 as the last event.
  const std::vector<BYTE>& image = song->Image();
  if (image.size() < SMF_EVENTS + 4 || BigEndian32(image.data() + SMF_TRACKLEN) != image.size() - SMF_EVENTS)
    std::abort();
  if (image[SMF_TIMEDIV] != data[12] || image[SMF_TIMEDIV + 1] != data[13]) std::abort();
  SmfEvent e;
  BYTE running = 0;
  std::size_t pos = SMF_EVENTS;
  while (pos < image.size()) {
    if (!ReadSmfEvent(image.data(), pos, image.size(), running, e) || image[e.nData - 1] != e.byStatus) std::abort();
    pos = e.nNext;
  }
  if (e.byStatus != 0xFF || e.byMetaType != 0x2F || e.nBodyLen != 0) std::abort();

  // Played looping, the song's events all reach the synth whole and nothing hangs.
  cSmfSequencer player(std::make_unique<cSilentSynth>());
  if (!player.Start(song, true)) return 0;
  float mix[2 * 256];
  for (int i = 0; i < 64; ++i) player.Render(mix, 256);
  return 0;
}
