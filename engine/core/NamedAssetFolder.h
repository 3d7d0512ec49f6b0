#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/AssetReader.h"
#include "engine/core/AssetRoot.h"

namespace engine {

// A folder of assets the game reads by name: "door" is door.wav of the sounds folder, "es" is
// es.json of the strings folder. What a file is made into (a clip, a string table) is the
// caller's; the folder keeps each made asset by its name and shares it afterwards.
//
// The app sets the folder from its asset root. Until then it is the subfolder of the asset root
// found the way the app finds it (findAssetRoot with nothing asked for); on Android that is the
// package's subfolder. Safe to use from any thread: files are read outside the lock, so a
// background scene load may read while the main thread uses what was kept.
template <class T>
class NamedAssetFolder {
 public:
  // A file as read: its bytes and its path to show in error lines.
  struct File {
    std::string bytes;
    std::string shown;
  };

  NamedAssetFolder(std::string subfolder, std::string extension, AssetKind kind)
      : subfolder_(std::move(subfolder)), extension_(std::move(extension)), kind_(kind) {}

  // An empty path goes back to looking for the folder. Another folder forgets what was kept.
  void setFolder(std::filesystem::path folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (folder_ != folder) kept_.clear();
    folder_ = folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(std::move(folder));
    searched_ = folder_.has_value();
  }

  // The folder in use: the one set, else the one found, else "" (none found).
  [[nodiscard]] std::filesystem::path folder() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!searched_) {
      searched_ = true;
      if (const auto found = findAssetRoot()) folder_ = found->root / subfolder_;
    }
    return folder_.value_or(std::filesystem::path());
  }

  // The asset kept under the name, or null.
  [[nodiscard]] std::shared_ptr<const T> find(std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = kept_.find(name);
    return found == kept_.end() ? nullptr : found->second;
  }

  // The file of the name (the name plus the folder's extension), read whole; on failure nothing,
  // with error saying why (no folder set or found, no such file, a file too big). The name is
  // the caller's to check: a plain name stays inside the folder.
  [[nodiscard]] std::optional<File> read(std::string_view name, std::string& error) {
    const std::filesystem::path root = folder();
    if (root.empty()) {
      error = "no " + subfolder_ + " folder was set or found";
      return std::nullopt;
    }
    const AssetReader reader(root);
    const std::string fileName = std::string(name) + extension_;
    std::optional<std::string> bytes = reader.read(fileName, kind_, error);
    if (!bytes) return std::nullopt;
    return File{std::move(*bytes), reader.shown(fileName).string()};
  }

  // Keeps the asset under the name and returns what is kept: the one another thread kept first
  // when two read the same name at once.
  std::shared_ptr<const T> keep(std::string_view name, std::shared_ptr<const T> asset) {
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_.emplace(std::string(name), std::move(asset)).first->second;
  }

  // Drops every asset kept so far (those in use stay alive with their users).
  void forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.clear();
  }

 private:
  const std::string subfolder_;
  const std::string extension_;
  const AssetKind kind_;
  std::mutex mutex_;
  std::optional<std::filesystem::path> folder_;  // set by the app, or found on first use
  bool searched_ = false;
  std::map<std::string, std::shared_ptr<const T>, std::less<>> kept_;
};

}  // namespace engine
