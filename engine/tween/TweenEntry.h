#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// The state of one running tween, owned by Tweens; game code holds a Tween handle instead.
struct TweenEntry {
  enum class Kind { Scale, Rotation, Value };
  enum class Loop { Restart, PingPong };

  TweenId id;
  Kind kind = Kind::Value;
  Ref<Object> target;
  double duration = 0.0;
  double delayLeft = 0.0;
  double elapsed = 0.0;  // seconds into the current pass
  int passes = 1;        // kTweenForever for no end
  int passesDone = 0;
  Loop loop = Loop::Restart;
  Ease ease = Ease::QuadOut;
  TimeStream stream = TimeStream::Game;
  std::uint64_t firstFrame = 0;  // the first frame in which it steps
  bool begun = false;            // its delay has run out and the start value is taken
  bool hasFrom = false;          // the start value was given rather than read when it begins
  bool dead = false;

  Vec3 fromScale{1.0f};
  Vec3 toScale{1.0f};
  Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
  TweenSpace space = TweenSpace::Local;
  float fromValue = 0.0f;
  float toValue = 0.0f;
  std::function<float()> getter;
  std::function<void(float)> setter;

  std::function<void()> onStep;
  std::function<void()> onComplete;
};

}  // namespace engine
