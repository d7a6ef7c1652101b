// The own MIDI back end of the music manager: one MIDI stream per channel.
#pragma once

#include <memory>
#include <vector>

#include "sound/midi/MidiStream.h"

class cMidiPlayer {
 public:
  // Stops and deletes every stream, then starts the file on the channel; 1 when a stream
  // plays. The name must end in exactly "mid".
  int Play(int channel, const char* file, int loop);
  // Pauses or stops every stream.
  void StopAll(int pause);
  // One slot per channel; new slots are empty.
  void SetChannels(int channels);
  // Deletes every stream and empties the slots.
  void Clear();

  std::vector<std::unique_ptr<cMidiStream>> m_vecStream;
};
