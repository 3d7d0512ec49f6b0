#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animation;
class Animator;
class World;

// Advances every enabled Animator and Animation on an active object once a frame, by the
// frame's game time: at time scale 0 every pose holds.
class Animations : public System {
 public:
  explicit Animations(World& world) : world_(world) {}

  void track(Animator& animator);
  void track(Animation& animation);
  void forget(Animator& animator);
  void forget(Animation& animation);
  void frame() override;

 private:
  World& world_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

}  // namespace engine
