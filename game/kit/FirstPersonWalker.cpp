#include "game/kit/FirstPersonWalker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/KitEvents.h"
#include "game/kit/MouseLook.h"

namespace game {

namespace {
constexpr std::string_view kHurtTag = "hurt";
// Rounds of sliding along what the capsule meets in one move.
constexpr int kSlideRounds = 4;
// What is left between the capsule and a surface after a sweep stops it.
constexpr float kBackOff = 1e-4f;
// The dead player's camera sinks to this height above the capsule's bottom and rolls over.
constexpr float kFallenEyeHeight = 0.3f;
constexpr float kFallRollDegrees = 70.0f;
constexpr float kFallSeconds = 0.8f;
// Below this the player is standing, not walking.
constexpr float kWalkingSpeed = 0.1f;
}  // namespace

void FirstPersonWalker::awake() { instance = this; }

void FirstPersonWalker::start() {
  if (const auto* body = object().getComponent<engine::CapsuleCollider>(); body != nullptr && body->direction == 1) {
    const engine::Vec3 scale = transform().lossyScale();
    radius = body->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    height = body->height * std::abs(scale.y);
    center = body->center * scale;
  }
  height = std::max(height, 2.0f * radius);
  sweep_ = std::make_unique<engine::CapsuleSweep>(world().system<engine::Physics>());
}

void FirstPersonWalker::update() {
  const engine::Input& input = world().input();
  if (input.wentDown(engine::buttons::kJump)) jumpRequested_ = true;
  sprintToggles_ = world().hasStore() && engine::readSettingSwitch(world().store(), engine::settings::kSprintToggle);
  if (!sprintToggles_) {
    sprintToggled_ = false;
  } else if (input.wentDown(engine::buttons::kSprint)) {
    sprintToggled_ = !sprintToggled_;
  }
}

void FirstPersonWalker::lateUpdate() {
  if (!dead) return;
  dead = false;
  die();
}

engine::Capsule FirstPersonWalker::capsule() const {
  const engine::Vec3 middle = transform().position() + center;
  const float half = std::max(0.0f, height * 0.5f - radius);
  return {middle + engine::kWorldUp * half, middle - engine::kWorldUp * half, radius};
}

engine::Capsule FirstPersonWalker::sweepCapsuleAt(engine::Vec3 position) const {
  const engine::Vec3 middle = position + center;
  const float half = std::max(0.0f, height * 0.5f - radius);
  return {middle + engine::kWorldUp * half, middle - engine::kWorldUp * half, radius + skinWidth};
}

bool FirstPersonWalker::walkable(engine::Vec3 normal) const {
  return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f))) - 1e-4f;
}

void FirstPersonWalker::gatherAround(engine::Vec3 position, float reach) {
  sweep_->gather(position + center, height * 0.5f + skinWidth + reach, {engine::kAllLayers, &object()});
}

void FirstPersonWalker::fixedUpdate() {
  // Without a Rigidbody the object is static scenery to the physics world, and a dynamic
  // body is the simulation's to move: only a kinematic body is walked.
  const auto* body = object().getComponent<engine::Rigidbody>();
  if (!sweep_ || body == nullptr || !body->isKinematic) return;
  const float dt = world().time().fixedDeltaTime();
  const engine::Input& input = world().input();
  const bool alive = health > 0.0f;
  bool sprintHeld = alive && (sprintToggles_ ? sprintToggled_ : input.held(engine::buttons::kSprint));

  engine::Vec3 wish{0.0f};
  if (alive) {
    engine::Vec3 forward = transform().forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::kForward;
    const engine::Vec3 right = glm::cross(forward, engine::kWorldUp);
    wish = forward * input.axis(engine::axes::kVertical) + right * input.axis(engine::axes::kHorizontal);
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
  }
  // A sprint switched on by a press ends when the player stands still.
  if (sprintToggles_ && glm::length(wish) < 1e-3f) sprintToggled_ = sprintHeld = false;
  const engine::Vec3 horizontal = wish * (sprintHeld ? sprintSpeed : walkSpeed) * dt;

  if (jumpRequested_ && grounded_ && alive) {
    verticalSpeed_ = jumpSpeed;
    grounded_ = false;
  }
  jumpRequested_ = false;
  if (grounded_) {
    verticalSpeed_ = 0.0f;
  } else if (body->useGravity) {
    verticalSpeed_ += world().system<engine::Physics>().gravity().y * dt;
  }

  engine::Vec3 position = transform().position();
  const engine::Vec3 before = position;
  touchedNow_.clear();
  gatherAround(position, glm::length(horizontal) + 2.0f * stepOffset + std::abs(verticalSpeed_) * dt + 0.1f);
  position += sweep_->depenetration(sweepCapsuleAt(position));

  if (grounded_) {
    stepMove(position, horizontal, dt);
  } else {
    slide(position, horizontal, true);
  }
  if (!grounded_) fallOrRise(position, verticalSpeed_ * dt);

  transform().setPosition(position);
  velocity_ = (position - before) / dt;
  const float walked = glm::length(engine::Vec3(velocity_.x, 0.0f, velocity_.z));
  // Only what the walker set is cleared: a flag a script or cut scene set stays theirs.
  if (alive && grounded_ && glm::length(wish) > 0.01f && walked > kWalkingSpeed) {
    moving = true;
    movingByWalking_ = true;
  } else if (movingByWalking_) {
    moving = false;
    movingByWalking_ = false;
  }
  reportTouches();
  resetBatteryDrainAfterSprint(sprintHeld);
}

// Up by the step height, across, then down by it and as much again: steps and downhill
// slopes are followed, a ledge higher than the step is walked off. A move that would end on
// something that is no ground (the lip of a step too high) is made again without the step.
void FirstPersonWalker::stepMove(engine::Vec3& position, engine::Vec3 horizontal, float /*dt*/) {
  engine::SweepHit hit;
  const engine::Vec3 start = position;
  const float footBefore = footAt(position);
  float raised = 0.0f;
  if (glm::length(horizontal) > 1e-6f) {
    raised = stepOffset;
    if (sweep_->sweep(sweepCapsuleAt(position), engine::kWorldUp, stepOffset, hit)) {
      raised = std::max(0.0f, hit.distance - kBackOff);
      noteContact(hit);
    }
    position += engine::kWorldUp * raised;
    slide(position, horizontal, true);
  }
  if (sweep_->sweep(sweepCapsuleAt(position), -engine::kWorldUp, raised + stepOffset, hit)) {
    if (isGround(hit, position, footBefore)) {
      noteContact(hit);
      position -= engine::kWorldUp * std::max(0.0f, hit.distance - kBackOff);
      grounded_ = true;
      return;
    }
    if (raised > 0.0f) {
      position = start;
      slide(position, horizontal, true);
      if (sweep_->sweep(sweepCapsuleAt(position), -engine::kWorldUp, stepOffset, hit) &&
          isGround(hit, position, footBefore)) {
        noteContact(hit);
        position -= engine::kWorldUp * std::max(0.0f, hit.distance - kBackOff);
        grounded_ = true;
        return;
      }
    }
  } else {
    position -= engine::kWorldUp * raised;
  }
  grounded_ = false;
}

bool FirstPersonWalker::isGround(const engine::SweepHit& hit, engine::Vec3 position, float footBefore) const {
  if (walkable(hit.normal)) return true;
  // The lip of a step or a ledge under the body: the face it stands on decides, if the lip
  // is no higher than a step above where the feet were.
  const float lowerSphere = position.y + center.y - std::max(0.0f, height * 0.5f - radius);
  return walkable(hit.surfaceNormal) && hit.point.y <= lowerSphere + 1e-3f &&
         hit.point.y <= footBefore + stepOffset + 1e-3f;
}

float FirstPersonWalker::footAt(engine::Vec3 position) const { return position.y + center.y - height * 0.5f; }

void FirstPersonWalker::fallOrRise(engine::Vec3& position, float distance) {
  groundHit_ = false;
  ceilingHit_ = false;
  if (distance < 0.0f) {
    engine::SweepHit hit;
    if (sweep_->sweep(sweepCapsuleAt(position), -engine::kWorldUp, -distance, hit) &&
        isGround(hit, position, footAt(position))) {
      noteContact(hit);
      position -= engine::kWorldUp * std::max(0.0f, hit.distance - kBackOff);
      grounded_ = true;
      verticalSpeed_ = 0.0f;
      return;
    }
  }
  // Steep ground is slid down; a ceiling stops the rise.
  slide(position, engine::kWorldUp * distance, false);
  if (distance <= 0.0f && groundHit_) {
    grounded_ = true;
    verticalSpeed_ = 0.0f;
  } else if (distance > 0.0f && ceilingHit_) {
    verticalSpeed_ = 0.0f;
  }
}

void FirstPersonWalker::slide(engine::Vec3& position, engine::Vec3 displacement, bool walls) {
  engine::Vec3 remaining = displacement;
  engine::Vec3 previousNormal{0.0f};
  for (int round = 0; round < kSlideRounds; ++round) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const engine::Vec3 direction = remaining / length;
    engine::SweepHit hit;
    if (!sweep_->sweep(sweepCapsuleAt(position), direction, length, hit)) {
      position += remaining;
      break;
    }
    const float travel = std::max(0.0f, hit.distance - kBackOff);
    position += direction * travel;
    noteContact(hit);
    engine::Vec3 normal = hit.normal;
    if (walls && !walkable(normal)) {
      // Walking never climbs what is too steep: it stands like an upright wall.
      const engine::Vec3 flat(normal.x, 0.0f, normal.z);
      if (glm::length(flat) > 1e-4f) normal = glm::normalize(flat);
    }
    engine::Vec3 left = direction * (length - travel);
    left -= normal * glm::dot(left, normal);
    if (round > 0 && glm::dot(left, previousNormal) < 0.0f) {
      // In a corner: along the crease of the two surfaces only.
      const engine::Vec3 crease = glm::cross(previousNormal, normal);
      const float creaseLength = glm::length(crease);
      left = creaseLength > 1e-4f ? crease / creaseLength * glm::dot(left, crease / creaseLength) : engine::Vec3(0.0f);
    }
    previousNormal = normal;
    remaining = left;
  }
}

void FirstPersonWalker::move(engine::Vec3 displacement) {
  if (!sweep_) return;
  engine::Vec3 position = transform().position();
  touchedNow_.clear();
  gatherAround(position, glm::length(displacement) + 0.1f);
  position += sweep_->depenetration(sweepCapsuleAt(position));
  slide(position, displacement, false);
  transform().setPosition(position);
  for (const auto& object : touchedNow_) {
    if (object && std::find(touching_.begin(), touching_.end(), object) == touching_.end()) touched(*object);
  }
}

void FirstPersonWalker::noteContact(const engine::SweepHit& hit) {
  if (walkable(hit.normal)) groundHit_ = true;
  if (hit.normal.y < -0.7f) ceilingHit_ = true;
  if (hit.object == nullptr) return;
  const engine::Ref<engine::Object> touchedObject(hit.object);
  if (std::find(touchedNow_.begin(), touchedNow_.end(), touchedObject) == touchedNow_.end()) {
    touchedNow_.push_back(touchedObject);
  }
}

// What the capsule runs into counts as touched once per contact, like a collision entered.
void FirstPersonWalker::reportTouches() {
  std::vector<engine::Ref<engine::Object>> fresh;
  for (const auto& object : touchedNow_) {
    if (object && std::find(touching_.begin(), touching_.end(), object) == touching_.end()) fresh.push_back(object);
  }
  touching_ = touchedNow_;
  for (const auto& object : fresh) {
    if (object) touched(*object);
  }
}

void FirstPersonWalker::resetBatteryDrainAfterSprint(bool sprintHeld) {
  if (sprintHeld) {
    drainResetPending_ = true;
    return;
  }
  if (!grounded_ || !drainResetPending_) return;
  drainResetPending_ = false;
  world().system<KitEvents>().sprintReleased.invoke();
}

void FirstPersonWalker::onTriggerEnter(engine::Object& other) { touched(other); }

void FirstPersonWalker::onCollisionEnter(engine::Object& other) { touched(other); }

void FirstPersonWalker::touched(engine::Object& other) {
  // The dead feel nothing: a body lying on the spikes does not die again.
  if (!other.compareTag(kHurtTag) || health <= 0.0f) return;
  world().log().info("game", "hurt");
  world().system<KitEvents>().hurt.invoke();
  die();
}

void FirstPersonWalker::die() {
  // One death ends the level once: a dead flag set again while the body lies there (a
  // second zombie's attack, a late one) neither kills again nor fails the level again.
  if (died_) return;
  died_ = true;
  ApplyDamage(kKillDamage);
  invoke("GameOver", kGameOverDelaySeconds);
}

void FirstPersonWalker::ApplyDamage(float amount) {
  if (health <= 0.0f || !(amount > 0.0f)) return;
  health = std::max(0.0f, health - amount);
  if (health > 0.0f) return;
  moving = false;
  // A dead player no longer looks around; the camera falls where the death left it.
  if (auto* look = object().getComponentInChildren<MouseLook>(true)) look->setEnabled(false);
  world().log().info("game", "the player is dead");
  if (object().activeInHierarchy()) startRoutine(fall());
}

engine::Routine FirstPersonWalker::fall() {
  engine::Ref<engine::Object> eye = camera;
  if (!eye) {
    if (auto* look = object().getComponentInChildren<MouseLook>(true)) eye = look->camera;
  }
  if (!eye) co_return;
  const bool carried = eye->parent() == &object();
  const engine::Vec3 from = eye->transform().localPosition();
  const float fallenY = center.y - height * 0.5f + kFallenEyeHeight;
  const engine::Vec3 angles = eye->transform().localEulerAngles();
  float elapsed = 0.0f;
  while (elapsed < kFallSeconds && eye) {
    co_await engine::nextFrame();
    if (!eye) co_return;
    elapsed = std::min(kFallSeconds, elapsed + world().time().deltaTime());
    const float k = elapsed / kFallSeconds;
    if (carried) eye->transform().setLocalPosition({from.x, from.y + (std::min(from.y, fallenY) - from.y) * k, from.z});
    eye->transform().setLocalEulerAngles({angles.x, angles.y, angles.z + kFallRollDegrees * k});
  }
}

void FirstPersonWalker::GameOver() {
  world().log().info("game", "GameOver: the level is failed");
  world().system<KitEvents>().died.invoke();
  onGameOver.invoke();
}

void FirstPersonWalker::dumpState(engine::StateWriter& out) const {
  out["moving"] = moving;
  out["dead"] = dead;
  out["health"] = health;
  out["grounded"] = grounded_;
}

void FirstPersonWalker::describe(engine::TypeBuilder<FirstPersonWalker>& type) {
  type.field("moving", &FirstPersonWalker::moving)
      .field("dead", &FirstPersonWalker::dead)
      .field("health", &FirstPersonWalker::health)
      .field("onGameOver", &FirstPersonWalker::onGameOver)
      .field("walkSpeed", &FirstPersonWalker::walkSpeed)
      .field("sprintSpeed", &FirstPersonWalker::sprintSpeed)
      .field("jumpSpeed", &FirstPersonWalker::jumpSpeed)
      .field("stepOffset", &FirstPersonWalker::stepOffset)
      .field("slopeLimit", &FirstPersonWalker::slopeLimit)
      .field("skinWidth", &FirstPersonWalker::skinWidth)
      .field("radius", &FirstPersonWalker::radius)
      .field("height", &FirstPersonWalker::height)
      .field("center", &FirstPersonWalker::center)
      .field("camera", &FirstPersonWalker::camera)
      .method("GameOver", &FirstPersonWalker::GameOver)
      .method("ApplyDamage", &FirstPersonWalker::ApplyDamage);
}

}  // namespace game
