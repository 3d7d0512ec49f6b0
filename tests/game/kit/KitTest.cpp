/*
 * Checks how a player starts, arms, dies and looks around, in the real gameplay scene, in a small
 * fixture scene and on objects built by hand. PlayerSetup does its work in the first frame, so
 * mode, level, slots and spawn points are set before that frame runs. From there WeaponInventory
 * moves rounds between its slots and the Weapon in hand. Death runs from the walker's dead flag or
 * a hurtful touch, through a two-second wait, to onGameOver. GameManager, Weapon and
 * FirstPersonWalker are reached through static instances, so the order in which objects are
 * created matters.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/level/PlayerSetup.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"
#include "game/level/GamePlayManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;
using testing::near;
using testing::sameRotation;

// One start: the mode and level chosen, then the slot, ownership and spawn point expected after
// the first frame.
struct StartCase {
  int mode;
  int level;
  int slot;
  bool owned;
  // The spawn point the player stands on: level - 1, or the first for a level without one;
  // kHitModeStart for hit mode's own.
  int spawn;
};
// Negative, so it cannot be mistaken for an index into PlayerSpwanPoints.
constexpr int kHitModeStart = -1;

TEST(PlayerSetup, PlacesThePlayerAndHandsOutTheLevelsFirstWeapon) {
  // Story levels 1 and 5 start with slot 14, levels 6 and 10 with slot 0. Levels 11 and 0 have no
  // spawn point of their own and fall back to index 0. Mode 3 still uses the level's spawn point,
  // level 2 at index 1, but gets slot 0. Slot 0 is expected to be owned because the scene's
  // inventory says so, not because the setup marks it.
  const StartCase cases[] = {
      {kStoryMode, 1, 14, true, 0},  {kStoryMode, 5, 14, true, 4},  {kStoryMode, 6, 0, true, 5},
      {kStoryMode, 10, 0, true, 9},  {kHitMode, 1, 2, true, kHitModeStart}, {kHitMode, 4, 2, true, kHitModeStart},
      {kStoryMode, 11, 0, true, 0},  {kStoryMode, 0, 0, true, 0},  {3, 2, 0, true, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", level " + std::to_string(c.level));
    GameWorld game(testing::realScenes());
    // Mode and level are chosen before the scene loads, so they are in place when its first frame
    // places the player.
    game.playAs(c.mode, c.level);
    ASSERT_TRUE(game.world->scenes().load(scenes::kGameplay));
    Object& player = *game.world->find("FPS Player");
    auto* setup = player.getComponent<PlayerSetup>();
    auto* inventory = player.getComponent<WeaponInventory>();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(setup->PlayerSpwanPoints.size(), static_cast<std::size_t>(testing::kStoryLevelCount));
    EXPECT_EQ(inventory->currentSlot(), -1) << "nothing in hand before the first frame";

    game.frames(1);
    ASSERT_TRUE(setup->hitModeSpawnPoint);
    const engine::Transform& spawn = c.spawn == kHitModeStart
                                         ? setup->hitModeSpawnPoint->transform()
                                         : setup->PlayerSpwanPoints[static_cast<std::size_t>(c.spawn)]->transform();
    EXPECT_TRUE(near(player.transform().position(), spawn.position()));
    EXPECT_TRUE(sameRotation(player.transform().rotation(), spawn.rotation()));
    EXPECT_EQ(inventory->currentSlot(), c.slot);
    ASSERT_NE(inventory->current(), nullptr);
    EXPECT_EQ(inventory->current()->owned, c.owned);
    // The weapon in hand carries the slot's rounds.
    ASSERT_TRUE(Weapon::Instance);
    EXPECT_EQ(Weapon::Instance->bulletsLeft, inventory->current()->bulletsLeft);
    EXPECT_EQ(Weapon::Instance->ammo, inventory->current()->ammo);
  }
}

// The pair is the slot and whether the setup marks it owned. The second argument matters in story
// mode only: hit mode gives slot 2 either way, and mode 0 gets slot 0 even with true.
TEST(PlayerSetup, StartingWeaponRule) {
  EXPECT_EQ(PlayerSetup::startingWeapon(kStoryMode, true), (PlayerSetup::StartingWeapon{14, true}));
  EXPECT_EQ(PlayerSetup::startingWeapon(kHitMode, false), (PlayerSetup::StartingWeapon{2, true}));
  EXPECT_EQ(PlayerSetup::startingWeapon(kHitMode, true), (PlayerSetup::StartingWeapon{2, true}));
  EXPECT_EQ(PlayerSetup::startingWeapon(kStoryMode, false), (PlayerSetup::StartingWeapon{0, false}));
  EXPECT_EQ(PlayerSetup::startingWeapon(0, true), (PlayerSetup::StartingWeapon{0, false}));
}

// Slot 0 is not marked owned by the rule: it keeps what the inventory says.
TEST(PlayerSetup, SlotZeroKeepsItsOwnershipAndOtherSlotsKeepTheirRounds) {
  GameWorld game;
  game.world->createObject("GameManager").addComponent<GameManager>().GameMode = kStoryMode;
  // Level 7 is among the story levels that start with slot 0, the one whose ownership the setup
  // leaves alone.
  GameManager::Instance->SelectedLevel = 7;
  Object& player = game.world->createObject("FPS Player");
  auto& inventory = player.addComponent<WeaponInventory>();
  auto& weapon = player.addComponent<Weapon>();
  // The inventory loads rounds into this weapon and takes them back from it, so without the link
  // there would be nothing to compare.
  inventory.weapon = &weapon;
  inventory.slots[0] = {"ak47", false, 30, 90};
  inventory.slots[3] = {"sniper", true, 5, 20};
  player.addComponent<PlayerSetup>();
  game.frames(1);
  EXPECT_EQ(inventory.currentSlot(), 0);
  EXPECT_FALSE(inventory.current()->owned);
  EXPECT_EQ(weapon.bulletsLeft, 30);

  // Stands for 19 rounds fired out of 30. Selecting slot 3 first writes the 11 back to slot 0,
  // then loads that slot's 5.
  weapon.bulletsLeft = 11;
  ASSERT_TRUE(inventory.select(3));
  EXPECT_EQ(weapon.bulletsLeft, 5);
  EXPECT_EQ(inventory.slots[0].bulletsLeft, 11) << "the put-away weapon keeps what was left in it";
  // Slots run from 0 to 14, so 15 is the first past the end. A refused selection leaves the weapon
  // in hand as it was.
  EXPECT_FALSE(inventory.select(15));
  EXPECT_FALSE(inventory.select(-1));
  EXPECT_EQ(inventory.currentSlot(), 3);
  EXPECT_EQ(game.gameLinesContaining("weapon slot 15 does not exist"), 1);
}

// A level whose spawn point is missing: one line, and the player starts at the first one.
TEST(PlayerSetup, AMissingSpawnPointIsReportedOnceAndThePlayerStartsAtTheFirst) {
  GameWorld game;
  game.world->createObject("GameManager").addComponent<GameManager>().GameMode = kStoryMode;
  GameManager::Instance->SelectedLevel = 3;
  Object& spawn = game.world->createObject("Spawn 1");
  spawn.transform().setPosition({5.0f, 0.0f, 5.0f});
  Object& player = game.world->createObject("FPS Player");
  player.transform().setPosition({1.0f, 1.0f, 1.0f});
  player.addComponent<WeaponInventory>();
  // Level 3 asks for index 2, one past the end of this list. The null entry still counts towards
  // the 2 in the message.
  player.addComponent<PlayerSetup>().PlayerSpwanPoints = {&spawn, nullptr};
  // Three frames rather than one, so that a report repeated each frame would show in the count.
  game.frames(3);
  EXPECT_TRUE(near(player.transform().position(), {5.0f, 0.0f, 5.0f}));
  EXPECT_EQ(game.gameLinesContaining("no spawn point for level 3 (PlayerSpwanPoints has 2)"), 1)
      << game.capture->text();

  // With no spawn point at all the player stays where the scene put it.
  Object& lost = game.world->createObject("Lost Player");
  lost.transform().setPosition({1.0f, 1.0f, 1.0f});
  lost.addComponent<WeaponInventory>();
  lost.addComponent<PlayerSetup>();
  game.frames(1);
  EXPECT_TRUE(near(lost.transform().position(), {1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(game.gameLinesContaining("(PlayerSpwanPoints has 0); the player starts where the scene put it"), 1);
}

// Registered by a weapon created while none is; cleared by one created while one is.
TEST(Weapon, RegistrationRule) {
  // The rule looks only at whether Instance is set, not at how many weapons are alive: Third
  // registers while First and Second still exist.
  GameWorld game;
  auto weapon = [&](const std::string& name) -> Weapon& {
    return game.world->createObject(name).addComponent<Weapon>();
  };
  Weapon& first = weapon("First");
  EXPECT_EQ(Weapon::Instance.get(), &first);
  weapon("Second");
  EXPECT_FALSE(Weapon::Instance) << "two live weapons: no current weapon";
  Weapon& third = weapon("Third");
  EXPECT_EQ(Weapon::Instance.get(), &third) << "none registered, so the third registers";

  third.object().destroy();
  // The destruction is given a frame to take effect. First and Second are still alive but do not
  // take over the empty place; it waits for the next weapon created.
  game.frames(1);
  EXPECT_FALSE(Weapon::Instance) << "a destroyed weapon is no longer registered";
  Weapon& fourth = weapon("Fourth");
  EXPECT_EQ(Weapon::Instance.get(), &fourth);

  // Created means first active: a weapon in an inactive holster registers when drawn.
  Object& holster = game.world->createObject("Holster");
  holster.setActive(false);
  holster.addComponent<Weapon>();
  EXPECT_EQ(Weapon::Instance.get(), &fourth);
  // Fourth is registered at this moment, so drawing the holstered weapon clears the registration,
  // just as Second did to First.
  holster.setActive(true);
  EXPECT_FALSE(Weapon::Instance);
}

// Members are initialised in the order declared, so game must come before player, and player
// before its two components. The listener keeps a pointer to this struct, which must therefore
// stay where it was built and not be copied.
struct WalkerWorld {
  GameWorld game;
  Object& player = game.world->createObject("FPS Player");
  FirstPersonWalker& walker = player.addComponent<FirstPersonWalker>();
  MouseLook& look = player.addComponent<MouseLook>();
  int gameOvers = 0;

  WalkerWorld() {
    walker.onGameOver.addListener([this] { ++gameOvers; });
    // Gives the components their first frame, so the tests begin with a walker that is already
    // running.
    game.frames(1);
  }
};

TEST(FirstPersonWalker, TheDeadFlagKillsThePlayerAndFailsTheLevelTwoSecondsLater) {
  WalkerWorld w;
  EXPECT_EQ(FirstPersonWalker::instance.get(), &w.walker);
  w.walker.dead = true;
  w.game.frames(1);
  EXPECT_FALSE(w.walker.dead) << "cleared at the end of the walker's frame";
  EXPECT_FLOAT_EQ(w.walker.health, 0.0f);
  EXPECT_FALSE(w.look.enabled()) << "a dead player stops looking around";

  // One frame has passed since the flag was set, so this stops just short of two seconds and the
  // next 0.2 s goes past them.
  w.game.seconds(1.9);
  EXPECT_EQ(w.gameOvers, 0);
  w.game.seconds(0.2);
  EXPECT_EQ(w.gameOvers, 1);
  EXPECT_EQ(w.game.gameLinesContaining("GameOver"), 1);
  // The walker stays dead, yet the event must not fire a second time.
  w.game.seconds(5.0);
  EXPECT_EQ(w.gameOvers, 1);
}

TEST(FirstPersonWalker, TouchingSomethingHurtfulKillsToo) {
  WalkerWorld w;
  Object& spikes = w.game.world->createObject("Spikes");
  Object& wall = w.game.world->createObject("Wall");
  spikes.setTag("hurt");
  // The untagged wall does no harm; it is the tag "hurt" that kills. Health drops during the
  // dispatch itself, before another frame runs.
  w.game.world->dispatchCollisionEnter(w.player, wall);
  EXPECT_FLOAT_EQ(w.walker.health, 100.0f);
  w.game.world->dispatchTriggerEnter(w.player, spikes);
  EXPECT_EQ(w.game.capture->count("game", "hurt"), 1);
  EXPECT_FLOAT_EQ(w.walker.health, 0.0f);
  w.game.seconds(2.1);
  EXPECT_EQ(w.gameOvers, 1);
}

// The scene may bind more to onGameOver (here a scene change, to a stand-in "MainMenu").
TEST(FirstPersonWalker, GameOverCallsWhatTheSceneBinds) {
  // Here the listener comes from the scene file instead of the test, so a change of the active
  // scene is the proof that the event fired.
  GameWorld game(engine::SceneList::fromEntries({{"Walker", testing::fixturePath("WalkerGameOver.json")},
                                                 {"MainMenu", testing::kitFixture("Elsewhere.json")}}));
  ASSERT_TRUE(game.world->scenes().load("Walker")) << game.world->scenes().lastError();
  game.frames(1);
  FirstPersonWalker::instance->dead = true;
  game.seconds(1.9);
  EXPECT_EQ(game.world->scenes().activeScene(), "Walker");
  game.seconds(0.2);
  EXPECT_EQ(game.world->scenes().activeScene(), "MainMenu");
}

// Yaw goes to the body and pitch to the camera, its child, so the two are checked on different
// objects.
TEST(MouseLook, TurnsTheBodyAndTiltsTheCameraWithinItsLimits) {
  GameWorld game;
  Object& player = game.world->createObject("FPS Player");
  Object& camera = game.world->createObject("Camera", &player);
  auto& look = player.addComponent<MouseLook>();
  look.camera = &camera;
  look.sensitivity = 0.5f;
  look.maximumPitch = 60.0f;
  game.frames(1);
  engine::Input& input = game.world->input();

  // At a sensitivity of 0.5 an input of 20 turns 10 degrees. Forward is -z, so a right turn is a
  // negative angle about y, hence the -10 below.
  input.setAxis(engine::axes::kLookX, 20.0f);  // 10 degrees to the right
  input.setAxis(engine::axes::kLookY, 10.0f);  // 5 degrees up
  game.frames(1);
  EXPECT_NEAR(player.transform().eulerAngles().y, -10.0f, 1e-3f);
  EXPECT_NEAR(camera.transform().localEulerAngles().x, 5.0f, 1e-3f);
  EXPECT_GT(camera.transform().forward().y, 0.0f) << "positive pitch looks up";
  EXPECT_GT(player.transform().forward().x, 0.0f) << "positive look x turns right";

  input.setAxis(engine::axes::kLookX, 0.0f);
  // Unclamped this would be 500 degrees, so the pitch must stop at maximumPitch. Look x is zero,
  // so any change in yaw could only come from the pitch.
  input.setAxis(engine::axes::kLookY, 1000.0f);
  game.frames(1);
  EXPECT_NEAR(look.pitch(), 60.0f, 1e-4f);
  EXPECT_NEAR(camera.transform().localEulerAngles().x, 60.0f, 1e-3f);
  EXPECT_NEAR(player.transform().eulerAngles().y, -10.0f, 1e-3f) << "pitch never turns the body";

  game.world->time().setTimeScale(0.0f);
  // Would be 25 degrees in a single frame, far more than the tolerance, if the look ignored the
  // time scale.
  input.setAxis(engine::axes::kLookX, 50.0f);
  game.frames(3);
  EXPECT_NEAR(player.transform().eulerAngles().y, -10.0f, 1e-3f) << "frozen while the game is paused";

  // Time runs again first, so that only the disabled component can be what keeps the body still.
  game.world->time().setTimeScale(1.0f);
  look.setEnabled(false);
  game.frames(3);
  EXPECT_NEAR(player.transform().eulerAngles().y, -10.0f, 1e-3f) << "disabled by the zombie's attack";
}

}  // namespace
}  // namespace game
