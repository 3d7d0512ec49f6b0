#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/CapsuleSweep.h"

namespace game {

// The player's body: an upright capsule moved through the physics world every fixed step
// by the move axes ("Horizontal", "Vertical"), "Sprint" (held, or pressed on and off when the
// "controls.sprintToggle" setting is on) and "Jump". It slides along walls,
// climbs steps up to stepOffset and slopes up to slopeLimit, falls with the physics
// gravity and never passes through anything solid, whatever the speed or frame rate (every
// move is a swept capsule). The body turns with the mouse look; the move follows its yaw.
//
// The body is the object's CapsuleCollider (upright) with a kinematic Rigidbody beside it,
// so trigger volumes hear the player; without a CapsuleCollider, radius, height and center
// below. The object's position is the capsule's middle minus center. An object without a
// Rigidbody is static scenery to the physics world, and one with a dynamic Rigidbody is the
// simulation's: the walker moves only a kinematic body (with gravity if its useGravity).
//
// For the rest of the game: `moving` while the player walks, `dead` for enemies to kill
// the player (cleared at the end of the frame: 100 damage, the camera falls, GameOver 2 s
// later), health, and touching anything tagged "hurt" ("hurt" logged, the kit's hurt
// raised, 100 damage, the same GameOver). GameOver raises the kit's died (the game fails
// the level on it), then onGameOver. A player dies once: whatever sets `dead` again, or
// touches, after the first death changes nothing.
//
// After each sprint (and once at the start) the first fixed step on the ground without
// "Sprint" held raises the kit's sprintReleased (the battery timer recomputes its drain).
class FirstPersonWalker : public engine::Behaviour {
 public:
  // The latest walker created.
  inline static engine::Ref<FirstPersonWalker> instance;

  // True while the player walks (the companion animates from it).
  bool moving = false;
  // Set by an enemy to kill the player; the walker clears it at the end of the frame.
  bool dead = false;
  // 0 is dead.
  float health = 100.0f;
  // Raised by GameOver after the kit's died: the scene may bind more here.
  engine::Event onGameOver;

  // Metres per second on the ground, walking and sprinting.
  float walkSpeed = 4.0f;
  float sprintSpeed = 7.0f;
  // Upward speed of a jump, metres per second (about 1 m high with the default gravity).
  float jumpSpeed = 4.5f;
  // The highest step walked up (and down) without a jump, metres.
  float stepOffset = 0.3f;
  // The steepest ground that can be walked on, degrees from level; steeper slopes are walls.
  float slopeLimit = 45.0f;
  // Gap kept between the capsule and everything solid, metres.
  float skinWidth = 0.02f;
  // The capsule when the object has no CapsuleCollider: radius, tip-to-tip height and the
  // middle relative to the object.
  float radius = 0.4f;
  float height = 1.8f;
  engine::Vec3 center{0.0f};
  // Falls when the player dies; the mouse look's camera when not set.
  engine::Ref<engine::Object> camera;

  // Raises the kit's died and onGameOver. Called by name 2 s after a death.
  void GameOver();
  // Takes health off; at 0 the player dies (the look stops, the camera falls; no scene is
  // loaded here, the level ends through GameOver).
  void ApplyDamage(float amount);

  // Moves the capsule by this much now, sliding along what it meets; what it touches is
  // reported as in a step. The fixed step calls it with the input's move.
  void move(engine::Vec3 displacement);

  [[nodiscard]] bool grounded() const { return grounded_; }
  // Metres per second the body moved in the last fixed step.
  [[nodiscard]] engine::Vec3 velocity() const { return velocity_; }
  // The capsule as it stands now, in world space, without the skin.
  [[nodiscard]] engine::Capsule capsule() const;

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<FirstPersonWalker>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter(engine::Object& other) override;
  void onCollisionEnter(engine::Object& other) override;

 private:
  static constexpr float kKillDamage = 100.0f;
  static constexpr float kGameOverDelaySeconds = 2.0f;

  void die();
  void touched(engine::Object& other);
  void resetBatteryDrainAfterSprint(bool sprintHeld);
  engine::Routine fall();

  // The sweeping capsule (the body grown by the skin) at a position of the object.
  [[nodiscard]] engine::Capsule sweepCapsuleAt(engine::Vec3 position) const;
  [[nodiscard]] bool walkable(engine::Vec3 normal) const;
  // Whether a downward hit is ground to stand on.
  [[nodiscard]] bool isGround(const engine::SweepHit& hit, engine::Vec3 position, float footBefore) const;
  [[nodiscard]] float footAt(engine::Vec3 position) const;
  // The vertical move of a step: falling lands on ground, rising stops at a ceiling.
  void fallOrRise(engine::Vec3& position, float distance);
  void gatherAround(engine::Vec3 position, float reach);
  // Moves position by displacement, sliding along what it meets; walls: steep surfaces
  // act as upright walls (walking does not climb them).
  void slide(engine::Vec3& position, engine::Vec3 displacement, bool walls);
  void noteContact(const engine::SweepHit& hit);
  void stepMove(engine::Vec3& position, engine::Vec3 horizontal, float dt);
  void reportTouches();

  std::unique_ptr<engine::CapsuleSweep> sweep_;
  bool grounded_ = false;
  bool jumpRequested_ = false;
  // "controls.sprintToggle" is on: a press of "Sprint" switches sprinting on and off.
  bool sprintToggles_ = false;
  bool sprintToggled_ = false;
  // The player has died: GameOver is on its way.
  bool died_ = false;
  float verticalSpeed_ = 0.0f;
  engine::Vec3 velocity_{0.0f};
  // The drain is recomputed at the first grounded step without sprint: pending at the start
  // and after every sprint.
  bool drainResetPending_ = true;
  bool movingByWalking_ = false;
  bool groundHit_ = false;
  bool ceilingHit_ = false;
  std::vector<engine::Ref<engine::Object>> touching_;
  std::vector<engine::Ref<engine::Object>> touchedNow_;
};

}  // namespace game
