/*
 * Calls Input directly, without devices, to pin down how it keeps buttons, axes, the pointer and
 * fingers. A press or release changes the held state at once and raises a flag that lasts until
 * endFrame. Presses and axis values are kept per feed and combined when they are read. releaseAll
 * drops everything as a cancellation instead of a normal lift.
 */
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

// The press is remembered until endFrame even though the release came first, so a tap shorter than
// a frame is not lost. Names that were never used read as not held and 0 instead of being errors.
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

TEST(Input, EachFeedLetsGoOfOnlyWhatItHolds) {
  Input input;
  input.press(buttons::kFire1, InputFeed::Devices);
  // Ends the first press's wentDown, so the check below sees only what the second feed's press
  // does.
  input.endFrame();
  input.press(buttons::kFire1, InputFeed::Touch);
  EXPECT_FALSE(input.wentDown(buttons::kFire1)) << "already held by the mouse";
  input.release(buttons::kFire1, InputFeed::Touch);
  EXPECT_TRUE(input.held(buttons::kFire1)) << "the finger's lift does not let go of the mouse's press";
  EXPECT_FALSE(input.wentUp(buttons::kFire1));
  // The last feed lets go here, so only now does the button go up.
  input.release(buttons::kFire1, InputFeed::Devices);
  EXPECT_TRUE(input.wentUp(buttons::kFire1));

  input.setAxis(axes::kVertical, 0.75f, InputFeed::Devices);
  input.setAxis(axes::kVertical, 0.5f, InputFeed::Touch);
  input.setAxis(axes::kLookX, 3.0f, InputFeed::Devices);
  input.setAxis(axes::kLookX, 4.0f, InputFeed::Touch);
  // 0.75 + 0.5 = 1.25 is cut to 1, while the look axes add up freely to 3 + 4 = 7.
  EXPECT_EQ(input.axis(axes::kVertical), 1.0f) << "the move axes add up to at most 1";
  EXPECT_EQ(input.axis(axes::kLookX), 7.0f);
  // Clears only the touch feed's 4; the devices' 3 remains.
  input.setAxis(axes::kLookX, 0.0f, InputFeed::Touch);
  EXPECT_EQ(input.axis(axes::kLookX), 3.0f);
}

TEST(Input, FingersKeepTheirOrderAndALostLiftIsMadeGood) {
  Input input;
  using Kind = FingerEvent::Kind;
  input.fingerMove(7, {1, 1});
  input.fingerUp(7, {1, 1});
  EXPECT_TRUE(input.fingerEvents().empty()) << "a finger that is not on the screen";
  input.fingerDown(7, {10, 10});
  // A second Down for the same id first adds an Up at the new place, (20, 20), so Down and Up stay
  // paired for whoever reads the events.
  input.fingerDown(7, {20, 20});  // its lift was lost
  EXPECT_EQ(input.fingerEvents(), (std::vector<FingerEvent>{
                                      {7, Kind::Down, {10, 10}}, {7, Kind::Up, {20, 20}}, {7, Kind::Down, {20, 20}}}));
  EXPECT_EQ(input.fingers(), (std::vector<Finger>{{7, {20, 20}}}));
  // Compared by difference, so the test does not depend on where the count starts.
  const auto releases = input.releaseCount();
  input.releaseAll();
  EXPECT_EQ(input.releaseCount(), releases + 1);
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_TRUE(input.fingerEvents().empty());
}

}  // namespace
}  // namespace engine
