// Read-only file mappings: the bytes of a file, and nothing for what cannot be mapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/MappedFile.h"
#include "support/ScratchDir.h"

namespace mappedfile {
namespace {

TEST(MappedFile, HoldsTheFilesBytesAfterTheFileIsGone) {
  ScratchDir dir;
  const std::string bytes("font\0data", 9);
  ScratchDir::Write("face.ttf", bytes);
  const auto mapped = plat::MappedFile::Open("face.ttf");
  ASSERT_NE(mapped, nullptr);
  std::filesystem::remove("face.ttf");
  ASSERT_EQ(mapped->Size(), bytes.size());
  EXPECT_EQ(std::string(static_cast<const char*>(mapped->Data()), mapped->Size()), bytes);
}

TEST(MappedFile, RefusesWhatCannotBeMapped) {
  ScratchDir dir;
  ScratchDir::Write("empty.ttf", "");
  std::filesystem::create_directory("folder");
  for (const char* path : {"missing.ttf", "empty.ttf", "folder", ""})
    EXPECT_EQ(plat::MappedFile::Open(path), nullptr) << path;
}

}  // namespace
}  // namespace mappedfile
