/*
 * Checks when door sets turn open, how long the turn takes and whether it makes a sound. The main
 * door is tried on the small level through ObjectivesLevel, the other cases on bare doors that
 * DoorScene builds in code. Game time is advanced by hand, so the 1.5 s turn can be looked at just
 * before and just after its end. The opening itself is read from its log line, the sound from the
 * effects then playing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/core/GameManager.h"
#include "game/level/ObjectGrabed.h"
#include "game/level/OpenRespectiveDoor.h"
#include "game/level/PlayerGameManager.h"
#include "tests/game/StoryLevelTable.h"
#include "tests/game/level/ObjectivesTestSupport.h"

namespace game {
namespace {

using engine::Object;
using testing::GameWorld;
using testing::ObjectivesLevel;

// Heading in degrees in world space, so a wing left alone under a turned frame reads the frame's
// angle.
float yaw(const Object& door) { return door.transform().eulerAngles().y; }

// The small level's main door: shut on level 1 until the open button, swinging open from
// the start on every later level, silently.
TEST(OpenRespectiveDoor, AMainDoorStandsOpenFromTheSecondLevelOnWithoutASound) {
  for (int levelNumber : {1, 2, 6, 10}) {
    SCOPED_TRACE("level " + std::to_string(levelNumber));
    ObjectivesLevel level(levelNumber);
    level.begin();
    const Object& left = level.object("Main Door/Left Wing");
    const Object& right = level.object("Main Door/Right Wing");
    // Half of the 1.5 s turn, so a later level's wing is caught between shut and open; the 0.8 s
    // that follow bring the total to 1.55 s, just past the end.
    level.run(0.75);
    if (levelNumber == 1) {
      EXPECT_NEAR(yaw(left), 0.0f, 1e-3f);
      EXPECT_EQ(level.game.capture->count("game", "door open"), 0);
      continue;
    }
    EXPECT_GT(yaw(left), 10.0f) << "on its way";
    EXPECT_LT(yaw(left), 85.0f);
    level.run(0.8);
    EXPECT_NEAR(yaw(left), 90.0f, 1e-2f);
    EXPECT_NEAR(yaw(right), -90.0f, 1e-2f);
    EXPECT_EQ(level.game.capture->count("game", "door open"), 1);
    EXPECT_TRUE(testing::effectsSounding(*level.game.world).empty());
  }
}

// A small scene in code: doors under a turned frame, chosen level, any number of door sets.
struct DoorScene {
  GameWorld game;
  explicit DoorScene(int level) {
    game.world->createObject("GameManager").addComponent<GameManager>().SelectedLevel = level;
    testing::addStoryLevelTable(*game.world);
  }
  // The frame's 30 degree yaw tells world from local rotation: an untouched wing reads 30, and one
  // turned to a local 120 would read 150. The count may exceed the open rotations, which leaves
  // the extra wings without one.
  OpenRespectiveDoor& doors(const std::string& name, bool main, std::vector<engine::Vec3> open, int count) {
    Object& frame = game.world->createObject(name);
    frame.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    auto& set = frame.addComponent<OpenRespectiveDoor>();
    set.mainDoor = main;
    set.DoorOpenPositions = std::move(open);
    for (int i = 0; i < count; ++i) {
      set.Doors.emplace_back(&game.world->createObject("Wing " + std::to_string(i), &frame));
    }
    return set;
  }
};

TEST(OpenRespectiveDoor, DoorsTurnToTheirWorldRotationTogetherInASecondAndAHalf) {
  DoorScene scene(3);
  OpenRespectiveDoor& side = scene.doors("Side Door", false, {{0.0f, 120.0f, 0.0f}, {0.0f, -60.0f, 0.0f}}, 3);
  scene.game.seconds(2.0);
  EXPECT_NEAR(yaw(*side.Doors[0]), 30.0f, 1e-3f) << "not a main door: shut until asked";

  side.opendoors();
  // Brackets the end of the turn: at 1.4 s the wing must still be more than 0.05 degrees off, at
  // 1.6 s it must have arrived.
  scene.game.seconds(1.4);
  EXPECT_GT(std::abs(yaw(*side.Doors[0]) - 120.0f), 0.05f);
  scene.game.seconds(0.2);
  EXPECT_NEAR(yaw(*side.Doors[0]), 120.0f, 1e-2f) << "world rotation, whatever the frame's";
  EXPECT_NEAR(yaw(*side.Doors[1]), -60.0f, 1e-2f);
  EXPECT_NEAR(yaw(*side.Doors[2]), 30.0f, 1e-3f) << "a door without an open rotation stays";
  EXPECT_EQ(scene.game.capture->count("game", "door open"), 1);
  EXPECT_TRUE(testing::effectsSounding(*scene.game.world).empty()) << "only a main door on level 1 sounds";
}

// The open button opens the latest door set created, not the first.
TEST(OpenRespectiveDoor, TheOpenButtonOpensTheLatestDoorSet) {
  // Level 1, since main doors on later levels open from the start and would hide which set the
  // button picked.
  DoorScene scene(1);
  OpenRespectiveDoor& first = scene.doors("First Door", true, {{0.0f, 90.0f, 0.0f}}, 1);
  OpenRespectiveDoor& latest = scene.doors("Latest Door", true, {{0.0f, 90.0f, 0.0f}}, 1);
  EXPECT_EQ(OpenRespectiveDoor::Instance.get(), &latest);
  auto& player = scene.game.world->createObject("FPS Player").addComponent<PlayerGameManager>();
  auto& button = scene.game.world->createObject("Open Button").addComponent<ObjectGrabed>();
  scene.game.frames(1);
  // Takes the place of a grab; without it a press on level 1 hides the button and opens nothing.
  player.grabed = true;

  button.ItemPressed();
  scene.game.seconds(1.6);
  EXPECT_NEAR(yaw(*latest.Doors[0]), 90.0f, 1e-2f);
  EXPECT_NEAR(yaw(*first.Doors[0]), 30.0f, 1e-3f);
  EXPECT_FALSE(button.object().activeSelf());
}

}  // namespace
}  // namespace game
