#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A trigger volume of a level that fires once, the first time the player (tagged "Player")
// walks in: the level's scripted scares and moments. Each part is optional:
//   playScare            the sound service plays the registry's JumpScars clip and the phone
//                        and the gamepads give a jolt;
//   appear               shown at once, hidden again appearSeconds later (a figure in the dark);
//   lightOut             switched off for good (a lamp going out);
//   mover, moveTo        slides to the local position moveTo over moveSeconds (a thing falling,
//                        a door slamming), on game time;
//   onEnter              any bindings the scene adds (the kid's dialogue, the night vision).
// Whoever else walks in (a zombie, the ally) fires nothing.
class ScriptedMoment : public engine::Behaviour {
 public:
  bool playScare = true;
  engine::Ref<engine::Object> appear;
  // Seconds of game time the appearing object stays.
  float appearSeconds = 1.2f;
  engine::Ref<engine::Object> lightOut;
  engine::Ref<engine::Object> mover;
  engine::Vec3 moveTo{0.0f};
  // Seconds the move takes; 0 puts the mover there at once.
  float moveSeconds = 0.3f;
  engine::Event onEnter;

  [[nodiscard]] bool fired() const { return fired_; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<ScriptedMoment>& type);

 protected:
  void onTriggerEnter(engine::Object& other) override;
  void update() override;

 private:
  void hideAppeared();

  bool fired_ = false;
  bool moving_ = false;
  engine::Vec3 moveFrom_{0.0f};
  float moved_ = 0.0f;
};

}  // namespace game
