/*
 * Handles a database file and its sidecars as one set: renames them out of the way, deletes them,
 * or flushes the folder that holds them. The sidecar names come from one suffix list, so moving
 * and deleting cover the same files. moveStoreAside picks a free name, renames the database, then
 * the sidecars, and flushes the folder last.
 */
#include "engine/store/StoreFiles.h"

#include <array>
#include <chrono>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::array<const char*, 3> kSidecarSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

// The counter is appended to the base name, not to the last candidate: if "a.corrupt-100" and
// "a.corrupt-100-2" exist, the result is "a.corrupt-100-3".
std::filesystem::path unusedAsideName(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::string suffix = ".corrupt-";
  suffix += std::to_string(seconds.count());
  const std::filesystem::path base = withSuffix(file, suffix.c_str());
  std::filesystem::path candidate = base;
  std::error_code error;
  for (int attempt = 2; std::filesystem::exists(candidate, error); ++attempt) {
    std::string count = "-";
    count += std::to_string(attempt);
    candidate = withSuffix(base, count.c_str());
  }
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = unusedAsideName(file);
  std::error_code error;
  // The database goes first: if this rename fails, the sidecars have not been touched and still
  // sit beside it.
  std::filesystem::rename(file, aside, error);
  if (error) return std::nullopt;
  for (const char* suffix : kSidecarSuffixes) {
    const std::filesystem::path sidecar = withSuffix(file, suffix);
    if (!std::filesystem::exists(sidecar, error)) continue;
    std::filesystem::rename(sidecar, withSuffix(aside, suffix), error);
    if (error) std::filesystem::remove(sidecar, error);
  }
  syncFolder(file.parent_path());
  return aside;
}

void removeStoreSidecars(const std::filesystem::path& file) {
  std::error_code error;
  for (const char* suffix : kSidecarSuffixes) std::filesystem::remove(withSuffix(file, suffix), error);
}

void removeStoreFiles(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
  removeStoreSidecars(file);
}

void syncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open() would reject, so the current folder is
  // used.
  const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
  const int descriptor = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace engine
