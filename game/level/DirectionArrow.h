#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// An arrow that keeps facing the next object the player has to collect on this level,
// going through the level's Objects in list order, whichever the player actually grabbed.
class DirectionArrow : public engine::Behaviour {
 public:
  // The first live arrow; one per level scene.
  inline static engine::Ref<DirectionArrow> Instance;

  engine::Ref<engine::Object> target;
  int totalObjects = 0;
  int currentObjectNumber = 0;

  // Moves on to the next object after a grab. On a level whose rules keep it on the first
  // object (the third) it keeps facing that one; after the last object it keeps facing the last one.
  void nextObject();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<DirectionArrow>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  [[nodiscard]] engine::Ref<engine::Object> objectAt(int index) const;
};

}  // namespace game
