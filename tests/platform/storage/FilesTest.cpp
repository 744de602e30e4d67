/*
 * Checks the file helpers on real files in a temporary folder, above all that an atomic write
 * either replaces the whole file or leaves the old one, with nothing extra beside it. WritePlain
 * prepares content without going through the helpers, and Names lists a folder to reveal
 * leftovers. Failures are forced with missing folders, folders in place of files and a limit on
 * file size; they come back as results that test false, not as exceptions.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "platform/storage/TempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Dot files are listed too, so a temporary file cannot hide behind its name. The sort is needed
// because directory iteration has no fixed order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The unnamed stream closes at the end of the statement, so the text is in the file before the
// next call.
void WritePlain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(FilesTest, AtomicWriteCreatesAndReplacesLeavingOnlyTheFile) {
  test::TempFolder dir;
  const fs::path file = dir / "worlddata.txt";
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, "first"));
  // The length is given because the text contains a zero byte, where a plain literal would end.
  // All 8 bytes must come back.
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, std::string("sec\0ond\n", 8)));
  std::string text;
  ASSERT_TRUE(Files::ReadAllText(file, text));
  EXPECT_EQ(text, std::string("sec\0ond\n", 8));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"worlddata.txt"});
}

TEST(FilesTest, AtomicWriteIntoMissingFolderFailsWithoutCreatingIt) {
  test::TempFolder dir;
  const fs::path file = dir / "gone" / "config.txt";
  FileResult r = Files::WriteAllTextAtomic(file, "x");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST(FilesTest, FailedRenameKeepsWhatWasThereAndRemovesTheTemporary) {
  test::TempFolder dir;
  // A regular file cannot be renamed over a folder, so the final step of the write has to fail
  // here.
  fs::create_directory(dir / "config.txt");
  WritePlain(dir / "config.txt" / "inner", "keep");
  EXPECT_FALSE(Files::WriteAllTextAtomic(dir / "config.txt", "new"));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"config.txt"});
  EXPECT_EQ(Files::ReadAllText(dir / "config.txt" / "inner").value_or(""), "keep");
}

// A disk that fills up in the middle of a save must not cost the previous save.
TEST(FilesTest, WriteThatRunsOutOfSpaceKeepsTheOldFile) {
  test::TempFolder dir;
  const fs::path file = dir / "worlddata.txt";
  WritePlain(file, "old save");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without special rights. Of the 4096
  // bytes at most 16 fit, which makes the write fail part of the way through.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  FileResult r = Files::WriteAllTextAtomic(file, std::string(4096, 'n'));
  // Restored before the checks, since the limit holds for the whole process and would also hit
  // other files, such as a test log.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(Files::ReadAllText(file).value_or(""), "old save");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"worlddata.txt"});
}

TEST(FilesTest, ReadingMissingOrFolderFailsAndEmptyFileReadsEmpty) {
  test::TempFolder dir;
  std::string text = "untouched";
  EXPECT_FALSE(Files::ReadAllText(dir / "none.txt", text));
  // A failed read leaves the caller's string as it was.
  EXPECT_EQ(text, "untouched");
  EXPECT_FALSE(Files::ReadAllText(dir.Path()).has_value());
  WritePlain(dir / "empty.txt", "");
  // An empty file is a successful read of empty text, not the missing value that a failure gives.
  EXPECT_EQ(Files::ReadAllText(dir / "empty.txt"), std::optional<std::string>(""));
}

TEST(FilesTest, FolderOperations) {
  test::TempFolder dir;
  const fs::path worlds = dir / "a" / "worlds";
  ASSERT_TRUE(Files::CreateDirectories(worlds));
  EXPECT_TRUE(Files::CreateDirectories(worlds));  // already there
  ASSERT_TRUE(Files::CreateDirectories(worlds / "w1" / "deep"));
  ASSERT_TRUE(Files::CreateDirectories(worlds / "w2"));
  WritePlain(worlds / "loose.txt", "x");
  WritePlain(worlds / "w1" / "deep" / "f.txt", "x");

  EXPECT_TRUE(Files::IsDirectory(worlds));
  EXPECT_FALSE(Files::IsDirectory(worlds / "loose.txt"));
  EXPECT_TRUE(Files::FileExists(worlds / "loose.txt"));
  EXPECT_FALSE(Files::FileExists(worlds / "w1"));
  EXPECT_TRUE(Files::Exists(worlds / "w1"));

  std::vector<std::string> subs;
  // Direct subfolders only: neither loose.txt nor the deeper folder "deep" may appear.
  for (auto& p : Files::ListSubfolders(worlds)) subs.push_back(p.filename().string());
  std::sort(subs.begin(), subs.end());
  EXPECT_EQ(subs, (std::vector<std::string>{"w1", "w2"}));
  EXPECT_TRUE(Files::ListSubfolders(dir / "missing").empty());

  EXPECT_FALSE(Files::CreateDirectories(worlds / "loose.txt" / "sub"));
  EXPECT_FALSE(Files::DeleteDirectory(worlds / "missing"));
  EXPECT_FALSE(Files::DeleteDirectory(worlds / "loose.txt"));
  // w1 still holds deep/f.txt, so the folder goes together with its contents.
  ASSERT_TRUE(Files::DeleteDirectory(worlds / "w1"));
  EXPECT_FALSE(Files::Exists(worlds / "w1"));

  // w2 is an empty folder, which std::filesystem::remove would delete; DeleteFile must refuse it.
  EXPECT_FALSE(Files::DeleteFile(worlds / "w2"));
  EXPECT_TRUE(Files::IsDirectory(worlds / "w2"));
  ASSERT_TRUE(Files::Move(worlds / "loose.txt", worlds / "aside.txt"));
  EXPECT_TRUE(Files::FileExists(worlds / "aside.txt"));
  // The source moved away two steps earlier, so there is nothing left to move.
  EXPECT_FALSE(Files::Move(worlds / "loose.txt", worlds / "again.txt"));
  ASSERT_TRUE(Files::DeleteFile(worlds / "aside.txt"));
  EXPECT_FALSE(Files::DeleteFile(worlds / "aside.txt"));
}

}  // namespace
}  // namespace sv
