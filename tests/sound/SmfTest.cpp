// Standard MIDI File conversion: variable-length numbers, the merged format-0 image, refused
// headers with their messages, and files cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmfBytes.h"
#include "shell/Report.h"
#include "sound/midi/Smf.h"
#include "support/ScratchDir.h"

namespace {

using namespace smf_bytes;

// Hand-built MIDI byte strings go into cSmf, either straight through Init or through a file in a
// scratch directory, and the image that comes out is compared byte for byte. The variable-length
// number routines are tested first, since deltas and event lengths are written with them. The
// golden cases then fix the merged events and the 22 header bytes in front of them. The file tests
// check that a refused header leaves no image and a message in the report, while a track that
// breaks off still yields its whole events and an end mark.
struct VarLenCase {
  DWORD value;
  Bytes bytes;  // empty: not writable
};

TEST(SmfVarLen, WritesAndReadsEveryLengthAtItsBoundaries) {
  const VarLenCase cases[] = {
      {0, {0x00}},
      {0x7F, {0x7F}},
      {0x80, {0x81, 0x00}},
      {0x3FFF, {0xFF, 0x7F}},
      {0x4000, {0x81, 0x80, 0x00}},
      {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
      {0x200000, {0x81, 0x80, 0x80, 0x00}},
      {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
      {0x10000000, {}},
      {0xFFFFFFFF, {}},
  };
  // Each byte carries seven bits, highest group first, with the top bit set on all but the last:
  // 0x80 is 1 * 128 + 0, so it becomes 81 00. Four bytes hold 28 bits, which makes 0x0FFFFFFF the
  // largest value that can be written.
  for (const VarLenCase& c : cases) {
    SCOPED_TRACE(c.value);
    // The filler shows how far the writer went. A refused value must return 0 and leave even
    // out[0] at 0xEE.
    BYTE out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const int n = cSmf::WriteVarLen(out, c.value);
    EXPECT_EQ(Bytes(out, out + n), c.bytes);
    EXPECT_EQ(out[n], 0xEE) << "wrote past its bytes";
    // A value that cannot be written has no bytes to read back.
    if (c.bytes.empty()) continue;
    // A byte after the number is not part of it.
    Bytes stream = c.bytes + Bytes{0x7F};
    // Starts at 1, which is no case's value, so a reader that leaves it unset fails even for the
    // case 0.
    DWORD value = 1;
    EXPECT_EQ(cSmf::ReadVarLen(stream.data(), stream.size(), value), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(value, c.value);
  }
}

TEST(SmfVarLen, RefusesFiveByteAndCutNumbers) {
  DWORD value = 0;
  // The fourth byte still has its top bit set, so the number would need a fifth. The reader gives
  // 0, which cannot be mistaken for a length because a number takes at least one byte.
  const Bytes five = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(cSmf::ReadVarLen(five.data(), five.size(), value), 0);
  // These are the four bytes of 0x200000. Every shorter prefix, the empty one included, stops
  // where another byte is still due, and only the size passed in tells the reader so.
  const Bytes cut = {0x81, 0x80, 0x80, 0x00};
  for (std::size_t avail = 0; avail < cut.size(); ++avail)
    EXPECT_EQ(cSmf::ReadVarLen(cut.data(), avail, value), 0) << avail;
}

struct Golden {
  const char* name;
  Bytes file;
  Bytes events;  // the image after its header
};

// The caller owns the cSmf so that it can look at the header and the time division afterwards. A
// failed Init is recorded but does not stop the comparison.
Bytes Convert(const Bytes& file, cSmf& smf) {
  EXPECT_TRUE(smf.Init(file.data(), file.size()));
  return EventsOf(smf.Image());
}

TEST(SmfConvert, GoldenImages) {
  // Deltas are recomputed across the tracks. In the merge case the second track's note ends at
  // 0x60 + 0x70 = 208 and the first's at 0x60 + 0x60 = 192, so the later one is written with delta
  // 0x10. In the latest-end case the first track ends at 83 00 = 384 and the last event is at 16,
  // which leaves 368, written 82 70.
  const Golden cases[] = {
      {"format 0 as it stands",
       Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00} + kEnd),
       {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
      {"running status gets its status byte back",
       Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x10, 0x3E, 0x40, 0x10, 0x80, 0x3C,
                                      0x00, 0x00, 0x3E, 0x00, 0x00, 0xC0, 0x05, 0x10, 0x07, 0x00} +
                                kEnd),
       {0x00, 0x90, 0x3C, 0x40, 0x10, 0x90, 0x3E, 0x40, 0x10, 0x80, 0x3C, 0x00, 0x00,
        0x80, 0x3E, 0x00, 0x00, 0xC0, 0x05, 0x10, 0xC0, 0x07, 0x00, 0xFF, 0x2F, 0x00}},
      {"format 1 merges by time, the lower track first at equal times",
       Header(1, 2, 96) +
           Track(Bytes{0x00} + Tempo(500000) + Bytes{0x60, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00} + Bytes{0x00} +
                 kEnd) +
           Track(Bytes{0x00, 0xC1, 0x10, 0x60, 0x91, 0x40, 0x40, 0x70, 0x81, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00}),
       Bytes{0x00} + Tempo(500000) + Bytes{0x00, 0xC1, 0x10, 0x60, 0x90, 0x3C, 0x40, 0x00, 0x91, 0x40,
                                           0x40, 0x60, 0x80, 0x3C, 0x00, 0x10, 0x81, 0x40, 0x00, 0x00} +
           kEnd},
      {"the song ends at the latest end of its tracks",
       Header(1, 2, 96) + Track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x83, 0x00} + kEnd) +
           Track(Bytes{0x10, 0x91, 0x40, 0x40, 0x00} + kEnd),
       {0x00, 0x90, 0x3C, 0x40, 0x10, 0x91, 0x40, 0x40, 0x82, 0x70, 0xFF, 0x2F, 0x00}},
      {"system exclusive, escapes and meta events keep their bytes",
       Header(0, 1, 96) + Track(Bytes{0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xF7,
                                      0x01, 0xF8, 0x00, 0xFF, 0x01, 0x03, 'a',  'b',  'c',  0x00} +
                                kEnd),
       {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xF7, 0x01, 0xF8,
        0x00, 0xFF, 0x01, 0x03, 'a',  'b',  'c',  0x00, 0xFF, 0x2F, 0x00}},
      {"no tracks: the end alone", Header(1, 0, 96) + Track(kEnd), {0x00, 0xFF, 0x2F, 0x00}},
  };
  for (const Golden& c : cases) {
    SCOPED_TRACE(c.name);
    cSmf smf;
    EXPECT_EQ(Convert(c.file, smf), c.events);
    const std::vector<BYTE>& image = smf.Image();
    // The slice below needs 22 bytes: 14 for the file header and 8 for the track's tag and length.
    // A shorter image has to stop the test here.
    ASSERT_GE(image.size(), 22u);
    // One format-0 track with the source's time division and the length of what follows.
    const Bytes header = Bytes{'M', 'T', 'h', 'd'} + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(96, 2) +
                         Bytes{'M', 'T', 'r', 'k'} + Be(static_cast<std::uint32_t>(image.size() - 22), 4);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 22), header);
    EXPECT_EQ(smf.TimeDivision(), 96);
  }
}

// The scratch directory is a member, so it exists before SetUp opens the report and outlives the
// test body.
class SmfFiles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ReportOpen("Report_Game.txt")); }
  static std::string Log() { return ScratchDir::Read("Report_Game.txt"); }
  static void Write(const std::string& path, const Bytes& bytes) {
    ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
  }
  ScratchDir dir_;
};

TEST_F(SmfFiles, RefusedHeadersSayWhy) {
  // A good track follows most of the bad headers, so the header alone can be the reason for the
  // refusal.
  const Bytes track = Track(kEnd);
  // The message depends on the step that fails: (4) for a wrong tag, on the file or on the first
  // track, and (6) for a header that is cut or not 6 bytes long. A header that counts one track
  // with none behind it is refused, whereas a count of 0 converts to the end mark alone.
  const struct {
    Bytes file;
    const char* message;
  } cases[] = {
      {{}, "標準MIDIでない(4)"},
      {Bytes{'R', 'I', 'F', 'F'} + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(96, 2) + track, "標準MIDIでない(4)"},
      {Bytes{'M', 'T', 'h', 'd'}, "標準MIDIでない(6)"},
      {Bytes{'M', 'T', 'h', 'd'} + Be(7, 4) + Be(0, 2) + Be(1, 2) + Be(96, 2) + Bytes{0} + track, "標準MIDIでない(6)"},
      {Header(2, 1, 96) + track, "対応フォーマットが2でない"},
      {Header(3, 1, 96) + track, "対応フォーマットが0または1でない"},
      {Header(0xFFFF, 1, 96) + track, "対応フォーマットが0または1でない"},
      {Header(1, 1, 96), "標準MIDIでない(4)"},
      {Header(1, 1, 96) + Bytes{'M', 'T', 'r', 'x'} + Be(4, 4) + kEnd, "標準MIDIでない(4)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The name takes the count before it is raised, so n - 1 means the same file below: the first
    // case writes Bad0 and opens Bad0. A name of its own keeps an earlier case's message from
    // matching this one. The file is written with a slash and opened with a backslash, so the path
    // must be translated on the way.
    const std::string name = "bgm/Bad" + std::to_string(n++) + ".mid";
    Write(name, c.file);
    cSmf smf(("bgm\\Bad" + std::to_string(n - 1) + ".mid").c_str());
    EXPECT_FALSE(smf.HasImage()) << name;
    EXPECT_NE(Log().find("Midi bgm\\Bad" + std::to_string(n - 1) + ".mid Init " + c.message), std::string::npos)
        << name << "\n"
        << Log();
  }
  // A file that cannot be opened is reported under Create, not Init, because no bytes were ever
  // looked at.
  cSmf missing("bgm\\Missing.mid");
  EXPECT_FALSE(missing.HasImage());
  EXPECT_NE(Log().find("Midi bgm\\Missing.mid Create ファイルが開けません"), std::string::npos) << Log();
}

// A file that ends inside a track plays its whole events and no byte past the file is read
// (the sanitizer build checks the reads).
TEST_F(SmfFiles, FilesCutShortKeepTheirWholeEvents) {
  // Two whole events, a note on at 0 and its note off at 96. Most cases add something unfinished
  // behind them.
  const Bytes notes = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00};
  // A dropped event takes its delta with it: after the half event 10 90 3E the end mark stands at
  // delta 0, not 0x10. The system exclusive declares 8F 7F = 15 * 128 + 127 = 2047 bytes and has
  // one.
  const struct {
    const char* name;
    Bytes file;
    Bytes events;
  } cases[] = {
      {"a track without its end", Header(0, 1, 96) + Track(notes), notes + Bytes{0x00} + kEnd},
      {"an event cut in half", Header(0, 1, 96) + Track(notes + Bytes{0x10, 0x90, 0x3E}), notes + Bytes{0x00} + kEnd},
      {"a delta cut in half", Header(0, 1, 96) + Track(notes + Bytes{0x81}), notes + Bytes{0x00} + kEnd},
      {"a system exclusive longer than the file", Header(0, 1, 96) + Track(notes + Bytes{0x00, 0xF0, 0x8F, 0x7F, 0x01}),
       notes + Bytes{0x00} + kEnd},
      {"a meta event longer than the file", Header(0, 1, 96) + Track(notes + Bytes{0x00, 0xFF, 0x01, 0x40, 'a'}),
       notes + Bytes{0x00} + kEnd},
      {"a data byte with no status before it", Header(0, 1, 96) + Track(Bytes{0x00, 0x3C, 0x40} + kEnd),
       Bytes{0x00} + kEnd},
      {"more tracks counted than there are", Header(1, 9, 96) + Track(notes + Bytes{0x00} + kEnd),
       notes + Bytes{0x00} + kEnd},
      {"a chunk header cut in half", Header(1, 2, 96) + Track(notes + Bytes{0x00} + kEnd) + Bytes{'M', 'T', 'r'},
       notes + Bytes{0x00} + kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bgm/Cut.mid", c.file);
    cSmf smf("bgm\\Cut.mid");
    EXPECT_EQ(EventsOf(smf.Image()), c.events);
  }
  // The cases share one path, so this line shows that at least one of them was reported as cut
  // short.
  EXPECT_NE(Log().find("Midi bgm\\Cut.mid Init cut short"), std::string::npos) << Log();
}

}  // namespace
