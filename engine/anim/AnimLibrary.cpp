#include "engine/anim/AnimLibrary.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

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
  std::error_code error;
  std::filesystem::path at = std::filesystem::current_path(error);
  for (int up = 0; up <= 3 && !at.empty(); ++up) {
    const std::filesystem::path candidate = at / "assets" / "anim";
    if (std::filesystem::is_directory(candidate, error)) return candidate;
    if (!at.has_parent_path() || at.parent_path() == at) break;
    at = at.parent_path();
  }
  return {};
}

bool plainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

void AnimLibrary::setFolder(std::filesystem::path folder) {
  std::lock_guard lock(library().mutex);
  library().folder = std::move(folder);
  library().loaded.clear();
}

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
  const std::filesystem::path folder = AnimLibrary::folder();
  {
    std::lock_guard lock(library().mutex);
    if (const auto found = library().loaded.find(name); found != library().loaded.end()) return found->second;
  }
  const std::filesystem::path file = folder / (std::string(name) + ".json");
  std::ifstream stream(file, std::ios::binary);
  if (folder.empty() || !stream) {
    error = "animation \"" + std::string(name) + "\": cannot read " + file.string();
    return nullptr;
  }
  std::stringstream text;
  text << stream.rdbuf();
  std::shared_ptr<const AnimController> controller = AnimController::parse(text.str(), std::string(name), error);
  if (controller == nullptr) return nullptr;
  std::lock_guard lock(library().mutex);
  return library().loaded.emplace(std::string(name), controller).first->second;
}

void AnimLibrary::forget() {
  std::lock_guard lock(library().mutex);
  library().loaded.clear();
}

}  // namespace engine
