#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scenes.h"
#include "game/actors/FOVDetection.h"
#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/GamePlayManager.h"
#include "game/level/UiManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

using engine::Object;
using engine::Vec3;

// How far ahead of a zombie the player stands: well inside its sight, a short run away.
constexpr float kAhead = 5.0f;

// The real level scene as story level n, chosen the way the level selection chooses it.
struct StoryLevel {
  GameWorld game{realScenes()};
  int failed = 0;

  explicit StoryLevel(int level) {
    game.playAs(kStoryMode, level);
    EXPECT_TRUE(game.world->scenes().load(scenes::kGameplay)) << game.world->scenes().lastError();
    if (UiManager::Instance) UiManager::Instance->OnLevelFailed.addListener([this] { ++failed; });
    game.frames(2);
  }
};

// The story zombies of level n's fight, in the order the level lists them.
std::vector<ZombieHandlerScript*> zombiesOf(int n) {
  std::vector<ZombieHandlerScript*> found;
  for (const auto& fighter : GamePlayManager::instance->MyLevelSetting[static_cast<std::size_t>(n - 1)].FightObjects) {
    if (!fighter) continue;
    if (auto* zombie = fighter->getComponent<ZombieHandlerScript>()) found.push_back(zombie);
  }
  return found;
}

// On every level with a zombie, a player who stands still in front of any one of them is seen,
// run down and killed, and the level fails once.
TEST(ZombieLevels, AZombieThatSeesAPlayerStandingStillReachesAndKillsThem) {
  struct Fighter {
    int level;
    std::size_t index;
  };
  std::vector<Fighter> fighters;
  {
    const StoryLevel scene(1);  // every level's fight is listed in the one scene
    for (int n = 1; n <= kStoryLevelCount; ++n) {
      for (std::size_t i = 0; i < zombiesOf(n).size(); ++i) fighters.push_back({n, i});
    }
  }
  ASSERT_FALSE(fighters.empty());
  for (const Fighter fighter : fighters) {
    StoryLevel level(fighter.level);
    ZombieHandlerScript& zombie = *zombiesOf(fighter.level)[fighter.index];
    SCOPED_TRACE("level " + std::to_string(fighter.level) + ", " + zombie.object().name());
    Object& player = *level.game.world->find("FPS Player");
    const Vec3 at = zombie.transform().position();
    Vec3 ahead = zombie.transform().forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead) * kAhead;
    player.transform().setPosition(Vec3{at.x + ahead.x, player.transform().position().y, at.z + ahead.z});
    level.game.frames(2);
    const auto* eyes = zombie.object().getComponentInChildren<FOVDetection>(true);
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->isInFov) << "the player stands in its view";

    for (int frame = 0; frame < 60 * 8 && level.failed == 0; ++frame) level.game.frames(1);
    const float apart = glm::distance(zombie.transform().position(), player.transform().position());
    EXPECT_TRUE(zombie.over) << "it halted " << apart << " m from the player and ran on";
    EXPECT_EQ(FirstPersonWalker::instance->health, 0.0f);
    level.game.frames(60);  // the failed level stops game time: nothing more comes
    EXPECT_EQ(level.failed, 1);
  }
}

}  // namespace
}  // namespace game::testing
