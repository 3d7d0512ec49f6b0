/*
 * Keeps delayed calls in a map that owns them and in one due-time queue per clock that only points
 * at them. Cancelling just marks an entry, because a priority queue cannot drop one from its
 * middle; run() frees it when its due time brings it to the top.
 */
#include "engine/core/TimedCalls.h"

#include "engine/core/Component.h"

namespace engine {

TimedCallId TimedCalls::add(std::weak_ptr<Component> owner, std::string name, std::function<void()> call, double due,
                            TimeStream stream) {
  auto entry = std::make_unique<Call>();
  entry->id = nextId_++;
  entry->due = due;
  entry->stream = stream;
  // Kept beside the weak pointer so that cancel() and isPending() can compare owners without
  // locking it.
  entry->ownerAddress = owner.lock().get();
  entry->owner = std::move(owner);
  entry->name = std::move(name);
  entry->call = std::move(call);
  Call* raw = entry.get();
  calls_.emplace(raw->id, std::move(entry));
  (stream == TimeStream::Game ? gameQueue_ : realQueue_).push(raw);
  return TimedCallId{raw->id};
}

void TimedCalls::cancel(TimedCallId id) {
  auto found = calls_.find(id.value);
  if (found != calls_.end()) found->second->cancelled = true;
}

void TimedCalls::cancel(const Component* owner, std::string_view name) {
  for (auto& [id, call] : calls_) {
    if (call->ownerAddress == owner && (name.empty() || call->name == name)) call->cancelled = true;
  }
}

bool TimedCalls::isPending(const Component* owner, std::string_view name) const {
  for (const auto& [id, call] : calls_) {
    if (!call->cancelled && call->ownerAddress == owner && call->name == name && !call->owner.expired()) return true;
  }
  return false;
}

std::size_t TimedCalls::pendingCount() const {
  std::size_t count = 0;
  // Unlike isPending(), this still counts calls whose owner is gone, until they come due.
  for (const auto& [id, call] : calls_) count += call->cancelled ? 0 : 1;
  return count;
}

void TimedCalls::release(Call* call) { calls_.erase(call->id); }

void TimedCalls::run(const Clock& clock) {
  // Ids grow by one per call, so a higher id means the call was added during this run: with
  // nextId_ at 8 the mark is 7, and a call added by a callback gets 8 and is postponed.
  const std::uint64_t lastIdBeforeRun = nextId_ - 1;
  runStream(gameQueue_, clock.time(), lastIdBeforeRun);
  runStream(realQueue_, clock.realTime(), lastIdBeforeRun);
}

void TimedCalls::runStream(Queue& queue, double now, std::uint64_t lastIdBeforeRun) {
  std::vector<Call*> postponed;
  while (!queue.empty() && queue.top()->due <= now) {
    Call* call = queue.top();
    queue.pop();
    if (call->id > lastIdBeforeRun) {
      postponed.push_back(call);
      continue;
    }
    std::shared_ptr<Component> owner = call->owner.lock();
    if (!call->cancelled && owner != nullptr && !owner->isDestroyed()) {
      // Moved out first: the call may add or cancel calls, which must not touch this entry.
      std::function<void()> body = std::move(call->call);
      release(call);
      body();
    } else {
      release(call);
    }
  }
  // Put back only after the loop; inside it, a call that is already due would come straight to the
  // top again and the loop would not end.
  for (Call* call : postponed) queue.push(call);
}

}  // namespace engine
