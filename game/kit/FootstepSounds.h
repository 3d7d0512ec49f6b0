#pragma once

#include <string_view>
#include <vector>


#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

// A walker's feet (the player's, heard inside the head, or a zombie's, on a spatial player of its
// body so they come from where it walks): a step sounds each stepLength metres its object moves over ground (longer
// strides above sprintFrom metres a second), from the steps of the surface under its feet. The
// surface is read from the floor a short ray down finds: its material's texture (wood, grass,
// metal; asphalt and rough ground crunch as gravel; plaster, brick, tiles and the rest are
// concrete). In the air nothing sounds, and landing again starts the count afresh.
//
// Scene file ("FootstepSounds"): concrete, wood, grass, gravel, metal (sound names, steps
// picked among them at random, never the same one twice running), player (the AudioSource it
// plays on; the one on its object when not set), feet (offset from the object to its soles,
// default [0, -0.9, 0], the player's capsule), stepLength (default 1.8 m), sprintStepLength
// (default 2.4 m), sprintFrom (default 5.5 m/s), volume (default 0.6).
class FootstepSounds : public engine::Behaviour {
 public:
  enum class Surface { Concrete, Wood, Grass, Gravel, Metal };

  std::vector<engine::AudioClipPtr> concrete;
  std::vector<engine::AudioClipPtr> wood;
  std::vector<engine::AudioClipPtr> grass;
  std::vector<engine::AudioClipPtr> gravel;
  std::vector<engine::AudioClipPtr> metal;
  engine::Ref<engine::AudioSource> player;
  engine::Vec3 feet{0.0f, -0.9f, 0.0f};
  float stepLength = 1.8f;
  float sprintStepLength = 2.4f;
  float sprintFrom = 5.5f;
  float volume = 0.6f;

  // The surface an object's looks make it (its first material's texture).
  [[nodiscard]] static Surface surfaceOf(const engine::Object& floor);
  [[nodiscard]] static std::string_view nameOf(Surface surface);
  // The surface under the feet now, nothing when they are off the ground.
  [[nodiscard]] bool standingOn(Surface& surface) const;

  [[nodiscard]] int steps() const { return steps_; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<FootstepSounds>& type);

 protected:
  void start() override;
  void update() override;

 private:
  [[nodiscard]] const std::vector<engine::AudioClipPtr>& stepsOf(Surface surface) const;
  void step(Surface surface);

  engine::Vec3 last_{0.0f};
  float walked_ = 0.0f;
  bool grounded_ = false;
  int steps_ = 0;
  int lastPick_ = -1;
  Surface lastSurface_ = Surface::Concrete;
};

}  // namespace game
