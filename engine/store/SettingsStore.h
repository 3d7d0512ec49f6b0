#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class StoreDatabase;

using SettingValue = std::variant<int, float, std::string>;

// The player's settings, kept in one SQLite file that survives crashes and power cuts.
//
// Every value lives in memory, so reads never touch the disk and cost a map lookup.
// Every write updates memory and commits to the file at once, in its own transaction,
// without waiting for the disk (WAL, synchronous=NORMAL): a crash of the game loses no
// completed write, a power cut may lose the writes since the last flush(), and the file
// is never left half-written. The store never throws and never stops the game: when the
// file is damaged or the disk fails, it logs one warning under "store" and carries on,
// in memory if it must.
//
// Game thread only: nothing in it is locked, and one store owns its file, so two stores
// (or two copies of the game) must not open the same file at once.
class SettingsStore {
 public:
  struct Entry {
    std::string key;
    SettingValue value;
  };

  // Opens the store file, creating it (and its folder) when missing. A damaged file (bad
  // page checksums, torn, truncated, empty, a WAL with a rotten frame in front of later
  // commits, or failing SQLite's integrity check) is renamed to "<file>.corrupt-<unix
  // time>" together with its sidecars, a fresh store takes its place and one warning names
  // the moved file. When the file can be neither opened nor created, the store works in
  // memory only (isPersistent() is false) after one warning; a file that can be read but
  // not written gives its values to such a store. Blocks on the disk (it checks every
  // page); call it while the game loads. An empty file counts as damaged, not as new: the
  // store never leaves one behind itself (a new file is built under another name and
  // renamed into place), so it is a store the file system lost.
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log& log);
  // A store that keeps its values for this run only.
  static std::unique_ptr<SettingsStore> inMemory(Log& log);

  // Closes the file after copying the WAL into it, which waits for the disk like flush().
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads return the fallback when the key is missing or holds another type. The
  // clamping forms always return a value in [min, max] (min wins should max be below it).
  [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] int getInt(std::string_view key, int fallback, int min, int max) const;
  [[nodiscard]] float getFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] float getFloat(std::string_view key, float fallback, float min, float max) const;
  [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const;
  [[nodiscard]] bool hasKey(std::string_view key) const;

  // Writes replace any earlier value of the key, whatever its type, and take microseconds.
  // A write the file refuses (disk full, I/O error) leaves the file as it was and still
  // takes effect in memory; one warning covers a run of such failures, and the next write
  // that succeeds (or flush()) saves every value, catching the file up. A NaN or infinite
  // float is refused with a warning and the key keeps its earlier value.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Makes every committed write survive a power cut: copies the WAL into the file and
  // syncs it. Blocks on the disk; call it at moments like leaving the settings menu.
  void flush();

  // False for an in-memory store, including the fallback when the file was unusable.
  [[nodiscard]] bool isPersistent() const;
  // Every key with its value, sorted by key.
  [[nodiscard]] std::vector<Entry> entries() const;

 private:
  SettingsStore(Log& log, std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                std::vector<Entry> entries);

  void put(std::string_view key, SettingValue value);
  void reportSave(bool saved);

  Log& log_;
  std::filesystem::path file_;
  std::unique_ptr<StoreDatabase> database_;
  std::map<std::string, SettingValue, std::less<>> values_;
  // Memory holds changes the file refused; a warning about them has been logged.
  bool unsaved_ = false;
};

}  // namespace engine
