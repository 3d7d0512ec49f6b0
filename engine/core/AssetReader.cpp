/*
 * Turns an asset name into a file under the root and reads it whole, or returns nothing with one
 * line of reason. read() goes from checks on the name alone, through the file's type, its real
 * location and its size on disk, to readStream, which opens it and counts the bytes as they come.
 * The order matters: the location check needs a file that exists, and a refusal before readStream
 * costs no reading. Both stages take their bounds and wording from limit and kindName.
 */
#include "engine/core/AssetReader.h"

#include <SDL.h>

#include <system_error>

namespace engine {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// Rounds nothing, so a stated limit is exact: 16777216 reads as "16 MiB", 1048577 as "1048577
// bytes".
std::string sizeText(std::uint64_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Whether the path, with its links followed, lies within the root folder.
bool staysInside(const std::filesystem::path& file, const std::filesystem::path& root) {
  std::error_code error;
  // canonical follows links and needs the path to exist; a failure on either path counts as
  // outside.
  const std::filesystem::path realFile = std::filesystem::canonical(file, error);
  if (error) return false;
  const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
  if (error) return false;
  // Compared part by part, not as text: with the root /a/assets, /a/assets-old/x gives
  // ../assets-old/x and is refused.
  const std::filesystem::path inside = realFile.lexically_relative(realRoot);
  return !inside.empty() && *inside.begin() != "..";
}

// Reads the whole stream, refusing it once it passes the limit: a file's size on disk is
// checked first, but a stream inside a package, or a file that grows, is bounded here.
std::optional<std::string> readStream(const std::filesystem::path& file, AssetKind kind, std::string& error) {
  SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
  if (stream == nullptr) {
    error = file.string() + ": cannot open the " + AssetReader::kindName(kind) + ": " + SDL_GetError();
    return std::nullopt;
  }
  const std::uint64_t limit = AssetReader::limit(kind);
  const Sint64 size = SDL_RWsize(stream);
  std::string bytes;
  // The reported size is only a hint here: one that is negative (unknown) or over the limit
  // reserves nothing and leaves the decision to the loop.
  if (size > 0 && static_cast<std::uint64_t>(size) <= limit) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[64 * 1024];
  while (const std::size_t got = SDL_RWread(stream, chunk, 1, sizeof chunk)) {
    // Checked before the append, so bytes never holds more than the limit; a file of exactly the
    // limit passes.
    if (bytes.size() + got > limit) {
      SDL_RWclose(stream);
      error = file.string() + ": more than the " + sizeText(limit) + " a " + AssetReader::kindName(kind) +
              " may hold; it was not read";
      return std::nullopt;
    }
    bytes.append(chunk, got);
  }
  SDL_RWclose(stream);
  // A read of 0 bytes ends the loop at the end of the stream and on an error alike; falling short
  // of a known size marks the error.
  if (size > 0 && bytes.size() < static_cast<std::uint64_t>(size)) {
    error = file.string() + ": cannot read the whole " + AssetReader::kindName(kind);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::uint64_t AssetReader::limit(AssetKind kind) {
  switch (kind) {
    case AssetKind::Scene: return 16 * kMiB;
    case AssetKind::SceneList: return 1 * kMiB;
    case AssetKind::Prefab: return 4 * kMiB;
    case AssetKind::Animation: return 1 * kMiB;
    case AssetKind::Body: return 4 * kMiB;
    case AssetKind::Sound: return 32 * kMiB;
    case AssetKind::Font: return 16 * kMiB;
    case AssetKind::Texture: return 4 * kMiB;
    case AssetKind::Script: return 4 * kMiB;
    case AssetKind::StringTable: return 1 * kMiB;
  }
  // Reached just for a value outside the enum; a limit of 0 refuses a file that holds even one
  // byte.
  return 0;
}

const char* AssetReader::kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Scene: return "scene";
    case AssetKind::SceneList: return "scene list";
    case AssetKind::Prefab: return "prefab";
    case AssetKind::Animation: return "animation";
    case AssetKind::Body: return "body";
    case AssetKind::Sound: return "sound";
    case AssetKind::Font: return "font";
    case AssetKind::Texture: return "texture";
    case AssetKind::Script: return "script";
    case AssetKind::StringTable: return "string table";
  }
  return "file";
}

std::filesystem::path AssetReader::shown(const std::filesystem::path& name) const {
  return root_.empty() || name.is_absolute() ? name : root_ / name;
}

std::optional<std::string> AssetReader::read(const std::filesystem::path& name, AssetKind kind,
                                             std::string& error) const {
  const std::filesystem::path file = shown(name);
  const std::string where = file.string();
  const std::string what = kindName(kind);
  if (name.empty()) {
    error = root_.string() + ": no " + what + " file named";
    return std::nullopt;
  }
  if (!root_.empty()) {
    // Judges the name before the disk is touched: scenes/../a.json becomes a.json and passes,
    // scenes/../../a.json becomes ../a.json and is refused.
    const std::filesystem::path inside = name.is_absolute() ? name.lexically_relative(root_) : name.lexically_normal();
    if (inside.empty() || *inside.begin() == "..") {
      error = where + ": the " + what + " lies outside the asset folder " + root_.string();
      return std::nullopt;
    }
  }
  std::error_code failure;
  // status follows links, so a link to a regular file passes the switch and, under a root, is
  // judged by staysInside.
  const std::filesystem::file_status status = std::filesystem::status(file, failure);
  switch (status.type()) {
    case std::filesystem::file_type::regular: break;
    case std::filesystem::file_type::not_found:
#if defined(__ANDROID__)
      // Not on disk: a relative name is looked up inside the package by SDL.
      if (!file.is_absolute()) return readStream(file, kind, error);
#endif
      error = where + ": no such " + what + " file";
      return std::nullopt;
    case std::filesystem::file_type::directory:
      error = where + ": is a folder, not a " + what + " file";
      return std::nullopt;
    default:
      error = where + ": is not a regular file (a device, a pipe or a socket), so it is not read as a " + what;
      return std::nullopt;
  }
  if (!root_.empty() && !staysInside(file, root_)) {
    error = where + ": is a link that leads outside the asset folder " + root_.string();
    return std::nullopt;
  }
  // A size that cannot be had is no refusal, since readStream applies the same limit.
  const std::uintmax_t size = std::filesystem::file_size(file, failure);
  if (!failure && size > limit(kind)) {
    error = where + ": is " + std::to_string(size) + " bytes, more than the " + sizeText(limit(kind)) + " a " + what +
            " may hold; it was not read";
    return std::nullopt;
  }
  return readStream(file, kind, error);
}

std::optional<std::string> AssetReader::readFile(const std::filesystem::path& file, AssetKind kind,
                                                 std::string& error) {
  // The default reader's empty root skips both checks for staying inside.
  return AssetReader().read(file, kind, error);
}

}  // namespace engine
