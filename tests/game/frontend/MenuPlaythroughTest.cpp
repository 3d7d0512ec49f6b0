#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/level/UiManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

// A scripted player through the real scenes, as the game runs them headless.
struct Player {
  MenuWorld menu{menuScenes()};

  [[nodiscard]] std::string scene() const { return menu.world->scenes().activeScene(); }
  // Lets frames run until the scene is active; false when it never comes.
  bool waitFor(const std::string& name) {
    const bool reached = menu.framesUntil([&] { return scene() == name; });
    menu.frames(2);
    return reached && scene() == name;
  }
  void toMainMenu() {
    ASSERT_TRUE(menu.loads("Splash"));
    ASSERT_TRUE(waitFor("MainMenu"));
    menu.seconds(0.6);
  }
  // What the level scene gains for the front end: the cash of a completed level, and the
  // back key's pause.
};

TEST(MenuPlaythrough, SplashToAStoryLevelThenItsCompletionAndTheNextLevel) {
  Player p;
  p.toMainMenu();
  ASSERT_TRUE(p.menu.click("Canvas/Play Button"));
  ASSERT_TRUE(p.menu.click("Canvas/Mode Selection/Box/Story Mode"));
  ASSERT_TRUE(p.menu.click("Canvas/Level Selection/Box/Levels/Level 1"));
  EXPECT_EQ(p.scene(), "Loading");
  ASSERT_TRUE(p.waitFor("Gameplay"));
  EXPECT_EQ(GameManager::Instance->GameMode, kStoryMode);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
  p.menu.frames(5);

  // The back key pauses and resumes the level.
  p.menu.back();
  EXPECT_TRUE(p.menu.shown("Canvas/Pause Screen"));
  EXPECT_EQ(p.menu.world->time().timeScale(), 0.0f);
  p.menu.back();
  EXPECT_FALSE(p.menu.shown("Canvas/Pause Screen"));
  EXPECT_EQ(p.menu.world->time().timeScale(), 1.0f);

  UiManager::Instance->OnLevelCompleted.invoke();
  p.menu.frames(2);
  EXPECT_TRUE(p.menu.shown("Canvas/Level Complete Screen"));
  EXPECT_EQ(p.menu.store->getInt(progress::kUnlockLevel), 2);
  EXPECT_EQ(p.menu.store->getInt(progress::kScore), 100) << "the level paid its cash";
  p.menu.back();
  EXPECT_FALSE(p.menu.shown("Canvas/Pause Screen")) << "no pause over a result screen";

  ASSERT_TRUE(p.menu.click("Canvas/Level Complete Screen/Next Level"));
  ASSERT_TRUE(p.waitFor("Gameplay"));
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 2);
  EXPECT_TRUE(UiManager::Instance);
}

TEST(MenuPlaythrough, HitModeGoesThroughTheLoadingScreenIntoTheLevel) {
  Player p;
  p.toMainMenu();
  GameManager::Instance->SelectedLevel = 6;
  ASSERT_TRUE(p.menu.click("Canvas/Play Button"));
  ASSERT_TRUE(p.menu.click("Canvas/Mode Selection/Box/Hit Mode"));
  EXPECT_EQ(p.scene(), "Loading");
  ASSERT_TRUE(p.waitFor("Gameplay"));
  EXPECT_EQ(GameManager::Instance->GameMode, kHitMode);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 1);
}

// The armoury leads to the level selection too; a level chosen there is a story level, also in
// a run that never pressed story mode (the game manager starts every run in hit mode).
TEST(MenuPlaythrough, AStoryLevelChosenThroughTheArmouryPlaysStoryMode) {
  Player p;
  p.menu.store->setInt(progress::kUnlockLevel, 3);
  p.toMainMenu();
  ASSERT_EQ(GameManager::Instance->GameMode, kHitMode);
  ASSERT_TRUE(p.menu.click("Canvas/Right Buttons/Armoury"));
  ASSERT_TRUE(p.waitFor("Shop"));
  ASSERT_TRUE(p.menu.click("Canvas/Select"));
  ASSERT_TRUE(p.waitFor("LevelSelection"));
  ASSERT_TRUE(p.menu.click("Canvas/Levels/Level 3"));
  ASSERT_TRUE(p.waitFor("Gameplay"));
  EXPECT_EQ(GameManager::Instance->GameMode, kStoryMode);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 3);
  EXPECT_TRUE(p.menu.shown("Canvas/Story Mode")) << "the story's battery and objective, not hit mode's score";
  EXPECT_FALSE(p.menu.shown("Canvas/Shooting"));
}

TEST(MenuPlaythrough, CoinsEarnedInALevelBuyAWeaponInTheShop) {
  Player p;
  p.toMainMenu();
  p.menu.click("Canvas/Play Button");
  p.menu.click("Canvas/Mode Selection/Box/Story Mode");
  p.menu.click("Canvas/Level Selection/Box/Levels/Level 1");
  ASSERT_TRUE(p.waitFor("Gameplay"));
  p.menu.frames(2);
  UiManager::Instance->OnLevelCompleted.invoke();
  p.menu.frames(2);
  ASSERT_TRUE(p.menu.click("Canvas/Level Complete Screen/Main Menu"));
  ASSERT_TRUE(p.waitFor("MainMenu"));
  p.menu.seconds(0.6);
  EXPECT_EQ(p.menu.textAt("Canvas/Coins/Value"), "100");

  ASSERT_TRUE(p.menu.click("Canvas/Right Buttons/Armoury"));
  ASSERT_TRUE(p.waitFor("Shop"));
  ASSERT_TRUE(p.menu.click("Canvas/Right"));
  ASSERT_TRUE(p.menu.click("Canvas/Unlock"));
  EXPECT_EQ(p.menu.store->getInt(progress::kM4), 1);
  EXPECT_EQ(p.menu.store->getInt(progress::kScore), 0);
  ASSERT_TRUE(p.menu.click("Canvas/Select"));
  EXPECT_EQ(p.scene(), "LevelSelection");
  EXPECT_EQ(p.menu.store->getInt(progress::kWeaponSelected), 1);
  // The level selection now opens level 2, and the back key leads home.
  p.menu.back();
  EXPECT_EQ(p.scene(), "MainMenu");
}

}  // namespace
}  // namespace game
