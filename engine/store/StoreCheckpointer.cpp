/*
 * Runs checkpoints on one worker thread by comparing two counters under mutex_: callers raise
 * requested_, the worker raises finished_, and changed_ wakes whichever side waits.
 */
#include "engine/store/StoreCheckpointer.h"

#include <utility>

namespace engine {

// thread_ is declared last, so run() starts only after the other members are built.
StoreCheckpointer::StoreCheckpointer(std::mutex& connection, Checkpoint checkpoint)
    : connection_(connection), checkpoint_(std::move(checkpoint)), thread_([this] { run(); }) {}

StoreCheckpointer::~StoreCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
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
    // Several requests share one checkpoint; if requested_ goes from 3 to 4 meanwhile, finished_
    // becomes 3 and the loop runs again.
    const std::uint64_t covered = requested_;
    // Writers call busy() and request() holding connection_, so keeping mutex_ while locking
    // connection_ could deadlock.
    lock.unlock();
    std::optional<std::string> failure;
    {
      const std::lock_guard connection(connection_);
      failure = checkpoint_();
    }
    lock.lock();
    finished_ = covered;
    news_ = {true, std::move(failure)};
    changed_.notify_all();
  }
}

}  // namespace engine
