/*
 * Turns each frame's real delta into scaled and unscaled time; a negative or non-finite delta
 * counts as zero, yet the frame is still counted.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace engine {

void Clock::setTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0.0f) timeScale_ = scale;
}

void Clock::advance(float realDeltaSeconds) {
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
  unscaledDeltaTime_ = realDeltaSeconds;
  deltaTime_ = realDeltaSeconds * timeScale_;
  time_ += deltaTime_;
  realTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

}  // namespace engine
