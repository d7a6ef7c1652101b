// The system's reasons kept for failed accesses of the game's files: noted by the readers and the
// atomic write, found through a text that names the file, forgotten once the file is read.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/Path.h"
#include "support/ScratchDir.h"

namespace {

std::string FailedText(const std::string& path) { return "\"" + path + "\" could not be used"; }

TEST(FileFailure, EachFailedAccessKeepsTheSystemsReasonForItsFile) {
  ScratchDir dir;
  // A folder where a file should be: permissions would not stop a test run by root.
  std::filesystem::create_directories("bmp/Folder.bmp");
  ScratchDir::Write("data/Good.dat", "x");
  std::vector<unsigned char> bytes;
  const auto opens = [](const char* path) {
    std::FILE* f = plat::OpenFile(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  };
  const struct Case {
    const char* what;
    std::function<bool()> access;
    const char* path;
    bool done;
    int reason;  // 0: none to give
  } cases[] = {
      {"a missing file read", [&] { return plat::ReadWholeFile("bmp\\None.bmp", bytes); }, "bmp\\None.bmp", false,
       ENOENT},
      {"a folder read", [&] { return plat::ReadWholeFile("bmp\\Folder.bmp", bytes); }, "bmp\\Folder.bmp", false,
       EISDIR},
      {"a folder opened", [&] { return opens("BMP\\folder.BMP"); }, "BMP\\folder.BMP", false, EISDIR},
      {"a folder written over", [] { return plat::WriteFileAtomic("bmp\\Folder.bmp", "x", 1); }, "bmp\\Folder.bmp",
       false, EISDIR},
      {"a file written in a missing folder", [] { return plat::WriteFileAtomic("none\\x.dat", "x", 1); }, "none\\x.dat",
       false, ENOENT},
      {"a path out of the game folder", [&] { return opens("..\\x.dat"); }, "..\\x.dat", false, 0},
      {"a file read", [&] { return plat::ReadWholeFile("data\\Good.dat", bytes); }, "data\\Good.dat", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errno = 0;
    EXPECT_EQ(c.access(), c.done);
    EXPECT_EQ(plat::FileFailureReasonIn(FailedText(c.path)), c.reason ? plat::SystemReason(c.reason) : "");
    if (c.reason) {
      EXPECT_EQ(errno, c.reason) << "the caller's reason is kept for it";
    }
  }
  EXPECT_EQ(plat::FileFailureReasonIn("a text that names no file"), "");
  EXPECT_TRUE(std::filesystem::is_empty("bmp/Folder.bmp"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("bmp"), {}), 1) << "no temporary file left";
}

TEST(FileFailure, AFileReadAfterItFailedHasNoReasonLeft) {
  // A reason kept after the file was read would be told for a failure of another kind (a damaged
  // file), which the system gave no reason for.
  ScratchDir dir;
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(plat::ReadWholeFile("data\\Late.dat", bytes));
  EXPECT_EQ(plat::FileFailureReasonIn(FailedText("data\\Late.dat")), plat::SystemReason(ENOENT));
  ScratchDir::Write("data/Late.dat", "damaged");
  plat::InvalidatePathCache();
  EXPECT_TRUE(plat::ReadWholeFile("data\\Late.dat", bytes));
  EXPECT_EQ(plat::FileFailureReasonIn(FailedText("data\\Late.dat")), "");
}

}  // namespace
