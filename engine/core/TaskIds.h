#pragma once

#include <cstdint>

namespace engine {

// Names a timed call (Behaviour::invoke) so it can be cancelled; 0 names none.
struct TimedCallId {
  std::uint64_t value = 0;
  friend bool operator==(TimedCallId, TimedCallId) = default;
};

// Names a running routine (Behaviour::startRoutine) so it can be stopped; 0 names none.
struct RoutineHandle {
  std::uint64_t value = 0;
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
