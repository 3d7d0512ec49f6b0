/*
 * Checks how the stored unlock value turns into clickable level buttons, and where those buttons
 * and the two ways back lead. The tests write the store first, load the scene, then run two frames
 * before they look at a button, because the value is read when the screen starts. The last test
 * covers the same grid as a panel inside the main menu, where the moment of reading is different.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

std::string levelButton(int level) { return "Canvas/Levels/Level " + std::to_string(level); }

// A button object without a Button component counts as not clickable, so a broken scene fails the
// expectation instead of dereferencing null.
bool clickable(MenuWorld& menu, int level) {
  auto* button = menu.at(levelButton(level)).getComponent<engine::Button>();
  return button != nullptr && button->clickable();
}

// "UnlockLevel" decides how many levels open: every level up to it, never fewer than one, never
// more than the ten there are.
TEST(LevelSelection, OpensTheLevelsUpToTheStoredUnlockLevel) {
  // An empty stored value means the key is never written, which is a different case from a stored
  // 0.
  struct Case {
    std::optional<int> stored;
    int open;
  };
  // Values below 1 are raised to 1 and values above 10 are cut to 10: -4 opens one level, 11 and 1
  // << 30 open ten. With 7, levels 1 to 7 are clickable and 8 to 10 show their lock.
  const Case cases[] = {{std::nullopt, 1}, {0, 1}, {1, 1}, {2, 2}, {7, 7}, {10, 10}, {11, 10}, {-4, 1}, {1 << 30, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    MenuWorld menu(menuScenes());
    if (c.stored) menu.store->setInt(progress::kUnlockLevel, *c.stored);
    ASSERT_TRUE(menu.loads("LevelSelection"));
    menu.frames(2);
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(level);
      EXPECT_EQ(clickable(menu, level), level <= c.open);
      // Level 1 is open in each case, so its lock is not looked up.
      if (level > 1) {
        EXPECT_EQ(menu.shown(levelButton(level) + "/Lock"), level > c.open);
      }
    }
  }
}

TEST(LevelSelection, ALevelButtonPlaysThatLevelThroughTheLoadingScreen) {
  MenuWorld menu(menuScenes());
  menu.store->setInt(progress::kUnlockLevel, 5);
  ASSERT_TRUE(menu.loads("LevelSelection"));
  menu.frames(2);
  EXPECT_FALSE(menu.click(levelButton(6))) << "still locked";
  EXPECT_EQ(menu.world->scenes().activeScene(), "LevelSelection");
  ASSERT_TRUE(menu.click(levelButton(4)));
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
  EXPECT_EQ(GameManager::Instance->GameMode, kStoryMode) << "a level button plays the story, whatever mode came before";
  EXPECT_EQ(menu.world->scenes().activeScene(), "Loading");
}

TEST(LevelSelection, TheStoredValueIsReadOnceWhenTheScreenStarts) {
  MenuWorld menu(menuScenes());
  menu.store->setInt(progress::kUnlockLevel, 2);
  ASSERT_TRUE(menu.loads("LevelSelection"));
  menu.frames(2);
  // Raising the value to 9 on a running screen must leave level 3 closed, since the 2 read at the
  // start still decides.
  menu.store->setInt(progress::kUnlockLevel, 9);
  menu.frames(2);
  EXPECT_FALSE(clickable(menu, 3));
}

TEST(LevelSelection, BackAndTheBackKeyReturnToTheMainMenu) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    MenuWorld menu(menuScenes());
    ASSERT_TRUE(menu.loads("LevelSelection"));
    menu.frames(2);
    if (key) {
      menu.back();
    } else {
      ASSERT_TRUE(menu.click("Canvas/Back"));
    }
    EXPECT_EQ(menu.world->scenes().activeScene(), "MainMenu");
  }
}

// In the main menu the level selection is a panel: it reads the store the first time it is shown.
TEST(LevelSelection, ThePanelOfTheMainMenuOpensWhenFirstShownAndItsBackReloadsTheMenu) {
  MenuWorld menu(menuScenes());
  ASSERT_TRUE(menu.loads("MainMenu"));
  menu.frames(2);
  // Written after the menu has already run two frames. Level 3 being open below proves that the
  // panel did not read the store when the menu loaded.
  menu.store->setInt(progress::kUnlockLevel, 3);
  menu.click("Canvas/Play Button");
  menu.click("Canvas/Mode Selection/Box/Story Mode");
  menu.frames(1);
  const std::string grid = "Canvas/Level Selection/Box/Levels/Level ";
  EXPECT_TRUE(menu.at(grid + "3").getComponent<engine::Button>()->clickable());
  EXPECT_FALSE(menu.at(grid + "4").getComponent<engine::Button>()->clickable());
  auto* handler = menu.at("Canvas/Level Selection").getComponent<LevelSelectionHandler>();
  menu.act([&] { handler->BackButtonClick(); });
  EXPECT_EQ(menu.world->scenes().activeScene(), "MainMenu");
}

}  // namespace
}  // namespace game
