#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite side of a settings store: one connection through ChecksumVfs with its
// prepared statements, reused for every write. Game thread only, like the store.
class StoreDatabase {
 public:
  enum class Failure {
    // The file is not a sound store; it should be moved aside.
    Damaged,
    // The file may be fine but cannot be used now (permissions, locks, a failing disk).
    Unavailable,
    // The file is sound and was read (Opened::entries holds its values) but cannot be written.
    ReadOnly,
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
  // failure the file keeps its earlier content and lastError() says why. A commit only
  // appends to the WAL and does not wait for the disk, except that once in
  // kWalCheckpointFrames pages the WAL is copied into the file so it cannot grow forever.
  [[nodiscard]] bool put(std::string_view key, const SettingValue& value);
  [[nodiscard]] bool erase(std::string_view key);
  [[nodiscard]] bool eraseAll();
  // Makes the file hold exactly these values, in one transaction.
  [[nodiscard]] bool replaceAll(const std::map<std::string, SettingValue, std::less<>>& values);
  // Copies the WAL into the database file, syncs it and empties the WAL.
  [[nodiscard]] bool checkpoint();

  [[nodiscard]] const std::string& lastError() const { return lastError_; }

  // WAL size, in pages, at which a commit checkpoints by itself: about 8 MB, a thousand
  // or more writes.
  static constexpr int kWalCheckpointFrames = 2048;

 private:
  explicit StoreDatabase(sqlite3* db);

  static int onWalCommit(void* self, sqlite3* db, const char* schema, int frames);

  // Runs the statement to its end and makes it ready for the next use.
  [[nodiscard]] bool step(sqlite3_stmt* statement);
  [[nodiscard]] bool exec(const char* sql);
  // Ends a write: on failure rolls back whatever it left open, on success keeps the WAL short.
  bool finishWrite(bool written);

  sqlite3* db_;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  int walFrames_ = 0;
  std::string lastError_;
};

}  // namespace engine
