/*
 * Tries candidate folders in turn and returns the first that holds scenes/scenes.json, or nothing
 * when none does.
 */
#include "app/AssetRoot.h"

#include <system_error>

namespace app {

namespace {
bool holdsSceneList(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "scenes" / "scenes.json", error);
}
}  // namespace

std::optional<std::filesystem::path> findAssetRoot(const std::string& requested, const char* programPath) {
  // A requested folder without the scene list ends the search, so a mistyped path is never
  // silently replaced by another folder.
  if (!requested.empty()) {
    if (holdsSceneList(requested)) return std::filesystem::path(requested);
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::path folder = std::filesystem::weakly_canonical(programPath, error).parent_path();
  // At the file system's root parent_path returns the root itself, so there the count ends the
  // climb, not the empty test.
  for (int up = 0; up <= 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
    if (holdsSceneList(folder / "assets")) return folder / "assets";
  }
  if (holdsSceneList("assets")) return std::filesystem::path("assets");
  return std::nullopt;
}

}  // namespace app
