#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/StringTable.h"

namespace engine {

// The string tables by language code: "es" is the file es.json of the strings folder
// (assets/strings), read once through the asset reader and shared afterwards. The folder's
// languages.json lists the codes the game offers, English first:
//   { "languages": ["en", "es"] }
// Safe to use from any thread.
//
// The app sets the folder from its asset root; until then it is the strings folder of the
// asset root found the way the app finds it (findAssetRoot with nothing asked for).
class StringLibrary {
 public:
  static constexpr std::string_view kEnglish = "en";

  // An empty path goes back to looking for the folder.
  static void setFolder(std::filesystem::path folder);
  [[nodiscard]] static std::filesystem::path folder();

  // The codes of languages.json; just English when it cannot be read.
  [[nodiscard]] static std::vector<std::string> languages();
  // The table of a language; null on failure, with error saying why (a code that is not a
  // plain name, no such file, a broken file).
  [[nodiscard]] static std::shared_ptr<const StringTable> load(std::string_view code, std::string& error);
};

}  // namespace engine
