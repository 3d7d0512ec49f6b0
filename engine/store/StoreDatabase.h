#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite side of a settings store: one connection through ChecksumVfs with its
// prepared statements, reused for every write. Called from the game thread only, like the
// store; its checkpoints in the background share the connection under a lock.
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
  // The file is expected to have passed findFileDamage. When the shared memory SQLite
  // keeps next to the WAL cannot be made (a full disk), the file is opened holding its
  // lock, with the WAL's index in memory, and works the same.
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
  // appends to the WAL and does not wait for the disk, unless a checkpoint is running in
  // the background, which it waits for. Once the WAL holds kWalCheckpointFrames pages a
  // commit asks for a checkpoint in the background, so the WAL stays short and a disk it
  // has nearly filled gets its room back; only a WAL that writes in a tight loop have
  // grown to kWalLimitFrames is copied in at once.
  [[nodiscard]] bool put(std::string_view key, const SettingValue& value);
  [[nodiscard]] bool erase(std::string_view key);
  [[nodiscard]] bool eraseAll();
  // Makes the file hold exactly these values, in one transaction.
  [[nodiscard]] bool replaceAll(const std::map<std::string, SettingValue, std::less<>>& values);
  // Copies the WAL into the database file, syncs it and empties the WAL, waiting for it.
  [[nodiscard]] bool checkpoint();
  // The same without waiting: the copy and the syncs happen on a thread of their own, and
  // what became of it is told by takeCheckpointNews() later.
  void requestCheckpoint();
  // Blocks until the checkpoints asked for have finished.
  void waitForCheckpoints();
  // What became of the checkpoints that finished since the last call.
  [[nodiscard]] CheckpointNews takeCheckpointNews();
  // Whether a checkpoint asked for is still running.
  [[nodiscard]] bool checkpointRunning() const;

  [[nodiscard]] const std::string& lastError() const { return lastError_; }

  // WAL size, in pages, at which a commit asks for a checkpoint: about 256 KB, some 60
  // writes, so the WAL never holds much of a small disk.
  static constexpr int kWalCheckpointFrames = 64;
  // WAL size, in pages, at which a commit checkpoints and waits for it: about 4 MB, seen
  // only when writes come faster than the disk takes them.
  static constexpr int kWalLimitFrames = 1024;

 private:
  explicit StoreDatabase(sqlite3* db);

  [[nodiscard]] static Opened openConnection(const std::filesystem::path& file, bool exclusive);

  // checkpoint() with the connection locked: why it failed, or nothing.
  [[nodiscard]] std::optional<std::string> checkpointLocked();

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
  // Held by every use of the connection, the background checkpoints' included.
  std::mutex connection_;
  std::unique_ptr<StoreCheckpointer> checkpointer_;
};

}  // namespace engine
