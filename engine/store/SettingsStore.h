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
// Game thread only: one store owns its file, so two stores (or two copies of the game)
// must not open the same file at once. Only its flushes run on a thread of its own.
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
  // not written gives its values to such a store. A file on a full disk, where SQLite
  // cannot make the shared memory it opens a WAL with, is opened without it and keeps its
  // values: writes wait in memory, with one warning, and are saved once there is room.
  // Blocks on the disk (it checks every
  // page); call it while the game loads. An empty file counts as damaged, not as new: the
  // store never leaves one behind itself (a new file is built under another name and
  // renamed into place), so it is a store the file system lost.
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log& log);
  // A store that keeps its values for this run only.
  static std::unique_ptr<SettingsStore> inMemory(Log& log);

  // Closes the file after copying the WAL into it, which waits for the disk.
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

  // Writes replace any earlier value of the key, whatever its type, and take microseconds,
  // except that a write made while a flush is still copying waits for the copy (a few
  // milliseconds at most), so that it is in the file when it returns. A write the file refuses (disk full, I/O error) leaves the file as it was and still
  // takes effect in memory; one warning covers a run of such failures, and the next write
  // that succeeds (or flush()) saves every value, catching the file up. A NaN or infinite
  // float is refused with a warning and the key keeps its earlier value.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Makes every committed write survive a power cut: copies the WAL into the file and
  // syncs it, on a thread of the store's own, so it returns at once and the game never
  // waits for the disk; the copy is done some milliseconds later, and closing the store
  // waits for it. The WAL is also copied in by itself, the same way, whenever it passes
  // a few hundred kilobytes, and after a write the disk refused. Call it at moments like leaving the settings menu. Should it fail, one
  // warning says so as for a refused write, and the next write that succeeds flushes again.
  void flush();
  // Blocks until the last flush has reached the disk.
  void waitForDisk();

  // False for an in-memory store, including the fallback when the file was unusable.
  [[nodiscard]] bool isPersistent() const;
  // Every key with its value, sorted by key.
  [[nodiscard]] std::vector<Entry> entries() const;

 private:
  SettingsStore(Log& log, std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                std::vector<Entry> entries);

  void put(std::string_view key, SettingValue value);
  // Makes the file hold exactly the values in memory.
  [[nodiscard]] bool saveEverything();
  void reportSave(bool saved);
  // Takes in what became of the flushes in the background.
  void collectDiskNews();
  void warn(const std::string& reason);
  // Re-arms the warning once the file holds everything and no flush is owed.
  void settle();

  Log& log_;
  std::filesystem::path file_;
  std::unique_ptr<StoreDatabase> database_;
  std::map<std::string, SettingValue, std::less<>> values_;
  // Memory holds changes the file refused.
  bool unsaved_ = false;
  // A flush did not reach the disk (or waits for the values to be saved first); the next
  // write that succeeds flushes again.
  bool flushOwed_ = false;
  // A warning covers the trouble so far.
  bool warned_ = false;
};

}  // namespace engine
