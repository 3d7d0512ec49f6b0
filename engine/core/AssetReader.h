#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What an asset is, for its size limit and its error lines.
enum class AssetKind { Scene, SceneList, Prefab, Animation, Body, Sound, Font, Texture, Script, StringTable };

// Reads assets whole by a name relative to one root folder, through SDL's file streams: on the
// desktop from the folder, on Android from inside the package when the root is empty. Each read
// is bounded by its kind's limit, refuses what is not a regular file (a folder, a device, a
// pipe) and a link that leads outside the root, and on failure sets one line naming the file
// and what is wrong. Reads share nothing, so any thread may read.
class AssetReader {
 public:
  // An empty root reads names as given: relative ones from the working folder (the package on
  // Android), absolute ones as they are (loose files, as tests name their fixtures).
  explicit AssetReader(std::filesystem::path root = {}) : root_(std::move(root)) {}

  // The most bytes an asset of the kind may hold; bigger files are refused unread.
  [[nodiscard]] static std::uint64_t limit(AssetKind kind);
  [[nodiscard]] static const char* kindName(AssetKind kind);

  [[nodiscard]] std::optional<std::string> read(const std::filesystem::path& name, AssetKind kind,
                                                std::string& error) const;
  // A file named by the player (a script given on the command line): the same bounds and
  // checks, with no root to stay inside.
  [[nodiscard]] static std::optional<std::string> readFile(const std::filesystem::path& file, AssetKind kind,
                                                           std::string& error);

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  // The name as a path to show in a log line.
  [[nodiscard]] std::filesystem::path shown(const std::filesystem::path& name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
