/*
 * Runs a small level scene through back key presses, clicks and directly invoked events, then
 * checks which screens show, how fast the game clock runs and what the store holds. Each test
 * builds a LevelFixture for one mode and level; its constructor loads the scene, so the test body
 * starts inside a running level. GameManager::Instance and UiManager::Instance are used only after
 * that load.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/frontend/SettingsScreenHandler.h"
#include "game/level/UiManager.h"
#include "game/services/Sound.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;

// A small level scene carrying what tools/scenes/level_front_end.py gives the level scene.
struct LevelFixture {
  MenuWorld menu{engine::SceneList::fromEntries({{"Gameplay", testing::menuFixture("LevelFrontEnd.json")},
                                                 {"MainMenu", testing::menuFixture("LoadTarget.json")}})};

  LevelFixture(int mode, int level) {
    // Must be registered before the load below, so that mode and level are in GameManager before
    // the two frames run. It stays registered, so a later load in the same test sets the same
    // values again.
    menu.world->scenes().addLoadedListener([mode, level](const std::string&) {
      if (GameManager::Instance) {
        GameManager::Instance->GameMode = mode;
        GameManager::Instance->SelectedLevel = level;
      }
    });
    EXPECT_TRUE(menu.loads("Gameplay"));
    menu.frames(2);
  }
};

TEST(LevelFrontEnd, TheBackKeyPausesClosesTheSettingsScreenFirstAndResumes) {
  LevelFixture f(kStoryMode, 1);
  f.menu.back();
  ASSERT_TRUE(f.menu.shown("Canvas/Pause Screen"));
  EXPECT_EQ(f.menu.world->time().timeScale(), 0.0f);
  ASSERT_TRUE(f.menu.click("Canvas/Pause Screen/Settings"));
  EXPECT_TRUE(f.menu.shown("Canvas/Settings Screen"));
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Settings Screen"));
  EXPECT_TRUE(f.menu.shown("Canvas/Pause Screen"));
  f.menu.click("Canvas/Pause Screen/Settings");
  ASSERT_TRUE(f.menu.click("Canvas/Settings Screen/Close"));
  EXPECT_TRUE(f.menu.shown("Canvas/Pause Screen")) << "Done goes back to the pause menu";
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Pause Screen"));
  EXPECT_EQ(f.menu.world->time().timeScale(), 1.0f);
}

TEST(LevelFrontEnd, ACompletedLevelPaysItsCashThroughTheBoundCompletionEvent) {
  LevelFixture f(kStoryMode, 2);
  // Invoking the event directly stands for finishing the level, so only what is bound to it gets
  // tested: level 2 pays 120.
  UiManager::Instance->OnLevelCompleted.invoke();
  f.menu.frames(1);
  EXPECT_EQ(f.menu.store->getInt(progress::kScore), 120);
  EXPECT_EQ(f.menu.textAt("Canvas/Level Complete Screen/Cash"), "120");
  EXPECT_TRUE(f.menu.shown("Canvas/Level Complete Screen"));
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Pause Screen")) << "no pause over a result screen";
}

TEST(LevelFrontEnd, PastTheLastConfiguredLevelTheStoryEndsOnTheClosingScreen) {
  // Level 3 has no configuration in this scene, so the closing screen is already up after the
  // fixture's two frames, with no event invoked.
  LevelFixture f(kStoryMode, 3);
  EXPECT_TRUE(f.menu.shown("Canvas/Story Complete Screen"));
  f.menu.back();
  EXPECT_FALSE(f.menu.shown("Canvas/Pause Screen"));
  ASSERT_TRUE(f.menu.click("Canvas/Story Complete Screen/Main Menu"));
  EXPECT_EQ(f.menu.world->scenes().activeScene(), "MainMenu");
}

TEST(LevelFrontEnd, CaptionsShowInTheLevelWhenTurnedOn) {
  LevelFixture f(kStoryMode, 1);
  // The flag is written after the scene has loaded, so the test passes only if the level picks it
  // up later than its own start.
  f.menu.store->setInt(kCaptionsKey, 1);
  playEffect(*f.menu.world, &AudioClipsSource::openDoor);
  f.menu.frames(1);
  EXPECT_TRUE(f.menu.shown("Canvas/Caption"));
  EXPECT_EQ(f.menu.textAt("Canvas/Caption/Text"), "[A door creaks open]");
}

}  // namespace
}  // namespace game
