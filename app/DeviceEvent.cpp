/*
 * Splits the text on white space and lets the first word choose the form. Each form checks its
 * word count and numbers before it returns an event, and text that fits none ends at the empty
 * result. Names of keys, buttons and axes pass through unchecked, and nothing is sent from here,
 * so the parser also serves to test a line.
 */
#include "app/DeviceEvent.h"

#include <sstream>
#include <vector>

#include "app/PlainNumber.h"

namespace app {

namespace {

// The last word as an edge, taken off the words when it is one.
DeviceEvent::Edge takeEdge(std::vector<std::string>& words) {
  if (words.size() > 1 && (words.back() == "down" || words.back() == "up")) {
    const DeviceEvent::Edge edge = words.back() == "down" ? DeviceEvent::Edge::Down : DeviceEvent::Edge::Up;
    words.pop_back();
    return edge;
  }
  return DeviceEvent::Edge::Press;
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) text += (i == from ? "" : " ") + words[i];
  return text;
}

}  // namespace

std::optional<DeviceEvent> parseDeviceEvent(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  if (words.empty()) return std::nullopt;
  DeviceEvent event;
  if (words[0] == "click" && words.size() == 1) {
    event.kind = DeviceEvent::Kind::Click;
    return event;
  }
  if (words[0] == "mouse" && words.size() == 3) {
    const auto dx = plainNumber(words[1]);
    const auto dy = plainNumber(words[2]);
    if (!dx || !dy) return std::nullopt;
    event.kind = DeviceEvent::Kind::MouseMotion;
    event.x = *dx;
    event.y = *dy;
    return event;
  }
  if (words[0] == "key" && words.size() >= 2) {
    event.kind = DeviceEvent::Kind::Key;
    event.edge = takeEdge(words);
    // Key names may hold blanks: "key Left Shift down" loses "down" to the edge, and the words
    // left after "key" are joined to "Left Shift".
    event.name = joined(words, 1);
    // In "key down" the edge takes the only word after "key", which leaves no name, so the text is
    // refused.
    return event.name.empty() ? std::nullopt : std::optional(event);
  }
  if (words[0] == "pad" && words.size() >= 3 && words[1] == "button") {
    event.kind = DeviceEvent::Kind::PadButton;
    event.edge = takeEdge(words);
    // Counted again after the edge is gone: "pad button a down" is now three words, while "pad
    // button a b" is still four and "pad button down" only two.
    if (words.size() != 3) return std::nullopt;
    event.name = words[2];
    return event;
  }
  if (words[0] == "pad" && words.size() == 4 && words[1] == "axis") {
    const auto value = plainNumber(words[3]);
    if (!value || *value < -1.0f || *value > 1.0f) return std::nullopt;
    event.kind = DeviceEvent::Kind::PadAxis;
    event.name = words[2];
    event.x = *value;
    return event;
  }
  if (words[0] == "finger" && words.size() >= 4) {
    const bool moving = words.size() == 5 && words[2] == "move";
    // Without "move", "down" or "up" each finger form has the four words of a tap, so one check
    // below covers them all.
    if (moving) words.erase(words.begin() + 2);
    if (!moving && words.size() == 5 && (words[2] == "down" || words[2] == "up")) {
      event.edge = words[2] == "down" ? DeviceEvent::Edge::Down : DeviceEvent::Edge::Up;
      words.erase(words.begin() + 2);
    }
    // Exactly one digit, so "10" is refused and subtracting '0' below gives 0 to 9.
    if (words.size() != 4 || words[1].size() != 1 || words[1][0] < '0' || words[1][0] > '9') return std::nullopt;
    const auto x = plainNumber(words[2]);
    const auto y = plainNumber(words[3]);
    if (!x || !y || *x < 0.0f || *x > 1.0f || *y < 0.0f || *y > 1.0f) return std::nullopt;
    event.kind = moving ? DeviceEvent::Kind::FingerMotion : DeviceEvent::Kind::Finger;
    event.finger = words[1][0] - '0';
    event.x = *x;
    event.y = *y;
    return event;
  }
  return std::nullopt;
}

}  // namespace app
