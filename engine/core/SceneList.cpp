/*
 * Reads the list of a game's scenes and looks entries up by name or position. load() gets the text
 * through an AssetReader, checks the shape of each item and stops at the first fault with a
 * message and no list. Entries keep the order of the file, so an entry's index is its position.
 * The scene files themselves are not opened here.
 */
#include "engine/core/SceneList.h"

#include <set>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<SceneList> SceneList::load(const std::filesystem::path& listFile, std::string& error) {
  // Makes the list's own folder the root of the reader.
  return load(AssetReader(listFile.parent_path()), listFile.filename(), error);
}

std::optional<SceneList> SceneList::load(const AssetReader& assets, const std::filesystem::path& listName,
                                         std::string& error) {
  const std::optional<std::string> text = assets.read(listName, AssetKind::SceneList, error);
  if (!text) return std::nullopt;
  const std::filesystem::path listFile = assets.shown(listName);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
    error = listFile.string() + ": expected { \"scenes\": [ { \"name\": ..., \"file\": ... } ] }";
    return std::nullopt;
  }
  std::vector<Entry> entries;
  std::set<std::string> names;
  const std::filesystem::path folder = listName.parent_path();
  for (std::size_t i = 0; i < document["scenes"].size(); ++i) {
    const nlohmann::json& item = document["scenes"][i];
    const std::string where = listFile.string() + ": /scenes/" + std::to_string(i);
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("file") ||
        !item["file"].is_string()) {
      error = where + ": expected { \"name\": string, \"file\": string }";
      return std::nullopt;
    }
    const std::filesystem::path file = item["file"].get<std::string>();
    // Scene files live in the scene folder; a path that climbs out of it is refused.
    if (file.is_absolute() || file.lexically_normal().string().starts_with("..")) {
      error = where + ": scene file \"" + file.string() + "\" is outside the scene folder";
      return std::nullopt;
    }
    const std::string name = item["name"].get<std::string>();
    // Names must be unique because positionOf() returns the first match, which would leave a
    // second entry out of reach by name.
    if (!names.insert(name).second) {
      error = where + ": scene name \"" + name + "\" is listed twice";
      return std::nullopt;
    }
    // The file is taken relative to the list's folder, not to the reader's root.
    entries.push_back(Entry{name, folder / file});
  }
  return SceneList(assets, std::move(entries));
}

std::optional<int> SceneList::positionOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

const SceneList::Entry* SceneList::at(int position) const {
  if (position < 0 || position >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(position)];
}

// The pointer leads into entries_, so it is good only as long as this list is; an unknown name
// gives null.
const SceneList::Entry* SceneList::find(std::string_view name) const {
  const auto position = positionOf(name);
  return position ? at(*position) : nullptr;
}

}  // namespace engine
