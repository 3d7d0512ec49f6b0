#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetReader.h"

namespace engine {

// Where a background load reads and checks its file and runs the modules' preparers.
enum class BackgroundLoads {
  // On a loader thread of its own while the frames go on: the window, whose frames take
  // the time they take.
  OnLoaderThread,
  // On the main thread, one stage at the end of each frame (the end of the frame that asked
  // for the load reads and checks the file, the next prepares), so a run at a fixed delta
  // sees the same progress at the same frame every time: the headless driver.
  InFrameSteps,
};

// The scenes the game can load, in order; positions count from 0. Read from
// assets/scenes/scenes.json:
//   { "scenes": [ { "name": "Splash", "file": "Splash.json" }, ... ] }
// with files relative to that folder. The list keeps the reader it was read with, and its
// entries name their files for that reader.
class SceneList {
 public:
  struct Entry {
    std::string name;
    std::filesystem::path file;  // for assets()
  };

  // Reads the list named listName for the reader; on failure returns nothing and sets error to
  // one line saying what is wrong.
  static std::optional<SceneList> load(const AssetReader& assets, const std::filesystem::path& listName,
                                       std::string& error);
  // The list file as the root of its scenes' folder.
  static std::optional<SceneList> load(const std::filesystem::path& listFile, std::string& error);
  // Entries naming their files as paths, read with no asset folder around them.
  static SceneList fromEntries(std::vector<Entry> entries) { return SceneList(AssetReader(), std::move(entries)); }

  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] std::optional<int> positionOf(std::string_view name) const;
  [[nodiscard]] const Entry* at(int position) const;
  [[nodiscard]] const Entry* find(std::string_view name) const;
  // Reads the scenes' files and the files they name (prefabs) by their names in the list.
  [[nodiscard]] const AssetReader& assets() const { return assets_; }

 private:
  SceneList(AssetReader assets, std::vector<Entry> entries) : assets_(std::move(assets)), entries_(std::move(entries)) {}
  AssetReader assets_;
  std::vector<Entry> entries_;
};

}  // namespace engine
