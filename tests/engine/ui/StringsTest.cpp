/*
 * Checks how texts are looked up by id: parsing one language's table, choosing the table from the
 * stored language setting, and falling back to English and then to the key itself. The lookup
 * tests write their own small folder of tables and point the library at it, then change the
 * language through the settings store and read the texts again. The last test covers the text size
 * setting, which is read from the same kind of store.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "engine/ui/StringLibrary.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Strings.h"
#include "engine/ui/TextSettings.h"
#include "engine/core/WorldConfig.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

TEST(StringTable, BrokenFilesAreRefusedSayingWhy) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"[1, 2]", "is not a JSON object"},
      {"{\"strings\": ", "is not a JSON object"},
      {"{\"language\": \"English\"}", "has no \"strings\" object"},
      {"{\"strings\": [\"PLAY\"]}", "has no \"strings\" object"},
      {"{\"strings\": {\"menu.play\": 3}}", "the text of \"menu.play\" is not a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(StringTable::parse(c.json, "xx.json", error));
    // The message starts with the name passed to parse, so a log line tells which table was
    // refused.
    EXPECT_EQ(error, std::string("xx.json: ") + c.error);
  }
  std::string error;
  // In the raw string the \n stays two characters, so it is the JSON parser that must turn it into
  // a line break.
  const auto table = StringTable::parse(R"({"language": "Español", "strings": {"a": "b\nc"}})", "es.json", error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->languageName(), "Español");
  ASSERT_NE(table->find("a"), nullptr);
  EXPECT_EQ(*table->find("a"), "b\nc");
  EXPECT_EQ(table->find("b"), nullptr);
}

// A strings folder of its own: English and a second table that lacks one id.
class StringsFolder : public ::testing::Test {
 protected:
  // The folder carries the test's name, so the tests of this fixture do not write over each
  // other's files. The library's folder is set before the world exists, so that nothing in it can
  // look elsewhere first.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dimlight-strings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    // English is not first here and one entry is a path, so both the reordering and the filtering
    // of codes have something to do.
    write("languages.json", R"({"languages": ["es", "en", "../x"]})");
    write("en.json", R"({"language": "English", "strings": {"menu.play": "PLAY", "menu.back": "BACK"}})");
    write("es.json", R"({"language": "Español", "strings": {"menu.play": "JUGAR",
                          "Find the key.": "Encuentra la llave."}})");
    write("xx.json", "not json");
    StringLibrary::setFolder(folder_);
    store_ = SettingsStore::inMemory(log_);
    world_ = std::make_unique<World>(WorldConfig{&log_, &registry_, SceneList::fromEntries({}), store_.get(), 1});
  }
  // The world goes first because it was given pointers to the store, the log and the registry. The
  // library's folder is shared by the whole process and has to be put back for the tests that
  // follow.
  void TearDown() override {
    world_.reset();
    StringLibrary::setFolder({});
    std::filesystem::remove_all(folder_);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

  // Declared before the store and the world, so the log and the registry are destroyed after them.
  uitest::QuietLog log_;
  uitest::UiRegistry registry_;
  std::filesystem::path folder_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<World> world_;
};

TEST_F(StringsFolder, ATextFollowsTheStoredLanguageAndFallsBackToEnglishThenToItsKey) {
  LogCapture capture(log_);
  Strings& strings = world_->system<Strings>();
  Object& label = world_->createObject("Label");
  Text& text = label.addComponent<Text>();
  text.setTextId("menu.play");
  EXPECT_EQ(text.text(), "PLAY");

  store_->setString(textsettings::kLanguageKey, "es");
  EXPECT_EQ(text.text(), "JUGAR") << "a change of language shows at the next read";
  EXPECT_EQ(strings.text("menu.back"), "BACK") << "an id the table lacks shows in English";
  // Asked a second time on purpose: the count below must still be one.
  EXPECT_EQ(strings.text("menu.back"), "BACK");
  EXPECT_EQ(capture.count("ui", "the \"es\" table has no \"menu.back\"; the English text shows"), 1) << "said once";
  EXPECT_EQ(strings.text("Find the key."), "Encuentra la llave.") << "an English text is its own key";
  EXPECT_EQ(strings.text("Open the door."), "Open the door.") << "a key no table has shows as it is";

  // Three ways to have no table: a file that does not parse, a code with no file, and a code that
  // is a path instead of a plain name.
  for (const char* broken : {"xx", "de", "../en"}) {
    SCOPED_TRACE(broken);
    store_->setString(textsettings::kLanguageKey, broken);
    EXPECT_EQ(strings.language(), "en");
    EXPECT_EQ(text.text(), "PLAY");
  }
  int refused = 0;
  // The comparison adds 1 for a matching line and 0 otherwise. The language and the text are both
  // read for each code, so a message repeated per lookup would push the sum past 3.
  for (const LogLine& line : capture.lines()) refused += line.text.find("no string table for") != std::string::npos;
  EXPECT_EQ(refused, 3) << "each said once";

  text.setText("42");
  EXPECT_EQ(text.text(), "42") << "a text set in code replaces the id";
  EXPECT_TRUE(text.textId().empty());
}

TEST_F(StringsFolder, TheLanguagesListStartsWithEnglishAndHoldsOnlyPlainCodes) {
  EXPECT_EQ(StringLibrary::languages(), (std::vector<std::string>{"en", "es"}));
  // Without the list only English is offered, although es.json is still in the folder.
  std::filesystem::remove(folder_ / "languages.json");
  EXPECT_EQ(StringLibrary::languages(), (std::vector<std::string>{"en"}));
}

TEST(TextSettings, TheTextSizeIsClampedToItsThreeSteps) {
  uitest::QuietLog log;
  auto store = SettingsStore::inMemory(log);
  // Steps 0, 1 and 2 give 1.0, 1.15 and 1.3. A stored -3 is treated as 0 and a stored 9 as 2.
  const std::pair<int, float> cases[] = {{-3, 1.0f}, {0, 1.0f}, {1, 1.15f}, {2, 1.3f}, {9, 1.3f}};
  for (const auto& [stored, scale] : cases) {
    store->setInt(textsettings::kTextSizeKey, stored);
    EXPECT_FLOAT_EQ(uiTextScale(*store), scale) << stored;
  }
  // Replaces the 9 left by the loop, so a result of 1.3 here would mean the old number was still
  // in use.
  store->setString(textsettings::kTextSizeKey, "big");
  EXPECT_FLOAT_EQ(uiTextScale(*store), 1.0f) << "a value of the wrong type counts as missing";
}

}  // namespace
}  // namespace engine
