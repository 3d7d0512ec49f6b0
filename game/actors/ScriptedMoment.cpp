/*
 * The trigger handler starts all the parts in one call, and two of them go on afterwards: a timed
 * call hides the figure, and update carries the mover along. fired_ is never cleared here, while
 * moving_ lasts only as long as the slide.
 */
#include "game/actors/ScriptedMoment.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Rumble.h"
#include "game/services/Sound.h"

namespace game {

void ScriptedMoment::onTriggerEnter(engine::Object& other) {
  if (fired_ || other.tag() != "Player") return;
  // Set before any effect runs, so an entry caused by one of them is ignored.
  fired_ = true;
  world().log().info("game", "scripted moment \"" + object().name() + "\"");
  if (playScare) {
    playEffect(world(), &AudioClipsSource::JumpScars);
    rumble(world(), RumbleMoment::JumpScare);
  }
  if (appear) {
    appear->setActive(true);
    invoke([this] { hideAppeared(); }, appearSeconds);
  }
  if (lightOut) lightOut->setActive(false);
  if (mover) {
    // The start is read at the moment of entry, in the local space moveTo uses.
    moveFrom_ = mover->transform().localPosition();
    moved_ = 0.0f;
    moving_ = true;
  }
  onEnter.invoke();
}

void ScriptedMoment::hideAppeared() {
  if (appear) appear->setActive(false);
}

void ScriptedMoment::update() {
  if (!moving_) return;
  // The mover may be destroyed during its slide; the move then ends.
  if (!mover) {
    moving_ = false;
    return;
  }
  moved_ += world().time().deltaTime();
  // A zero time skips the division, and the cap prevents overshoot. With moveSeconds 0.3, after
  // 0.15 s t is 0.5 and the mover has covered 0.25 of the way.
  const float t = moveSeconds <= 0.0f ? 1.0f : std::min(moved_ / moveSeconds, 1.0f);
  // Eased in: it gathers speed as a falling thing does.
  mover->transform().setLocalPosition(moveFrom_ + (moveTo - moveFrom_) * (t * t));
  if (t >= 1.0f) moving_ = false;
}

void ScriptedMoment::dumpState(engine::StateWriter& out) const { out["fired"] = fired_; }

void ScriptedMoment::describe(engine::TypeBuilder<ScriptedMoment>& type) {
  type.field("playScare", &ScriptedMoment::playScare)
      .field("appear", &ScriptedMoment::appear)
      .field("appearSeconds", &ScriptedMoment::appearSeconds)
      .field("lightOut", &ScriptedMoment::lightOut)
      .field("mover", &ScriptedMoment::mover)
      .field("moveTo", &ScriptedMoment::moveTo)
      .field("moveSeconds", &ScriptedMoment::moveSeconds)
      .field("onEnter", &ScriptedMoment::onEnter);
}

}  // namespace game
