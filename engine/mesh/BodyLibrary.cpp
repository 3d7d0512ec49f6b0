/*
 * Loads character bodies from JSON files and shares them through one process-wide cache guarded by
 * a mutex. Changing the folder or calling forget empties the cache, but bodies already handed out
 * live on through their shared_ptr. Failed loads are not cached, so the next call tries again.
 */
#include "engine/mesh/BodyLibrary.h"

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
  std::map<std::string, std::shared_ptr<const SkinnedBody>, std::less<>> loaded;
};

Library& library() {
  static Library instance;
  return instance;
}

std::filesystem::path lookForFolder() {
  if (const auto found = findAssetRoot()) return found->root / "bodies";
  return {};
}

bool plainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

void BodyLibrary::setFolder(std::filesystem::path folder) {
  std::lock_guard lock(library().mutex);
  library().folder = std::move(folder);
  library().loaded.clear();
}

std::filesystem::path BodyLibrary::folder() {
  std::lock_guard lock(library().mutex);
  // A search that finds nothing leaves the folder empty, so the next call searches again.
  if (library().folder.empty()) library().folder = lookForFolder();
  return library().folder;
}

std::shared_ptr<const SkinnedBody> BodyLibrary::load(std::string_view name, std::string& error) {
  if (!plainName(name)) {
    error = "body \"" + std::string(name) + "\": not a plain file name";
    return nullptr;
  }
  // Must come before the lock below: folder() takes the same mutex, which is not recursive.
  const std::filesystem::path folder = BodyLibrary::folder();
  {
    std::lock_guard lock(library().mutex);
    if (const auto found = library().loaded.find(name); found != library().loaded.end()) return found->second;
  }
  if (folder.empty()) {
    error = "body \"" + std::string(name) + "\": no body folder was set or found";
    return nullptr;
  }
  const std::optional<std::string> text = AssetReader(folder).read(std::string(name) + ".json", AssetKind::Body, error);
  if (!text) {
    error = "body \"" + std::string(name) + "\": " + error;
    return nullptr;
  }
  std::shared_ptr<const SkinnedBody> body = SkinnedBody::parse(*text, std::string(name), error);
  if (body == nullptr) return nullptr;
  std::lock_guard lock(library().mutex);
  // The file is read and parsed without the lock, so two threads may both parse it; emplace keeps
  // the first body and both get that one.
  return library().loaded.emplace(std::string(name), body).first->second;
}

void BodyLibrary::forget() {
  std::lock_guard lock(library().mutex);
  library().loaded.clear();
}

}  // namespace engine
