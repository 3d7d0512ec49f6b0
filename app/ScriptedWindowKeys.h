#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace app {

// The keys the window handles itself, by their SDL names, that a script may press.
inline constexpr std::string_view kWindowKeys[] = {"F3", "F4", "F11", "F12"};

// Window keys a script pressed, waiting for the window to take them: the window makes this
// system (world.system<ScriptedWindowKeys>()) before its first frame and feeds what it takes
// to its keyboard handling. Where no window made it (headless), a key action is logged as
// ignored and goes nowhere.
class ScriptedWindowKeys : public engine::System {
 public:
  explicit ScriptedWindowKeys(engine::World& /*world*/) {}

  void press(std::string key) { pressed_.push_back(std::move(key)); }
  // The keys pressed since the last take, in order.
  [[nodiscard]] std::vector<std::string> take() { return std::exchange(pressed_, {}); }

  // A script's device event (DeviceEvent.h), for the window to send as SDL would.
  void device(std::string event) { devices_.push_back(std::move(event)); }
  [[nodiscard]] std::vector<std::string> takeDevices() { return std::exchange(devices_, {}); }

 private:
  std::vector<std::string> pressed_;
  std::vector<std::string> devices_;
};

}  // namespace app
