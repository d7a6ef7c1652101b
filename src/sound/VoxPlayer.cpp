// Vox player objects over the Ogg stream, and the Ogg back end that plays them per channel.
#include "sound/VoxPlayer.h"

#include "platform/audio/Audio.h"
#include "sound/MusicOutput.h"

cVox::cVox() : m_lpStream(std::make_shared<cOggStream>()) {}

// Unload detaches the stream from the audio output before closing its file, so clearing the player
// list in cVoxPlayer::Release also silences a track that is still playing.
cVox::~cVox() { Unload(); }

bool cVox::Load(const OGGTRACK* track) { return m_lpStream->Open(track->szFile); }

void cVox::Start() {
  if (OpenMusicOutput()) plat::AudioAttach(m_lpStream);
}

void cVox::Stop() { plat::AudioDetach(m_lpStream); }

void cVox::Unload() {
  Stop();
  m_lpStream->Close();
}

void cVox::Play(int loops) { m_lpStream->Start(loops); }

void cVox::SetVolume(float volume) { m_lpStream->SetVolume(volume); }

int cVoxPlayer::Load() { return 1; }

int cVoxPlayer::Create(int n) {
  // The players made before would otherwise go on playing with nobody to stop them.
  Release();
  for (int i = 0; i < n; ++i) m_vecPlayer.push_back(std::make_unique<cVox>());
  return 1;
}

cVox* cVoxPlayer::Player(int channel) const {
  // A channel of -1, which m_nCurrent holds when nothing plays, gives null, so Stop can pass it on
  // unchecked.
  return channel >= 0 && static_cast<std::size_t>(channel) < m_vecPlayer.size()
             ? m_vecPlayer[static_cast<std::size_t>(channel)].get()
             : nullptr;
}

int cVoxPlayer::Play(int channel, const OGGTRACK* track, int loop, int volume) {
  if (!track || track->szFile[0] == '\0') return 0;
  // A null track or empty file name has already returned and leaves the old music playing; from
  // here on, a failure leaves silence.
  Stop();
  cVox* player = Player(channel);
  if (!player) return 0;
  player->Unload();
  if (!player->Load(track)) {
    m_nCurrent = -1;
    return 0;
  }
  // A volume of 70 becomes 0.7; from 100 up the stream's level is left as it was.
  if (volume < 100) player->SetVolume(static_cast<float>(volume * 0.01));
  player->Play(loop ? cOggStream::kLoopForever : 0);
  // Attached last, once the stream is open and started.
  player->Start();
  m_nCurrent = channel;
  return 1;
}

void cVoxPlayer::Stop() {
  if (cVox* player = Player(m_nCurrent)) player->Stop();
  m_nCurrent = -1;
}

void cVoxPlayer::SetVolume(int channel, float volume) {
  if (cVox* player = Player(channel)) player->SetVolume(volume);
}

void cVoxPlayer::Release() {
  m_vecPlayer.clear();
  m_nCurrent = -1;
}
