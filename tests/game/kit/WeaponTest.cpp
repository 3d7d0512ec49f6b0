/*
 * Follows the weapon from trigger to consequence: which bullets a shot takes, when a reload or the
 * fire rate refuses it, how the muzzle flashes and whom it hits. A hit is traced on through the
 * receiver, the animator's "die" trigger and the zombie to the completed level. Tests set the
 * weapon's fields and call shoot(), which tells whether a shot was fired; the fire-rate test holds
 * the input instead. The last test leaves shooting aside and checks which inventory slot
 * PlayerSetup starts with.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/kit/DamageReceiver.h"
#include "game/core/WeaponCatalog.h"
#include "game/level/PlayerSetup.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"
#include "game/level/UiManager.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;
using testing::KitWorld;

// The player of KitWorld with a gun in the camera's hand, aimed along the camera.
struct ArmedWorld : KitWorld {
  Weapon* weapon = nullptr;
  Object* flash = nullptr;

  ArmedWorld() {
    Object& gun = world->createObject("Weapon", camera);
    weapon = &gun.addComponent<Weapon>();
    flash = &world->createObject("Muzzle Flash", &gun);
    // Off from the start, so finding it active later means that a shot lit it.
    flash->setActive(false);
    weapon->muzzleFlash = flash;
    weapon->fireRate = 0.0f;  // no wait between shots unless a test wants one
    frames(2);
  }

  // A target 5 m ahead at eye height: an enemy-layer box with a receiver and an animator.
  Object& target(const std::string& name = "Target", int layer = engine::layers::kEnemy, bool receiver = true) {
    Object& made = box({0.0f, 1.6f, -5.0f}, {1.0f, 2.0f, 0.5f}, name);
    made.setLayer(layer);
    made.addComponent<engine::Animator>();
    if (receiver) made.addComponent<DamageReceiver>();
    // A test may shoot before the next frame, so the physics has to learn of the new box here for
    // the shot to find it.
    physics().syncTransforms();
    return made;
  }
};

// With a magazineSize of 0 the shots are taken from ammo and bulletsLeft is left alone; otherwise
// they come from bulletsLeft. The fields after shots hold what is expected once all the pulls are
// done.
struct ShotCase {
  const char* what;
  int magazineSize;
  int bulletsLeft;
  int ammo;
  int shots;
  int firedExpected;
  int bulletsAfter;
  int ammoAfter;
  // Counted from the log: in the table below a shot from the reserve writes one "fire" line and a
  // shot from the magazine none.
  int fireLines;
};

TEST(Weapon, ShotsComeOutOfTheMagazineOrTheReserve) {
  const ShotCase cases[] = {
      {"magazine", 5, 5, 10, 3, 3, 2, 10, 0},
      {"magazine emptied: a reload starts, no shot from the reserve", 5, 2, 10, 4, 2, 0, 10, 0},
      {"reserve weapon", 0, 0, 4, 6, 4, 0, 0, 4},
      {"reserve weapon ignores the magazine", 0, 7, 2, 3, 2, 7, 0, 2},
      {"nothing left", 5, 0, 0, 3, 0, 0, 0, 0},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.what);
    ArmedWorld w;
    w.weapon->magazineSize = c.magazineSize;
    w.weapon->bulletsLeft = c.bulletsLeft;
    w.weapon->ammo = c.ammo;
    int fired = 0;
    // No frame runs in this loop, so a reload that starts cannot finish. In the second row 2 of
    // the 4 pulls fire, the second of them empties the magazine and starts the reload, and the
    // other 2 are refused with the reserve still at 10.
    for (int i = 0; i < c.shots; ++i) fired += w.weapon->shoot() ? 1 : 0;
    EXPECT_EQ(fired, c.firedExpected);
    EXPECT_EQ(w.weapon->bulletsLeft, c.bulletsAfter);
    EXPECT_EQ(w.weapon->ammo, c.ammoAfter);
    EXPECT_EQ(w.capture->count("game", "fire"), c.fireLines);
  }
}

TEST(Weapon, AnEmptyMagazineReloadsFromTheReserveAfterTheReloadTime) {
  ArmedWorld w;
  w.weapon->magazineSize = 5;
  // The single shot empties the magazine, which starts the reload without a call to Reload().
  w.weapon->bulletsLeft = 1;
  w.weapon->ammo = 3;
  w.weapon->reloadSeconds = 1.0f;
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_TRUE(w.weapon->reloading());
  EXPECT_FALSE(w.weapon->shoot()) << "no shot while reloading";
  // 0.9 s and then 0.2 s more fall on either side of the 1 s reload, so the bullets must arrive at
  // its end and not bit by bit.
  w.seconds(0.9);
  EXPECT_EQ(w.weapon->bulletsLeft, 0);
  w.seconds(0.2);
  EXPECT_FALSE(w.weapon->reloading());
  // Five places are free but three bullets are in reserve, so 3 move over and 0 remain.
  EXPECT_EQ(w.weapon->bulletsLeft, 3) << "only what the reserve holds";
  EXPECT_EQ(w.weapon->ammo, 0);

  // A magazine over its size (hit mode refunds) is not reloaded, and never cut down.
  w.weapon->bulletsLeft = 7;
  // With bullets in reserve, a refused reload cannot be put down to having nothing to load.
  w.weapon->ammo = 10;
  w.weapon->Reload();
  EXPECT_FALSE(w.weapon->reloading());
  EXPECT_EQ(w.weapon->bulletsLeft, 7);
}

TEST(Weapon, HoldingFireShootsAtTheFireRateAndFlashesTheMuzzle) {
  ArmedWorld w;
  // Five shots a second, so 0.2 s from one to the next.
  w.weapon->fireRate = 5.0f;
  w.weapon->bulletsLeft = 30;
  w.hold(engine::buttons::kFire1);
  w.frames(1);
  EXPECT_TRUE(w.flash->activeSelf()) << "the muzzle flashes at the shot";
  w.frames(5);
  EXPECT_FALSE(w.flash->activeSelf()) << "and goes out";
  // With the frames already run, the button is held for just over a second, so the shots at 0,
  // 0.2, 0.4, 0.6, 0.8 and 1.0 s fit in: 6 of the 30 bullets.
  w.seconds(0.95);
  w.letGo(engine::buttons::kFire1);
  w.frames(1);
  EXPECT_EQ(30 - w.weapon->bulletsLeft, 6) << "one at once, then one every 0.2 s for a second";

  w.world->time().setTimeScale(0.0f);
  // 24 bullets are left and the button stays down through both checks below, so neither an empty
  // magazine nor a released trigger can explain the missing shots.
  w.hold(engine::buttons::kFire1);
  w.frames(30);
  EXPECT_EQ(30 - w.weapon->bulletsLeft, 6) << "no shots while the game is paused";
  w.world->time().setTimeScale(1.0f);
  // Time runs again by now, which leaves the dead walker as the one thing that holds the fire.
  w.walker->dead = true;
  w.frames(30);
  EXPECT_EQ(30 - w.weapon->bulletsLeft, 6) << "nor by the dead";
}

// The scene's flash is a point light with a burst of light (a glowing mesh dims the same way);
// with reduced flashes on, the
// shot still shows, dimly, and the setting is read at each shot (the pause menu may change it).
TEST(Weapon, ReducedFlashesDimTheMuzzleFlashButKeepItsMoment) {
  struct FlashCase {
    const char* what;
    int stored;  // comfort.reducedFlashes; -1 for nothing stored
    float intensity;
    bool glows;
  };
  // The full light is 3.0 and a fifth of it is 0.6. A setting that was never stored has to act
  // like one stored as 0.
  const FlashCase cases[] = {
      {"nothing stored: the full flash", -1, 3.0f, true},
      {"reduced flashes off", 0, 3.0f, true},
      {"reduced flashes on: a fifth of its light, no glow", 1, 0.6f, false},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.what);
    ArmedWorld w;
    auto& light = w.flash->addComponent<engine::Light>();
    light.setIntensity(3.0f);
    auto& burst = w.flash->addComponent<engine::Glow>();
    // A child of the flash, so the dimming has to reach renderers below the flash object and not
    // just its own components.
    Object& glow = w.world->createObject("Glow", w.flash);
    engine::Material hot;
    hot.emissive = engine::Color{1.0f, 0.7f, 0.3f, 1.0f};
    glow.addComponent<engine::MeshRenderer>().setMaterial(hot);
    if (c.stored >= 0) w.store->setInt("comfort.reducedFlashes", c.stored);
    w.weapon->bulletsLeft = 5;
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_TRUE(w.flash->activeSelf()) << "the shot shows either way";
    EXPECT_FLOAT_EQ(light.intensity(), c.intensity);
    EXPECT_EQ(burst.enabled(), c.glows);
    EXPECT_EQ(glow.getComponent<engine::MeshRenderer>()->enabled(), c.glows);
    w.frames(5);
    EXPECT_FALSE(w.flash->activeSelf()) << "and goes out as soon";

    // Turned the other way between two shots, the next flash follows, from the scene's own look.
    w.store->setInt("comfort.reducedFlashes", c.stored == 1 ? 0 : 1);
    // The third row goes from 0.6 back to 3.0, the others from 3.0 to 0.6. This holds only if the
    // scene's own values are kept as the base: a fifth taken of an already dimmed 0.6 would give
    // 0.12.
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_FLOAT_EQ(light.intensity(), c.stored == 1 ? 3.0f : 0.6f);
    EXPECT_EQ(burst.enabled(), c.stored == 1);
    EXPECT_EQ(glow.getComponent<engine::MeshRenderer>()->enabled(), c.stored == 1);
  }
}

TEST(Weapon, OnlyAnEnemyLayerTargetWithAReceiverIsHit) {
  struct HitCase {
    const char* what;
    int layer;
    bool receiver;
    bool wall;
    bool hit;
  };
  // Each later row differs from the first in one point, so a miss can be put down to that point
  // alone.
  const HitCase cases[] = {
      {"enemy with a receiver", engine::layers::kEnemy, true, false, true},
      {"behind a wall", engine::layers::kEnemy, true, true, false},
      {"not on the enemy layer", engine::layers::kDefault, true, false, false},
      {"without a receiver", engine::layers::kEnemy, false, false, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    ArmedWorld w;
    Object& target = w.target("Target", c.layer, c.receiver);
    if (c.wall) w.box({0.0f, 1.5f, -2.0f}, {4.0f, 3.0f, 0.2f}, "Wall");
    // The wall came after target() had synced the physics, so it needs a sync of its own to stand
    // in the way of the shot.
    w.physics().syncTransforms();
    w.weapon->bulletsLeft = 3;
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_EQ(w.capture->count("game", "hit"), c.hit ? 1 : 0);
    EXPECT_EQ(target.getComponent<engine::Animator>()->isTriggerSet("die"), c.hit);
  }
}

TEST(Weapon, AHitOnTheStoryZombieKillsItAndCompletesTheLevelFiveSecondsLater) {
  ArmedWorld w;
  w.world->createObject("GameManager").addComponent<GameManager>().GameMode = kStoryMode;
  int completed = 0;
  w.world->createObject("UI Manager").addComponent<UiManager>().OnLevelCompleted.addListener([&] { ++completed; });
  Object& zombieObject = w.target("Zombie");
  zombieObject.addComponent<engine::AudioSource>();
  auto& zombie = zombieObject.addComponent<ZombieHandlerScript>();
  // Gives the new components a frame to start before the shot.
  w.frames(1);
  w.weapon->bulletsLeft = 3;
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.capture->count("game", "hit"), 1);
  EXPECT_TRUE(zombieObject.getComponent<engine::Animator>()->isTriggerSet("die"));
  EXPECT_FALSE(zombie.enabled()) << "the story kill switches it off";
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.capture->count("game", "hit"), 2) << "the body can still be hit";
  // The five seconds end between frame 290 and frame 305 (300 frames at sixty a second), so the
  // two loops catch a completion that comes too early or too late.
  for (int i = 0; i < 290; ++i) w.frames(1);
  EXPECT_EQ(completed, 0);
  for (int i = 0; i < 15; ++i) w.frames(1);
  EXPECT_EQ(completed, 1) << "killed once, completed once";
}

// The hit goes to the receiver, which raises onHit; the enemy on the object listens, even one
// added before its receiver, and a given controller hears "die" instead of the first one.
TEST(Weapon, AHitGoesToTheReceiverWhoseEnemyHearsIt) {
  ArmedWorld w;
  w.world->createObject("GameManager").addComponent<GameManager>().GameMode = kStoryMode;
  // Built by hand because target() would add the receiver first, and here the zombie must come
  // before it.
  Object& zombieObject = w.box({0.0f, 1.6f, -5.0f}, {1.0f, 2.0f, 0.5f}, "Zombie");
  zombieObject.setLayer(engine::layers::kEnemy);
  auto& firstController = zombieObject.addComponent<engine::Animator>();
  // The object has no receiver yet, so the zombie must find it later, in time for the shot.
  auto& zombie = zombieObject.addComponent<ZombieHandlerScript>();
  auto& receiver = zombieObject.addComponent<DamageReceiver>();
  Object& rig = w.world->createObject("Rig", &zombieObject);
  auto& rigController = rig.addComponent<engine::Animator>();
  receiver.animator = &rigController;
  int heard = 0;
  receiver.onHit.addListener([&] { ++heard; });
  w.physics().syncTransforms();
  w.frames(1);
  w.weapon->bulletsLeft = 3;
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(receiver.hits, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(rigController.isTriggerSet("die"));
  EXPECT_FALSE(firstController.isTriggerSet("die")) << "only the receiver's controller";
  EXPECT_FALSE(zombie.enabled()) << "the zombie heard the hit and died its story death";

  // An enemy destroyed before its body is hit hears nothing more.
  zombie.destroy();
  // The destroyed component is gone once the frame ends. The receiver stays and must go on
  // counting hits and calling its other listeners.
  w.frames(1);
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(receiver.hits, 2);
  EXPECT_EQ(heard, 2);
}

struct CarouselCase {
  const char* what;
  int mode;
  int level;
  int weaponSelected;
  int unlockFlag;   // stored under the chosen weapon's name; -1 for nothing stored
  bool slotOwned;   // the chosen weapon's slot in the inventory
  int slot;
  int warnings;
};

// The slots as the level scene has them: the carousel's weapons by name, not by index.
TEST(PlayerSetup, SlotZeroLevelsStartWithTheCarouselsWeaponWhenItIsOwned) {
  // Levels 7, 8 and 10 are outside storyWeaponLevels, so the carousel's choice counts there, if it
  // is unlocked or its slot is owned; otherwise slot 0 stays. The fourth row shows why the match
  // goes by name: carousel index 4 is slot 5.
  const CarouselCase cases[] = {
      {"available in the carousel", kStoryMode, 7, 1, 1, false, 1, 0},
      {"locked and not owned", kStoryMode, 7, 1, 0, false, 0, 0},
      {"locked but owned in the inventory", kStoryMode, 8, 1, -1, true, 1, 0},
      {"mp5, the fifth", kStoryMode, 10, 4, 1, false, 5, 0},
      {"story levels 1 to 5 keep slot 14", kStoryMode, 3, 1, 1, false, 14, 0},
      {"hit mode keeps slot 2", kHitMode, 1, 1, 1, false, 2, 0},
      {"no such carousel weapon", kStoryMode, 7, 9, -1, false, 0, 1},
      {"a negative index", kStoryMode, 7, -2, -1, false, 0, 1},
  };
  for (const CarouselCase& c : cases) {
    SCOPED_TRACE(c.what);
    KitWorld w(engine::SceneList::fromEntries({}), false);
    auto& manager = w.world->createObject("GameManager").addComponent<GameManager>();
    manager.GameMode = c.mode;
    manager.SelectedLevel = c.level;
    w.store->setInt(progress::kWeaponSelected, c.weaponSelected);
    // The carousel has five guns, so 0 to 4 are valid; 9 and -2 must not be used to index kGuns.
    const bool known = c.weaponSelected >= 0 && c.weaponSelected < 5;
    const std::string name = known ? std::string(weapons::kGuns[static_cast<std::size_t>(c.weaponSelected)]) : "";
    if (c.unlockFlag >= 0) w.store->setInt(name, c.unlockFlag);
    Object& player = w.world->createObject("FPS Player");
    // Inactive while it is put together, so that PlayerSetup starts only when the slots, the
    // weapon and the levels are all in place.
    player.setActive(false);
    auto& inventory = player.addComponent<WeaponInventory>();
    auto& weapon = player.addComponent<Weapon>();
    inventory.weapon = &weapon;
    const char* names[] = {"ak47", "m4", "pistol", "sniper", "shotgun", "mp5"};
    // Each of these slots gets its own magazine count (slot 1 has 11, slot 5 has 15), so the
    // weapon's bullets tell which slot was handed out. Only slot 0 is owned at first.
    for (int i = 0; i < 6; ++i) inventory.slots[static_cast<std::size_t>(i)] = {names[i], i == 0, 10 + i, 20};
    for (WeaponSlot& slot : inventory.slots) {
      if (slot.name == name) slot.owned = c.slotOwned;
    }
    player.addComponent<PlayerSetup>().storyWeaponLevels = {1, 2, 3, 4, 5};
    player.setActive(true);
    // Taken before the setup runs, so that only the lines it adds are counted.
    const int before = w.gameLinesContaining("no weapon of the carousel");
    w.frames(1);
    EXPECT_EQ(inventory.currentSlot(), c.slot);
    // In the first row slot 1 starts out not owned, so choosing a gun unlocked in the carousel
    // must also make its slot owned.
    EXPECT_TRUE(inventory.current()->owned || c.slot == 0);
    EXPECT_EQ(weapon.bulletsLeft, inventory.current()->bulletsLeft);
    EXPECT_EQ(w.gameLinesContaining("no weapon of the carousel") - before, c.warnings);
  }
}

}  // namespace
}  // namespace game
