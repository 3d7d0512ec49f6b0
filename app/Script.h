#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace app {

// A timed list of player actions for headless runs. One action per line; blank lines and
// text after '#' are ignored; names may contain spaces (they run to the end of the line).
//   wait SECONDS        let that much time pass (frames keep running)
//   press NAME          press a named input for one frame ("Fire1", "Use", "Back", ...)
//   hold NAME           press it and keep it held
//   release NAME        let go of a held input
//   axis NAME VALUE     set an axis ("Horizontal", "Vertical", "Look X", "Look Y") until set
//                       again; in a window it adds to what the devices feed
//   pointer X Y         press the pointer at a screen point for one frame
//   click PATH          click the button object at that path ("Canvas/Pause/Resume")
//   key NAME            press one of the window's own keys (kWindowKeys) as the keyboard would
//   type TEXT           type text into the open text box, as the keyboard's text input would
//   device EVENT        in a window, an event of a device as SDL would send it (ignored headless):
//                         key NAME [down|up]      an SDL key name; a press without down or up
//                         mouse DX DY             relative mouse motion (the look, while captured)
//                         click                   the left mouse button pressed and let go
//                         pad button NAME [down|up]  a game-controller button (a, b, x, start, ...)
//                         pad axis NAME VALUE     leftx, lefty, rightx, righty, lefttrigger or
//                                                 righttrigger, from -1 to 1
// Actions between two waits happen together, before the next frame.
struct ScriptAction {
  enum class Kind { Wait, Press, Hold, Release, Axis, Pointer, Click, Key, Type, Device };
  Kind kind;
  std::string name;  // input name, object path, key name or typed text
  float value = 0.0f;  // seconds for wait, the value for axis
  glm::vec2 point{0.0f};
  int line = 0;
};

// Parses a script; on failure returns nothing and sets error to "file:line: what".
std::optional<std::vector<ScriptAction>> parseScript(std::string_view text, const std::string& fileName,
                                                     std::string& error);

// Plays a parsed script against a world, between its frames.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

  // Called before each frame with the time the script has run so far.
  void beforeFrame(engine::World& world, double elapsedSeconds);
  // Called after each frame: one-frame presses end here.
  void afterFrame(engine::World& world);
  [[nodiscard]] bool finished() const { return next_ >= actions_.size(); }
  [[nodiscard]] std::size_t remaining() const { return actions_.size() - next_; }

 private:
  void perform(engine::World& world, const ScriptAction& action);

  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  double resumeAt_ = 0.0;
  std::vector<std::string> releaseAfterFrame_;
  bool releasePointerAfterFrame_ = false;
};

}  // namespace app
