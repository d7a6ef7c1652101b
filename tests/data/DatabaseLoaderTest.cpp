// Tests of the database loader: load order, failures, damaged files, the sword-type cut and entry 0.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "data/RecordList.h"
#include "data/records/Database.h"
#include "platform/Path.h"
#include "platform/dialogs/MessageBox.h"
#include "support/RecordWriter.h"
#include "support/ShownBoxes.h"
#include "support/WorkDir.h"

namespace {

// Writes a full set of database files, spoils, removes or ages one of them, and loads the set into
// the global g_Database. The files are read in a fixed order and the load stops at the first
// failure, so lists read earlier hold file data while later ones keep their defaults. The tests
// tell the two apart by list size, since the files are given sizes that differ from the defaults.
// Message boxes are answered by the fixture, which keeps their text for checking.
const char kFailed[] = " の読み込みに失敗しました！";
// Stands between the failure sentence and the reason line, and is expected only when a file's
// version is above the current one.
const char kNewer[] = "\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。";

// `files` is the source written to disk and g_Database the target of the load. Keeping them apart
// means that file data can reach the target only by being loaded.
struct DatabaseLoader : ::testing::Test {
  ScopedWorkDir dir;
  std::vector<std::string> boxes;
  cDatabase files;  // what the test writes to data\database

  void SetUp() override {
    g_nCurDataVer = 912;
    // With the switch on, carriage returns in stored strings are dropped during the load, which
    // the picture name test relies on.
    g_bStripCR = 1;
    std::filesystem::create_directories("data/database");
    // Answers each box at once with its default, so no test waits for a user. The lambda holds
    // `this` and must be removed before the fixture is destroyed, as TearDown does.
    plat::SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT type) {
      boxes.push_back(text);
      return plat::DefaultMessageBoxAnswer(type);
    });
    g_Database.SetDefaults();
    // Lists the loaded files would change, so a test can see which files were read.
    files.m_vecAnimeSet.resize(3);
    files.m_vecAnime.resize(5);
    files.m_vecSwordType.resize(4);
    files.m_vecCharaEffect.resize(3);
    files.m_vecScrEffect.resize(4);
    files.m_vecPicture.resize(6);
    files.m_vecSound.resize(7);
    files.m_vecBgm.resize(8);
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    g_bStripCR = 0;
    g_nCurDataVer = 912;
    // g_Database outlives the test, so the lists it loaded are put back for the next one.
    g_Database.SetDefaults();
  }

  // The assertion ends this helper but not the calling test, which goes on after a failed save.
  void WriteFiles() { ASSERT_EQ(files.SaveFiles(), 1); }
  // Replaces one file of the set, so WriteFiles has to run first for the others to exist.
  static void WriteRaw(const char* name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(RecordWriter().Raw(bytes).WriteTo(std::filesystem::path("data/database") / name));
  }
  // The bytes of one list saved at the current data version.
  template <class T>
  static std::vector<std::uint8_t> ListBytes(std::vector<T>& list) {
    // The version, the record count and the records, as a list file has them. The version written
    // is g_nCurDataVer at the time of the call, which lets a test produce older files.
    DataFilePtr file = OpenDataBufferWrite();
    EXPECT_TRUE(SaveRecordList(list, *file));
    return file->Bytes();
  }
};

TEST_F(DatabaseLoader, DefaultsOfEveryList) {
  const cDatabase& d = g_Database;
  const std::size_t counts[] = {d.m_vecAnimeSet.size(),  d.m_vecAnime.size(),   d.m_vecBmpCharaExc.size(),
                                d.m_vecSwordType.size(), d.m_vecEffect.size(),  d.m_vecCharaEffect.size(),
                                d.m_vecScrEffect.size(), d.m_vecPicture.size(), d.m_vecSound.size(),
                                d.m_vecBgm.size()};
  EXPECT_EQ(std::vector<std::size_t>(std::begin(counts), std::end(counts)),
            (std::vector<std::size_t>{1, 2, 2, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(d.m_vecAnime[0].m_strName, "\x82\xC8\x82\xB5");
  // The literal is split because A is a hexadecimal digit: written in one piece, \x83A would be
  // read as a single escape.
  EXPECT_EQ(d.m_vecAnime[1].m_strName,
            "\x83"
            "A\x83N\x83V\x83\x87\x83\x93"
            "A");
  EXPECT_EQ(d.m_vecCharaEffect[1].m_nKind, 1);
  EXPECT_EQ(d.m_vecBgm[1].m_nVolume, 100);
  EXPECT_EQ(d.m_vecBmpCharaExc[0].m_nCellWidth, 2);
  EXPECT_EQ(d.m_vecAnimeSet[0].m_vecAnime.size(), 4u);
}

TEST_F(DatabaseLoader, LoadsEveryFileAndMakesEntryZeroInert) {
  // Entries 0 and 1 get the same kind, so the load can be seen to reset entry 0 to 0 and to leave
  // entry 1 at 5.
  files.m_vecCharaEffect[0].m_nKind = 5;
  files.m_vecCharaEffect[1].m_nKind = 5;
  files.m_vecScrEffect[0].m_nKind = 9;
  // Covers a carriage return before a newline and two at the end; only the newline may remain
  // between the letters.
  files.m_vecPicture[2].m_strName = "a\r\nb\r\r";
  // The worked example: record 3 of Anime.dat with frames {5, 2, 0}, {6, 1, 1}, {7, 3, 0}.
  files.m_vecAnime[3].m_vecFrame.assign(3, cAnimeFrame());
  const int frames[3][3] = {{5, 2, 0}, {6, 1, 1}, {7, 3, 0}};
  for (std::size_t k = 0; k < 3; ++k) {
    cAnimeFrame& f = files.m_vecAnime[3].m_vecFrame[k];
    f.m_nPattern = frames[k][0], f.m_nWait = frames[k][1], f.m_bLock = frames[k][2];
  }
  WriteFiles();
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_Database.m_vecAnimeSet.size(), 3u);
  EXPECT_EQ(g_Database.m_vecAnime.size(), 5u);
  EXPECT_EQ(g_Database.m_vecBgm.size(), 8u);
  EXPECT_EQ(g_Database.m_vecCharaEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecCharaEffect[1].m_nKind, 5);
  EXPECT_EQ(g_Database.m_vecScrEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecPicture[2].m_strName, "a\nb");
}

TEST_F(DatabaseLoader, SwordTypeCutByVersion) {
  struct Case {
    int version;
    std::size_t stored, kept;
  };
  // Files before 828 keep at most 128 sword types. 130 stored at 827 become 128, 130 at 828 stay,
  // and 100 or exactly 128 at 827 are not cut.
  const Case cases[] = {{827, 130, 128}, {828, 130, 130}, {827, 100, 100}, {827, 128, 128}};
  WriteFiles();
  for (const Case& c : cases) {
    std::vector<cSwordTypeData> swords(c.stored);
    // Each name is its index, so the last name tells which end was cut: after 130 become 128 it
    // has to be "127".
    for (std::size_t i = 0; i < c.stored; ++i) swords[i].m_strName = std::to_string(i);
    g_nCurDataVer = c.version;  // the layout of sword types is the same from 153 to 912
    const std::vector<std::uint8_t> bytes = ListBytes(swords);
    // Back to 912 before loading, since the other files are stored as 912 and would be refused as
    // newer than 827.
    g_nCurDataVer = 912;
    WriteRaw("SwordType.dat", bytes);
    ASSERT_EQ(g_Database.LoadFiles(), 1) << c.version;
    ASSERT_EQ(g_Database.m_vecSwordType.size(), c.kept) << c.version << " " << c.stored;
    EXPECT_EQ(g_Database.m_vecSwordType.back().m_strName, std::to_string(c.kept - 1));
  }
}

// The names of the files opened in a folder while it is watched, in the order of the opens.
class OpenWatch {
 public:
  // Non-blocking, so that reading an empty queue returns an error and ends the loop in Opened
  // instead of waiting for another event.
  explicit OpenWatch(const char* folder) : m_fd(inotify_init1(IN_NONBLOCK)) {
    m_ok = m_fd >= 0 && inotify_add_watch(m_fd, folder, IN_OPEN) >= 0;
  }
  ~OpenWatch() {
    if (m_fd >= 0) close(m_fd);
  }
  // To be checked before use, since a watch that was not set up gives an empty list, just as if no
  // file had been opened.
  bool ok() const { return m_ok; }
  // Takes the waiting events out of the queue, so a second call gives only the opens since the
  // first.
  std::vector<std::string> Opened() {
    std::vector<std::string> names;
    // The kernel puts event structures straight into this buffer, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if (event->len > 0) names.emplace_back(event->name);  // not the folder's own listing
        // Events vary in size: `len` is the room taken by the name with its padding, and leaving
        // it out would put the next event in the middle of this name.
        p += sizeof(inotify_event) + event->len;
      }
    return names;
  }

 private:
  int m_fd;
  bool m_ok = false;
};

TEST_F(DatabaseLoader, MissingFileStopsTheLoad) {
  WriteFiles();
  std::filesystem::remove("data/database/Picture.dat");
  // Created after the files were written, so the opens made by saving are not in the list.
  OpenWatch watch("data/database");
  ASSERT_TRUE(watch.ok());
  EXPECT_EQ(g_Database.LoadFiles(), 0);
  // The files before the missing one are opened in the loader's order; the later ones never are.
  EXPECT_EQ(watch.Opened(), (std::vector<std::string>{"AnimeSet.dat", "Anime.dat", "Bmp_CharaExc.dat", "SwordType.dat",
                                                      "Effect.dat", "CharaEffect.dat", "ScrEffect.dat"}));
  ASSERT_EQ(boxes.size(), 1u);
  // The box has the failure sentence and the system's reason, without the newer-version sentence.
  EXPECT_EQ(boxes[0], std::string("data\\database\\Picture.dat") + kFailed + ReasonLine(ENOENT));
  // Lists before the missing file are loaded; it and the later ones (not opened) keep their defaults.
  EXPECT_EQ(g_Database.m_vecScrEffect.size(), 4u);
  EXPECT_EQ(g_Database.m_vecPicture.size(), 2u);
  EXPECT_EQ(g_Database.m_vecSound.size(), 2u);
  EXPECT_EQ(g_Database.m_vecBgm.size(), 2u);
}

TEST_F(DatabaseLoader, NewerFileIsRefusedWithItsSentence) {
  WriteFiles();
  std::vector<std::uint8_t> bytes = ListBytes(files.m_vecEffect);
  // The version is stored low byte first, so 912 (0x390) becomes 913 (0x391) by changing this one
  // byte.
  bytes[0] = 0x91;  // version 913
  WriteRaw("Effect.dat", bytes);
  EXPECT_EQ(g_Database.LoadFiles(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::string("data\\database\\Effect.dat") + kFailed + kNewer +
                          "\n(data version 913 is newer than 912, the file is not read)");
  // SwordType.dat comes just before Effect.dat and was loaded with 4 entries; CharaEffect.dat
  // comes just after and stays at the default 2.
  EXPECT_EQ(g_Database.m_vecSwordType.size(), 4u);
  EXPECT_EQ(g_Database.m_vecCharaEffect.size(), 2u);
}

TEST_F(DatabaseLoader, DamagedFilesFailCleanly) {
  WriteFiles();
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::uint8_t> bytes;
  };
  // Mostly bad counts and short files, but the two empty effect lists are well formed: they fail
  // because an effect list without an entry 0 is not accepted.
  std::vector<Case> cases = {
      {"negative count", "Anime.dat", RecordWriter().Int(912).Int(-1).Bytes()},
      {"count beyond the file", "Anime.dat", RecordWriter().Int(912).Int(0x10000000).Bytes()},
      {"no count", "Bgm.dat", RecordWriter().Int(912).Bytes()},
      {"header cut", "Sound.dat", RecordWriter().Short(912).Bytes()},
      {"empty character effects", "CharaEffect.dat", RecordWriter().Int(912).Int(0).Bytes()},
      {"empty screen effects", "ScrEffect.dat", RecordWriter().Int(912).Int(0).Bytes()},
      {"block count above the layout", "ScrEffect.dat",
       RecordWriter().Int(912).Int(1).Int(3).Int(1).Raw(std::vector<std::uint8_t>(24)).Int(0).Bytes()},
      {"string length 0", "Picture.dat", RecordWriter().Int(912).Int(1).Int(1).Int(0).Int(2).Int(0).Int(1).Bytes()},
      {"frame list cut", "Effect.dat",
       RecordWriter().Int(912).Int(1).Int(4).Int(0).Int(32).Int(32).Int(0).Int(2).Int(1).Int(1).Int(5).Bytes()},
  };
  // Every cut of a valid animation file before its end.
  std::vector<cAnimeData> two(2);
  two[1].m_strName = "walk";
  two[1].m_vecFrame.resize(2);
  const std::vector<std::uint8_t> anime = ListBytes(two);
  // Starts at 0, so an empty file and a partial version are among the cuts, and ends one byte
  // short of the whole file.
  for (std::size_t size = 0; size < anime.size(); ++size)
    cases.push_back(
        {"cut animation file", "Anime.dat", {anime.begin(), anime.begin() + static_cast<std::ptrdiff_t>(size)}});

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
    const std::string valid = std::string("data/database/") + c.file;
    std::vector<std::uint8_t> kept;
    // The sound file is kept so it can be put back at the end of the round; otherwise later rounds
    // would stop at this damage and not at their own.
    ASSERT_TRUE(plat::ReadWholeFile(valid, kept));
    WriteRaw(c.file, c.bytes);
    // The round before may have loaded the lists ahead of its damaged file, so the defaults are
    // restored to make the size checks mean something.
    g_Database.SetDefaults();
    boxes.clear();
    EXPECT_EQ(g_Database.LoadFiles(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    // What is wrong with the file follows on a line of its own, as the run log has it.
    EXPECT_TRUE(boxes[0].starts_with(std::string("data\\database\\") + c.file + kFailed + "\n(damaged data file, "))
        << boxes[0];
    // Bgm.dat is the last file of the order. Its stored list has 8 entries, so the default 2 shows
    // that it was not loaded.
    EXPECT_EQ(g_Database.m_vecBgm.size(), 2u);  // nothing after the damaged file was read
    WriteRaw(c.file, kept);
  }
  // The damaged list keeps what it held.
  EXPECT_EQ(g_Database.m_vecAnime.size(), 2u);
  EXPECT_EQ(g_Database.m_vecAnime[1].m_strName,
            "\x83"
            "A\x83N\x83V\x83\x87\x83\x93"
            "A");
}

}  // namespace
