#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The action of the level's open button (a level won by "openButton", the first: the doors
// open) and item button ("itemButton", the fifth: the vehicle changes); the scene binds the
// button to ItemPressed. Either way
// the level completes 3 s later, and the object this is on is hidden.
class ObjectGrabed : public engine::Behaviour {
 public:
  // The level-5 vehicle before and after.
  engine::Ref<engine::Object> truck1;
  engine::Ref<engine::Object> Truck2;

  void ItemPressed();
  // Raises the level-completed event. Called by name 3 s after a press that counts.
  void LeveComplete();

  static void describe(engine::TypeBuilder<ObjectGrabed>& type);

 private:
  static constexpr float kCompleteDelaySeconds = 3.0f;
};

}  // namespace game
