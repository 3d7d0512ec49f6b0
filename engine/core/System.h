#pragma once

namespace engine {

class World;

// An engine module that runs in fixed places of the frame (the touch controls, physics,
// tweens, animation).
// The world owns its systems; game code reaches one through World::system<T>(), which
// makes it on first use with a constructor taking World&.
class System {
 public:
  virtual ~System() = default;
  // First in the frame, before any behaviour, once per frame: turns what the devices
  // delivered into the input the behaviours read (the touch controls take the fingers here).
  virtual void readInput() {}
  // After the behaviours' fixed steps, once per fixed step (physics steps and dispatches here).
  virtual void fixedStep(float /*stepSeconds*/) {}
  // After timed calls and routines, once per frame (tweens run here).
  virtual void frame() {}
};

}  // namespace engine
