// Tests of the working folders and of the default-to-data copy with its question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/paths/WorkFolders.h"
#include "platform/dialogs/MessageBox.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Answers every box with `answer` and remembers what was asked.
struct Answerer {
  // The handler captures this, so the object must stay where it was built for as long as a box can
  // be asked.
  explicit Answerer(int answer) {
    plat::SetMessageBoxAnswerer([this, answer](const std::string& text, const std::string& caption, UINT type) {
      // Caption and text are joined by a bar so that one string comparison checks both.
      asked.push_back(caption + "|" + text);
      this->type = type;
      return answer;
    });
  }
  // Without this a later box would call a handler that points to a destroyed object.
  ~Answerer() { plat::SetMessageBoxAnswerer(nullptr); }
  std::vector<std::string> asked;
  UINT type = 0;
};

// Every folder and file below root, as sorted relative paths ("dir/" for folders).
std::vector<std::string> Tree(const fs::path& root) {
  // A file's entry includes its contents, so two equal lists mean equal names and equal data. A
  // missing root gives an empty list.
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    // Paths relative to the root let the trees under data and default be compared directly.
    std::string name = fs::relative(e.path(), root).string();
    out.push_back(e.is_directory() ? name + "/" : name + "=" + ScratchDir::Read(e.path().string()));
  }
  // The iterator gives no fixed order, so the list is sorted before it is compared.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WorkFoldersTest, CreatesTheTwentyTwoFoldersAndKeepsWhatExists) {
  ScratchDir dir;
  ScratchDir::Write("bmp/keep.bmp", "old");
  CreateWorkFolders();
  int count = 0;
  // The table ends with a null pointer; the count taken on the way is checked against 22.
  for (const char* const* folder = g_WorkFolderTable; *folder; ++folder, ++count) {
    std::string host = *folder;
    // The table spells its paths with backslashes, which the host's file system may not take as
    // separators.
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_TRUE(fs::is_directory(host)) << host;
  }
  EXPECT_EQ(count, 22);
  EXPECT_EQ(ScratchDir::Read("bmp/keep.bmp"), "old");
  CreateWorkFolders();  // a second run changes nothing
  EXPECT_TRUE(fs::is_directory("data/stg4/old_ver"));
}

TEST(WorkFoldersTest, ExistingDataIsUsedWithoutAsking) {
  ScratchDir dir;
  // An empty folder is enough to count as existing data.
  fs::create_directory("data");
  Answerer answers(IDNO);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_TRUE(answers.asked.empty());
}

TEST(WorkFoldersTest, NeitherTreeFailsWithoutAsking) {
  ScratchDir dir;
  // The answer would be yes, so the 0 can't come from a refusal.
  Answerer answers(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_FALSE(fs::exists("data"));
}

TEST(WorkFoldersTest, AnsweringNoLeavesTheDiskUnchanged) {
  ScratchDir dir;
  ScratchDir::Write("default/System.dat", "sys");
  const std::vector<std::string> before = Tree(".");
  Answerer answers(IDNO);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0], "デフォルトデータ作成の確認|データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_EQ(answers.type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(Tree("."), before);
}

TEST(WorkFoldersTest, AnsweringYesCopiesTheWholeDefaultTree) {
  ScratchDir dir;
  ScratchDir::Write("default/System.dat", "sys");
  ScratchDir::Write("default/database/Anime.dat", "anime");
  ScratchDir::Write("default/stg4/deep/Stage.stg4_912", "stage");
  // A folder without files must be copied too; Tree lists it as "empty/".
  fs::create_directories("default/empty");
  Answerer answers(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(Tree("data"), Tree("default"));
  EXPECT_FALSE(fs::exists("data.part"));
}

TEST(WorkFoldersTest, FailedCopyLeavesNoPartialTree) {
  ScratchDir dir;
  ScratchDir::Write("default/System.dat", "sys");
  // A plain file takes the name the copied folder needs, so the copy can't be put in place.
  ScratchDir::Write("data", "a file where the folder should go");
  Answerer answers(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_EQ(ScratchDir::Read("data"), "a file where the folder should go");
  EXPECT_FALSE(fs::exists("data.part"));
}

TEST(WorkFoldersTest, LinksInTheDefaultTreeAreNotFollowed) {
  ScratchDir dir;
  ScratchDir::Write("default/System.dat", "sys");
  // The target is relative to the link's own folder, so it leads to the scratch folder that holds
  // default itself. Following it would copy the tree into itself again and again.
  fs::create_directory_symlink("..", "default/loop");
  Answerer answers(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_TRUE(fs::exists("data/System.dat"));
  // symlink_status looks at the link and not at its target, so a copied link that leads nowhere
  // would be noticed as well.
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/loop")));
}

}  // namespace
