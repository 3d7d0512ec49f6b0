/*
 * Implements the handle as a pointer to Tweens plus an id that is looked up afresh on each call,
 * so no pointer to an entry is kept that could dangle. Setters write straight into the entry and
 * return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/TweenEntry.h"
#include "engine/tween/Tweens.h"

namespace engine {

// A killed entry stays in the list until it is compacted, so a found entry must also be checked
// for dead.
TweenEntry* Tween::entry() const {
  TweenEntry* found = tweens_ == nullptr ? nullptr : tweens_->find(id_);
  return found != nullptr && !found->dead ? found : nullptr;
}

Tween& Tween::setEase(Ease ease) {
  if (TweenEntry* state = entry()) state->ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  TweenEntry* state = entry();
  if (state != nullptr && !state->begun) state->delayLeft = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  return *this;
}

Tween& Tween::setRepeat(int count) {
  if (TweenEntry* state = entry()) {
    state->loop = TweenEntry::Loop::Restart;
    state->passes = count < 0 ? kTweenForever : std::max(1, count);
  }
  return *this;
}

Tween& Tween::setPingPong(int roundTrips) {
  if (TweenEntry* state = entry()) {
    state->loop = TweenEntry::Loop::PingPong;
    // Two passes make a round trip: 3 trips are stored as 6 passes, with the odd-numbered
    // passesDone values being the ways back.
    state->passes = roundTrips < 0 ? kTweenForever : 2 * std::max(1, roundTrips);
  }
  return *this;
}

Tween& Tween::setTimeStream(TimeStream stream) {
  if (TweenEntry* state = entry()) state->stream = stream;
  return *this;
}

Tween& Tween::onStep(std::function<void()> callback) {
  if (TweenEntry* state = entry()) state->onStep = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (TweenEntry* state = entry()) state->onComplete = std::move(callback);
  return *this;
}

bool Tween::isActive() const { return tweens_ != nullptr && tweens_->isActive(id_); }

void Tween::kill() {
  if (tweens_ != nullptr) tweens_->kill(id_);
}

}  // namespace engine
