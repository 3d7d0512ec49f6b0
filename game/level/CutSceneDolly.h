#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Level 1's cut-scene camera move: from where the object stands when the cut scene starts to
// the marker `to`, over `seconds` of game time, easing in and out, turned toward `lookAt` the
// whole way (so a pause holds the shot).
class CutSceneDolly : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> to;
  engine::Ref<engine::Object> lookAt;
  // Seconds the move takes; at least a frame's.
  float seconds = 8.0f;

  static void describe(engine::TypeBuilder<CutSceneDolly>& type);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  engine::Vec3 from_{0.0f};
  float elapsed_ = 0.0f;
};

}  // namespace game
