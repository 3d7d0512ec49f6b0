/*
 * Plays a heartbeat that quickens and grows louder while any active detector sees the player. Each
 * update first moves fear_ toward 1 or 0, then advances phase_ at the rate that fear gives, and a
 * beat falls when phase_ reaches 1.
 */
#include "game/actors/Heartbeat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"

#include "engine/core/World.h"
#include "game/actors/FOVDetection.h"
#include "game/actors/FOVDetection1.h"

namespace game {

bool Heartbeat::seen() const {
  for (const FOVDetection* eyes : world().findComponents<FOVDetection>()) {
    if (eyes->isActiveAndEnabled() && eyes->isInFov) return true;
  }
  for (const FOVDetection1* eyes : world().findComponents<FOVDetection1>()) {
    if (eyes->isActiveAndEnabled() && eyes->isInFov) return true;
  }
  return false;
}

// Beats per minute: with restRate 60, panicRate 140 and fear 0.5 it gives 100.
float Heartbeat::rate() const { return fear_ > 0.0f ? restRate + (panicRate - restRate) * fear_ : 0.0f; }

void Heartbeat::start() {
  if (!player) player = object().getComponent<engine::AudioSource>();
}

void Heartbeat::update() {
  const float dt = world().time().deltaTime();
  if (dt <= 0.0f) return;
  // The 0.01 floor keeps a zero or negative duration from dividing by zero or reversing the
  // direction.
  const float rise = seen() ? dt / std::max(riseSeconds, 0.01f) : -dt / std::max(fallSeconds, 0.01f);
  fear_ = std::clamp(fear_ + rise, 0.0f, 1.0f);
  if (fear_ <= 0.0f) {
    // Calm: the next fright starts with a beat at once.
    phase_ = 1.0f;
    return;
  }
  phase_ += dt * rate() / 60.0f;
  if (phase_ < 1.0f) return;
  // Keeps only the fraction, so a long frame that reaches 2.3 plays one beat and carries on from
  // 0.3.
  phase_ -= std::floor(phase_);
  ++beats_;
  // With quietest 0.4 and fear 0.5 the volume is 0.7.
  if (player && beat) player->playOneShot(beat, quietest + (1.0f - quietest) * fear_);
}

void Heartbeat::dumpState(engine::StateWriter& out) const {
  out["fear"] = fear_;
  out["rate"] = rate();
  out["beats"] = beats_;
}

void Heartbeat::describe(engine::TypeBuilder<Heartbeat>& type) {
  type.field("beat", &Heartbeat::beat)
      .field("player", &Heartbeat::player)
      .field("riseSeconds", &Heartbeat::riseSeconds)
      .field("fallSeconds", &Heartbeat::fallSeconds)
      .field("restRate", &Heartbeat::restRate)
      .field("panicRate", &Heartbeat::panicRate)
      .field("quietest", &Heartbeat::quietest);
}

}  // namespace game
