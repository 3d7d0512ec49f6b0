#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Scenes.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Companion.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/kit/FirstPersonWalker.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/actors/DetectorTestSupport.h"
#include "tests/game/actors/PursuitTestSupport.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Longer than any walk of these small levels takes: a player who gets stuck fails the test
// rather than keeping it waiting.
constexpr int kWalkFrames = 60 * 60;

// The two small levels of fixtures/pursuit, loaded in the background like the game loads a
// level: files read and the navigation mesh built off the main thread.
struct LevelWorld : GameWorld {
  LevelWorld()
      : GameWorld(engine::SceneList::fromEntries(
            {{"ZombieLevel", pursuitFixture("ZombieLevel.json")}, {"KidLevel", pursuitFixture("KidLevel.json")}})) {
    engine::AnimLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/anim");
  }
  ~LevelWorld() { engine::AnimLibrary::setFolder({}); }

  void seconds(double amount) { stepSeconds(*this, amount); }

  void loadLevel(const char* name) {
    std::shared_ptr<engine::SceneLoad> load = world->scenes().loadInBackground(name);
    ASSERT_NE(load, nullptr);
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone() && !load->failed()) << capture->text();
    ASSERT_TRUE(world->system<engine::NavMesh>().hasMesh()) << capture->text();
  }

  engine::Object& object(const char* name) {
    engine::Object* found = world->find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Walks the player toward a point at a walking pace, one frame; true once there.
  bool walkToward(engine::Object& player, Vec3 point, float speed) {
    const Vec3 at = player.transform().position();
    const Vec3 offset = point - at;
    const float step = speed * kFrame;
    FirstPersonWalker::instance->moving = glm::length(offset) > step;
    player.transform().setPosition(glm::length(offset) <= step ? point : at + offset / glm::length(offset) * step);
    frames(1);
    return !FirstPersonWalker::instance->moving;
  }

  // The same for a player with a body: its velocity carries it over the physics steps.
  bool driveToward(engine::Object& player, Vec3 point, float speed) {
    auto& body = *player.getComponent<engine::Rigidbody>();
    const Vec3 offset = point - player.transform().position();
    const float left = glm::length(glm::vec2{offset.x, offset.z});
    const bool there = left <= speed * kFrame * 2.0f;
    FirstPersonWalker::instance->moving = !there;
    body.setVelocity(there ? Vec3{0.0f} : Vec3{offset.x, 0.0f, offset.z} / left * speed);
    frames(1);
    return there;
  }
};

float flat(Vec3 a, Vec3 b) { return glm::length(glm::vec2{a.x - b.x, a.z - b.z}); }

TEST(PursuitScene, AZombieNoticesChasesRoundTheWallAndKillsThePlayer) {
  LevelWorld w;
  w.loadLevel("ZombieLevel");
  engine::Object& player = w.object("FPS Player");
  engine::Object& zombieObject = w.object("Zombie");
  auto& zombie = *zombieObject.getComponent<ZombieHandlerScript>();
  auto& animator = *zombieObject.getComponent<engine::Animator>();
  w.frames(5);
  EXPECT_TRUE(zombie.walking);
  EXPECT_EQ(animator.currentState(), "walk");
  EXPECT_EQ(FOVDetection::instance->isInFov, false);  // out of its range and cone

  // The player walks east along the far side of the low wall until the zombie sees them.
  double sawAt = -1.0;
  for (int i = 0; i < kWalkFrames && sawAt < 0.0 && !w.walkToward(player, Vec3{0.0f, 0.0f, 6.0f}, 2.0f); ++i) {
    if (zombie.running) sawAt = w.world->time().time();
  }
  ASSERT_GT(sawAt, 0.0) << "never seen";
  EXPECT_LT(player.transform().position().x, -6.0f);  // seen from afar, inside the 45° cone
  EXPECT_EQ(w.capture->count("game", "runing"), 1);
  EXPECT_EQ(zombie.agent->speed, 3.0f);
  // Seen at the very edge of its sight, the zombie may lose the player for a frame before it
  // closes in (the frame phase of a background load decides which); from a few metres
  // inside its range it must hold the run.
  const Vec3 seenFrom = player.transform().position();
  for (int i = 0; i < 60 * 3 && flat(zombieObject.transform().position(), seenFrom) > 13.0f; ++i) {
    FirstPersonWalker::instance->moving = false;
    w.frames(1);
  }
  ASSERT_LE(flat(zombieObject.transform().position(), seenFrom), 13.0f) << "never closed in";
  EXPECT_TRUE(zombie.running);
  EXPECT_EQ(animator.currentState(), "run");
  // The player stops where they are; the zombie runs round an end of the wall and attacks.
  const Vec3 stood = player.transform().position();
  float widest = 0.0f;
  double attackedAt = -1.0;
  for (int i = 0; i < 60 * 20 && attackedAt < 0.0; ++i) {
    FirstPersonWalker::instance->moving = false;
    w.frames(1);
    const Vec3 z = zombieObject.transform().position();
    ASSERT_TRUE(std::isfinite(z.x) && std::isfinite(z.z));
    EXPECT_FALSE(std::abs(z.x) < 6.0f && std::abs(z.z) < 0.35f) << "through the wall at " << z.x << ", " << z.z;
    widest = std::max(widest, std::abs(z.x));
    if (!zombie.over) {
      EXPECT_TRUE(zombie.running) << "lost sight at " << z.x << ", " << z.z;
    }
    if (zombie.over) attackedAt = w.world->time().time();
  }
  ASSERT_GT(attackedAt, 0.0) << w.capture->text();
  EXPECT_GT(widest, 6.0f);
  EXPECT_LE(glm::distance(zombieObject.transform().position(), stood), 1.5f);
  w.frames(1);
  EXPECT_EQ(animator.currentState(), "attack");
  EXPECT_FALSE(w.object("FPS Player").getComponent<MouseLook>()->enabled());
  EXPECT_FALSE(w.world->findByPath("UI")->activeSelf());
  // The walker's dead flag is set 1.7 s after the attack.
  double deadAt = -1.0;
  for (int i = 0; i < 200 && deadAt < 0.0; ++i) {
    w.frames(1);
    if (FirstPersonWalker::instance->dead) deadAt = w.world->time().time();
  }
  EXPECT_NEAR(deadAt - attackedAt, 1.7, kFrame * 1.01);
}

TEST(PursuitScene, AKidMetOnLevelTwoFollowsThePlayerRoundACorner) {
  LevelWorld w;
  w.world->createObject("Game Manager").addComponent<GameManager>().SelectedLevel = 2;
  w.loadLevel("KidLevel");
  engine::Object& player = w.object("FPS Player");
  engine::Object& kidObject = w.object("Kid");
  auto& kid = *kidObject.getComponent<Companion>();
  auto& animation = *kidObject.getComponent<engine::Animator>();
  w.frames(2);
  EXPECT_FALSE(kid.check);
  // North up the west corridor, through the kid, round the corner and east.
  const Vec3 corner{-6.0f, 0.0f, -6.0f};
  const Vec3 end{4.0f, 0.0f, -6.0f};
  bool walkedPast = false;
  bool walkingShown = false;
  bool there = false;
  for (int i = 0; i < kWalkFrames && !there; ++i) {
    there = w.driveToward(player, corner, 1.5f);
    walkedPast = walkedPast || kid.check;
    walkingShown = walkingShown || animation.currentState() == "walk";
  }
  ASSERT_TRUE(there) << "the player stuck at " << player.transform().position().x << ", "
                     << player.transform().position().z;
  EXPECT_TRUE(walkedPast) << w.capture->text();
  EXPECT_TRUE(walkingShown);
  there = false;
  for (int i = 0; i < kWalkFrames && !there; ++i) {
    there = w.driveToward(player, end, 1.5f);
    const Vec3 k = kidObject.transform().position();
    EXPECT_FALSE(k.x > -3.7f && k.z > -3.7f) << "inside the block at " << k.x << ", " << k.z;
  }
  ASSERT_TRUE(there) << "the player stuck at " << player.transform().position().x << ", "
                     << player.transform().position().z;
  w.seconds(8.0);  // at its speed of 1 it comes in after the player
  EXPECT_LT(flat(kidObject.transform().position(), end), 2.2f);
  EXPECT_LT(kidObject.transform().position().z, -4.0f);  // in the north corridor with the player
  EXPECT_EQ(animation.currentState(), "idle");
  EXPECT_TRUE(sameRotation(kidObject.transform().rotation(), player.transform().rotation()));
}

}  // namespace
}  // namespace game::testing
