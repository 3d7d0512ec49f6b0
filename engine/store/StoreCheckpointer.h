#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// What became of the checkpoints that finished since it was last asked.
struct CheckpointNews {
  bool finished = false;
  // Why the last of them failed; nothing when it succeeded.
  std::optional<std::string> failure;
};

// Copies a store's WAL into its database file and syncs both, on a thread of its own
// through a second connection, so the game never waits for the disk. The copy is
// SQLite's passive checkpoint: it takes no lock a write needs, so the game's writes go on
// meanwhile, and the first write after it finishes starts the WAL over from its beginning.
class StoreCheckpointer {
 public:
  // Opens the second connection; nothing when the file cannot be opened a second time
  // (a connection that holds it exclusively), and the caller checkpoints by itself.
  [[nodiscard]] static std::unique_ptr<StoreCheckpointer> start(const std::filesystem::path& file);

  // Finishes the checkpoint asked for, then closes its connection.
  ~StoreCheckpointer();
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  // Asks for every commit made so far to reach the disk. Returns at once.
  void request();
  // Whether a checkpoint is asked for or running.
  [[nodiscard]] bool busy();
  // Blocks until every checkpoint asked for has finished.
  void wait();
  // What became of the checkpoints that finished since the last call.
  [[nodiscard]] CheckpointNews takeNews();

 private:
  explicit StoreCheckpointer(sqlite3* db);

  void run();
  // The WAL copied whole and synced, or why not.
  [[nodiscard]] std::optional<std::string> checkpoint();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t requested_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  CheckpointNews news_;
  std::thread thread_;
};

}  // namespace engine
