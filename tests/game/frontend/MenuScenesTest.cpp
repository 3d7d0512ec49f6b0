/*
 * Loads five menu scenes by name, each in a fresh MenuWorld built from the real scene list, and
 * runs five frames, expecting no failed load and no error in the game's log.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace game {
namespace {

using testing::MenuWorld;
using testing::menuScenes;

TEST(MenuScenes, EveryMenuSceneLoadsAndRuns) {
  for (const char* scene : {"Splash", "MainMenu", "Loading", "LevelSelection", "Shop"}) {
    SCOPED_TRACE(scene);
    MenuWorld menu(menuScenes());
    ASSERT_TRUE(menu.loads(scene));
    menu.frames(5);
    EXPECT_EQ(menu.world->scenes().failedLoads(), 0) << menu.world->scenes().lastError();
    EXPECT_FALSE(menu.capture->contains("game", "error")) << menu.capture->text();
  }
}

}  // namespace
}  // namespace game
