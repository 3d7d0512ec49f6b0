/*
 * Checks the life of the one GameManager that carries the chosen mode and level from scene to
 * scene. Each test builds a GameWorld over the real scene list, loads a scene so that its manager
 * registers itself as Instance, then changes scene or destroys the manager and looks at who is
 * registered. Instance turns false once its manager is destroyed, so it is tested before use.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using testing::GameWorld;
using testing::realScenes;

TEST(GameManager, ARunStartsInHitModeAtLevelOneWithItsData) {
  GameWorld game(realScenes());
  ASSERT_TRUE(game.world->scenes().load(scenes::kSplash));
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
  EXPECT_EQ(GameManager::Instance->GameMode, kHitMode);
  ASSERT_TRUE(GameManager::Instance->GData);
  // The data must sit on the manager's own object, so that both survive a scene change together.
  EXPECT_EQ(&GameManager::Instance->GData->object(), &GameManager::Instance->object());
}

// Every scene brings its own copy; only the first one lives on, with what the menus set.
TEST(GameManager, TheFirstManagerSurvivesEverySceneAndCopiesRemoveThemselves) {
  GameWorld game(realScenes());
  ASSERT_TRUE(game.world->scenes().load(scenes::kSplash));
  GameManager* first = GameManager::Instance.get();
  ASSERT_NE(first, nullptr);
  // Neither value is a starting one (hit mode, level 1), so a copy taking over would show up in
  // the checks at the end.
  first->GameMode = kStoryMode;
  first->SelectedLevel = 7;

  for (const auto& entry : game.world->scenes().list().entries()) {
    SCOPED_TRACE(entry.name);
    first->ChangeScene(entry.name);
    EXPECT_EQ(game.world->scenes().activeScene(), entry.name);
    // Gives the new scene's copies time to remove themselves before they are counted.
    game.frames(2);
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_EQ(game.world->findComponents<GameManager>().size(), 1u);
    EXPECT_EQ(game.world->findComponents<GameData>().size(), 1u);
    EXPECT_TRUE(first->GData) << "the data stays with the manager that survives";
  }
  EXPECT_EQ(first->GameMode, kStoryMode);
  EXPECT_EQ(first->SelectedLevel, 7);
  EXPECT_EQ(game.world->scenes().failedLoads(), 0) << game.world->scenes().lastError();
}

// A manager that is gone counts as unregistered: the next scene's copy takes over.
TEST(GameManager, ADestroyedManagerIsReplacedByTheNextScenesCopy) {
  GameWorld game(realScenes());
  ASSERT_TRUE(game.world->scenes().load(scenes::kSplash));
  GameManager* first = GameManager::Instance.get();
  first->SelectedLevel = 5;
  first->object().destroy();
  game.frames(1);
  EXPECT_FALSE(GameManager::Instance);

  ASSERT_TRUE(game.world->scenes().load(scenes::kMainMenu));
  ASSERT_TRUE(GameManager::Instance);
  // Only the address is compared; the object behind first is gone and must not be read.
  EXPECT_NE(GameManager::Instance.get(), first);
  // Back to 1, not 5: the choice went with the destroyed manager.
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
}

// Bound from a scene (a button, an event), the change happens at the end of that frame.
TEST(GameManager, ChangeSceneBoundInASceneLoadsAtTheEndOfTheFrame) {
  auto list = realScenes();
  std::vector<engine::SceneList::Entry> entries;
  // The real scenes are listed again beside the fixture, because the fixture's change needs the
  // main menu to go to.
  for (const auto& entry : list.entries()) entries.push_back({entry.name, list.assets().shown(entry.file)});
  entries.push_back({"Change Fixture", testing::fixturePath("ChangeScene.json")});
  GameWorld game(engine::SceneList::fromEntries(entries));
  ASSERT_TRUE(game.world->scenes().load("Change Fixture")) << game.world->scenes().lastError();
  // This manager came with the fixture scene, and must outlive it.
  GameManager* first = GameManager::Instance.get();

  game.frames(1);
  EXPECT_EQ(game.world->scenes().activeScene(), scenes::kMainMenu);
  EXPECT_EQ(GameManager::Instance.get(), first);
  EXPECT_EQ(game.world->find("Change Button"), nullptr) << "the fixture scene's objects are gone";
}

TEST(GameManager, AnUnknownSceneNameLeavesTheCurrentScene) {
  GameWorld game(realScenes());
  ASSERT_TRUE(game.world->scenes().load(scenes::kSplash));
  // Called between frames, a valid change is active at once, so the check needs no frame in
  // between.
  GameManager::Instance->ChangeScene("Nowhere");
  EXPECT_EQ(game.world->scenes().activeScene(), scenes::kSplash);
  EXPECT_TRUE(GameManager::Instance);
}

}  // namespace
}  // namespace game
