#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TimedCalls.h"

namespace engine {
class Light;
}  // namespace engine

namespace game {

class DamageReceiver;

// The player's weapon in hand: its rounds, and the firing. "Fire1" fires (held, at fireRate
// shots a second); so does Fire(), for an on-screen button. Hit mode reads and refunds the
// rounds.
//
// A shot of a magazine weapon takes one from bulletsLeft and then raises the kit's
// magazineShot (hit mode counts it); an empty magazine reloads from ammo by itself,
// reloadSeconds later. Any other weapon takes one from ammo and logs "fire". Every shot
// flashes the muzzle (dimly with reduced flashes), plays shotClip through the kit's
// playEffect (the sound service) and casts the hit ray from `aim` along its forward: the
// first solid thing hit counts, and if it is on the enemy layer (13) and carries a
// DamageReceiver, "hit" is logged and the hit handed to the receiver, which fires the "die"
// trigger and tells the enemy on it.
class Weapon : public engine::Behaviour {
 public:
  // Set by a weapon created while none is registered; a weapon created while one is
  // registered clears it instead, so two live weapons leave no current weapon at all.
  inline static engine::Ref<Weapon> Instance;

  // Rounds in the magazine.
  int bulletsLeft = 0;
  // Rounds in reserve.
  int ammo = 0;
  // Rounds a reload fills the magazine up to; 0 for a weapon that fires from its reserve.
  // Kills in hit mode may push bulletsLeft past it: it only bounds reloads.
  int magazineSize = 30;
  // Shots per second while the trigger is held.
  float fireRate = 5.0f;
  float reloadSeconds = 1.5f;
  // Metres a shot reaches.
  float range = 100.0f;
  // Where shots start and point (the camera); the parent object when not set, else this one.
  engine::Ref<engine::Object> aim;
  // Shown for flashSeconds at each shot: a light and a burst of light (Glow) at the muzzle.
  engine::Ref<engine::Object> muzzleFlash;
  float flashSeconds = 0.05f;
  // With reduced flashes (KitEvents::reducedFlashes) the flash's lights shine at this share
  // of their own intensity (0..1) and its glowing meshes are not drawn: the shot still shows
  // as a glimmer at the muzzle, but no longer lights up the room around the player.
  float reducedFlashShare = 0.2f;
  // A sound name; none plays nothing.
  engine::AudioClipPtr shotClip;

  // One shot if the weapon is ready: not reloading, rounds left, the last shot at least
  // 1 / fireRate ago, the player alive. Returns whether it fired.
  bool shoot();
  // The same, for buttons and scene bindings.
  void Fire() { shoot(); }
  // Starts a reload when the magazine has room and the reserve has rounds.
  void Reload();

  [[nodiscard]] bool reloading() const { return reloading_; }
  [[nodiscard]] bool usesMagazine() const { return magazineSize > 0; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<Weapon>& type);

 protected:
  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  void castHitRay();
  static void hitTarget(DamageReceiver& receiver, engine::Vec3 point, engine::Vec3 direction);
  void flash();
  // Gives the flash's lights and glow their full look, or the reduced share of it.
  void dimFlash(bool reduced);
  void finishReload();

  double nextShotAt_ = 0.0;
  bool reloading_ = false;
  engine::TimedCallId flashCall_;
  // The flash's lights and its glows (bursts of light or glowing meshes) as the scene made
  // them, taken at the first shot.
  struct FlashLight {
    engine::Ref<engine::Light> light;
    float intensity;
  };
  struct FlashGlow {
    engine::Ref<engine::Component> glow;
    bool enabled;
  };
  bool flashTaken_ = false;
  std::vector<FlashLight> flashLights_;
  std::vector<FlashGlow> flashGlows_;
};

}  // namespace game
