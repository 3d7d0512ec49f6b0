#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The assets folder: the one asked for, else "assets" beside the program or up to three
// folders above it (a build tree inside the repository), else "assets" in the working folder.
std::optional<std::filesystem::path> findAssetRoot(const std::string& requested, const char* programPath);

}  // namespace app
