#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/level/RingLift.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// From the height it had when first shown, 9.5 units up and back at 2 units a second,
// on game time, keeping x and z.
TEST(RingLift, RidesNineAndAHalfUnitsUpAndBackEveryNineAndAHalfSeconds) {
  testing::GameWorld game;
  engine::Object& lift = game.world->createObject("Ring Lift");
  lift.transform().setPosition({4.0f, 2.0f, -7.0f});
  lift.setActive(false);
  auto& ride = lift.addComponent<RingLift>();
  game.seconds(0.5);
  lift.setActive(true);
  game.frames(1);
  EXPECT_FLOAT_EQ(ride.min, 2.0f);
  EXPECT_FLOAT_EQ(ride.max, 11.5f);

  struct Moment {
    double at;
    float height;
  };
  // 2 units a second: the top (11.5) at 4.75 s, the bottom again at 9.5 s.
  const Moment moments[] = {{1.0, 4.0f}, {4.75, 11.5f}, {6.0, 9.0f}, {9.5, 2.0f}, {12.0, 7.0f}};
  for (const Moment& m : moments) {
    game.seconds(m.at - game.world->time().time());
    const engine::Vec3 position = lift.transform().position();
    EXPECT_NEAR(position.y, m.height, 2.0f * testing::kFrame + 1e-3f) << "at " << m.at << " s";
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    EXPECT_FLOAT_EQ(position.z, -7.0f);
  }

  const float stoppedAt = lift.transform().position().y;
  game.world->time().setTimeScale(0.0f);
  game.frames(60);
  EXPECT_FLOAT_EQ(lift.transform().position().y, stoppedAt) << "a paused game holds the lift";
}

}  // namespace
}  // namespace game
