/*
 * Files in two temporary folders are read through one NamedAssetFolder to show when it hands back
 * what it kept and when it reads again. The load helper follows the path a library would: find
 * first, then read, then keep. Tests rewrite the files behind the folder's back, so old text shows
 * a kept asset and new text a fresh read. The last test checks the exact error lines for names
 * that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/NamedAssetFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Two asset folders side by side in a temporary folder of their own, holding "note.txt" each.
class TwoFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b"}) {
      fs::create_directories(base_ / name);
      write(base_ / name / "note.txt", std::string("note of ") + name);
    }
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
    std::error_code error;
    fs::remove_all(base_, error);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // caller goes on to read it.
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  // What a library makes of a file: here its bytes as they were when first read.
  static std::shared_ptr<const std::string> load(NamedAssetFolder<std::string>& folder, std::string_view name) {
    if (auto kept = folder.find(name)) return kept;
    std::string error;
    const auto file = folder.read(name, error);
    // An EXPECT and a plain return, since the ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(file) << error;
    if (!file) return nullptr;
    return folder.keep(name, std::make_shared<const std::string>(file->bytes));
  }

  // The random number keeps test processes that run at the same time out of each other's folders.
  const fs::path base_ = fs::temp_directory_path() / ("dimlight-named-" + std::to_string(std::random_device{}()));
  NamedAssetFolder<std::string> notes_{"notes", ".txt", AssetKind::Script};
};

TEST_F(TwoFolders, KeepsWhatWasReadUntilAnotherFolderIsSet) {
  notes_.setFolder(base_ / "a");
  const auto first = load(notes_, "note");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "note of a");
  write(base_ / "a" / "note.txt", "changed");
  // This compares pointers, not text: the very same asset must come back although the file now
  // says something else.
  EXPECT_EQ(load(notes_, "note"), first) << "read once, then shared";
  notes_.setFolder(base_ / "a");
  EXPECT_EQ(load(notes_, "note"), first) << "the same folder again keeps what was read";
  notes_.setFolder(base_ / "b");
  EXPECT_EQ(*load(notes_, "note"), "note of b");
  notes_.setFolder(base_ / "a");
  EXPECT_EQ(*load(notes_, "note"), "changed") << "back to the first folder reads it anew";
  notes_.forget();
  write(base_ / "a" / "note.txt", "again");
  EXPECT_EQ(*load(notes_, "note"), "again") << "forgotten, so read anew";
  EXPECT_EQ(*first, "note of a") << "an asset in use outlives its forgetting";
}

TEST_F(TwoFolders, TheFirstOfTwoKeptUnderOneNameIsWhatBothGet) {
  notes_.setFolder(base_ / "a");
  const auto first = notes_.keep("note", std::make_shared<const std::string>("first"));
  const auto second = notes_.keep("note", std::make_shared<const std::string>("second"));
  // The second keep returns the asset already there and drops its own, so callers that loaded one
  // name twice still share a single object.
  EXPECT_EQ(second, first);
  EXPECT_EQ(notes_.find("note"), first);
  EXPECT_EQ(notes_.find("other"), nullptr);
}

TEST_F(TwoFolders, AFileThatCannotBeReadIsRefusedSayingWhichAndWhy) {
  notes_.setFolder(base_ / "a");
  // A directory whose name ends in the asset extension, so the name leads to something that exists
  // but is no file.
  fs::create_directories(base_ / "a" / "folder.txt");
  const std::string shownA = (base_ / "a").string();
  struct Case {
    const char* name;
    std::string error;
  };
  // The file behind "../b/note" does exist, since SetUp wrote it, so that refusal comes from where
  // it lies and not from a failed read.
  for (const Case& c : {Case{"missing", shownA + "/missing.txt: no such script file"},
                        Case{"folder", shownA + "/folder.txt: is a folder, not a script file"},
                        Case{"../b/note", shownA + "/../b/note.txt: the script lies outside the asset folder " + shownA}}) {
    std::string error;
    EXPECT_FALSE(notes_.read(c.name, error)) << c.name;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  const auto file = notes_.read("note", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->shown, shownA + "/note.txt") << "error lines name the file where it is";
}

}  // namespace
}  // namespace engine::testing
