#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The scenes the game can load, in order; positions count from 0. Read from
// assets/scenes/scenes.json:
//   { "scenes": [ { "name": "Splash", "file": "Splash.json" }, ... ] }
// with files relative to that folder.
class SceneList {
 public:
  struct Entry {
    std::string name;
    std::filesystem::path file;
  };

  // Reads the list; on failure returns nothing and sets error to what is wrong.
  static std::optional<SceneList> load(const std::filesystem::path& listFile, std::string& error);
  static SceneList fromEntries(std::vector<Entry> entries) { return SceneList(std::move(entries)); }

  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] std::optional<int> positionOf(std::string_view name) const;
  [[nodiscard]] const Entry* at(int position) const;
  [[nodiscard]] const Entry* find(std::string_view name) const;

 private:
  SceneList() = default;
  explicit SceneList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  std::vector<Entry> entries_;
};

}  // namespace engine
