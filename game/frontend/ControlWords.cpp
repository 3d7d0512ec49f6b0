/*
 * Puts the names of bound keys and buttons into a text. shown() reads the stored bindings and
 * looks up the text, fill() replaces the names in braces, and spoken() words the bindings of each
 * input. Nothing is kept between calls, so a new binding appears the next time a text is built.
 */
#include "game/frontend/ControlWords.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Strings.h"

namespace game {

namespace {

using engine::BindingDevice;

constexpr std::string_view kMoves = "Move";
// The trailing space is part of the match, so a key called just "Left" is not taken for one of a
// pair.
constexpr std::string_view kLeft = "Left ";
constexpr std::string_view kRight = "Right ";

std::string padButton(const std::string& name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kPrinted{{
      {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"start", "Start"}, {"back", "Back"}, {"guide", "Guide"},
      {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"}, {"righttrigger", "RT"},
      {"leftstick", "L3"}, {"rightstick", "R3"}, {"dpup", "D-pad up"}, {"dpdown", "D-pad down"},
      {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}, {"misc1", "Share"}, {"touchpad", "Touchpad"},
      {"paddle1", "P1"}, {"paddle2", "P2"},
  }};
  for (const auto& [sdl, printed] : kPrinted) {
    if (sdl == name) return std::string(printed);
  }
  // A button outside the table keeps its own name.
  return name;
}

}  // namespace

std::string ControlWords::spoken(const std::vector<std::string>& names, BindingDevice device) {
  std::vector<std::string> words;
  for (const std::string& name : names) {
    std::string word = device == BindingDevice::Gamepad ? padButton(name) : name;
    // "Left Shift" beside "Right Shift" is the one Shift the player thinks of.
    if (device == BindingDevice::Keyboard && name.rfind(kLeft, 0) == 0) {
      // The side is dropped only when the partner is bound too: "Left Shift" alone stays whole,
      // while with "Right Shift" it becomes "Shift".
      const std::string side = name.substr(kLeft.size());
      if (std::find(names.begin(), names.end(), std::string(kRight) + side) != names.end()) word = side;
    }
    if (device == BindingDevice::Keyboard && name.rfind(kRight, 0) == 0 &&
        std::find(names.begin(), names.end(), std::string(kLeft) + name.substr(kRight.size())) != names.end()) {
      // The left key of the pair supplies the shared word, whichever of the two comes first.
      continue;
    }
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
  }
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " / ") + word;
  // An input with nothing bound reads as "-", so the sentence has no gap.
  return text.empty() ? "-" : text;
}

std::string ControlWords::fill(std::string_view text, const engine::InputBindings& bindings, BindingDevice device) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    // A brace that is never closed ends the loop, and the text from there on is copied unchanged
    // below.
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    // In "press {Use} to grab" open is 6 and close is 10, so the name is the 3 characters from 7,
    // and the search goes on at 11.
    const std::string_view input = text.substr(open + 1, close - open - 1);
    const auto& inputs = engine::InputBindings::inputs();
    // Tested before the list of inputs because it stands for four of them. These are worded with
    // their keyboard keys whatever the device.
    if (input == kMoves) {
      std::string moves;
      for (std::string_view move : {engine::binding::kMoveForward, engine::binding::kMoveLeft,
                                    engine::binding::kMoveBack, engine::binding::kMoveRight}) {
        moves += (moves.empty() ? "" : " ") + spoken(bindings.boundTo(move, BindingDevice::Keyboard),
                                                      BindingDevice::Keyboard);
      }
      out += moves;
    } else if (std::find(inputs.begin(), inputs.end(), input) != inputs.end()) {
      out += spoken(bindings.boundTo(input, device), device);
    } else {
      out.append(text.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  // Adds what follows the last closed brace, or the whole text when it has none.
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

std::string ControlWords::shown(engine::World& world, const std::string& id, std::string_view deviceInUse) {
  const engine::InputBindings bindings = engine::InputBindings::read(world.hasStore() ? &world.store() : nullptr);
  // Touch therefore gets the keyboard's names.
  const BindingDevice device = deviceInUse == "gamepad" ? BindingDevice::Gamepad : BindingDevice::Keyboard;
  return fill(world.system<engine::Strings>().text(id), bindings, device);
}

}  // namespace game
