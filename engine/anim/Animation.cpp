/*
 * Plays clips by name on one character, loading the animation file when it is first needed. awake
 * registers with the Animations system, whose frame then calls advance. Starting and advancing
 * both go through ready, which loads the file again when its name has changed, and PosePlayer does
 * the posing.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animations.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"

namespace engine {

void Animation::awake() {
  world().system<Animations>().track(*this);
  if (ready() && !clip.empty()) Play(clip);
}

void Animation::onDestroy() {
  if (Animations* animations = world().findSystem<Animations>()) animations->forget(*this);
}

// loadedName_ is set before the load, so a file that fails logs one error instead of one each
// frame. It is not read again until another name has been tried.
bool Animation::ready() {
  if (player_.controller() != nullptr && loadedName_ == clips) return true;
  if (clips.empty() || (failed_ && loadedName_ == clips)) return false;
  loadedName_ = clips;
  std::string error;
  std::shared_ptr<const AnimController> loaded = AnimLibrary::load(clips, error);
  failed_ = loaded == nullptr;
  if (failed_) {
    world().log().error("anim", object().path() + ": " + error);
    return false;
  }
  player_.setController(loaded);
  return true;
}

bool Animation::Play(const std::string& name) { return CrossFade(name, 0.0f); }

bool Animation::CrossFade(const std::string& name, float seconds) {
  if (!ready()) return false;
  if (!player_.play(name, seconds)) {
    world().log().warning("anim", object().path() + ": \"" + clips + "\" has no clip \"" + name + "\"");
    return false;
  }
  return true;
}

void Animation::advance(float dt) {
  if (ready()) player_.advance(object(), dt);
}

void Animation::dumpState(StateWriter& out) const { out["clip"] = player_.clip(); }

void Animation::describe(TypeBuilder<Animation>& type) {
  type.field("clips", &Animation::clips).field("clip", &Animation::clip);
}

}  // namespace engine
