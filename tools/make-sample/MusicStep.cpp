// Sample step: the music under bgm\ — two Standard MIDI Files written note by note and an Ogg
// Vorbis track synthesised and encoded here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "VorbisWrite.h"
#include "platform/Path.h"
#include "sound/OggStream.h"
#include "sound/midi/Smf.h"

namespace {

using Bytes = std::vector<BYTE>;

constexpr DWORD kDivision = 480;  // ticks per quarter note
constexpr DWORD kEighth = kDivision / 2;

// One track of a Standard MIDI File: events placed by absolute tick, written in time order.
class TrackWriter {
 public:
  void Event(DWORD tick, Bytes bytes) { m_vecEvent.push_back({tick, m_vecEvent.size(), std::move(bytes)}); }
  void Tempo(DWORD tick, DWORD microseconds) {
    Event(tick, {0xFF, 0x51, 0x03, static_cast<BYTE>(microseconds >> 16), static_cast<BYTE>(microseconds >> 8),
                 static_cast<BYTE>(microseconds)});
  }
  void Program(BYTE channel, BYTE program) { Event(0, {static_cast<BYTE>(0xC0 | channel), program}); }
  void Note(DWORD tick, DWORD length, BYTE channel, BYTE key, BYTE velocity) {
    Event(tick, {static_cast<BYTE>(0x90 | channel), key, velocity});
    Event(tick + length, {static_cast<BYTE>(0x80 | channel), key, 0});
  }
  // The chunk, ending with FF 2F 00 at `end`.
  Bytes Chunk(DWORD end) {
    std::stable_sort(m_vecEvent.begin(), m_vecEvent.end(), [](const Timed& a, const Timed& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Event(end, {0xFF, 0x2F, 0x00});
    Bytes body;
    DWORD last = 0;
    for (const Timed& e : m_vecEvent) {
      BYTE delta[4];
      const int n = cSmf::WriteVarLen(delta, e.tick - last);
      body.insert(body.end(), delta, delta + n);
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      last = e.tick;
    }
    Bytes chunk = {'M', 'T', 'r', 'k'};
    AppendBigEndian(chunk, static_cast<DWORD>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
  }

  static void AppendBigEndian(Bytes& out, DWORD value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
  }

 private:
  struct Timed {
    DWORD tick;
    std::size_t order;  // events at one tick keep the order they were placed in
    Bytes bytes;
  };
  std::vector<Timed> m_vecEvent;
};

Bytes MidiFile(int format, std::vector<TrackWriter>& tracks, DWORD end) {
  Bytes file = {'M', 'T', 'h', 'd'};
  TrackWriter::AppendBigEndian(file, 6, 4);
  TrackWriter::AppendBigEndian(file, static_cast<DWORD>(format), 2);
  TrackWriter::AppendBigEndian(file, static_cast<DWORD>(tracks.size()), 2);
  TrackWriter::AppendBigEndian(file, kDivision, 2);
  for (TrackWriter& track : tracks) {
    const Bytes chunk = track.Chunk(end);
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

// Four bars in format 1: a square lead with the tempo, and a bass; the last two bars speed up.
Bytes StageSong() {
  static const BYTE kLead[32] = {72, 74, 76, 79, 76, 74, 72, 67, 69, 72, 74, 76, 74, 72, 69, 67,
                                 72, 76, 79, 81, 79, 76, 74, 76, 72, 74, 76, 74, 72, 67, 72, 0};
  static const BYTE kBass[16] = {36, 36, 43, 43, 45, 45, 43, 43, 36, 36, 41, 41, 43, 43, 36, 36};
  std::vector<TrackWriter> tracks(2);
  TrackWriter& lead = tracks[0];
  lead.Tempo(0, 500000);
  lead.Program(0, 80);
  lead.Tempo(8 * kDivision, 400000);
  for (DWORD i = 0; i < 32; ++i)
    if (kLead[i]) lead.Note(i * kEighth, kEighth - 20, 0, kLead[i], 96);
  TrackWriter& bass = tracks[1];
  bass.Program(1, 38);
  for (DWORD i = 0; i < 16; ++i) bass.Note(i * kDivision, kDivision - 40, 1, kBass[i], 100);
  return MidiFile(1, tracks, 16 * kDivision);
}

// Two slow bars in format 0: a piano arpeggio over a held chord.
Bytes TitleSong() {
  static const BYTE kArpeggio[16] = {60, 64, 67, 72, 67, 64, 60, 64, 57, 60, 64, 69, 64, 60, 57, 60};
  std::vector<TrackWriter> tracks(1);
  TrackWriter& track = tracks[0];
  track.Tempo(0, 750000);
  track.Program(0, 0);
  track.Program(1, 48);
  for (DWORD i = 0; i < 16; ++i) track.Note(i * kEighth, kEighth, 0, kArpeggio[i], 80);
  track.Note(0, 4 * kDivision, 1, 48, 70);
  track.Note(4 * kDivision, 4 * kDivision, 1, 45, 70);
  return MidiFile(0, tracks, 8 * kDivision);
}

// Four seconds at 120 a minute: a pentatonic arpeggio of bell-like eighth notes over a soft
// fifth, panned from side to side, that loops without a seam.
std::vector<float> FieldSong(int rate) {
  static const double kKeys[16] = {67, 69, 72, 74, 76, 74, 72, 69, 64, 67, 69, 72, 74, 72, 69, 67};
  const int eighth = rate / 4;
  const int frames = 16 * eighth;
  std::vector<float> out(2 * static_cast<std::size_t>(frames), 0.0f);
  auto hz = [](double key) { return 440.0 * std::pow(2.0, (key - 69) / 12); };
  for (int n = 0; n < 16; ++n) {
    const double f = hz(kKeys[n]);
    const float pan = n % 2 ? 0.7f : 0.3f;
    for (int i = 0; i < 2 * eighth; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double v = 0.25 * std::exp(-4 * t) *
                       (std::sin(2 * std::numbers::pi * f * t) + 0.3 * std::sin(4 * std::numbers::pi * f * t));
      // The last note rings on into the start, where the loop takes it.
      const std::size_t at = 2 * static_cast<std::size_t>((n * eighth + i) % frames);
      out[at] += static_cast<float>(v) * (1 - pan);
      out[at + 1] += static_cast<float>(v) * pan;
    }
  }
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Whole periods in the four seconds: 131 and 196 Hz, about C and G.
    const double pad = 0.05 * (std::sin(2 * std::numbers::pi * 131 * t) + std::sin(2 * std::numbers::pi * 196 * t));
    out[2 * static_cast<std::size_t>(i)] += static_cast<float>(pad);
    out[2 * static_cast<std::size_t>(i) + 1] += static_cast<float>(pad);
  }
  return out;
}

bool WriteFile(const char* file, const Bytes& bytes) {
  if (plat::WriteFileAtomic(file, bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "make-sample: cannot write %s\n", file);
  return false;
}

bool WriteMusic(const std::filesystem::path&) {
  const struct {
    const char* file;
    Bytes bytes;
  } songs[] = {{"bgm\\Stage.mid", StageSong()}, {"bgm\\Title.mid", TitleSong()}};
  for (const auto& song : songs) {
    // Read back as the player will, so a song the player cannot play never ships.
    if (!WriteFile(song.file, song.bytes) || !cSmf(song.file).HasImage()) {
      std::fprintf(stderr, "make-sample: %s does not read back\n", song.file);
      return false;
    }
  }
  constexpr int kRate = 44100;
  std::vector<unsigned char> ogg;
  cOggStream check;
  if (!EncodeOggVorbis(FieldSong(kRate), 2, kRate, ogg) || !WriteFile("bgm\\Field.ogg", ogg) ||
      !check.Open("bgm\\Field.ogg")) {
    std::fprintf(stderr, "make-sample: bgm\\Field.ogg does not read back\n");
    return false;
  }
  return true;
}

const SampleStepRegistrar kMusic{220, "music", &WriteMusic};

}  // namespace
