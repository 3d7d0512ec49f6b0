/*
 * Runs a state machine over a character's clips. Callers set triggers at any time; advance, called
 * by the Animations system, matches them against the controller's transitions, enters the new
 * state and then lets PosePlayer pose the parts. The controller file is loaded through ready,
 * which the entry points that need it call first.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animations.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"

namespace engine {

void Animator::awake() {
  world().system<Animations>().track(*this);
  ready();
}

void Animator::onDestroy() {
  if (Animations* animations = world().findSystem<Animations>()) animations->forget(*this);
}

// Each new name is tried once, success or not, so a bad file does not log every frame. Triggers
// set earlier survive a load and can fire in the new controller.
bool Animator::ready() {
  if (player_.controller() != nullptr && loadedName_ == controller) return true;
  if (controller.empty() || (failed_ && loadedName_ == controller)) return false;
  loadedName_ = controller;
  std::string error;
  std::shared_ptr<const AnimController> loaded = AnimLibrary::load(controller, error);
  failed_ = loaded == nullptr;
  if (failed_) {
    world().log().error("anim", object().path() + ": " + error);
    return false;
  }
  // The player needs the new controller before enter, which looks the state up there. state_ is
  // cleared because its name belonged to the previous file.
  player_.setController(loaded);
  state_.clear();
  if (!loaded->startState().empty()) enter(loaded->startState(), 0.0f);
  return true;
}

// An unknown state changes nothing and logs nothing, so CrossFade checks the name itself to be
// able to warn.
void Animator::enter(const std::string& state, float fade) {
  const AnimState* found = player_.controller()->state(state);
  if (found == nullptr) return;
  state_ = state;
  player_.play(found->clip, fade, found->speed);
}

// A set, not a count: the same trigger set three times before a frame fires once.
void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }

void Animator::ResetTrigger(const std::string& name) {
  if (const auto found = triggers_.find(name); found != triggers_.end()) triggers_.erase(found);
}

void Animator::CrossFade(const std::string& state, float seconds) {
  if (!ready()) return;
  if (player_.controller()->state(state) == nullptr) {
    world().log().warning("anim", object().path() + ": controller \"" + controller + "\" has no state \"" + state + "\"");
    return;
  }
  enter(state, seconds);
}

void Animator::advance(float dt) {
  if (!ready()) return;
  // Transitions in the file's order; one per frame, like a controller that looks once.
  const AnimState* current = player_.controller()->state(state_);
  for (const AnimTransition& transition : player_.controller()->transitions()) {
    const auto trigger = triggers_.find(transition.trigger);
    if (trigger == triggers_.end()) continue;
    const bool fromHere = transition.from == state_;
    // With no known current state, any-state transitions still apply. A final state blocks only
    // these; a transition naming it in from can leave it.
    const bool fromAny = transition.from == "*" && (current == nullptr || !current->final);
    if (!fromHere && !fromAny) continue;
    triggers_.erase(trigger);
    // The trigger is spent, but the scan goes on, so a later transition with another trigger may
    // still fire this frame. A transition that names its own state in from does restart it.
    if (fromAny && transition.to == state_) continue;
    enter(transition.to, transition.fade);
    break;
  }
  player_.advance(object(), dt);
}

void Animator::dumpState(StateWriter& out) const {
  out["state"] = state_;
  out["clip"] = player_.clip();
}

void Animator::describe(TypeBuilder<Animator>& type) {
  type.field("controller", &Animator::controller)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
