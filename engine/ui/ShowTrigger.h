#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace engine {

// Raises its event each time its object is shown: in the first frame after the object
// became active in the hierarchy with this component enabled (the first time included),
// whoever showed it. How a scene file wires a panel's opening animation or a result
// screen's presentation to the showing of that panel or screen. Frames run their updates
// whatever the time scale, so a screen shown on a stopped game still hears it. Shown and
// hidden again within one frame, it raises nothing.
//
// Scene file ("ShowTrigger"):
//   onShow   a list of method bindings (see Event.h)
class ShowTrigger : public Behaviour {
 public:
  Event onShow;

  // Times onShow has been raised.
  [[nodiscard]] int shownCount() const { return shown_; }

  static void describe(TypeBuilder<ShowTrigger>& type);

 protected:
  void onEnable() override { pending_ = true; }
  void onDisable() override { pending_ = false; }
  void update() override;

 private:
  bool pending_ = false;
  int shown_ = 0;
};

}  // namespace engine
