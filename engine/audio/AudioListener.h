#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

// The ears the world's spatial sounds are placed for: the object's position, facing its
// forward (-z) axis with its right (+x) axis to the right. Put one on the player's camera.
// The one enabled last on an active object is heard (a cut scene's camera with its own takes
// over while it is on); with none, spatial sounds play centred at their own volume.
//
// Scene file ("AudioListener"): no fields.
class AudioListener : public Component {
 public:
  static void describe(TypeBuilder<AudioListener>& type);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace engine
