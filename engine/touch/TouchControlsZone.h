#pragma once

#include "engine/core/Component.h"

namespace engine {

// Puts the touch controls in play while it is enabled on an active object: the level's HUD
// carries one, menus have none. No fields.
//
// Scene file ("TouchControlsZone").
class TouchControlsZone : public Component {
 public:
 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool counted_ = false;
};

}  // namespace engine
