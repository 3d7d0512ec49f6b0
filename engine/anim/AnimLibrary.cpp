/*
 * Loads animation controllers by name and keeps the parsed ones, so later requests share them. A
 * request checks the name, settles the folder, looks in the cache and only then reads and parses.
 * One mutex guards folder and cache, but it is free while the file is read. A failure returns null
 * with a message and is not remembered.
 */
#include "engine/anim/AnimLibrary.h"

#include <map>
#include <mutex>
#include <optional>

#include "engine/core/AssetReader.h"
#include "engine/core/AssetRoot.h"

namespace engine {

namespace {

struct Library {
  std::mutex mutex;
  std::filesystem::path folder;
  std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> loaded;
};

Library& library() {
  static Library instance;
  return instance;
}

std::filesystem::path lookForFolder() {
  if (const auto found = findAssetRoot()) return found->root / "anim";
  return {};
}

// Both slashes count on every platform: "hero" passes, while "", "a/b", "a\b" and ".." do not.
bool plainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

// Empties the cache too, since a cached name stands for a file of the old folder.
void AnimLibrary::setFolder(std::filesystem::path folder) {
  std::lock_guard lock(library().mutex);
  library().folder = std::move(folder);
  library().loaded.clear();
}

// Searches on first need, and again on later calls as long as nothing was found.
std::filesystem::path AnimLibrary::folder() {
  std::lock_guard lock(library().mutex);
  if (library().folder.empty()) library().folder = lookForFolder();
  return library().folder;
}

std::shared_ptr<const AnimController> AnimLibrary::load(std::string_view name, std::string& error) {
  if (!plainName(name)) {
    error = "animation \"" + std::string(name) + "\": not a plain file name";
    return nullptr;
  }
  // Must come before the lock below: folder() takes the same mutex, which its holder cannot lock
  // twice.
  const std::filesystem::path folder = AnimLibrary::folder();
  {
    std::lock_guard lock(library().mutex);
    if (const auto found = library().loaded.find(name); found != library().loaded.end()) return found->second;
  }
  if (folder.empty()) {
    error = "animation \"" + std::string(name) + "\": no animation folder was set or found";
    return nullptr;
  }
  const std::optional<std::string> text = AssetReader(folder).read(std::string(name) + ".json", AssetKind::Animation, error);
  if (!text) {
    error = "animation \"" + std::string(name) + "\": " + error;
    return nullptr;
  }
  std::shared_ptr<const AnimController> controller = AnimController::parse(*text, std::string(name), error);
  if (controller == nullptr) return nullptr;
  std::lock_guard lock(library().mutex);
  // Another thread may have stored this name meanwhile; emplace then keeps that entry and this
  // call returns it.
  return library().loaded.emplace(std::string(name), controller).first->second;
}

// Controllers already handed out live on through their shared pointers.
void AnimLibrary::forget() {
  std::lock_guard lock(library().mutex);
  library().loaded.clear();
}

}  // namespace engine
