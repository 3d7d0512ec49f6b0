/*
 * Loads string tables by language code and shares them through one process-wide folder object.
 * load checks the code, looks for a table already kept, and only then reads and parses the file
 * and keeps the result. languages reads its list through the same folder object but parses it anew
 * on each call.
 */
#include "engine/ui/StringLibrary.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/AssetReader.h"
#include "engine/core/NamedAssetFolder.h"

namespace engine {

namespace {

NamedAssetFolder<StringTable>& strings() {
  static NamedAssetFolder<StringTable> folder("strings", ".json", AssetKind::StringTable);
  return folder;
}

// Dots and slashes fail here, so "../es" or "es.json" is refused before load uses the code to look
// up or read anything.
bool isLanguageCode(std::string_view code) {
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

}  // namespace

void StringLibrary::setFolder(std::filesystem::path folder) { strings().setFolder(std::move(folder)); }

std::filesystem::path StringLibrary::folder() { return strings().folder(); }

std::vector<std::string> StringLibrary::languages() {
  std::string error;
  const auto file = strings().read("languages", error);
  std::vector<std::string> codes;
  if (file) {
    // With exceptions off, broken JSON gives a discarded value; is_object() is false for it, so
    // the list ends up as English alone.
    const nlohmann::json document = nlohmann::json::parse(file->bytes, nullptr, false);
    if (document.is_object() && document.contains("languages") && document["languages"].is_array()) {
      for (const auto& code : document["languages"]) {
        if (code.is_string() && isLanguageCode(code.get<std::string>())) codes.push_back(code.get<std::string>());
      }
    }
  }
  // English is every table's fallback and leads the list, whatever the file says.
  codes.erase(std::remove(codes.begin(), codes.end(), kEnglish), codes.end());
  // A file listing "es", "en", "es" gives "en", "es", "es": only repeats of English are dropped.
  codes.insert(codes.begin(), std::string(kEnglish));
  return codes;
}

std::shared_ptr<const StringTable> StringLibrary::load(std::string_view code, std::string& error) {
  if (!isLanguageCode(code)) {
    error = std::string(code);
    error += " is not a language code";
    return nullptr;
  }
  if (auto kept = strings().find(code)) return kept;
  const auto file = strings().read(code, error);
  if (!file) return nullptr;
  auto table = StringTable::parse(file->bytes, file->shown, error);
  if (!table) return nullptr;
  // Failures return earlier and keep nothing, so a later load of the same code tries the file
  // again.
  return strings().keep(code, std::make_shared<const StringTable>(std::move(*table)));
}

}  // namespace engine
