#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/kit/UseRay.h"
#include "game/kit/WaypointWalker.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/PlayerGameManager.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;
using testing::KitWorld;
using testing::near;

struct UseWorld : KitWorld {
  UseRay* ray = nullptr;
  PlayerGameManager* objectives = nullptr;
  Object* button = nullptr;

  UseWorld() {
    ray = &camera->addComponent<UseRay>();
    button = &world->createObject("Grab Button");
    objectives = &player->addComponent<PlayerGameManager>();
    objectives->teaserMode = true;  // counts the scene's objectstoGrab, not a level's
    objectives->objectstoGrab = 2;
    objectives->GrabButton = button;
  }

  Object& crate(Vec3 position, const char* tag) {
    Object& made = box(position, {0.6f, 0.6f, 0.6f}, "Crate");
    made.setTag(tag);
    physics().syncTransforms();
    return made;
  }
};

TEST(UseRay, ShowsTheGrabButtonOnlyWhileItRestsOnSomethingUsable) {
  UseWorld w;
  Object& usable = w.crate({0.0f, 1.6f, -2.0f}, "Usable");
  w.crate({2.0f, 1.6f, 0.0f}, "Untagged");
  w.crate({0.0f, 1.6f, 6.0f}, "Usable");  // behind, and out of reach anyway
  w.frames(1);
  EXPECT_TRUE(w.button->activeSelf());
  EXPECT_EQ(w.ray->target(), &usable);

  w.face({1.0f, 0.0f, 0.0f});  // the untagged crate
  w.frames(1);
  EXPECT_FALSE(w.button->activeSelf());
  w.face({0.0f, 0.0f, 1.0f});  // the far usable one, 6 m away
  w.frames(1);
  EXPECT_FALSE(w.button->activeSelf()) << "out of reach";
  w.ray->range = 8.0f;
  w.frames(1);
  EXPECT_TRUE(w.button->activeSelf());
}

TEST(UseRay, AUseHandsTheObjectToThePlayerSideControllerThenHidesTheButton) {
  UseWorld w;
  const engine::Ref<Object> usable(&w.crate({0.0f, 1.6f, -2.0f}, "Usable"));
  w.frames(1);
  ASSERT_TRUE(w.button->activeSelf());
  // Paused, "Use" works the pause menu's buttons and grabs nothing.
  w.world->time().setTimeScale(0.0f);
  w.hold(engine::buttons::kUse);
  w.frames(1);
  w.letGo(engine::buttons::kUse);
  w.frames(1);
  EXPECT_EQ(w.objectives->objectstoGrab, 2);
  EXPECT_TRUE(usable);
  w.world->time().setTimeScale(1.0f);

  w.hold(engine::buttons::kUse);
  w.frames(1);
  EXPECT_EQ(w.objectives->objectstoGrab, 1);
  EXPECT_FALSE(usable) << "grabbed, it is gone at the end of the frame";
  EXPECT_FALSE(w.button->activeSelf());
  w.letGo(engine::buttons::kUse);
  w.frames(2);
  EXPECT_FALSE(w.button->activeSelf());

  // A use with nothing in sight grabs nothing.
  w.ray->Use();
  EXPECT_EQ(w.objectives->objectstoGrab, 1);
  EXPECT_EQ(w.gameLinesContaining("objects to grab remaining"), 1);
}

TEST(WaypointWalker, FollowsTheLevelsPathInChildOrderAndStopsAtTheEnd) {
  KitWorld w(engine::SceneList::fromEntries({}), false);
  auto& manager = w.world->createObject("GameManager").addComponent<GameManager>();
  manager.SelectedLevel = 2;
  Object& level1Path = w.world->createObject("Path 1");
  w.world->createObject("Wrong", &level1Path).transform().setPosition({50.0f, 0.0f, 0.0f});
  Object& level2Path = w.world->createObject("Path 2");
  const Vec3 points[] = {{0.0f, 0.0f, -4.0f}, {3.0f, 0.0f, -4.0f}, {3.0f, 0.0f, 0.0f}};
  for (const Vec3& point : points) w.world->createObject("Point", &level2Path).transform().setPosition(point);
  auto& setup = w.world->createObject("GamePlayManager").addComponent<GamePlayManager>();
  setup.MyLevelSetting.resize(2);
  setup.MyLevelSetting[0].wayPoint = &level1Path;
  setup.MyLevelSetting[1].wayPoint = &level2Path;

  Object& walkerObject = w.world->createObject("Truck");
  auto& walker = walkerObject.addComponent<WaypointWalker>();
  walker.speed = 2.0f;
  w.frames(1);
  ASSERT_EQ(walker.path().size(), 3u);
  w.seconds(1.0);
  EXPECT_TRUE(walker.moving);
  EXPECT_NEAR(walkerObject.transform().position().z, -2.0f, 0.05f);
  EXPECT_LT(walkerObject.transform().forward().z, -0.99f) << "facing the first point";
  w.seconds(1.5);  // 5 m in all: past the first point and 1 m along the second leg
  EXPECT_TRUE(near(walkerObject.transform().position(), {1.0f, 0.0f, -4.0f}, 0.05f));
  EXPECT_GT(walkerObject.transform().forward().x, 0.99f);
  w.seconds(5.0);
  EXPECT_TRUE(near(walkerObject.transform().position(), {3.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(walker.moving);
  EXPECT_EQ(walker.nextPoint(), 3u);

  // A level without an entry: one line, and it stays put.
  manager.SelectedLevel = 7;
  Object& idle = w.world->createObject("Idle");
  idle.addComponent<WaypointWalker>();
  w.seconds(1.0);
  EXPECT_TRUE(near(idle.transform().position(), Vec3(0.0f)));
  EXPECT_EQ(w.gameLinesContaining("has no path for level 7"), 1);
}

// A captured mouse or a gamepad cannot reach the level's on-screen action buttons: "Use" presses
// the first one showing when nothing usable is in reach, and only the grab when something is.
TEST(UseRay, UsePressesTheActionButtonThatIsShowing) {
  UseWorld w;
  int opened = 0;
  int itemUsed = 0;
  Object& open = w.world->createObject("Open Button");
  open.addComponent<engine::Button>().onClick().addListener([&opened] { ++opened; });
  Object& item = w.world->createObject("Item Button");
  item.addComponent<engine::Button>().onClick().addListener([&itemUsed] { ++itemUsed; });
  w.ray->actionButtons = {&open, &item};
  const auto use = [&w] {
    w.hold(engine::buttons::kUse);
    w.frames(1);
    w.letGo(engine::buttons::kUse);
    w.frames(1);
  };
  open.setActive(false);
  item.setActive(false);
  use();
  EXPECT_EQ(opened + itemUsed, 0) << "nothing showing, nothing pressed";

  item.setActive(true);
  use();
  EXPECT_EQ(itemUsed, 1);
  open.setActive(true);
  use();
  EXPECT_EQ(opened, 1) << "one press, one button: the first showing";
  EXPECT_EQ(itemUsed, 1);

  // Something usable in reach: the press is the grab's.
  w.crate({0.0f, 1.6f, -2.0f}, "Usable");
  w.frames(1);
  use();
  EXPECT_EQ(w.objectives->objectstoGrab, 1);
  EXPECT_EQ(opened, 1);

  // Paused, it presses nothing of the level.
  w.world->time().setTimeScale(0.0f);
  use();
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace game
