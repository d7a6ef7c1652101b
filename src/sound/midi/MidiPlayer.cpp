// Playing a MIDI file on a channel with the own stream player.
#include "sound/midi/MidiPlayer.h"

#include <algorithm>

#include "sound/MusicFile.h"

// Keeps at most one stream alive: each call pauses and destroys the streams of all channels before
// it checks the name, the channel and the file, so a refused request still ends the previous song.
int cMidiPlayer::Play(int channel, const char* file, int loop) {
  StopAll(1);
  for (std::unique_ptr<cMidiStream>& stream : m_vecStream) stream.reset();
  if (FileExtension(file) != "mid") return 0;
  if (channel < 0 || static_cast<std::size_t>(channel) >= m_vecStream.size()) return 0;
  std::unique_ptr<cMidiStream>& slot = m_vecStream[static_cast<std::size_t>(channel)];
  slot = std::make_unique<cMidiStream>(file);
  if (!slot->HasImage()) return 0;
  slot->Play(loop);
  return 1;
}

void cMidiPlayer::StopAll(int pause) {
  for (const std::unique_ptr<cMidiStream>& stream : m_vecStream)
    if (stream) stream->Stop(pause);
}

// A negative count becomes 0; a smaller one destroys the streams in the slots cut off.
void cMidiPlayer::SetChannels(int channels) { m_vecStream.resize(static_cast<std::size_t>(std::max(channels, 0))); }

void cMidiPlayer::Clear() { m_vecStream.clear(); }
