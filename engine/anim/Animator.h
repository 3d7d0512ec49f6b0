#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/anim/PosePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

// Drives a character's pose from an animation controller (a file of assets/anim, see
// AnimController.h): it starts in the controller's start state, and a trigger that a
// transition from the current state (or from any state) listens for moves it to that
// transition's state, fading the poses together. A trigger stays set until a transition
// uses it or it is reset; one whose any-state transition leads to the state already playing
// is used up without starting it again. Runs on game time (the Animations system).
class Animator : public Component {
 public:
  // Name of the controller file in assets/anim, without ".json".
  std::string controller;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Goes to the state at once, fading over seconds, whatever the transitions say.
  void CrossFade(const std::string& state, float seconds);

  [[nodiscard]] const std::string& currentState() const { return state_; }
  [[nodiscard]] bool isTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
  [[nodiscard]] const PosePlayer& player() const { return player_; }

  // Called by the Animations system once a frame.
  void advance(float dt);

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Animator>& type);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool ready();
  void enter(const std::string& state, float fade);

  PosePlayer player_;
  std::string state_;
  std::set<std::string, std::less<>> triggers_;
  std::string loadedName_;
  bool failed_ = false;
};

}  // namespace engine
