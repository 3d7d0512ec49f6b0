#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"

namespace engine {

// A state of a controller: the clip it plays and how fast.
struct AnimState {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  // No "from any state" transition leaves it (a character that died stays dead).
  bool final = false;
};

// A trigger moving the controller from a state (or any state, "*") to another, fading
// between their poses over fade seconds.
struct AnimTransition {
  std::string trigger;
  std::string from;  // a state name or "*"
  std::string to;
  float fade = 0.2f;
};

// A character's animation file of assets/anim: its named clips and, for an Animator, the
// states that play them and the triggers between them. Written as
//   { "clips": { "walk": { "length": 1.0, "loop": true,
//                          "tracks": { "LegL": { "rotation": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]], ...] },
//                                      "Hips": { "position": [[0, [0, 0.02, 0]], ...] } } } },
//     "states": { "walk": { "clip": "walk", "speed": 1.0 }, "die": { "clip": "die", "final": true } },
//     "start": "walk",
//     "transitions": [ { "trigger": "run", "from": "*", "to": "run", "fade": 0.25 } ] }
// Every key is checked: a clip or state named but not defined is an error.
class AnimController {
 public:
  static std::shared_ptr<const AnimController> parse(std::string_view text, std::string name, std::string& error);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const AnimClip* clip(std::string_view name) const;
  [[nodiscard]] const AnimState* state(std::string_view name) const;
  [[nodiscard]] const std::string& startState() const { return start_; }
  [[nodiscard]] const std::vector<AnimTransition>& transitions() const { return transitions_; }
  [[nodiscard]] const std::map<std::string, AnimClip, std::less<>>& clips() const { return clips_; }
  [[nodiscard]] const std::map<std::string, AnimState, std::less<>>& states() const { return states_; }

 private:
  std::string name_;
  std::map<std::string, AnimClip, std::less<>> clips_;
  std::map<std::string, AnimState, std::less<>> states_;
  std::string start_;
  std::vector<AnimTransition> transitions_;
};

}  // namespace engine
