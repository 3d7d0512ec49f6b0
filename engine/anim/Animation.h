#pragma once

#include <string>

#include "engine/anim/PosePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

// Plays named clips of a character's animation file (assets/anim) without a controller:
// the clip named in `clip` from the start, then whatever Play or CrossFade asks for.
// Runs on game time (the Animations system).
class Animation : public Component {
 public:
  // Name of the animation file in assets/anim, without ".json".
  std::string clips;
  // Played when the component is created; empty plays nothing.
  std::string clip;

  // Starts the clip at once / fading over seconds; unknown clips are refused with a line.
  bool Play(const std::string& name);
  bool CrossFade(const std::string& name, float seconds);
  [[nodiscard]] bool IsPlaying(const std::string& name) const { return player_.clip() == name; }
  [[nodiscard]] const std::string& playing() const { return player_.clip(); }
  [[nodiscard]] const PosePlayer& player() const { return player_; }

  void advance(float dt);

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Animation>& type);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool ready();

  PosePlayer player_;
  std::string loadedName_;
  bool failed_ = false;
};

}  // namespace engine
