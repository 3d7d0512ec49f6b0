#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/level/GamePlayManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using testing::GameWorld;

// A fresh install: every key reads its missing value the way its reader asks for it.
TEST(ProgressKeys, AFreshStoreReadsEveryKeysMissingValue) {
  GameWorld game;
  std::set<std::string_view> seen;
  for (const progress::KeyInfo& key : progress::kAllKeys) {
    SCOPED_TRACE(std::string(key.key));
    EXPECT_TRUE(seen.insert(key.key).second) << "listed twice";
    EXPECT_FALSE(game.store->hasKey(key.key));
    if (key.type == progress::KeyType::Int) {
      EXPECT_EQ(game.store->getInt(key.key), key.intDefault) << "integer readers pass no fallback of their own";
    } else {
      EXPECT_EQ(game.store->getString(key.key, key.textDefault), key.textDefault);
    }
  }
  EXPECT_EQ(seen.size(), 11u);

  // What that means to a player: only level 1 open, no coins, only the ak47, no name shown.
  EXPECT_LT(game.store->getInt(progress::kUnlockLevel), 2);
  EXPECT_EQ(game.store->getInt(progress::kScore), 0);
  for (auto weapon : {progress::kM4, progress::kSniper, progress::kShotgun, progress::kMp5}) {
    EXPECT_NE(game.store->getInt(weapon), progress::kWeaponAvailable) << weapon;
  }
  EXPECT_NE(game.store->getString(progress::kSetPlayerName), progress::kYes);
  EXPECT_EQ(game.store->getString(progress::kSoundsSettings, progress::kSoundsSettingsDefault), "True");
}

// The loading screen reaches the level scene by position, the next-level button by name:
// both must land on the same scene, and every scene must load and bring a game manager.
TEST(SceneList, EverySceneLoadsAndTheLevelSceneIsAtItsPosition) {
  GameWorld game(testing::realScenes());
  const engine::SceneList& list = game.world->scenes().list();
  ASSERT_EQ(list.positionOf(scenes::kGameplay), scenes::kLevelScenePosition);
  EXPECT_EQ(list.positionOf(scenes::kSplash), 0) << "the first scene brings the game manager";
  for (auto name : {scenes::kMainMenu, scenes::kLoading, scenes::kGamePlay1, scenes::kLevelSelection, scenes::kShop}) {
    EXPECT_TRUE(list.positionOf(name).has_value()) << name;
  }
  EXPECT_EQ(list.entries().size(), 7u);

  for (const auto& entry : list.entries()) {
    SCOPED_TRACE(entry.name);
    ASSERT_TRUE(game.world->scenes().load(entry.name)) << game.world->scenes().lastError();
    EXPECT_TRUE(GameManager::Instance);
    game.frames(1);
  }
  ASSERT_TRUE(game.world->scenes().load(scenes::kLevelScenePosition));
  EXPECT_EQ(game.world->scenes().activeScene(), scenes::kGameplay);
  EXPECT_TRUE(GamePlayManager::instance);
}

}  // namespace
}  // namespace game
