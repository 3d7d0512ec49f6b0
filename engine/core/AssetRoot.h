#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game's assets are, in this order: the folder asked for (the --assets option), the
// folder named by the DIMLIGHT_ASSETS environment variable, "assets" beside the program, the
// install location (share/dimlight beside the program's bin folder), the source tree of the
// build. A folder counts when it holds scenes/scenes.json; one asked for and not holding it is
// nothing. On Android the assets are inside the package: the root is empty and names are read
// from there.
struct FoundAssets {
  std::filesystem::path root;
  std::string how;  // "--assets", "DIMLIGHT_ASSETS", "beside the program", "installed", "source tree"
};
[[nodiscard]] std::optional<FoundAssets> findAssetRoot(const std::string& requested = {});

// Whether the folder holds the scene list that makes it an asset root.
[[nodiscard]] bool holdsAssets(const std::filesystem::path& folder);

}  // namespace engine
