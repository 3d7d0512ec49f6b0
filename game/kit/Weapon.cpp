/*
 * Fires, reloads and lights up the weapon in hand. update() turns the fire button into shoot(),
 * which checks that a shot is allowed, spends a round, sets the time of the next shot, then runs
 * the flash, the sound and the hit ray in that order. Reload() only starts a timed call;
 * finishReload() moves the rounds when it comes due, and reloading_ blocks shots in between. The
 * look of the muzzle flash is recorded once and every later shot is scaled from that record.
 */
#include "game/kit/Weapon.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/physics/Physics.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/KitEvents.h"

namespace game {

namespace {

// Visits the object first and then its descendants, depth first, so parts nested at any depth of
// the flash are found.
void collectFlash(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
  visit(object);
  for (engine::Object* child : object.children()) collectFlash(*child, visit);
}

// The receiver of what a shot hit: on the object itself or on one of its ancestors.
DamageReceiver* receiverOf(engine::Object& object) {
  // Walks upward from the object hit, so the nearest receiver wins when several ancestors carry
  // one.
  for (engine::Object* at = &object; at != nullptr; at = at->parent()) {
    if (auto* receiver = at->getComponent<DamageReceiver>()) return receiver;
  }
  return nullptr;
}
}  // namespace

void Weapon::awake() {
  if (Instance) {
    Instance.reset();
  } else {
    Instance = this;
  }
}

void Weapon::update() {
  if (world().time().timeScale() <= 0.0f) return;  // no shots while the game is paused
  if (world().input().held(engine::buttons::kFire1) || world().input().wentDown(engine::buttons::kFire1)) shoot();
}

void Weapon::onDisable() {
  // Put away mid-reload, the reload is lost; the flash goes out.
  if (reloading_) {
    reloading_ = false;
    cancelInvoke("finishReload");
  }
  if (muzzleFlash) muzzleFlash->setActive(false);
}

bool Weapon::shoot() {
  // The refusals come before anything is spent, so a refused shot costs no round and does not push
  // back nextShotAt_.
  if (reloading_) return false;
  if (FirstPersonWalker::instance && FirstPersonWalker::instance->health <= 0.0f) return false;
  const double now = world().time().time();
  if (now < nextShotAt_) return false;
  if (usesMagazine()) {
    // Pulling the trigger on an empty magazine starts the reload instead; with no reserve either,
    // Reload() does nothing.
    if (bulletsLeft <= 0) {
      Reload();
      return false;
    }
    bulletsLeft -= 1;
    world().system<KitEvents>().magazineShot.invoke();
  } else {
    if (ammo <= 0) return false;
    ammo -= 1;
    world().log().info("game", "fire");
  }
  // At fireRate 5 the next shot waits 0.2 s, counted from this shot and not from when it became
  // due. A rate of zero or less sets no wait, and avoids dividing by zero.
  nextShotAt_ = now + (fireRate > 0.0f ? 1.0 / fireRate : 0.0);
  flash();
  if (shotClip) {
    if (const auto& play = world().system<KitEvents>().playEffect) play(shotClip);
  }
  castHitRay();
  // Checked after the hit ray, so rounds given back while the hit is being handled count before
  // the magazine is judged empty.
  if (usesMagazine() && bulletsLeft <= 0 && ammo > 0) Reload();
  return true;
}

void Weapon::castHitRay() {
  engine::Object* from = aim ? aim.get() : (object().parent() != nullptr ? object().parent() : &object());
  const engine::Transform& eye = from->transform();
  engine::RaycastHit hit;
  if (!world().system<engine::Physics>().raycast(eye.position(), eye.forward(), range, hit,
                                                  engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    return;
  }
  // The layer is tested on the very object that was hit, while the receiver may sit on an
  // ancestor: a child collider must itself be on the enemy layer for the hit to count.
  if (hit.object == nullptr || hit.object->layer() != engine::layers::kEnemy) return;
  DamageReceiver* receiver = receiverOf(*hit.object);
  if (receiver == nullptr) return;
  hitTarget(*receiver, hit.point, eye.forward());
}

void Weapon::hitTarget(DamageReceiver& receiver, engine::Vec3 point, engine::Vec3 direction) {
  receiver.world().log().info("game", "hit");
  receiver.receiveHit(point, direction);
}

void Weapon::flash() {
  if (!muzzleFlash) return;
  const auto& reduced = world().system<KitEvents>().reducedFlashes;
  // The setting is asked at every shot, so a change shows from the next one, and it is applied
  // before the flash is made visible.
  dimFlash(reduced && reduced());
  muzzleFlash->setActive(true);
  // Drops the previous shot's timer, which would otherwise put out the new flash early. With
  // flashSeconds 0.3 and shots 0.2 s apart, the first timer would end the second flash after only
  // 0.1 s.
  cancelInvoke(flashCall_);
  engine::Ref<engine::Object> light = muzzleFlash;
  flashCall_ = invoke(
      [light] {
        if (light) light->setActive(false);
      },
      flashSeconds);
}

void Weapon::dimFlash(bool reduced) {
  // Records the scene's own values before the first change. Scaling always starts from them, so
  // dimming does not build up: an intensity of 4 at share 0.2 is 0.8 on each reduced shot and 4
  // again on a full one. Needs muzzleFlash set, which flash() checks first.
  if (!flashTaken_) {
    flashTaken_ = true;
    collectFlash(*muzzleFlash, [this](engine::Object& part) {
      for (engine::Light* light : part.getComponents<engine::Light>()) {
        flashLights_.push_back({light, light->intensity()});
      }
      for (engine::Glow* glow : part.getComponents<engine::Glow>()) flashGlows_.push_back({glow, glow->enabled()});
      for (engine::MeshRenderer* glow : part.getComponents<engine::MeshRenderer>()) {
        flashGlows_.push_back({glow, glow->enabled()});
      }
    });
  }
  const float share = reduced ? std::clamp(reducedFlashShare, 0.0f, 1.0f) : 1.0f;
  for (const FlashLight& taken : flashLights_) {
    if (taken.light) taken.light->setIntensity(taken.intensity * share);
  }
  for (const FlashGlow& taken : flashGlows_) {
    // A part the scene had switched off stays off in either mode.
    if (taken.glow) taken.glow->setEnabled(taken.enabled && !reduced);
  }
}

void Weapon::Reload() {
  if (reloading_ || !usesMagazine() || bulletsLeft >= magazineSize || ammo <= 0) return;
  reloading_ = true;
  invoke("finishReload", reloadSeconds);
}

void Weapon::finishReload() {
  if (!reloading_) return;
  reloading_ = false;
  // Worked out when the reload ends, from the counts at that moment. With size 30, 12 left and 10
  // in reserve, min(18, 10) loads 10, giving 22 and 0. If the magazine was filled past its size
  // meanwhile, the result is negative and nothing moves.
  const int loaded = std::min(magazineSize - bulletsLeft, ammo);
  if (loaded <= 0) return;
  bulletsLeft += loaded;
  ammo -= loaded;
}

void Weapon::dumpState(engine::StateWriter& out) const {
  out["bulletsLeft"] = bulletsLeft;
  out["ammo"] = ammo;
  out["current"] = Instance.get() == this;
  out["reloading"] = reloading_;
}

void Weapon::describe(engine::TypeBuilder<Weapon>& type) {
  type.field("bulletsLeft", &Weapon::bulletsLeft)
      .field("ammo", &Weapon::ammo)
      .field("magazineSize", &Weapon::magazineSize)
      .field("fireRate", &Weapon::fireRate)
      .field("reloadSeconds", &Weapon::reloadSeconds)
      .field("range", &Weapon::range)
      .field("aim", &Weapon::aim)
      .field("muzzleFlash", &Weapon::muzzleFlash)
      .field("flashSeconds", &Weapon::flashSeconds)
      .field("reducedFlashShare", &Weapon::reducedFlashShare)
      .field("shotClip", &Weapon::shotClip)
      .method("Fire", &Weapon::Fire)
      .method("Reload", &Weapon::Reload)
      .method("finishReload", &Weapon::finishReload);
}

}  // namespace game
