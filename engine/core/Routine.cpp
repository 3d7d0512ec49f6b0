/*
 * Schedules coroutines that wait for time to pass, for the next frame or for one another. start()
 * takes over a coroutine's frame, files it under its owner and advances it at once; run() later
 * advances those whose wait is over. An entry's stack holds the frames of a routine and of the
 * routines nested in it, and advance() drives the innermost until it waits, throws or ends. The
 * await_transform overloads record the kind of wait in the promise, where advance() and
 * waitIsOver() read it. A stopped entry is only marked finished and keeps its place in the list
 * until run() ends.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
  waiting = Waiting::Seconds;
  stream = wait.stream;
  // advance() sets clock before each resume, so it is there whenever a body reaches a co_await.
  // With the stream at 10.0, a wait of 0.5 is over at 10.5.
  until = clock->now(wait.stream) + static_cast<double>(wait.seconds);
  sinceFrame = clock->frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
  waiting = Waiting::NextFrame;
  sinceFrame = clock->frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
  waiting = Waiting::Child;
  // Takes the frame away from nested, whose destructor would otherwise destroy it before advance()
  // can run it.
  child = nested.release();
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routines::~Routines() {
  for (auto& entry : entries_) {
    for (auto it = entry->stack.rbegin(); it != entry->stack.rend(); ++it) it->destroy();
  }
}

RoutineHandle Routines::start(const Component& owner, Routine routine, const Clock& clock) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->stack.push_back(handle);
  Entry& started = *entry;
  // Listed and counted before the first advance, because the body may stop itself or its owner,
  // and finish() must then find both the entry and its count.
  entries_.push_back(std::move(entry));
  ++runningPerOwner_[&owner];
  advance(started, clock);
  return RoutineHandle{started.id};
}

namespace {
bool waitIsOver(const Routine::promise_type& promise, const Clock& clock) {
  // A wait begun in frame 7 ends in frame 8 at the earliest, even a wait of zero seconds.
  if (clock.frameCount() <= promise.sinceFrame) return false;
  switch (promise.waiting) {
    case Routine::Waiting::NextFrame: return true;
    case Routine::Waiting::Seconds: return clock.now(promise.stream) >= promise.until;
    case Routine::Waiting::Nothing:
    case Routine::Waiting::Child: return false;
  }
  return false;
}
}  // namespace

void Routines::advance(Entry& entry, const Clock& clock) {
  while (!entry.finished) {
    Routine::Handle top = entry.stack.back();
    Routine::promise_type& promise = top.promise();
    promise.clock = &clock;
    promise.waiting = Routine::Waiting::Nothing;
    entry.running = true;
    top.resume();
    entry.running = false;
    if (entry.finished) {
      // Stopped from inside its own body; the frames can go now that it is suspended.
      for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
      entry.stack.clear();
      return;
    }
    // Tested before done(), since a coroutine that threw counts as done too. An error in a nested
    // routine ends the whole stack; it is not rethrown into the caller.
    if (promise.error) {
      std::string what = "a routine threw and was stopped";
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& error) {
        what += std::string(": ") + error.what();
      } catch (...) {
      }
      log_.error("core", what);
      finish(entry);
      return;
    }
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      if (entry.stack.empty()) {
        finish(entry);
        return;
      }
      continue;  // the caller resumes in the same frame
    }
    if (promise.waiting == Routine::Waiting::Child) {
      // Clearing child leaves the stack as the only holder of the nested frame.
      entry.stack.push_back(std::exchange(promise.child, {}));
      continue;  // the nested routine starts at once
    }
    return;
  }
}

void Routines::finish(Entry& entry) {
  if (entry.finished) return;
  entry.finished = true;
  ++finishedCount_;
  auto owner = runningPerOwner_.find(entry.owner);
  if (owner != runningPerOwner_.end() && --owner->second == 0) runningPerOwner_.erase(owner);
  // Destroying a coroutine that is not suspended is undefined behaviour, so the frames must
  // outlive this call.
  if (entry.running) return;  // destroyed by advance() once the body suspends
  for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
  entry.stack.clear();
}

Routines::Entry* Routines::find(RoutineHandle handle) const {
  for (const auto& entry : entries_) {
    if (entry->id == handle.value) return entry.get();
  }
  return nullptr;
}

void Routines::stop(RoutineHandle handle) {
  if (Entry* entry = find(handle)) finish(*entry);
}

void Routines::stopAll(const Component& owner) {
  if (!runningPerOwner_.contains(&owner)) return;
  for (auto& entry : entries_) {
    if (entry->owner == &owner) finish(*entry);
  }
}

bool Routines::isRunning(RoutineHandle handle) const {
  const Entry* entry = find(handle);
  return entry != nullptr && !entry->finished;
}

std::size_t Routines::runningCount() const { return entries_.size() - finishedCount_; }

void Routines::run(const Clock& clock) {
  iterating_ = true;
  // Bodies may start routines and so grow entries_. The count is fixed first and entries are
  // reached by index; each Entry has its own allocation, so the reference stays good when the
  // vector moves.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished || entry.running) continue;
    if (waitIsOver(entry.stack.back().promise(), clock)) advance(entry, clock);
  }
  iterating_ = false;
  compact();
}

void Routines::compact() {
  if (iterating_ || finishedCount_ == 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->finished && !entry->running; });
  finishedCount_ = 0;
}

}  // namespace engine
