#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/kit/UseRay.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/UiManager.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;

// Level 2 of a small story level read from a scene file: the scripted player starts at the
// level's spawn point, walks round a wall and over a kerb to the crate, grabs it when the
// grab button shows, and the level's rule (the last object of levels 2 to 4) completes the
// level 2 s later.
TEST(StoryPlaythrough, TheScriptedPlayerWalksToTheCrateGrabsItAndTheLevelIsCompleted) {
  testing::KitWorld w(engine::SceneList::fromEntries({{"Story", testing::kitFixture("StoryLevel.json")}}), false);
  w.playAs(kStoryMode, 2);
  ASSERT_TRUE(w.world->scenes().load("Story")) << w.world->scenes().lastError();
  int completed = 0;
  UiManager::Instance->OnLevelCompleted.addListener([&] { ++completed; });
  w.frames(2);
  Object& player = *w.world->find("FPS Player");
  Object& button = *w.world->findByPath("Grab Button");
  ASSERT_TRUE(testing::near(player.transform().position(), {0.0f, 0.92f, 0.0f}, 0.01f)) << "level 2's spawn point";
  ASSERT_EQ(PlayerGameManager::instance->objectstoGrab, 1);
  ASSERT_TRUE(w.world->find("Crate") != nullptr) << "the level's objects are switched on";

  // Round the wall's west end, along the kerb, then up to the crate.
  const Vec3 route[] = {{-2.0f, 0.0f, -2.0f}, {-2.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -8.3f}};
  bool grabbed = false;
  for (const Vec3& corner : route) {
    for (int frame = 0; frame < 60 * 6 && !grabbed; ++frame) {
      const Vec3 at = player.transform().position();
      const Vec3 to{corner.x - at.x, 0.0f, corner.z - at.z};
      if (glm::length(to) < 0.15f) break;
      player.transform().lookAt(at + to);
      w.walk(1.0f);
      w.frames(1);
      if (button.activeSelf()) {
        w.walk(0.0f);
        w.hold(engine::buttons::kUse);
        w.frames(1);
        w.letGo(engine::buttons::kUse);
        grabbed = true;
      }
    }
  }
  w.walk(0.0f);
  ASSERT_TRUE(grabbed) << "the grab button never showed; the player stands at " << player.transform().position().x
                       << ", " << player.transform().position().z;
  EXPECT_FALSE(button.activeSelf()) << "hidden after the use";
  EXPECT_EQ(PlayerGameManager::instance->objectstoGrab, 0);
  EXPECT_EQ(w.world->find("Crate"), nullptr) << "the crate is taken";
  EXPECT_GT(player.transform().position().y, 0.9f) << "the player walked, on the floor or the kerb";
  EXPECT_EQ(completed, 0);
  for (int frame = 0; frame < 125 && completed == 0; ++frame) w.frames(1);
  EXPECT_EQ(completed, 1) << "completed 2 s after the last grab";
}

}  // namespace
}  // namespace game
