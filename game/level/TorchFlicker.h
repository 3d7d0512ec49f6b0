#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// The player's torch sputters as its battery runs down: while the battery gauge (the latest
// TimerScript's) shows yellow the light dips now and then, while it shows red more often and
// deeper; on a full battery, or with no battery in the scene, it shines steadily. It sets the
// intensity of the Light on its own object each frame, from the intensity that light had
// when the torch started, and never brighter. The dips follow game time, so a paused game
// holds the light still and a run repeats exactly.
//
// With "comfort.reducedFlashes" on, a dip goes kReducedDepth as deep (the torch wavers
// rather than blinks), read afresh every frame.
//
// Scene file ("TorchFlicker"): no fields.
class TorchFlicker : public engine::Behaviour {
 public:
  // The share of full intensity the torch gives at a moment of game time for a battery level
  // (the gauge's fill, 1 full): 1 above the yellow warning, else 1 or a dip below it.
  [[nodiscard]] static float brightness(float battery, double seconds, bool reducedFlashes = false);

  static constexpr float kReducedDepth = 0.3f;

  static void describe(engine::TypeBuilder<TorchFlicker>& type);

 protected:
  void start() override;
  void update() override;

 private:
  float fullIntensity_ = -1.0f;
};

}  // namespace game
