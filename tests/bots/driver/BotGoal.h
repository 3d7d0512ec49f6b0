#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace bots {

// One thing a bot sets out to do, and the place it does it.
struct BotGoal {
  enum class Kind {
    Grab,           // walk up to object, look at it, press Use while the grab button shows
    PressButton,    // walk into the volume at point and press Use while the level's open or item button shows
    Shoot,          // close in on the zombie on object until it is in sight, aim at its chest, fire
    Reach,          // walk to point
    StandInTheWay,  // walk in front of the zombie on object, then stand facing it
    HoldGround,     // stay put and shoot every target that comes, nearest first
    Wait,           // stand still for seconds
  };

  Kind kind = Kind::Reach;
  std::string label;
  engine::Ref<engine::Object> object;
  engine::Vec3 point{0.0f};
  double seconds = 0.0;
};

}  // namespace bots
