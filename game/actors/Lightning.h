#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// Flashes the Light object after a random dark wait, with thunder: 5 cycles in 9 a single
// flash with Thunder2, otherwise two flashes of the same length one second apart with
// Thunder. One cycle follows another for as long as the object lives.
//
// With "comfort.reducedFlashes" on, a flash still switches Light on at the same moments and
// for as long, but its lights (every Light component under it) glow at dimmedShare of their
// intensity: the sky dims up instead of flashing. The thunder is unchanged.
//
// Scene file ("Lightning"): Light, the object switched on for each flash; dimmedShare (0.2).
class Lightning : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> Light;
  float dimmedShare = 0.2f;

  // The dark wait and the flash length of the running cycle, seconds.
  float OnTime = 0.0f;
  float OffTime = 0.0f;

  // The random draws, both bounds included. Empty: the world's random numbers. Tests put
  // their own here to pin a cycle down.
  std::function<int(int min, int max)> drawInt;
  std::function<float(float min, float max)> drawFloat;

  // Starts the next cycle: a single flash with probability 5/9, otherwise a double one.
  void LightningManager();

  static void describe(engine::TypeBuilder<Lightning>& type);

 protected:
  void start() override;

 private:
  static constexpr int kSingleFlashUpTo = 5;  // of a draw from 1 to 9
  static constexpr float kShortestWait = 1.0f;
  static constexpr float kLongestWait = 20.0f;
  static constexpr float kShortestFlash = 0.1f;
  static constexpr float kLongestFlash = 0.3f;
  static constexpr float kDoubleFlashGap = 1.0f;

  // The share the lights of the flash showing now were dimmed to (1: not dimmed).
  float dimmedBy_ = 1.0f;

  engine::Routine LightningSystem();
  engine::Routine LightningSystemDoubleLight();
  void drawCycle();
  void setLight(bool on);
  void scaleLights(engine::Object& object, float factor);
  int randomInt(int min, int max);
  float randomFloat(float min, float max);
};

}  // namespace game
