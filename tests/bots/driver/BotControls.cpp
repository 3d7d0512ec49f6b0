#include "tests/bots/driver/BotControls.h"

#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"

namespace bots {

namespace {

// Axis values travel as text: a short decimal that reads back as the same float.
float representable(float value, std::string& text) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
  text = buffer;
  return std::strtof(buffer, nullptr);
}

}  // namespace

void BotControls::line(std::string text) {
  if (frame_ > lastLineFrame_) {
    // A wait of half a frame less than the gap resumes on exactly that frame, whatever the
    // rounding of the clock's sum.
    char wait[48];
    std::snprintf(wait, sizeof wait, "wait %.9g", (frame_ - lastLineFrame_ - 0.5) * static_cast<double>(frameSeconds_));
    lines_.emplace_back(wait);
    lastLineFrame_ = frame_;
  }
  lines_.push_back(std::move(text));
}

void BotControls::axis(std::string_view name, float value) {
  std::string text;
  value = representable(value, text);
  const auto known = axes_.find(name);
  const float before = known == axes_.end() ? 0.0f : known->second;
  if (value == before) return;
  axes_[std::string(name)] = value;
  input_.setAxis(name, value);
  line("axis " + std::string(name) + " " + text);
}

void BotControls::press(std::string_view button) {
  if (held_.count(button) != 0) return;
  input_.press(button);
  pressed_.emplace_back(button);
  line("press " + std::string(button));
}

void BotControls::hold(std::string_view button) {
  if (!held_.emplace(button).second) return;
  input_.press(button);
  line("hold " + std::string(button));
}

void BotControls::release(std::string_view button) {
  const auto known = held_.find(button);
  if (known == held_.end()) return;
  held_.erase(known);
  input_.release(button);
  line("release " + std::string(button));
}

void BotControls::letGo() {
  for (const auto& [name, value] : std::map<std::string, float, std::less<>>(axes_)) axis(name, 0.0f);
  for (const std::string& button : std::set<std::string, std::less<>>(held_)) release(button);
}

void BotControls::endFrame() {
  // As a script's press: let go after the frame that saw it.
  for (const std::string& button : pressed_) input_.release(button);
  pressed_.clear();
  ++frame_;
}

std::string BotControls::script() const {
  std::string text = "# A bot's run, one line per change of its inputs, at " + std::to_string(frameSeconds_) +
                     " s a frame.\n";
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

}  // namespace bots
