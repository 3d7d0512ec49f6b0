#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the watch-video offer panel's parts for the scene; the buttons' own bindings do
// the work.
class WatchVideoHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> WatchVideoBtn;
  engine::Ref<engine::Object> NoThanksBtn;
  engine::Ref<engine::Object> WatchVideoPannel;

  static void describe(engine::TypeBuilder<WatchVideoHandler>& type);
};

}  // namespace game
