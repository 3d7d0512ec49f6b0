/*
 * Tests reading files below an asset root, the scene loader that builds on it, and the search for
 * that root. Each test lays out a temporary folder with real files, folders and links, so it is
 * the file system's own behaviour that is met, and a POSIX system is needed. A refused read gives
 * an empty result and a one-line error naming the reason; through the scene loader the same
 * refusal arrives as a single log line. The root search also depends on an environment variable,
 * which is changed only inside a scope that puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "CoreTestSupport.h"
#include "engine/core/AssetReader.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/Scenes.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Owns one temporary folder for the length of a test. The root is a subfolder of it, so a test can
// place files outside the root that are still removed with the rest. It cannot be copied, since
// two owners would both delete the same folder.
class AssetFolder {
 public:
  // The random number keeps test runs that share the temporary directory out of each other's
  // files.
  AssetFolder() : path_(fs::temp_directory_path() / ("dimlight-assets-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_ / "root" / "scenes");
  }
  ~AssetFolder() {
    std::error_code error;
    // With an error_code, a failed removal is reported there instead of thrown out of the
    // destructor. remove_all deletes links themselves and does not follow them, so neither
    // /dev/zero nor the link back up to this folder is touched.
    fs::remove_all(path_, error);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  [[nodiscard]] fs::path root() const { return path_ / "root"; }
  [[nodiscard]] fs::path outside() const { return path_; }
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before the next step reads it. The parent folder must already exist.
  void write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

 private:
  fs::path path_;
};

TEST(AssetReader, ReadsFilesAndLinksInsideItsRootAndRefusesEverythingElseInOneLine) {
  AssetFolder folder;
  const fs::path scenes = folder.root() / "scenes";
  folder.write(scenes / "Level.json", R"({"objects": []})");
  fs::create_symlink(scenes / "Level.json", scenes / "Alias.json");
  fs::create_directories(scenes / "Folder.json");
  // /dev/zero never comes to an end, so the kind of file has to be checked before its contents are
  // read.
  fs::create_symlink("/dev/zero", scenes / "Zero.json");
  folder.write(folder.outside() / "Secret.json", "{}");
  fs::create_symlink(folder.outside() / "Secret.json", scenes / "Secret.json");
  // Here the link is a folder in the middle of the path and the last part is an ordinary file, so
  // looking at the last part alone would miss it.
  fs::create_symlink(folder.outside(), scenes / "up");
  // resize_file needs a file that is already there, hence the empty write first.
  folder.write(scenes / "Huge.json", "");
  fs::resize_file(scenes / "Huge.json", AssetReader::limit(AssetKind::Scene) + 1);  // sparse: costs no disk

  const AssetReader reader(folder.root());
  // The third name contains \"..\" but ends up inside the root: what counts is where a path leads,
  // not how it is spelled.
  for (const char* readable : {"scenes/Level.json", "scenes/Alias.json", "scenes/../scenes/Level.json"}) {
    std::string error;
    const auto text = reader.read(readable, AssetKind::Scene, error);
    ASSERT_TRUE(text) << readable << ": " << error;
    EXPECT_EQ(*text, R"({"objects": []})") << readable;
  }

  // Secret.json really exists outside the root, so the three rows naming it are refused for where
  // they lead and not because nothing is there.
  const struct {
    const char* name;
    const char* why;
  } refusals[] = {
      {"scenes/Missing.json", "no such scene file"},
      {"scenes/Folder.json", "is a folder, not a scene file"},
      {"scenes/Zero.json", "is not a regular file"},
      {"scenes/Secret.json", "is a link that leads outside the asset folder"},
      {"scenes/up/Secret.json", "is a link that leads outside the asset folder"},
      {"../Secret.json", "lies outside the asset folder"},
      {"/etc/hostname", "lies outside the asset folder"},
      {"scenes/Huge.json", "more than the 16 MiB a scene may hold"},
      {"", "no scene file named"},
  };
  for (const auto& refusal : refusals) {
    std::string error;
    EXPECT_FALSE(reader.read(refusal.name, AssetKind::Scene, error)) << refusal.name;
    EXPECT_NE(error.find(refusal.why), std::string::npos) << refusal.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(folder.root().string()), std::string::npos) << "the line names where: " << error;
  }
}

TEST(AssetReader, EachKindHasItsOwnLimit) {
  AssetFolder folder;
  folder.write(folder.root() / "list.json", "");
  // One byte over the limit for a scene list. The last check reads the same file as a scene, so
  // the scene limit has to stay the larger of the two.
  fs::resize_file(folder.root() / "list.json", AssetReader::limit(AssetKind::SceneList) + 1);
  const AssetReader reader(folder.root());
  std::string error;
  EXPECT_FALSE(reader.read("list.json", AssetKind::SceneList, error));
  EXPECT_NE(error.find("a scene list may hold"), std::string::npos) << error;
  EXPECT_TRUE(reader.read("list.json", AssetKind::Scene, error)) << "the same size is a fine scene: " << error;
}

// A scene list entry that is a device or a folder stops that load with one line, and the
// scene playing stays.
TEST(AssetReader, TheSceneLoaderRefusesADeviceOrAFolderGivenAsAScene) {
  AssetFolder folder;
  const fs::path scenes = folder.root() / "scenes";
  folder.write(scenes / "scenes.json", R"({"scenes": [{"name": "Level", "file": "Level.json"},
    {"name": "Zero", "file": "Zero.json"}, {"name": "Folder", "file": "Folder.json"}]})");
  folder.write(scenes / "Level.json", R"({"objects": [{"name": "Here"}]})");
  fs::create_symlink("/dev/zero", scenes / "Zero.json");
  fs::create_directories(scenes / "Folder.json");
  std::string error;
  // The files in the list are named relative to the list's own folder: \"Level.json\" is found as
  // scenes/Level.json.
  auto list = SceneList::load(AssetReader(folder.root()), "scenes/scenes.json", error);
  ASSERT_TRUE(list) << error;
  TestWorld test(*list);
  ASSERT_TRUE(test.world->scenes().load("Level")) << test.world->scenes().lastError();
  for (const auto& [scene, why] : {std::pair{"Zero", "is not a regular file"}, std::pair{"Folder", "is a folder"}}) {
    // Drops the lines of earlier loads, so the count below covers this refusal alone.
    test.capture->clear();
    EXPECT_FALSE(test.world->scenes().load(scene));
    ASSERT_EQ(test.capture->lines().size(), 1u) << test.capture->text();
    EXPECT_NE(test.capture->lines()[0].text.find(why), std::string::npos) << test.capture->text();
    EXPECT_NE(test.capture->lines()[0].text.find("scene \"" + std::string(scene) + "\""), std::string::npos)
        << test.capture->text();
    // \"Here\" is an object of Level, so finding it shows that the failed load took nothing down.
    EXPECT_NE(test.world->find("Here"), nullptr);
  }
}

// Sets the variable for one scope and then restores it. The environment belongs to the whole
// process, so a value left behind would change what later tests find.
class ScopedAssetsVariable {
 public:
  explicit ScopedAssetsVariable(const char* value) {
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after it.
    if (const char* was = std::getenv("DIMLIGHT_ASSETS")) was_ = was;
    setenv("DIMLIGHT_ASSETS", value, 1);
  }
  ~ScopedAssetsVariable() {
    if (was_) {
      setenv("DIMLIGHT_ASSETS", was_->c_str(), 1);
    } else {
      unsetenv("DIMLIGHT_ASSETS");
    }
  }
  ScopedAssetsVariable(const ScopedAssetsVariable&) = delete;
  ScopedAssetsVariable& operator=(const ScopedAssetsVariable&) = delete;

 private:
  // Empty means the variable was not set at all, which is not the same as set to an empty string;
  // the destructor then unsets it.
  std::optional<std::string> was_;
};

TEST(AssetRoot, IsTheFolderAskedForElseTheVariablesElseTheSourceTreesForAProgramInTheBuildTree) {
  AssetFolder folder;
  // The scene list is what makes a folder count as an asset root, and an empty list is enough. The
  // folder above has none, which is why it is refused below.
  folder.write(folder.root() / "scenes" / "scenes.json", R"({"scenes": []})");

  const auto asked = findAssetRoot(folder.root().string());
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->root, folder.root());
  EXPECT_EQ(asked->how, "--assets");
  EXPECT_FALSE(findAssetRoot(folder.outside().string())) << "a folder asked for without a scene list is nothing";
  {
    ScopedAssetsVariable variable(folder.root().c_str());
    const auto named = findAssetRoot();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->root, folder.root());
    EXPECT_EQ(named->how, "DIMLIGHT_ASSETS");
  }
  {
    // A variable that names a wrong folder ends the search with nothing, rather than falling back
    // to the source tree.
    ScopedAssetsVariable variable(folder.outside().c_str());
    EXPECT_FALSE(findAssetRoot()) << "a variable naming no asset folder is not passed over";
  }
  {
    // An empty value counts as no value, so the search goes on to the source tree. This part
    // relies on the test program running from the build tree.
    ScopedAssetsVariable variable("");
    const auto found = findAssetRoot();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->how, "source tree") << found->root;
    // Compares the folders themselves, since the same one may be spelled in different ways.
    EXPECT_TRUE(fs::equivalent(found->root, fs::path(DIMLIGHT_SOURCE_DIR) / "assets"));
  }
}

}  // namespace
}  // namespace engine::testing
