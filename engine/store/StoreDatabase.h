#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite side of a settings store: one connection through ChecksumVfs with its
// prepared statements, reused for every write.
class StoreDatabase {
 public:
  enum class Failure {
    // The file is not a sound store; it should be moved aside.
    Damaged,
    // The file may be fine but cannot be used now (permissions, locks, a failing disk).
    Unavailable,
  };

  struct Opened {
    std::unique_ptr<StoreDatabase> database;  // null when opening failed
    std::vector<SettingsStore::Entry> entries;
    Failure failure = Failure::Unavailable;
    std::string reason;
  };

  // Opens an existing store file, replaying its WAL, checks it and loads every entry.
  // The file is expected to have passed findFileDamage.
  [[nodiscard]] static Opened open(const std::filesystem::path& file);

  // Creates an empty store at file, which must not exist. The store is built under a
  // temporary name and renamed into place only once it passes findFileDamage, so a crash
  // midway leaves no file that looks like a damaged store. Returns why it failed, or an
  // empty string.
  [[nodiscard]] static std::string create(const std::filesystem::path& file);

  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Each write commits at once in its own transaction and returns whether it did; on
  // failure the file keeps its earlier content and lastError() says why.
  [[nodiscard]] bool put(std::string_view key, const SettingValue& value);
  [[nodiscard]] bool erase(std::string_view key);
  [[nodiscard]] bool eraseAll();
  // Copies the WAL into the database file, syncs it and empties the WAL.
  [[nodiscard]] bool checkpoint();

  [[nodiscard]] const std::string& lastError() const { return lastError_; }

 private:
  explicit StoreDatabase(sqlite3* db);

  [[nodiscard]] bool commit(sqlite3_stmt* statement);

  sqlite3* db_;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
