#include "engine/store/StoreCheckpointer.h"

#include <chrono>
#include <utility>

#include <sqlite3.h>

#include "engine/store/ChecksumVfs.h"

namespace engine {

namespace {

// A passive checkpoint stops short of frames a reader still looks at; the game's
// connection reads only for the length of one statement, so a few short retries do.
constexpr int kCheckpointTries = 20;
constexpr std::chrono::milliseconds kRetryPause{1};

}  // namespace

std::unique_ptr<StoreCheckpointer> StoreCheckpointer::start(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, kChecksumVfsName);
  // NORMAL makes a checkpoint sync the WAL before copying it and the file after.
  if (result != SQLITE_OK || sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // Only the game's connection may copy the WAL into the file when it closes, as the last.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return std::unique_ptr<StoreCheckpointer>(new StoreCheckpointer(db));
}

StoreCheckpointer::StoreCheckpointer(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

StoreCheckpointer::~StoreCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  sqlite3_close(db_);
}

void StoreCheckpointer::request() {
  {
    const std::lock_guard lock(mutex_);
    ++requested_;
  }
  changed_.notify_all();
}

bool StoreCheckpointer::busy() {
  const std::lock_guard lock(mutex_);
  return finished_ < requested_;
}

void StoreCheckpointer::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return finished_ >= requested_; });
}

CheckpointNews StoreCheckpointer::takeNews() {
  const std::lock_guard lock(mutex_);
  return std::exchange(news_, {});
}

void StoreCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || finished_ < requested_; });
    // A request still open when the store closes is done first: it is a flush.
    if (finished_ >= requested_) return;
    const std::uint64_t covered = requested_;
    lock.unlock();
    std::optional<std::string> failure = checkpoint();
    lock.lock();
    finished_ = covered;
    news_ = {true, std::move(failure)};
    changed_.notify_all();
  }
}

std::optional<std::string> StoreCheckpointer::checkpoint() {
  for (int attempt = 0; attempt < kCheckpointTries; ++attempt) {
    int logged = 0;
    int copied = 0;
    const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (result != SQLITE_OK && result != SQLITE_BUSY) return std::string(sqlite3_errmsg(db_));
    if (result == SQLITE_OK && copied >= logged) return std::nullopt;
    std::this_thread::sleep_for(kRetryPause);
  }
  return std::string("the WAL stayed in use");
}

}  // namespace engine
