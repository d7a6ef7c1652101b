// Tests of the record layer: exact layout, version upgrades, newer files, damaged files, copies.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "data/DataRecord.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Report.h"
#include "support/RecordWriter.h"
#include "support/SampleRecords.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

// Checks how records are saved, loaded, copied and cleared through their lists of registered
// members. A saved file is a version, a count of number blocks, the blocks, a count of strings and
// the strings; the tests write such bytes by hand and compare them with what a record produces.
// Most checks compare whole saved images taken before and after an operation, which covers the
// registered members at once. The data version and the carriage return switch are globals shared
// by all the tests, so the fixture sets them before each one.
class cWorkedExample : public cDataRecord {
 public:
  // Registration comes before Clear because Clear works through the registered list; the other way
  // round m_nValue would stay uninitialised.
  cWorkedExample() {
    RegisterFields(g_nCurDataVer);
    Clear();
  }
  void RegisterFields(int) override {
    // Registering can happen more than once in a record's life, so the list is emptied first;
    // otherwise the members would be listed twice.
    ClearFieldList();
    AddString(&m_strText);  // declared first, still stored after the numbers
    AddInt(&m_nValue);
  }
  std::int32_t m_nValue;
  std::string m_strText;
};

// Registers nothing, which makes its file the smallest complete one: the version and two zero
// counts, 12 bytes.
class cEmpty : public cDataRecord {};

// Saves to memory, including the four version bytes at the front. The record is not const because
// saving can change it: a string with an embedded NUL is cut there. Members that are not
// registered, such as m_nRunTime, do not show in the result.
std::vector<std::uint8_t> SavedFileBytes(cDataRecord& record) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(record.Save(*file));
  return file->Bytes();
}

// Gives an empty vector when the file cannot be opened, so a comparison with expected bytes then
// fails.
std::vector<std::uint8_t> ReadHostFile(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    // An int, not a char, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

// Negative numbers, a value with four different bytes and non-ASCII text make a wrong width, sign
// or byte order visible. m_nRunTime is left alone because it is not stored.
cSampleRecord FilledSample() {
  cSampleRecord r;
  r.m_nValue = -123456;
  r.m_asPair[0] = -2;
  r.m_asPair[1] = 30000;
  r.m_cFlag = -7;
  r.m_nAdded = 0x01020304;
  r.m_dSpeed = 2.5;
  r.m_strName = "\x83\x65\x83\x58\x83\x67";  // Shift-JIS bytes stay as they are
  r.m_strNote = "note";
  return r;
}

// The sample record as version 912 stores it, built by hand.
RecordWriter SampleBody912(RecordWriter w) {
  // Five blocks for six numbers: the two shorts are registered as one array and count once. `w`
  // comes in with the version already written, so the same body can follow any version number.
  return w.Int(5)
      .Int(-123456)
      .Short(-2)
      .Short(30000)
      .Char(-7)
      .Int(0x01020304)
      .Double(2.5)
      .Int(2)
      .Str("\x83\x65\x83\x58\x83\x67")
      .Str("note");
}

struct DataRecordTest : ::testing::Test {
  ScratchDir dir;
  void SetUp() override {
    // Must be set before a test creates its records, since a constructor may register its members
    // for the current version.
    g_nCurDataVer = 912;
    g_bStripCR = 0;
  }
  // The strip test turns the switch on; it must not stay on for whatever runs next.
  void TearDown() override { g_bStripCR = 0; }
};

TEST_F(DataRecordTest, WorkedExampleIsByteExact) {
  cWorkedExample r;
  r.m_nValue = 7;
  r.m_strText = "abc";
  ASSERT_EQ(r.SaveToFile("example.dat"), 1);
  // Read in fours, low byte first: 0x390 is 912, one block, the value 7, one string, length 4. The
  // length counts the closing NUL, so "abc" takes four bytes.
  const std::vector<std::uint8_t> expected = {0x90, 0x03, 0, 0, 1, 0, 0, 0, 7,   0,   0,   0,
                                              1,    0,    0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0};
  EXPECT_EQ(ReadHostFile("example.dat"), expected);
}

TEST_F(DataRecordTest, RoundTripAt912IsByteExactAndKeepsRunTimeMembers) {
  cSampleRecord saved = FilledSample();
  std::filesystem::create_directory("user_data");
  ASSERT_EQ(saved.SaveToFile("user_data\\Sample.dat"), 1);
  // Written with a backslash and read back with a slash: the record layer has to turn the first
  // into a folder separator.
  const std::vector<std::uint8_t> onDisk = ReadHostFile("user_data/Sample.dat");
  EXPECT_EQ(onDisk, SampleBody912(RecordWriter().Int(912)).Bytes());

  cSampleRecord loaded;
  // Set before the load, so that the check for 5 below proves the load left this unregistered
  // member alone.
  loaded.m_nRunTime = 5;
  ASSERT_EQ(loaded.LoadFromFile("user_data\\Sample.dat"), 1);
  EXPECT_EQ(loaded.m_nValue, -123456);
  EXPECT_EQ(loaded.m_asPair[0], -2);
  EXPECT_EQ(loaded.m_asPair[1], 30000);
  EXPECT_EQ(loaded.m_cFlag, -7);
  EXPECT_EQ(loaded.m_nAdded, 0x01020304);
  EXPECT_EQ(loaded.m_dSpeed, 2.5);
  EXPECT_EQ(loaded.m_strName, saved.m_strName);
  EXPECT_EQ(loaded.m_strNote, "note");
  EXPECT_EQ(loaded.m_nRunTime, 5);
  EXPECT_EQ(g_nFileDataVer, 912);
  EXPECT_EQ(g_bNewerDataFile, 0);

  // Loading and saving again must lose nothing, so the second file has to equal the first byte for
  // byte.
  ASSERT_EQ(loaded.SaveToFile("user_data\\Again.dat"), 1);
  EXPECT_EQ(ReadHostFile("user_data/Again.dat"), onDisk);
}

TEST_F(DataRecordTest, EmptyStringIsTheLengthOneAlone) {
  cWorkedExample r;
  r.m_nValue = 1;
  // After the version come one block, its value 1, one string and its length 1. That length stands
  // for the NUL alone, and no NUL byte follows it.
  EXPECT_EQ(SavedFileBytes(r), RecordWriter().Int(912).Int(1).Int(1).Int(1).Int(1).Bytes());
  const std::vector<std::uint8_t> lengthOne = RecordWriter().Int(1).Bytes();
  // The file's last four bytes are the length itself, which shows that nothing is stored behind
  // it.
  EXPECT_TRUE(std::equal(lengthOne.begin(), lengthOne.end(), SavedFileBytes(r).end() - 4));
}

TEST_F(DataRecordTest, RecordWithoutMembersWritesZeroCounts) {
  cEmpty r;
  EXPECT_EQ(SavedFileBytes(r), RecordWriter().Int(912).Int(0).Int(0).Bytes());
}

TEST_F(DataRecordTest, SaveEndsAStringAtItsFirstNul) {
  cWorkedExample r;
  // The explicit length 5 is needed, since a plain literal would already end at the NUL. The file
  // then holds length 3 and "ab", and the member in memory is shortened to match.
  r.m_strText = std::string("ab\0cd", 5);
  EXPECT_EQ(SavedFileBytes(r), RecordWriter().Int(912).Int(1).Int(0).Int(1).Str("ab").Bytes());
  EXPECT_EQ(r.m_strText, "ab");
}

// Older files are read through the layout of their own version; what they lack keeps its
// default, and the record describes version 912 afterwards.
TEST_F(DataRecordTest, OlderVersionsReadThroughTheirOwnLayout) {
  struct Case {
    int version;
    RecordWriter file;
    std::int32_t added;
    const char* note;
  };
  // The layout changes between these versions. 61 has an extra block of two ints (111 and 222,
  // counted as one), which is skipped; 62 lacks it; 155 has m_nAdded; 200 also has the second
  // string. Where m_nAdded is missing, its default 55 remains.
  const Case cases[] = {
      {61,
       RecordWriter().Int(61).Int(5).Int(10).Short(1).Short(2).Char(3).Int(111).Int(222).Double(0.5).Int(1).Str("old"),
       55, "keep"},
      {62, RecordWriter().Int(62).Int(4).Int(10).Short(1).Short(2).Char(3).Double(0.5).Int(1).Str("old"), 55, "keep"},
      {155, RecordWriter().Int(155).Int(5).Int(10).Short(1).Short(2).Char(3).Int(77).Double(0.5).Int(1).Str("old"), 77,
       "keep"},
      {200,
       RecordWriter().Int(200).Int(5).Int(10).Short(1).Short(2).Char(3).Int(77).Double(0.5).Int(2).Str("old").Str(
           "new"),
       77, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ASSERT_TRUE(c.file.WriteTo("old.dat"));
    cSampleRecord r;
    // Marks the member, so a version without the second string can be told from one that cleared
    // it.
    r.m_strNote = "keep";
    ASSERT_EQ(r.LoadFromFile("old.dat"), 1);
    EXPECT_EQ(g_nFileDataVer, c.version);
    EXPECT_EQ(r.m_nValue, 10);
    EXPECT_EQ(r.m_asPair[1], 2);
    EXPECT_EQ(r.m_cFlag, 3);
    EXPECT_EQ(r.m_nAdded, c.added);
    EXPECT_EQ(r.m_dSpeed, 0.5);
    EXPECT_EQ(r.m_strName, "old");
    EXPECT_EQ(r.m_strNote, c.note);
    // An old layout is in force only during the read. Five blocks and two strings are the 912
    // layout again, which the save below depends on.
    EXPECT_EQ(r.Fields().size(), 5u);
    EXPECT_EQ(r.Strings().size(), 2u);
    // Saved again, the record is written in the current layout.
    EXPECT_EQ(SavedFileBytes(r), RecordWriter()
                                     .Int(912)
                                     .Int(5)
                                     .Int(10)
                                     .Short(1)
                                     .Short(2)
                                     .Char(3)
                                     .Int(c.added)
                                     .Double(0.5)
                                     .Int(2)
                                     .Str("old")
                                     .Str(c.note)
                                     .Bytes());
  }
}

TEST_F(DataRecordTest, NewerFilesAreRefusedAndLeaveTheRecordUnchanged) {
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  // The last two are negative as signed numbers and would look older than 912. They have to be
  // compared as unsigned, which is why the report below names 4294967295.
  for (std::uint32_t version : {913u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    SCOPED_TRACE(version);
    ASSERT_TRUE(SampleBody912(RecordWriter().Int(static_cast<std::int32_t>(version))).WriteTo("new.dat"));
    cSampleRecord r = FilledSample();
    // The record starts out filled and its image is kept, so a refused load that cleared or half
    // filled it would show.
    const std::vector<std::uint8_t> before = SavedFileBytes(r);
    EXPECT_EQ(r.LoadFromFile("new.dat"), 0);
    EXPECT_EQ(g_bNewerDataFile, 1);
    EXPECT_EQ(SavedFileBytes(r), before);
  }
  EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("new.dat: data version 4294967295 is newer than 912"),
            std::string::npos);
  // The next file that opens clears the flag again.
  cSampleRecord saved = FilledSample();
  // The flag is still 1 from the loop above, so the 0 checked below comes from this later load.
  ASSERT_EQ(saved.SaveToFile("ok.dat"), 1);
  cSampleRecord r;
  EXPECT_EQ(r.LoadFromFile("ok.dat"), 1);
  EXPECT_EQ(g_bNewerDataFile, 0);
}

TEST_F(DataRecordTest, MissingAndOddPathsFail) {
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  cSampleRecord r;
  EXPECT_EQ(r.LoadFromFile("missing.dat"), 0);
  // Why the file could not be read reaches the run log.
  EXPECT_NE(ScratchDir::Read("Report_Game.txt")
                .find("missing.dat: the file cannot be read (" + std::generic_category().message(ENOENT) + ")"),
            std::string::npos);
  EXPECT_EQ(r.LoadFromFile(""), 0);
  EXPECT_EQ(r.LoadFromFile(nullptr), 0);
  // 300 characters is more than the 255 bytes that common Linux file systems allow for one name.
  EXPECT_EQ(r.LoadFromFile(std::string(300, 'a').c_str()), 0);
  EXPECT_EQ(r.SaveToFile(""), 0);
  EXPECT_EQ(r.SaveToFile(std::string(300, 'a').c_str()), 0);
  // 55 is the default from construction; none of the failed calls above may have touched it.
  EXPECT_EQ(r.m_nAdded, 55);
}

// Every cut of a valid file and every damaged count fails cleanly and leaves the record as it was.
TEST_F(DataRecordTest, DamagedFilesFailAndLeaveTheRecordAsItWas) {
  // Nested records, placed records and an integer list are all filled, so the cuts below pass
  // through each kind of list.
  cSampleContainer source;
  source.m_nId = 4;
  source.m_vecChild = {FilledSample(), FilledSample()};
  source.m_vecPlaced = {FilledSample()};
  source.m_vecCell = {9, 8, 7};
  const std::vector<std::uint8_t> valid = SavedFileBytes(source);

  std::vector<std::vector<std::uint8_t>> damaged;
  // Begins at 0, so the empty file and files with a partial version are covered too.
  for (std::size_t size = 0; size < valid.size(); ++size) damaged.emplace_back(valid.begin(), valid.begin() + size);
  const RecordWriter header = RecordWriter().Int(912);
  const auto body = [&](RecordWriter w) { return w.Bytes(); };
  // For the container a sound start is one block, the id and no strings. Then come the child,
  // placement and integer counts, so each added zero moves the damage one list further.
  damaged.push_back(body(RecordWriter(header).Int(2).Int(1).Int(0)));                  // more blocks than registered
  damaged.push_back(body(RecordWriter(header).Int(-1).Int(0)));                        // negative block count
  damaged.push_back(body(RecordWriter(header).Int(0x7fffffff).Int(1)));                // huge block count
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(1).Str("x")));         // strings where none are
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(0).Int(-5)));          // negative list count
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(0).Int(0x40000000)));  // huge list count
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(0).Int(0).Int(-1)));   // negative placement count
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(0).Int(0).Int(0x10000000)));  // huge placement count
  damaged.push_back(body(RecordWriter(header).Int(1).Int(1).Int(0).Int(0).Int(0).Int(0x7fffffff)));  // huge int list
  // Ends with a child count of 1, so the next value appended is the child's own block count and
  // the damage sits one level down.
  const auto child = [](RecordWriter w) { return w.Int(1).Int(1).Int(0).Int(1); };  // container body, one child
  damaged.push_back(body(child(RecordWriter(header)).Int(0).Int(3).Int(0)));        // child: too many strings
  damaged.push_back(body(child(RecordWriter(header)).Int(0).Int(-3)));              // child: negative strings
  // An empty string is stored with length 1, so 0 is not a valid length.
  damaged.push_back(body(child(RecordWriter(header)).Int(0).Int(1).Int(0)));        // string length 0
  damaged.push_back(body(child(RecordWriter(header)).Int(0).Int(1).Int(-8)));       // negative string length
  damaged.push_back(body(child(RecordWriter(header)).Int(0).Int(1).Int(0x7ffffff0).Raw("ab", 2)));  // huge length
  damaged.push_back(
      body(child(RecordWriter(header)).Int(0).Int(1).Int(3).Raw("abc", 3).Int(0).Int(0).Int(0)));  // no NUL
  // The sample record registers five blocks at 912, so six is the smallest count that has to be
  // refused.
  damaged.push_back(body(child(RecordWriter(header)).Int(6).Int(1).Int(2)));  // more child blocks than registered

  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(RecordWriter().Raw(damaged[i]).WriteTo("damaged.dat"));
    cSampleContainer r;
    // Values unlike both the defaults and the source, so a record that was reset, or partly
    // replaced before the failure, would differ from `before`.
    r.m_nId = 77;
    r.m_vecChild = {FilledSample()};
    r.m_vecCell = {5};
    const std::vector<std::uint8_t> before = SavedFileBytes(r);
    EXPECT_EQ(r.LoadFromFile("damaged.dat"), 0);
    EXPECT_EQ(SavedFileBytes(r), before);
  }
  // The uncut file still loads, so the table above tests the damage and not the record.
  ASSERT_TRUE(RecordWriter().Raw(valid).WriteTo("valid.dat"));
  cSampleContainer r;
  EXPECT_EQ(r.LoadFromFile("valid.dat"), 1);
  EXPECT_EQ(SavedFileBytes(r), valid);
}

// A body cut anywhere, read without the file-level roll-back, changes no member: nested
// records and Load overrides rely on it.
TEST_F(DataRecordTest, ABodyThatFailsChangesNoMember) {
  const RecordWriter bodies[] = {
      SampleBody912(RecordWriter().Int(912)),
      RecordWriter().Int(61).Int(5).Int(10).Short(1).Short(2).Char(3).Int(111).Int(222).Double(0.5).Int(1).Str("old"),
  };
  // The second body is a version 61 one. A failed read of an old layout must leave the record
  // saving in the current layout too, or its image would differ from `before`.
  for (const RecordWriter& body : bodies) {
    // The first four bytes hold the version, which opening the buffer consumes; shorter cuts would
    // never reach Load.
    for (std::size_t size = 4; size < body.Bytes().size(); ++size) {
      SCOPED_TRACE(size);
      DataFilePtr in = OpenDataBufferRead(body.Truncated(size), "cut.dat");
      ASSERT_TRUE(in);
      cSampleRecord r;
      r.m_strName = "before";
      const std::vector<std::uint8_t> before = SavedFileBytes(r);
      // Numbers come before strings in the file. A cut inside the last string is met after all the
      // numbers were read, so nothing may reach the members until the whole body is in.
      EXPECT_FALSE(r.Load(*in));
      EXPECT_EQ(SavedFileBytes(r), before);
    }
  }
}

TEST_F(DataRecordTest, FewerBlocksThanRegisteredKeepTheRest) {
  // Two blocks, the value and the pair, and no strings. Too few is accepted, in contrast to too
  // many, and what the file does not mention keeps its filled value, such as -7.
  ASSERT_TRUE(RecordWriter().Int(912).Int(2).Int(10).Short(1).Short(2).Int(0).WriteTo("short.dat"));
  cSampleRecord r = FilledSample();
  ASSERT_EQ(r.LoadFromFile("short.dat"), 1);
  EXPECT_EQ(r.m_nValue, 10);
  EXPECT_EQ(r.m_asPair[1], 2);
  EXPECT_EQ(r.m_cFlag, -7);
  EXPECT_EQ(r.m_strName, FilledSample().m_strName);
}

TEST_F(DataRecordTest, StripCRRemovesEveryCarriageReturnWhileSet) {
  const RecordWriter file = RecordWriter().Int(912).Int(0).Int(2).Str("a\r\nb").Str("\r\rx\r");
  ASSERT_TRUE(file.WriteTo("cr.dat"));
  cSampleRecord r;
  ASSERT_EQ(r.LoadFromFile("cr.dat"), 1);
  EXPECT_EQ(r.m_strName, "a\r\nb");
  // The same file is read both times, so the difference comes from the switch at load time. Lone
  // carriage returns go as well as those before a newline: the second string shrinks from four
  // characters to one.
  g_bStripCR = 1;
  ASSERT_EQ(r.LoadFromFile("cr.dat"), 1);
  EXPECT_EQ(r.m_strName, "a\nb");
  EXPECT_EQ(r.m_strNote, "x");
}

TEST_F(DataRecordTest, ClearZeroesRegisteredMembersOnly) {
  cSampleRecord r = FilledSample();
  r.m_nRunTime = 3;
  r.Clear();
  EXPECT_EQ(r.m_nValue, 0);
  EXPECT_EQ(r.m_asPair[1], 0);
  // Clear gives 0 here, not the default 55 that a new record has.
  EXPECT_EQ(r.m_nAdded, 0);
  EXPECT_EQ(r.m_dSpeed, 0.0);
  EXPECT_TRUE(r.m_strName.empty());
  EXPECT_TRUE(r.m_strNote.empty());
  EXPECT_EQ(r.m_nRunTime, 3);
}

TEST_F(DataRecordTest, CopyTakesRegisteredMembersOnly) {
  cSampleRecord source = FilledSample();
  source.m_nRunTime = 1;
  cSampleRecord target;
  target.m_nRunTime = 2;
  // Copy differs from a load in its source but not in its reach: m_nRunTime keeps the target's 2.
  target.Copy(source);
  EXPECT_EQ(SavedFileBytes(target), SavedFileBytes(source));
  EXPECT_EQ(target.m_nRunTime, 2);
}

// A copy's descriptors must describe the copy: saving it after the source changed shows the
// copy's own values.
TEST_F(DataRecordTest, CopiesAndAssignmentsDescribeThemselves) {
  // Descriptors hold the addresses of members. If a copy took over the source's list, it would
  // save the source's later value 1 instead of its own -123456.
  cSampleRecord source = FilledSample();
  const std::vector<std::uint8_t> expected = SavedFileBytes(source);
  cSampleRecord constructed(source);
  cSampleRecord assigned;
  assigned = source;
  source.m_nValue = 1;
  source.m_strName = "changed";
  EXPECT_EQ(SavedFileBytes(constructed), expected);
  EXPECT_EQ(SavedFileBytes(assigned), expected);
  EXPECT_EQ(assigned.m_nRunTime, source.m_nRunTime);
}

TEST_F(DataRecordTest, ShortHeaderFailsWithoutRaisingTheNewerFlag) {
  // Raised beforehand, so the 0 at the end shows that a failed open clears it and does not merely
  // leave it.
  g_bNewerDataFile = 1;
  // Two bytes, the low half of 912, are too few to tell a version, so the file counts as damaged
  // and not as newer.
  ASSERT_TRUE(RecordWriter().Raw({0x90, 0x03}).WriteTo("tiny.dat"));
  cSampleRecord r;
  EXPECT_EQ(r.LoadFromFile("tiny.dat"), 0);
  EXPECT_EQ(g_bNewerDataFile, 0);
}

TEST_F(DataRecordTest, SaveOverAFolderFails) {
  // A folder of that name cannot be opened for writing. The save reports 0 and the folder must
  // survive the attempt.
  cSampleRecord r = FilledSample();
  std::filesystem::create_directory("taken");
  EXPECT_EQ(r.SaveToFile("taken"), 0);
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
}

// The report follows the refusal it comes after: a damaged file gets the plain sentence and what is
// wrong with the file, as the run log has it; a newer one the newer-version sentence instead.
TEST_F(DataRecordTest, LoadFailureReportAddsTheNewerSentenceForNewerFiles) {
  std::vector<std::string> shown;
  ShownBoxes answered(shown);
  std::filesystem::create_directory("data");
  const RecordWriter valid = SampleBody912(RecordWriter().Int(912));
  RecordWriter damaged;
  // The whole file has 53 bytes. Version, block count and blocks take 29, the string count 4, the
  // name 4 + 7 and the note's length 4, which puts the note's text at byte 48. It needs five bytes
  // and one is gone.
  damaged.Raw(valid.Truncated(valid.Bytes().size() - 1));
  const RecordWriter newer = SampleBody912(RecordWriter().Int(913));
  const RecordWriter* const files[] = {&damaged, &newer};
  for (const RecordWriter* file : files) {
    ASSERT_TRUE(file->WriteTo("data/System.dat"));
    cSampleRecord r;
    EXPECT_EQ(r.LoadFromFile("data\\System.dat"), 0);
    // Has to come straight after the failed load, because the reason it prints is that of the
    // latest refusal.
    ReportLoadFailure("data\\System.dat");
  }
  ASSERT_EQ(shown.size(), 2u);
  // The last value, cut short, begins at byte 48.
  EXPECT_EQ(shown[0],
            "data\\System.dat の読み込みに失敗しました！\n"
            "(damaged data file, file ends inside a value (at byte 48))");
  EXPECT_EQ(shown[1],
            "data\\System.dat の読み込みに失敗しました！\n"
            "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。\n"
            "(data version 913 is newer than 912, the file is not read)");
}

}  // namespace
