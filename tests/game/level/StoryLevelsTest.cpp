#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/actors/Enemy.h"
#include "game/actors/Lightning.h"
#include "game/actors/ScriptedMoment.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/DamageReceiver.h"
#include "game/level/GamePlayManager.h"
#include "game/level/ObjectGrabed.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/RingLift.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;

// The real level scene as one story level, set up.
struct StoryLevel {
  GameWorld game{testing::realScenes()};
  int completed = 0;

  explicit StoryLevel(int level) {
    game.playAs(kStoryMode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    UiManager::Instance->OnLevelCompleted.addListener([this] { ++completed; });
    game.frames(2);
  }
  const LevelSetting& entry() const { return *GamePlayManager::chosenLevel(); }
  Object& square() const { return *entry().PlayerPos->parent(); }
  Object& player() const { return *game.world->find("FPS Player"); }
  void grabAll() const {
    for (const auto& object : entry().Objects) PlayerGameManager::instance->GrabButtonPressed(object.get());
  }
  // The behaviours of this level's own objects that are switched on.
  template <class T>
  int live() const {
    int count = 0;
    for (T* found : game.world->findComponents<T>()) {
      if (found->object().activeInHierarchy() && found->object().path().find(square().path() + "/") == 0) ++count;
    }
    return count;
  }
};

// Every level is a place with its objects on the way: each can be walked to from the spawn over
// the navigation mesh and carries a glow that a torch sweeping past catches. Fear on every level
// from the second, the dead from the third, lightning where the sky is open.
TEST(StoryLevels, ObjectsOnTheWayScaresZombiesAndLightningWhereTheStoryHasThem) {
  const bool outdoor[] = {true, true, false, false, true, true, false, false, false, true};
  for (int n = 1; n <= testing::kStoryLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    StoryLevel level(n);
    const auto& mesh = level.game.world->system<engine::NavMesh>();
    std::vector<engine::Vec3> corners;
    for (const auto& object : level.entry().Objects) {
      ASSERT_TRUE(object);
      EXPECT_TRUE(object->activeInHierarchy());
      EXPECT_TRUE(mesh.findPath(level.player().transform().position(), object->transform().position(), corners))
          << object->name();
      EXPECT_GT(engine::NavMesh::pathLength(corners), 6.0f) << object->name() << " lies at the spawn";
      EXPECT_NE(object->findPath("Glow"), nullptr) << object->name();
    }

    int scares = 0;
    for (ScriptedMoment* moment : level.game.world->findComponents<ScriptedMoment>()) {
      if (moment->object().activeInHierarchy() && moment->playScare) ++scares;
    }
    if (n >= 2) EXPECT_GE(scares, 2);
    const int zombies = level.live<ZombieHandlerScript>() + level.live<Enemy>();
    if (n >= 3) EXPECT_GE(zombies, 2);
    if (n <= 2) EXPECT_EQ(zombies, 0);
    EXPECT_EQ(level.live<Lightning>(), outdoor[n - 1] ? 1 : 0);
  }
}

// On the fight levels one story zombie, the level's fight object, ends the level with its death;
// the walkers can be shot down too. It waits behind a gate that opens only when the last object
// shows the fire button.
TEST(StoryLevels, TheStoryZombiesGateOpensWithTheFireButton) {
  for (int n = 6; n <= testing::kStoryLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    StoryLevel level(n);
    Object* gate = level.square().findPath("Fight Room Gate/Door");
    ASSERT_NE(gate, nullptr);
    int storyZombies = 0;
    for (ZombieHandlerScript* zombie : level.game.world->findComponents<ZombieHandlerScript>()) {
      if (!zombie->object().activeInHierarchy()) continue;
      EXPECT_NE(zombie->object().getComponent<DamageReceiver>(), nullptr) << zombie->object().path();
      if (zombie->isStoryZombie()) {
        ++storyZombies;
        EXPECT_NE(zombie->object().name().find("Zombie"), std::string::npos);
      }
    }
    EXPECT_EQ(storyZombies, 1);

    level.game.seconds(3.0);
    EXPECT_NEAR(gate->transform().eulerAngles().y, 0.0f, 1e-3f) << "shut while objects are left";
    level.grabAll();
    level.game.seconds(2.0);
    EXPECT_TRUE(level.game.byPath("Canvas/Fire Button").activeInHierarchy());
    EXPECT_NEAR(gate->transform().eulerAngles().y, 100.0f, 0.5f) << "swung open";
    EXPECT_EQ(level.completed, 0);
  }
}

// Level 5: the item button shows by the truck; after the last object it swaps the broken truck
// for the repaired one and the level is won 3 s later.
TEST(StoryLevels, TheTrucksButtonShowsByTheTruckAndEndsLevelFive) {
  StoryLevel level(5);
  Object& button = level.game.byPath("Canvas/Open Buttons/Open Button 5");
  Object& zone = *level.square().findPath("Truck Zone");
  EXPECT_FALSE(button.activeInHierarchy());
  level.game.world->dispatchTriggerEnter(zone, level.player());
  EXPECT_TRUE(button.activeInHierarchy());
  level.game.world->dispatchTriggerExit(zone, level.player());
  EXPECT_FALSE(button.activeInHierarchy());

  level.grabAll();
  level.game.world->dispatchTriggerEnter(zone, level.player());
  button.getComponent<ObjectGrabed>()->ItemPressed();
  EXPECT_FALSE(level.square().findPath("Truck/Broken Truck")->activeSelf());
  EXPECT_TRUE(level.square().findPath("Truck/Repaired Truck")->activeSelf());
  for (int frame = 0; frame < 240 && level.completed == 0; ++frame) level.game.frames(1);
  EXPECT_EQ(level.completed, 1);
}

// The minimap shows the chosen level's map only, and its mark follows the player and turns with them.
TEST(StoryLevels, TheMinimapsMarkFollowsThePlayer) {
  StoryLevel level(4);
  EXPECT_TRUE(level.game.byPath("Canvas/Minimap").activeInHierarchy());
  std::vector<Object*> shown;
  for (Object* map : level.game.byPath("Canvas/Minimap").children()) {
    if (map->activeSelf()) shown.push_back(map);
  }
  ASSERT_EQ(shown.size(), 1u);
  Object& mark = *shown.front()->findPath("Player");
  const engine::Vec2 before = mark.getComponent<engine::UiRect>()->position();
  level.player().transform().setPosition(level.player().transform().position() + engine::Vec3{3.0f, 0.0f, -6.0f});
  level.player().transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // facing south
  level.game.frames(1);
  const engine::Vec2 after = mark.getComponent<engine::UiRect>()->position();
  EXPECT_GT(after.x, before.x) << "east is to the right";
  EXPECT_LT(after.y, before.y) << "north is up";
  EXPECT_NEAR(std::abs(mark.transform().eulerAngles().z), 180.0f, 0.5f) << "the mark points down the map";
}

// Level 1 opens on its cut scene: a camera of its own, drawn while the scene lasts, moving down the
// street to the van.
TEST(StoryLevels, LevelOnesCutSceneMovesItsCameraDownTheStreetToTheVan) {
  StoryLevel level(1);
  Object& camera = *level.game.world->find("Cut Scene Camera");
  ASSERT_TRUE(camera.activeInHierarchy());
  const engine::Camera* drawn = nullptr;
  for (const engine::Camera* candidate : level.game.world->findComponents<engine::Camera>()) {
    if (candidate->object().activeInHierarchy() && candidate->enabled()) {
      drawn = candidate;
      break;
    }
  }
  EXPECT_EQ(drawn, camera.getComponent<engine::Camera>()) << "the cut scene's camera is the one drawn";
  const engine::Vec3 van = level.game.world->find("Cut Scene Look")->transform().position();
  const float start = glm::distance(camera.transform().position(), van);
  level.game.seconds(5.0);
  const float halfway = glm::distance(camera.transform().position(), van);
  EXPECT_LT(halfway, start - 5.0f);
  level.game.seconds(5.5);
  EXPECT_FALSE(camera.activeInHierarchy()) << "the cut scene is over";
}

// The toy factory: a freight lift rides its shaft, and the loading bay's shutter slams behind the
// player who walks into the hall, its collider closing the way back.
TEST(StoryLevels, TheFactorysLiftRidesAndItsShutterClosesTheWayBack) {
  StoryLevel level(7);
  EXPECT_EQ(level.live<RingLift>(), 1);
  Object* volume = level.square().findPath("Shutter Slams");
  Object* shutter = level.square().findPath("Shutter Slams (shutter)");
  ASSERT_NE(volume, nullptr);
  ASSERT_NE(shutter, nullptr);
  auto* collider = shutter->getComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->enabled());
  const float raised = shutter->transform().position().y;
  level.game.world->dispatchTriggerEnter(*volume, level.player());
  level.game.seconds(0.6);
  EXPECT_LT(shutter->transform().position().y, raised - 2.0f);
  EXPECT_NEAR(shutter->transform().position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(collider->enabled());
}

// The teaser "GamePlay 1": its own small level, on whatever level and mode the game manager holds,
// counted by the scene (teaser mode), won by its last find, restarted by its own button.
TEST(StoryLevels, TheTeaserIsAShortLevelWithItsOwnRestart) {
  GameWorld game{testing::realScenes()};
  game.playAs(kHitMode, 4);
  ASSERT_TRUE(game.world->scenes().load(std::string(scenes::kGamePlay1))) << game.world->scenes().lastError();
  int completed = 0;
  UiManager::Instance->OnLevelCompleted.addListener([&completed] { ++completed; });
  game.frames(2);
  ASSERT_TRUE(PlayerGameManager::instance);
  EXPECT_TRUE(PlayerGameManager::instance->teaserMode);
  EXPECT_EQ(PlayerGameManager::instance->objectstoGrab, 2);
  EXPECT_TRUE(game.byPath("Canvas/Story Mode").activeInHierarchy()) << "the story's side, in either mode";
  int teaserItems = 0;
  for (Object* item : game.world->findWithTag("Usable")) teaserItems += item->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(teaserItems, 2);

  for (const char* restart : {"Canvas/Level Failed Screen", "Canvas/Level Complete Screen"}) {
    int bound = 0;
    for (Object* object : game.byPath(restart).children()) {
      const auto* button = object->getComponent<engine::Button>();
      if (button == nullptr) continue;
      for (const auto& binding : button->onClick().bindings()) {
        EXPECT_NE(binding.method->name, "OnLevelRestart") << object->name();
        bound += binding.method->name == "RestartTeaserMode" ? 1 : 0;
      }
    }
    EXPECT_EQ(bound, 1) << restart;
  }

  // Its last find wins it, whatever level is held: the first alone does not.
  std::vector<Object*> items;
  for (Object* item : game.world->findWithTag("Usable")) {
    if (item->activeInHierarchy()) items.push_back(item);
  }
  ASSERT_EQ(items.size(), 2u);
  PlayerGameManager::instance->GrabButtonPressed(items[0]);
  game.seconds(3.0);
  EXPECT_EQ(completed, 0);
  PlayerGameManager::instance->GrabButtonPressed(items[1]);
  for (int frame = 0; frame < 240 && completed == 0; ++frame) game.frames(1);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace game
