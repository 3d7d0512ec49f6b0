// A settings file as the store finds it when the game starts: checked, opened (or moved
// aside), read, written once and closed. The first byte says where the input splits into
// the file and the WAL beside it, in pages.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr std::size_t kPage = 4096;

const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("dimlight-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return made;
}

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) std::filesystem::remove_all(entry, error);
  const std::filesystem::path file = folder() / "settings.db";
  const std::size_t split = std::min(size - 1, static_cast<std::size_t>(data[0] & 0x7f) * kPage);
  write(file, data + 1, split);
  if ((data[0] & 0x80) != 0) {
    std::filesystem::path wal = file;
    wal += "-wal";
    write(wal, data + 1 + split, size - 1 - split);
  }
  engine::Log log;
  log.setEcho(false);
  const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::open(file, log);
  for (const engine::SettingsStore::Entry& entry : store->entries()) (void)store->hasKey(entry.key);
  store->setInt("UnlockLevel", store->getInt("UnlockLevel") + 1);
  store->flush();
  return 0;
}
