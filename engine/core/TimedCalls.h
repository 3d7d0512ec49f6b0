#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TaskIds.h"

namespace engine {

class Component;

// Calls due after a delay, each owned by a component. A call runs in the first frame
// whose timed-call phase finds its stream's clock at or past the due time, in due order
// (ties in the order they were asked for). It still runs while its owner is disabled or
// inactive, and is dropped once the owner is destroyed. A call asked for while calls are
// running waits at least until the next frame.
class TimedCalls {
 public:
  TimedCallId add(std::weak_ptr<Component> owner, std::string name, std::function<void()> call, double due, TimeStream stream);
  void cancel(TimedCallId id);
  // Cancels the owner's calls with that name (every call of the owner when name is empty).
  void cancel(const Component* owner, std::string_view name);
  [[nodiscard]] bool isPending(const Component* owner, std::string_view name) const;
  [[nodiscard]] std::size_t pendingCount() const;

  void run(const Clock& clock);

 private:
  struct Call {
    std::uint64_t id;
    double due;
    TimeStream stream;
    std::weak_ptr<Component> owner;
    const Component* ownerAddress;
    std::string name;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct Later {
    bool operator()(const Call* a, const Call* b) const { return a->due != b->due ? a->due > b->due : a->id > b->id; }
  };
  using Queue = std::priority_queue<Call*, std::vector<Call*>, Later>;

  void runStream(Queue& queue, double now, std::uint64_t lastIdBeforeRun);
  void release(Call* call);

  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<Call>> calls_;
  Queue gameQueue_;
  Queue realQueue_;
};

}  // namespace engine
