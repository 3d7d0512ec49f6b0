#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(Input, WentDownAndWentUpLastOneFrameWhileHeldStays) {
  Input input;
  input.press(buttons::kFire1);
  EXPECT_TRUE(input.held(buttons::kFire1));
  EXPECT_TRUE(input.wentDown(buttons::kFire1));
  input.endFrame();
  EXPECT_TRUE(input.held(buttons::kFire1));
  EXPECT_FALSE(input.wentDown(buttons::kFire1));
  input.release(buttons::kFire1);
  EXPECT_TRUE(input.wentUp(buttons::kFire1));
  EXPECT_FALSE(input.held(buttons::kFire1));
  input.endFrame();
  EXPECT_FALSE(input.wentUp(buttons::kFire1));
}

TEST(Input, ATapBetweenFramesStillCountsAsWentDown) {
  Input input;
  input.press(buttons::kBack);
  input.release(buttons::kBack);
  EXPECT_TRUE(input.backKeyDown());
  EXPECT_FALSE(input.held(buttons::kBack));
  EXPECT_FALSE(input.held("never pressed"));
  EXPECT_EQ(input.axis("never set"), 0.0f);
}

TEST(Input, ThePointerAndReleasingEverything) {
  Input input;
  input.pointerPress({10, 20});
  input.setAxis(axes::kHorizontal, 1.0f);
  input.press(buttons::kSprint);
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));
  input.endFrame();
  input.pointerMove({30, 40});
  EXPECT_FALSE(input.pointerWentDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(30, 40));
  input.releaseAll();
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_FALSE(input.pointerWentUp());  // cancelled, not lifted: no click
  EXPECT_TRUE(input.pointerCancelled());
  EXPECT_FALSE(input.held(buttons::kSprint));
  EXPECT_EQ(input.axis(axes::kHorizontal), 0.0f);
}

}  // namespace
}  // namespace engine
