#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/GamePlayManager.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;

// The real level scene, as one story level; counts the level-completed events.
struct PlayedLevel {
  GameWorld game{testing::realScenes()};
  int completed = 0;

  explicit PlayedLevel(int level) {
    game.playAs(kStoryMode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.addListener([this] { ++completed; });
  }
  Object& player() const { return *game.world->find("FPS Player"); }
  const LevelSetting& entry(int level) const {
    return GamePlayManager::instance->MyLevelSetting[static_cast<std::size_t>(level - 1)];
  }
};

// Every level's ground is under its spawn point: the walker lands and stays where it was put.
TEST(LevelScene, ThePlayerStandsOnEachLevelsGroundAtItsSpawnPoint) {
  for (int n = 1; n <= kStoryLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayedLevel level(n);
    const engine::Vec3 spawn = level.entry(n).PlayerPos->transform().position();
    level.game.seconds(1.0);
    const auto* walker = level.player().getComponent<FirstPersonWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->grounded());
    const engine::Vec3 at = level.player().transform().position();
    EXPECT_NEAR(at.x, spawn.x, 1e-3f);
    EXPECT_NEAR(at.z, spawn.z, 1e-3f);
    EXPECT_NEAR(at.y, spawn.y, 0.1f) << "neither fallen through the ground nor dropped onto it";
  }
}

// From level 2 on the exit stands open and its finish volume ends the level; on level 1 the
// door is shut until the open button is used, and the level goes on.
TEST(LevelScene, TheExitsFinishVolumeCompletesALevelWhoseDoorIsOpen) {
  struct Case {
    int level;
    bool throughTheDoor;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{9, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayedLevel level(c.level);
    level.game.seconds(2.0);  // the door swings in 1.5 s
    Object* finish = level.entry(c.level).PlayerPos->parent()->findPath("Exit/Finish");
    ASSERT_NE(finish, nullptr);
    ASSERT_EQ(finish->tag(), "Finish");

    // Walk north from just inside the doorway towards the volume.
    engine::Vec3 start = finish->transform().position();
    start.z += 5.0f;
    start.y = level.player().transform().position().y;
    level.player().transform().setPosition(start);
    level.game.world->input().setAxis(engine::axes::kVertical, 1.0f);
    // Frames, not game seconds: the completed screen stops game time.
    level.game.frames(180);
    level.game.world->input().setAxis(engine::axes::kVertical, 0.0f);
    level.game.frames(150);
    EXPECT_EQ(level.completed > 0, c.throughTheDoor) << "player at z " << level.player().transform().position().z;
  }
}

// The zombies of the fight levels stand on the navigation mesh and can reach the player.
TEST(LevelScene, EveryStoryZombieHasAPathToThePlayer) {
  int zombies = 0;
  for (int n = 1; n <= kStoryLevelCount; ++n) {
    PlayedLevel level(n);
    level.game.frames(2);
    for (const auto& fighter : level.entry(n).FightObjects) {
      if (!fighter || fighter->getComponent<ZombieHandlerScript>() == nullptr) continue;
      SCOPED_TRACE(fighter->name());
      ++zombies;
      auto* agent = fighter->getComponent<engine::NavMeshAgent>();
      ASSERT_NE(agent, nullptr);
      EXPECT_TRUE(agent->setDestination(level.player().transform().position()));
    }
  }
  EXPECT_GT(zombies, 0);
}

}  // namespace
}  // namespace game
