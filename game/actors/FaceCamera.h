#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A billboard: every frame the object turns its forward axis toward target.
//
// Scene file ("FaceCamera"): target.
class FaceCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> target;

  static void describe(engine::TypeBuilder<FaceCamera>& type);

 protected:
  void update() override;
};

}  // namespace game
