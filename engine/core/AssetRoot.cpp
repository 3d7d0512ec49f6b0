/*
 * Picks the asset root by testing candidate folders in turn with holdsAssets and returns the first
 * that passes, with a label for how it was found. A folder named by the caller or the environment
 * is final: if it fails, nothing further is tried. Android's package is taken untested.
 */
#include "engine/core/AssetRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

bool holdsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable folder count as false instead of
  // throwing.
  return std::filesystem::is_regular_file(folder / "scenes" / "scenes.json", error);
}

std::optional<FoundAssets> findAssetRoot(const std::string& requested) {
  if (!requested.empty()) {
    if (holdsAssets(requested)) return FoundAssets{requested, "--assets"};
    return std::nullopt;
  }
  if (const char* named = std::getenv("DIMLIGHT_ASSETS"); named != nullptr && named[0] != '\0') {
    if (holdsAssets(named)) return FoundAssets{named, "DIMLIGHT_ASSETS"};
    return std::nullopt;
  }
#if defined(__ANDROID__)
  return FoundAssets{{}, "the package"};
#else
  if (char* base = SDL_GetBasePath()) {
    // The path takes its own copy, so SDL's string can be freed at once.
    const std::filesystem::path programFolder(base);
    SDL_free(base);
    if (holdsAssets(programFolder / "assets")) return FoundAssets{programFolder / "assets", "beside the program"};
#if defined(DIMLIGHT_INSTALLED_ASSETS)
    const std::filesystem::path installed = (programFolder / DIMLIGHT_INSTALLED_ASSETS).lexically_normal();
    if (holdsAssets(installed)) return FoundAssets{installed, "installed"};
#endif
  }
#if defined(DIMLIGHT_SOURCE_ASSETS)
  if (holdsAssets(DIMLIGHT_SOURCE_ASSETS)) return FoundAssets{DIMLIGHT_SOURCE_ASSETS, "source tree"};
#endif
  return std::nullopt;
#endif
}

}  // namespace engine
