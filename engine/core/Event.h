#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Argument.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

struct MethodInfo;

// An argument-less event with two kinds of receivers: bindings set in the scene file
// (a component, one of its registered methods and an optional argument) and listeners
// added in code. invoke() calls the bindings in file order, then the listeners in the
// order they were added; a binding whose component is gone is skipped. Receivers added
// or removed during invoke() take effect from the next invoke().
class Event {
 public:
  struct Binding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Argument argument;
  };
  using ListenerId = std::uint64_t;

  void invoke() const;

  ListenerId addListener(std::function<void()> listener);
  void removeListener(ListenerId id);
  void removeAllListeners() { listeners_.clear(); }

  void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextListener_ = 1;
};

// Calls a registered method, checking that the argument fits; false (and nothing called)
// when it does not.
bool callMethod(Component& target, const MethodInfo& method, const Argument& argument);

// In a scene file an event is a list of bindings:
//   [ { "target": "gameplayManager", "method": "StartLevelSettings" },
//     { "target": "levelButton3", "method": "LevelButtonPressed", "arg": 3 } ]
// where target is a component id (or an object id: its first component with that method).
template <>
struct FieldCodec<Event> {
  static std::string kind() { return "a list of method bindings"; }
  static void read(const Json& value, Event& out, ReadContext& context);
};

}  // namespace engine
