#include "engine/ui/StringLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/AssetReader.h"
#include "engine/core/AssetRoot.h"

namespace engine {

namespace {

struct Library {
  std::mutex mutex;
  std::optional<std::filesystem::path> folder;  // set by the app, or found on first use
  bool searched = false;
  std::map<std::string, std::shared_ptr<const StringTable>, std::less<>> tables;
};

Library& library() {
  static Library instance;
  return instance;
}

// Caller holds the library's lock.
std::filesystem::path folderLocked(Library& lib) {
  if (!lib.searched) {
    lib.searched = true;
    if (const auto found = findAssetRoot()) lib.folder = found->root / "strings";
  }
  return lib.folder.value_or(std::filesystem::path());
}

bool isLanguageCode(std::string_view code) {
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

}  // namespace

void StringLibrary::setFolder(std::filesystem::path folder) {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (lib.folder != folder) lib.tables.clear();
  lib.folder = folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(std::move(folder));
  lib.searched = lib.folder.has_value();
}

std::filesystem::path StringLibrary::folder() {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  return folderLocked(lib);
}

std::vector<std::string> StringLibrary::languages() {
  std::string error;
  const auto text = AssetReader().read(folder() / "languages.json", AssetKind::StringTable, error);
  std::vector<std::string> codes;
  if (text) {
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object() && document.contains("languages") && document["languages"].is_array()) {
      for (const auto& code : document["languages"]) {
        if (code.is_string() && isLanguageCode(code.get<std::string>())) codes.push_back(code.get<std::string>());
      }
    }
  }
  // English is every table's fallback and leads the list, whatever the file says.
  codes.erase(std::remove(codes.begin(), codes.end(), kEnglish), codes.end());
  codes.insert(codes.begin(), std::string(kEnglish));
  return codes;
}

std::shared_ptr<const StringTable> StringLibrary::load(std::string_view code, std::string& error) {
  if (!isLanguageCode(code)) {
    error = std::string(code);
    error += " is not a language code";
    return nullptr;
  }
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (const auto found = lib.tables.find(code); found != lib.tables.end()) return found->second;
  const std::filesystem::path file = folderLocked(lib) / (std::string(code) + ".json");
  const auto text = AssetReader().read(file, AssetKind::StringTable, error);
  if (!text) return nullptr;
  auto table = StringTable::parse(*text, file.string(), error);
  if (!table) return nullptr;
  auto shared = std::make_shared<const StringTable>(std::move(*table));
  lib.tables.emplace(std::string(code), shared);
  return shared;
}

}  // namespace engine
