#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Input;
}

namespace bots {

// The bot's hands: the named inputs and axes a player works, set between frames. Every
// change is also kept as a line of the game's script format, frame by frame, so that the
// window (or the headless driver) can play the same run again with --script.
class BotControls {
 public:
  BotControls(engine::Input& input, float frameSeconds) : input_(input), frameSeconds_(frameSeconds) {}

  // An axis until set again. Values are kept to what a script line can say, so a replay
  // feeds exactly the same numbers.
  void axis(std::string_view name, float value);
  // A named input pressed for this frame only.
  void press(std::string_view button);
  void hold(std::string_view button);
  void release(std::string_view button);
  // Every axis to 0 and every held input let go.
  void letGo();

  // Call once after each frame: ends this frame's presses and moves the script on a frame.
  void endFrame();

  // The run so far as a script for --script, starting at the first frame.
  [[nodiscard]] std::string script() const;

 private:
  void line(std::string text);

  engine::Input& input_;
  float frameSeconds_;
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> held_;
  std::vector<std::string> pressed_;
  int frame_ = 0;
  int lastLineFrame_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace bots
