/*
 * Checks the rules of a hit-mode game one at a time: scoring, the stored best, the refunded round,
 * the end by empty magazine, spawning and being caught. A test builds a HitWorld, sets magazine,
 * reserve or stored best, and usually runs two frames so that the spawner's timed call brings the
 * first target. A shot or a direct call then drives a kill, whose effects are read back from the
 * controller, the weapon, the labels, the store and the log capture. Timed effects are checked
 * just before and just after their moment by advancing game time.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/actors/Enemy.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ShootManager.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/core/ProgressKeys.h"
#include "game/level/PlayerGameManager.h"
#include "tests/game/actors/HitModeTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::HitWorld;

// The fallback of -1 tells a best that was never stored apart from a stored 0.
int storedBest(const HitWorld& w) { return w.store->getInt(progress::kHighscore, -1); }

// Starts with nothing stored, so the first 10 points beat a best of 0. The shot takes the magazine
// from 12 to 11 and the kill puts the round back.
TEST(HitMode, TheFirstKillWithABestOfZeroScoresTenAndStoresIt) {
  HitWorld w;
  w.frames(2);
  EXPECT_EQ(w.best->text(), ": 0") << "the stored best before the first frame";
  ASSERT_EQ(w.targets().size(), 1u) << "the first target comes by the spawner's timed call";
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.capture->count("game", "hit"), 1);
  EXPECT_EQ(w.capture->count("game", "Hit++"), 1);
  EXPECT_EQ(w.hitMode->scoreValue, 10);
  EXPECT_EQ(storedBest(w), 10);
  EXPECT_EQ(w.best->text(), ": 10");
  EXPECT_EQ(w.score->text(), ": 10");
  EXPECT_EQ(w.weapon->bulletsLeft, 12) << "the shot is refunded";
  EXPECT_EQ(w.ammo->text(), "12");
}

// The kill adds 10 to a score of 10, giving 20: a best of 30 stays, a best of 15 becomes 20, and
// an equal best of 20 reads the same afterwards.
TEST(HitMode, OnlyABeatenBestIsStored) {
  struct BestCase {
    int stored;
    int scoreBefore;
    int storedAfter;
  };
  const BestCase cases[] = {{20, 10, 20}, {30, 10, 30}, {15, 10, 20}};
  for (const BestCase& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.stored) + ", score " + std::to_string(c.scoreBefore));
    HitWorld w;
    // Written before the first frame, because the controller shows the stored best from then on.
    w.store->setInt(progress::kHighscore, c.stored);
    w.frames(2);
    w.hitMode->scoreValue = c.scoreBefore;
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_EQ(w.hitMode->scoreValue, c.scoreBefore + 10);
    EXPECT_EQ(storedBest(w), c.storedAfter);
    EXPECT_EQ(w.best->text(), ": " + std::to_string(c.storedAfter));
  }
}

// The death of a target, in order, and the next one at once.
TEST(HitMode, ADeadTargetLiesThreeSecondsWhileTheNextOneHunts) {
  HitWorld w;
  w.frames(2);
  Object* first = w.targets().front();
  auto* zombie = first->getComponent<ZombieHandlerScript2>();
  ASSERT_NE(zombie, nullptr);
  ASSERT_TRUE(zombie->agent) << "fetched before its first frame";
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_TRUE(first->getComponent<engine::Animator>()->isTriggerSet("die"));
  EXPECT_FALSE(first->getComponentInChildren<FOVDetection1>(true)->enabled());
  EXPECT_FALSE(zombie->agent->enabled());
  EXPECT_FALSE(first->getComponent<engine::AudioSource>()->enabled());
  EXPECT_FALSE(first->getComponent<engine::Collider>()->enabled());
  EXPECT_EQ(first->tag(), "Untagged");
  EXPECT_FALSE(zombie->enabled());
  EXPECT_EQ(w.spawner->spawned(), 2) << "the next target is spawned at once";

  // The reference turns false once the object is destroyed, so it can be tested after the body is
  // gone, when the raw pointer must not be used.
  const engine::Ref<Object> body(first);
  w.gameSeconds(2.9);
  EXPECT_TRUE(body);
  // The body counts here although it is already untagged, hence two: the body and the new hunter.
  EXPECT_EQ(w.targets().size(), 2u);
  w.gameSeconds(0.2);
  EXPECT_FALSE(body) << "gone 3 s after its death";
  ASSERT_EQ(w.targets().size(), 1u);
  EXPECT_EQ(w.targets().front()->tag(), "Enemy");

  // The next shot goes through where the body lay and hits the new target.
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.hitMode->scoreValue, 20);
}

// One way of spending the last round, with the number of level failures expected once the 2 s
// check has run.
struct LastRoundCase {
  const char* what;
  bool shotKills;
  bool laterKillWithinTwoSeconds;
  int failures;
};

// Reserve 0, magazine 1: the last shot starts the check; a kill by it, or any kill within
// the next 2 s, puts the round back and the game goes on.
TEST(HitMode, TheLastRoundEndsTheGameUnlessAKillRefillsTheMagazine) {
  const LastRoundCase cases[] = {
      {"the shot kills", true, false, 0},
      {"a miss, then a kill within 2 s", false, true, 0},
      {"a miss", false, false, 1},
  };
  for (const LastRoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    HitWorld w(1, 0);
    w.store->setInt(progress::kHighscore, 40);
    w.frames(2);
    // Turns the player side-on to the target, which stands along negative z, so the shot misses.
    if (!c.shotKills) w.face({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(w.weapon->shoot());
    EXPECT_EQ(w.weapon->bulletsLeft, c.shotKills ? 1 : 0);
    w.gameSeconds(1.5);
    // Kills without firing, so the round it puts back is the only change to the empty magazine.
    if (c.laterKillWithinTwoSeconds) HitMode::TargetDeath(*w.targets().front());
    // 1.5 + 0.45 = 1.95 s after the shot, still short of the check; the next step reaches 2.05 s
    // and passes it.
    w.gameSeconds(0.45);
    EXPECT_EQ(w.failed, 0) << "nothing before 2 s";
    w.gameSeconds(0.1);
    EXPECT_EQ(w.failed, c.failures);
    EXPECT_EQ(w.capture->count("game", "over"), c.failures);
    if (c.failures > 0) {
      EXPECT_EQ(w.finalScore->text(), ": 0");
      EXPECT_EQ(w.finalBest->text(), ": 40");
    } else {
      EXPECT_EQ(w.finalScore->text(), "") << "the game-over texts are left alone";
    }
  }
}

// Three misses empty the magazine from 3 to 0 at the same game time. The checks don't replace one
// another: 2 s later three of them find no round left, and the failure is reported three times.
TEST(HitMode, EveryShotWithTheReserveEmptyStartsItsOwnCheck) {
  HitWorld w(3, 0);
  w.frames(2);
  w.face({1.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.weapon->shoot());
  w.gameSeconds(2.1);
  EXPECT_EQ(w.failed, 3);
  EXPECT_EQ(w.capture->count("game", "over"), 3);
}

// With magazine 0 and reserve 2, two shots use up the reserve and the third is refused. Neither
// shot starts the 2 s check, so even 5 s later the level has not failed.
TEST(HitMode, AWeaponThatFiresFromItsReserveNeverEndsTheGame) {
  HitWorld w(0, 2);
  w.frames(2);
  w.face({1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(w.weapon->shoot());
  EXPECT_TRUE(w.weapon->shoot());
  EXPECT_FALSE(w.weapon->shoot());
  EXPECT_EQ(w.capture->count("game", "fire"), 2);
  w.gameSeconds(5.0);
  EXPECT_EQ(w.failed, 0);
  EXPECT_EQ(w.ammo->text(), "") << "setScore is never called";
}

// Calls the controller directly, with no shot to pay for the refund, so the magazine grows from 5
// to 6.
TEST(HitMode, AKillWithAFullMagazineStillAddsARound) {
  HitWorld w(5, 10);
  w.frames(2);
  w.hitMode->OnHit();
  EXPECT_EQ(w.weapon->bulletsLeft, 6);
  EXPECT_EQ(w.ammo->text(), "6");
  w.hitMode->HitMiss();
  EXPECT_EQ(w.ammo->text(), "6");
}

// Registration alternates: the first instance registers, a second one clears the reference
// although the first still lives, and a third finds it empty and registers itself.
TEST(HitMode, ControllerAndSpawnerRegisterOnlyWhenNoneIsLive) {
  HitWorld w;
  EXPECT_EQ(HitMode::Instance.get(), w.hitMode);
  EXPECT_EQ(EnemyPoolManager::instance.get(), w.spawner);
  w.world->createObject("Second").addComponent<HitMode>();
  w.world->createObject("Second Spawner").addComponent<EnemyPoolManager>();
  EXPECT_FALSE(HitMode::Instance) << "a second live controller clears the registration";
  EXPECT_FALSE(EnemyPoolManager::instance);
  auto& third = w.world->createObject("Third").addComponent<HitMode>();
  EXPECT_EQ(HitMode::Instance.get(), &third);
}

// The third argument creates the world with its spawner disabled; ten frames pass without a target
// until the ShootManager switches it on.
TEST(HitMode, ADisabledSpawnerSpawnsFirstWhenTheShootManagerEnablesIt) {
  HitWorld w(12, 0, false);
  auto& starter = w.world->createObject("Start").addComponent<ShootManager>();
  starter.Enemies = w.spawner;
  w.frames(10);
  EXPECT_TRUE(w.targets().empty());
  starter.EnableEneimes();
  w.frames(2);
  EXPECT_EQ(w.targets().size(), 1u);
  EXPECT_EQ(w.targets().front()->transform().position(), (engine::Vec3{0.0f, 0.0f, -8.0f}));

  // Without spawn points nothing is spawned.
  w.spawner->SpwanPonts.clear();
  w.spawner->SpawnEnemies();
  // Still 1, from the earlier spawn: a call with an empty point list returns without counting.
  EXPECT_EQ(w.spawner->spawned(), 1);
}

// The tag is matched as a case-sensitive substring, so "MainPlayerBody" is caught while "player"
// is not.
TEST(Enemy, AnythingWhoseTagHoldsPlayerIsCaught) {
  struct TagCase {
    const char* tag;
    bool caught;
  };
  const TagCase cases[] = {{"Player", true}, {"MainPlayerBody", true}, {"player", false}, {"Untagged", false}};
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.tag);
    HitWorld w;
    auto& objectives = w.player->addComponent<PlayerGameManager>();
    objectives.teaserMode = true;
    Object& trap = w.world->createObject("Trap");
    trap.transform().setPosition({0.0f, 1.0f, -3.0f});
    trap.addComponent<engine::Animator>();
    auto& enemy = trap.addComponent<Enemy>();
    Object& visitor = w.world->createObject("Visitor");
    visitor.setTag(c.tag);
    w.frames(2);
    // Delivers the trigger event by hand, so the visitor needs neither a collider nor to stand
    // inside the trap.
    w.world->dispatchTriggerEnter(trap, visitor);
    EXPECT_EQ(enemy.over, c.caught);
    EXPECT_EQ(trap.getComponent<engine::Animator>()->isTriggerSet("Attack"), c.caught);
    EXPECT_EQ(objectives.levelCompleteCheck, c.caught);
    EXPECT_EQ(w.capture->count("game", "LEVEL UP"), c.caught ? 1 : 0);
    // The walker acts on its dead flag in its own update, so health is read only after another
    // frame.
    w.frames(1);
    EXPECT_EQ(w.walker->health <= 0.0f, c.caught) << "the walker's dead flag kills the player";
    if (c.caught) {
      // The dot product of two unit vectors is the cosine of the angle between them; above 0.999
      // the camera is less than about 2.6 degrees off the enemy.
      EXPECT_GT(glm::dot(w.camera->transform().forward(), glm::normalize(trap.transform().position() -
                                                                          w.camera->transform().position())),
                0.999f)
          << "the main camera looks at the enemy";
      w.gameSeconds(2.1);
      EXPECT_EQ(w.failed, 1);
    }
  }
}

}  // namespace
}  // namespace game
