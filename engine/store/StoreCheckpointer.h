#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// What became of the checkpoints that finished since it was last asked.
struct CheckpointNews {
  bool finished = false;
  // Why the last of them failed; nothing when it succeeded.
  std::optional<std::string> failure;
};

// Runs a store's checkpoints (copying the WAL into the database file and syncing both) on
// a thread of its own, so the game never waits for the disk when it flushes.
//
// The checkpoint goes through the store's own connection while holding the connection's
// lock, never through a second connection beside the game's: with one connection
// checkpointing while another wrote and started the WAL over, SQLite was seen to leave a
// hole in place of a page of a healthy store, which then read as damaged. A
// write the game makes while a checkpoint runs waits for it to finish, so every write is
// still in the WAL when it returns.
class StoreCheckpointer {
 public:
  // The checkpoint returns why it failed, or nothing; it runs with connection locked.
  using Checkpoint = std::function<std::optional<std::string>()>;

  StoreCheckpointer(std::mutex& connection, Checkpoint checkpoint);
  // Finishes the checkpoint asked for, then stops the thread.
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
  void run();

  std::mutex& connection_;
  Checkpoint checkpoint_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t requested_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  CheckpointNews news_;
  std::thread thread_;
};

}  // namespace engine
