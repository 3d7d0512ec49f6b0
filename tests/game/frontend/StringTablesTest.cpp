/*
 * Walks the JSON of the scenes for the texts they show, then checks the language tables against
 * them in both directions. The walk sorts what it finds into ids, English objective texts that
 * serve as keys, and literal words that have no table entry. Ids from the scenes and from the
 * captions must be in every table, English included. Going the other way, an entry of a
 * translation must answer to an English id or to an objective text.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/StringLibrary.h"
#include "game/frontend/CaptionHandler.h"

namespace game {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "assets" / "scenes";

struct SceneTexts {
  std::set<std::string> ids;           // Text textIds
  std::set<std::string> englishKeys;   // texts the level table writes in English
  std::set<std::string> literalWords;  // Text texts with words in them, outside every table
};

// Counts ASCII letters only, and two make a word: "OK" counts, "E" or "100%" does not. "II" is let
// through by name.
bool hasWords(const std::string& text) {
  int letters = 0;
  for (char c : text) letters += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return letters >= 2 && text != "II";
}

// Visits the whole tree depth first, adding to the same sets, so a node is found however deep it
// is nested. Scalars end the descent.
void collect(const nlohmann::json& node, SceneTexts& texts) {
  if (node.is_object()) {
    const auto fields = node.find("fields");
    if (node.value("type", "") == "Text" && fields != node.end()) {
      if (fields->contains("textId")) texts.ids.insert((*fields)["textId"].get<std::string>());
      if (fields->contains("text") && hasWords((*fields)["text"].get<std::string>())) {
        texts.literalWords.insert((*fields)["text"].get<std::string>());
      }
    }
    // The texts that name controls pick an id by the device in use.
    for (const char* holder : {"ControlHintText", "FirstRunHandler"}) {
      if (node.value("type", "") != holder || fields == node.end()) continue;
      for (const auto& [field, id] : fields->items()) {
        // Fields are picked by name, case-sensitively, so a new id field must contain "Text" or
        // "Controls" to be checked. "ControlsText" would match both and is therefore left out
        // explicitly.
        if (id.is_string() && (field.find("Text") != std::string::npos || field.find("Controls") != std::string::npos) &&
            field != "ControlsText") {
          texts.ids.insert(id.get<std::string>());
        }
      }
    }
    if (node.value("type", "") == "ObjectiveHandler" && fields != node.end()) {
      for (const auto& objective : fields->value("ObjectiveDescriptions", nlohmann::json::array())) {
        texts.englishKeys.insert(objective.get<std::string>());
      }
    }
    for (const auto& [key, value] : node.items()) collect(value, texts);
  } else if (node.is_array()) {
    for (const auto& value : node) collect(value, texts);
  }
}

// A file that is not valid JSON throws out of the parse and fails the test instead of being
// skipped.
SceneTexts allSceneTexts() {
  SceneTexts texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kScenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    collect(nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {})), texts);
  }
  return texts;
}

TEST(StringTables, EveryTextTheScenesShowIsInEveryTable) {
  const SceneTexts texts = allSceneTexts();
  // The lower bounds keep the test from passing on nothing: with empty sets the loops below would
  // check no text at all.
  EXPECT_GT(texts.ids.size(), 100u) << "the scenes were read";
  EXPECT_GT(texts.englishKeys.size(), 5u) << "the objectives were read";
  // The message is built only on failure, so begin() is not dereferenced when the set is empty.
  EXPECT_TRUE(texts.literalWords.empty()) << "a label with words and no id: " << *texts.literalWords.begin();

  std::set<std::string> codeIds;  // the captions, which the sound service shows
  for (const auto clip : {&AudioClipsSource::Sunspense, &AudioClipsSource::openDoor, &AudioClipsSource::Thunder,
                          &AudioClipsSource::Thunder2, &AudioClipsSource::grab}) {
    codeIds.insert(CaptionHandler::captionOf(clip));
  }

  const auto languages = engine::StringLibrary::languages();
  ASSERT_GE(languages.size(), 2u);
  std::string error;
  const auto english = engine::StringLibrary::load("en", error);
  ASSERT_TRUE(english) << error;
  for (const std::string& code : languages) {
    SCOPED_TRACE(code);
    const auto table = engine::StringLibrary::load(code, error);
    ASSERT_TRUE(table) << error;
    EXPECT_FALSE(table->languageName().empty());
    // The cast gives both pointers one type, which the braced list needs: texts is const, codeIds
    // is not.
    for (const std::set<std::string>* ids : {&texts.ids, static_cast<const std::set<std::string>*>(&codeIds)}) {
      for (const std::string& id : *ids) EXPECT_NE(table->find(id), nullptr) << "no \"" << id << "\"";
    }
    // Objective texts are keyed by their own English wording, so the English table needs no entry
    // for them.
    if (code == "en") continue;
    for (const std::string& key : texts.englishKeys) EXPECT_NE(table->find(key), nullptr) << "no \"" << key << "\"";
    // A translation of a text no longer shown is a sign the English moved on without it.
    for (const auto& [id, text] : table->entries()) {
      EXPECT_TRUE(english->find(id) != nullptr || texts.englishKeys.count(id) > 0) << "\"" << id << "\" is shown nowhere";
      EXPECT_FALSE(text.empty()) << id;
    }
  }
}

}  // namespace
}  // namespace game
