/*
 * Turns the level distance an object covers over ground into footstep sounds that suit the floor.
 * Each frame update() measures the movement since the frame before, asks standingOn() for the
 * surface under the soles and adds the movement to a running total. When the total reaches a
 * stride, step() picks a clip from that surface's list and plays it. start() records the position
 * first, because the first measurement is taken from it.
 */
#include "game/kit/FootstepSounds.h"

#include "engine/core/Random.h"
#include "engine/core/StateWriter.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// How far above the soles the ray starts and how far below them ground still counts.
constexpr float kRayAbove = 0.3f;
// The slack keeps a walker grounded over small gaps, such as a stair edge; the whole ray is 0.3 +
// 0.25 = 0.55 m long.
constexpr float kGroundBelow = 0.25f;

}  // namespace

FootstepSounds::Surface FootstepSounds::surfaceOf(const engine::Object& floor) {
  const auto* looks = floor.getComponent<engine::MeshRenderer>();
  // A floor without a renderer or without a material sounds as concrete, like the textures the
  // switch does not name.
  const engine::Material* material = looks != nullptr ? looks->material() : nullptr;
  if (material == nullptr) return Surface::Concrete;
  switch (material->texture) {
    case engine::ProceduralTexture::Wood: return Surface::Wood;
    case engine::ProceduralTexture::Grass: return Surface::Grass;
    case engine::ProceduralTexture::Metal: return Surface::Metal;
    case engine::ProceduralTexture::Asphalt: return Surface::Gravel;
    default: return Surface::Concrete;
  }
}

std::string_view FootstepSounds::nameOf(Surface surface) {
  switch (surface) {
    case Surface::Wood: return "wood";
    case Surface::Grass: return "grass";
    case Surface::Gravel: return "gravel";
    case Surface::Metal: return "metal";
    case Surface::Concrete: break;
  }
  return "concrete";
}

bool FootstepSounds::standingOn(Surface& surface) const {
  engine::Physics* physics = world().findSystem<engine::Physics>();
  if (physics == nullptr) return false;
  // The offset is added in world axes, so it does not turn with the object.
  const engine::Vec3 soles = transform().position() + feet;
  engine::RaycastHit hit;
  // The walker's own capsule is not in the way: a ray that starts inside a collider passes it.
  if (!physics->raycast(soles + engine::Vec3(0.0f, kRayAbove, 0.0f), engine::Vec3(0.0f, -1.0f, 0.0f),
                        kRayAbove + kGroundBelow, hit, engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    // On failure the caller's surface is left as it was.
    return false;
  }
  surface = hit.object != nullptr ? surfaceOf(*hit.object) : Surface::Concrete;
  return true;
}

const std::vector<engine::AudioClipPtr>& FootstepSounds::stepsOf(Surface surface) const {
  switch (surface) {
    case Surface::Wood: return wood;
    case Surface::Grass: return grass;
    case Surface::Gravel: return gravel;
    case Surface::Metal: return metal;
    case Surface::Concrete: break;
  }
  return concrete;
}

void FootstepSounds::start() {
  if (!player) player = object().getComponent<engine::AudioSource>();
  last_ = transform().position();
}

void FootstepSounds::update() {
  const engine::Vec3 now = transform().position();
  const engine::Vec3 moved{now.x - last_.x, 0.0f, now.z - last_.z};
  // Updated before the early returns below, so distance covered in the air is not added in one
  // lump on landing.
  last_ = now;
  const float dt = world().time().deltaTime();
  Surface surface = Surface::Concrete;
  if (!standingOn(surface)) {
    grounded_ = false;
    return;
  }
  if (!grounded_) {
    // Landed (or started): the first step comes a stride on.
    grounded_ = true;
    walked_ = 0.0f;
    return;
  }
  const float distance = glm::length(moved);
  walked_ += distance;
  // The check on dt avoids dividing by zero while time stands still. Moving 0.1 m in 1/60 s is 6
  // m/s, above the default 5.5, so the longer stride applies.
  const bool sprinting = dt > 0.0f && distance / dt > sprintFrom;
  // The lower bound of 0.1 m keeps a zero or negative setting from reaching the division below.
  const float stride = std::max(sprinting ? sprintStepLength : stepLength, 0.1f);
  if (walked_ < stride) return;
  // Whole strides are removed and the rest carries over: 4.0 m walked at a stride of 1.8 leaves
  // 0.4 m, and one step sounds, not two.
  walked_ -= stride * std::floor(walked_ / stride);
  step(surface);
}

void FootstepSounds::step(Surface surface) {
  // Counted before the check for clips, so silent steps show in steps() and the state dump too.
  ++steps_;
  lastSurface_ = surface;
  const std::vector<engine::AudioClipPtr>& clips = stepsOf(surface);
  if (clips.empty() || !player) return;
  int pick = world().random().range(0, static_cast<int>(clips.size()));
  // A repeat moves on to the next clip, wrapping at the end: with three clips, 2 after 2 becomes
  // 0. The last index is shared by all surfaces.
  if (clips.size() > 1 && pick == lastPick_) pick = (pick + 1) % static_cast<int>(clips.size());
  lastPick_ = pick;
  // A little louder or softer each time, as no two steps land the same.
  player->playOneShot(clips[static_cast<std::size_t>(pick)], volume * world().random().range(0.8f, 1.0f));
}

void FootstepSounds::dumpState(engine::StateWriter& out) const {
  out["steps"] = steps_;
  out["surface"] = std::string(nameOf(lastSurface_));
}

void FootstepSounds::describe(engine::TypeBuilder<FootstepSounds>& type) {
  type.field("concrete", &FootstepSounds::concrete)
      .field("wood", &FootstepSounds::wood)
      .field("grass", &FootstepSounds::grass)
      .field("gravel", &FootstepSounds::gravel)
      .field("metal", &FootstepSounds::metal)
      .field("player", &FootstepSounds::player)
      .field("feet", &FootstepSounds::feet)
      .field("stepLength", &FootstepSounds::stepLength)
      .field("sprintStepLength", &FootstepSounds::sprintStepLength)
      .field("sprintFrom", &FootstepSounds::sprintFrom)
      .field("volume", &FootstepSounds::volume);
}

}  // namespace game
