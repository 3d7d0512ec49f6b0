#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A set of doors that swing open together: each turns to its own world rotation over
// 1.5 s. A main door stands open from the start, except on a level won by its open button
// (the first): there the player opens it with that button (ObjectGrabed), and hears it.
class OpenRespectiveDoor : public engine::Behaviour {
 public:
  // The latest door set created; the open button opens this one.
  inline static engine::Ref<OpenRespectiveDoor> Instance;

  std::vector<engine::Ref<engine::Object>> Doors;
  // For each door, the world rotation it swings to, as Euler angles in degrees.
  std::vector<engine::Vec3> DoorOpenPositions;
  bool CanOpenDoor = false;
  bool mainDoor = false;

  // Swings every door to its open rotation, all at once.
  void opendoors();

  static void describe(engine::TypeBuilder<OpenRespectiveDoor>& type);

 protected:
  void awake() override;
  void start() override;

 private:
  static constexpr float kSwingSeconds = 1.5f;
};

}  // namespace game
