/*
 * Runs a table of listener poses and source positions through soundDirection and isBehind,
 * checking the name of the sector and the behind flag together. Sectors follow the listener's own
 * facing, so the same world position can get another name once the listener turns or moves.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/frontend/SoundDirection.h"

namespace game {
namespace {

TEST(SoundDirection, EightSectorsAsTheListenerFacesAndNearWhenOverhead) {
  const engine::ListenerPose north{};  // facing -z, right +x
  // Turned to face +x: its right is +z.
  const engine::ListenerPose east{{10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  // Each row holds a reference to its pose, so north and east must outlive the table.
  struct Case {
    const engine::ListenerPose& ears;
    engine::Vec3 source;
    const char* direction;
    bool behind;
  };
  const Case cases[] = {
      {north, {0.0f, 0.0f, -5.0f}, "directionAhead", false},
      {north, {0.5f, 3.0f, -5.0f}, "directionAhead", false},  // height does not count
      {north, {4.0f, 0.0f, -4.0f}, "directionAheadRight", false},
      {north, {5.0f, 0.0f, 0.0f}, "directionRight", false},
      {north, {3.0f, 0.0f, 3.0f}, "directionBehindRight", true},
      {north, {0.0f, 0.0f, 5.0f}, "directionBehind", true},
      {north, {-3.0f, 0.0f, 3.0f}, "directionBehindLeft", true},
      {north, {-5.0f, 0.0f, 0.4f}, "directionLeft", false},  // just behind the shoulder, inside the margin
      {north, {-3.0f, 0.0f, -4.0f}, "directionAheadLeft", false},
      {north, {-2.0f, 0.0f, -6.0f}, "directionAhead", false},  // 18 degrees off: still ahead
      {north, {0.1f, 4.0f, 0.1f}, "directionNear", false},
      {east, {20.0f, 0.0f, 0.0f}, "directionAhead", false},
      {east, {10.0f, 0.0f, 5.0f}, "directionRight", false},
      {east, {2.0f, 0.0f, 0.0f}, "directionBehind", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    EXPECT_EQ(std::string(soundDirection(c.ears, c.source)), c.direction);
    // The margin is 20 degrees past the shoulder: the source at (-5, 0, 0.4) lies about 4.6
    // degrees behind it and does not count, while (3, 0, 3) lies 45 degrees behind and does.
    EXPECT_EQ(isBehind(c.ears, c.source, 20.0f), c.behind);
  }
}

}  // namespace
}  // namespace game
