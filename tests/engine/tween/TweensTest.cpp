/*
 * Drives the tween system through a real World, one fixed frame at a time, and compares scales,
 * rotations, image fills and callback counts with values worked out from the frame number. A test
 * starts tweens on the fixture's box or on objects of its own, steps the world, then reads the
 * result. Nothing moves between steps, so frame counts can be exact. The fixture also captures the
 * log, which lets tests demand silence or one particular line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Durations in these tests are whole numbers of frames: 0.05 s is 3, 0.1 s is 6, 0.25 s is 15 and
// 0.5 s is 30. Changing the frame length breaks the counts below.
constexpr float kFrame = 1.0f / 60.0f;

struct QuietLog : Log {
  QuietLog() { setEcho(false); }
};

// Member order matters: the world is given pointers to the log and the registry, so both are
// declared before it and outlive it on destruction. The tweens reference and the box come from the
// world and so follow it.
class TweensTest : public ::testing::Test {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }
  // Frames stepped until the flag is set, or -1 within the limit.
  int framesUntil(const bool& flag, int limit) {
    // The flag is read only after a step, so the result includes the frame that set it, and a flag
    // set beforehand gives 1.
    for (int i = 1; i <= limit; ++i) {
      world.step(kFrame);
      if (flag) return i;
    }
    return -1;
  }
  // Reads x alone, which is enough because the tests scale uniformly.
  [[nodiscard]] float scaleOf(const Object& object) const { return object.transform().localScale().x; }

  QuietLog log;
  LogCapture capture{log};
  ComponentRegistry registry;
  World world{WorldConfig{&log, &registry}};
  Tweens& tweens = world.system<Tweens>();
  Object& box = world.createObject("Box");
};

TEST_F(TweensTest, ScaleFollowsTheDefaultQuadOutAndLandsExactlyOnTheEndValue) {
  box.transform().setLocalScale(Vec3(0.0f));
  bool done = false;
  tweens.scale(box, 1.0f, 0.5f).onComplete([&] { done = true; });
  // Stops at frame 29, since the 30th step is the one that completes. At frame 15, t is 0.5 and
  // the expected scale is 1 - 0.5² = 0.75.
  for (int frame = 1; frame < 30; ++frame) {
    world.step(kFrame);
    const float t = static_cast<float>(frame) / 30.0f;
    ASSERT_NEAR(scaleOf(box), 1.0f - (1.0f - t) * (1.0f - t), 1e-4f) << "frame " << frame;
    ASSERT_FALSE(done) << "frame " << frame;
  }
  world.step(kFrame);
  EXPECT_TRUE(done);
  // Compared without a tolerance: a rounding error left over from the interpolation would fail
  // here.
  EXPECT_EQ(box.transform().localScale(), Vec3(1.0f));
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_TRUE(capture.lines().empty()) << capture.text();
}

TEST_F(TweensTest, EveryEaseStartsFromTheStartValueAndEndsOnTheEndValue) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(easeName(ease)));
    Object& target = world.createObject("Target");
    std::vector<float> seen;
    tweens.value(target, 2.0f, 5.0f, 0.1f, [&](float value) { seen.push_back(value); }).setEase(ease);
    // The tween lasts six frames; the seventh shows that the setter is not called again after the
    // end.
    frames(7);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), 5.0f);
    // The first step is one frame in, close to the start for every curve but the steep ones.
    EXPECT_NE(seen.front(), 5.0f);
  }
}

TEST_F(TweensTest, RepeatsRestartFromTheStartValueWithAStepEachAndOneCompletion) {
  // The repeat count is the total number of passes, not the extra ones: 0 and 1 both play once, 4
  // plays four times.
  struct Case {
    int repeat;
    int passes;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
    SCOPED_TRACE("repeat " + std::to_string(c.repeat));
    // The box is shared by the cases, so it goes back to the start value that the mid-pass check
    // relies on.
    box.transform().setLocalScale(Vec3(0.0f));
    std::vector<std::string> journal;
    std::vector<float> scaleAtStep;
    tweens.scale(box, 1.0f, 0.05f)
        .setRepeat(c.repeat)
        .onStep([&] {
          journal.push_back("step");
          scaleAtStep.push_back(scaleOf(box));
        })
        .onComplete([&] { journal.push_back("complete"); });
    frames(3);  // 0.05 s: the first pass
    // A single pass reports its step and its completion in the same frame; with more passes to go
    // there is only the step.
    ASSERT_EQ(journal.size(), c.passes == 1 ? 2u : 1u);
    EXPECT_EQ(scaleAtStep[0], 1.0f);
    if (c.passes > 1) {
      world.step(kFrame);
      // One frame into the second pass: back near the start value, not going on from 1.
      EXPECT_NEAR(scaleOf(box), evaluateEase(Ease::QuadOut, 1.0f / 3.0f), 1e-4f);
      // For four passes this makes 3 + 1 + 12 = 16 frames where 12 would do; the surplus would
      // expose a step or completion too many.
      frames(3 * c.passes);
    }
    std::vector<std::string> expected(static_cast<std::size_t>(c.passes), "step");
    expected.push_back("complete");
    EXPECT_EQ(journal, expected);
    // The step callback sees the end value already applied and not yet reset for the next pass.
    for (float scale : scaleAtStep) EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
  }
}

TEST_F(TweensTest, ManyShortPassesAddUpToTheirWholeDuration) {
  // A count-up of 400 pops of 0.05 s takes 20 s: leftover time carries from pass to pass.
  int steps = 0;
  bool done = false;
  tweens.scale(box, 0.0f, 1.0f, 0.05f).setRepeat(400).onStep([&] { ++steps; }).onComplete([&] { done = true; });
  // 20 s at 60 frames a second is 1200 frames. If rounding cost each pass a fourth frame, the
  // count would grow to 1600.
  EXPECT_EQ(framesUntil(done, 2000), 1200);
  EXPECT_EQ(steps, 400);
}

TEST_F(TweensTest, PingPongGoesThereAndBackForeverOrForItsRoundTrips) {
  // Each leg is 45 frames. Without a count the tween never ends, so it is still active after the
  // ten further round trips below.
  tweens.scale(box, 0.85f, 0.75f).setPingPong();
  frames(45);
  EXPECT_EQ(scaleOf(box), 0.85f);
  frames(15);
  // The way back plays the curve backwards: a third of the way back is at two thirds of it.
  EXPECT_NEAR(scaleOf(box), 1.0f - 0.15f * evaluateEase(Ease::QuadOut, 2.0f / 3.0f), 1e-4f);
  frames(30);
  EXPECT_EQ(scaleOf(box), 1.0f);
  // An even number of legs, so the box is back at its start value.
  frames(45 * 20);
  EXPECT_EQ(scaleOf(box), 1.0f);
  EXPECT_TRUE(tweens.isTweening(box));

  // The endless tween would go on writing the same scale, so it has to go before the next one
  // starts from 1.
  tweens.killTweensOf(box);
  int steps = 0;
  bool done = false;
  // The count is in round trips: two of them are four legs of 6 frames, 24 in all. Each leg
  // reports a step, and the last one ends at the start value, not at 2.
  tweens.scale(box, 2.0f, 0.1f).setPingPong(2).onStep([&] { ++steps; }).onComplete([&] { done = true; });
  EXPECT_EQ(framesUntil(done, 100), 24);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(scaleOf(box), 1.0f);
}

TEST_F(TweensTest, KilledTweensStopWhereTheyAreWithoutCompletion) {
  Object& other = world.createObject("Other");
  int completions = 0;
  float fill = 0.0f;
  Tween grow = tweens.scale(box, 0.0f, 1.0f, 1.0f).onComplete([&] { ++completions; });
  tweens.value(box, 0.0f, 1.0f, 1.0f, [&](float value) { fill = value; }).onComplete([&] { ++completions; });
  Tween spin = tweens.rotate(other, Vec3(0.0f, 90.0f, 0.0f), 1.0f).onComplete([&] { ++completions; });
  frames(30);
  const float scaleAtKill = scaleOf(box);
  const float fillAtKill = fill;

  // Tweens belong to the object they were started on, so the value tween counts too although it
  // only writes a local float.
  EXPECT_EQ(tweens.killTweensOf(box), 2);
  EXPECT_FALSE(grow.isActive());
  EXPECT_TRUE(spin.isActive());
  EXPECT_FALSE(tweens.isTweening(box));
  // With the 30 frames before, this is well past the one second that each tween would have needed.
  frames(60);
  EXPECT_EQ(scaleOf(box), scaleAtKill);
  EXPECT_EQ(fill, fillAtKill);
  EXPECT_EQ(completions, 1);  // only the rotation's

  // A handle to an ended tween is harmless.
  grow.kill();
  // The callback given to the ended tween is never run: the count stays at 1 below.
  grow.setEase(Ease::Linear).setRepeat(3).onComplete([&] { ++completions; });
  EXPECT_EQ(Tween{}.isActive(), false);
  frames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  Object& panel = world.createObject("Panel");
  bool gameDone = false;
  bool realDone = false;
  tweens.scale(box, 0.0f, 1.0f, 0.5f).onComplete([&] { gameDone = true; });
  tweens.scale(panel, 0.0f, 1.0f, 0.5f).setRealTime().onComplete([&] { realDone = true; });
  frames(15);
  // Both tweens are half-way here. The panel finishes during the freeze, while the box holds its
  // value and later needs just its remaining 15 frames, with no catching up.
  world.time().setTimeScale(0.0f);
  const float frozen = scaleOf(box);
  frames(15);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(scaleOf(panel), 1.0f);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(scaleOf(box), frozen);
  world.time().setTimeScale(1.0f);
  frames(15);
  EXPECT_TRUE(gameDone);
}

TEST_F(TweensTest, TheDefaultStreamIsASettingAndInitKeepsIt) {
  EXPECT_FALSE(tweens.initialised());
  // Differs from the defaults in both parts, so the last check can tell whether init put either of
  // them back.
  tweens.configure(TweenSettings{Ease::Linear, TimeStream::Real});
  tweens.init();  // a second initialisation changes nothing
  EXPECT_TRUE(tweens.initialised());
  world.time().setTimeScale(0.0f);
  tweens.scale(box, 0.0f, 1.0f, 0.5f);
  frames(15);
  // Half of 0.5 s has passed. QuadOut would give 0.75 here, and game time would have left the
  // scale at 0.
  EXPECT_NEAR(scaleOf(box), 0.5f, 1e-4f);  // linear, on real time
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensSilently) {
  Object& lamp = world.createObject("Lamp");
  int calls = 0;
  bool completed = false;
  Tween fade = tweens.value(lamp, 0.0f, 1.0f, 0.5f, [&](float) { ++calls; }).onComplete([&] { completed = true; });
  // Endless, so only the loss of its target can bring the active count to zero.
  tweens.scale(lamp, 2.0f, 0.5f).setRepeat(kTweenForever).onStep([&] { ++calls; });
  // Destroyed by another tween's completion, in the middle of the tween phase.
  tweens.scale(box, 2.0f, 0.1f).onComplete([&] { lamp.destroy(); });
  frames(6);
  // Taken after the frame of the destruction, so a callback that ran earlier in that same frame is
  // allowed; none may follow.
  const int callsAtDestroy = calls;
  frames(60);
  EXPECT_EQ(calls, callsAtDestroy + 0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fade.isActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_TRUE(capture.lines().empty()) << capture.text();
}

TEST_F(TweensTest, CallbacksMayStartAndKillTweensDuringTheFrame) {
  // A chain of three 0.25 s pops, each started by the previous one's completion, takes 0.75 s.
  std::vector<Object*> buttons{&world.createObject("A"), &world.createObject("B"), &world.createObject("C")};
  for (Object* button : buttons) button->transform().setLocalScale(Vec3(0.0f));
  bool chainDone = false;
  // Captures itself by reference to be able to recurse, so it has to live as long as the chain
  // runs. The index is captured by value in the completion, which runs long after this call has
  // returned.
  std::function<void(std::size_t)> open = [&](std::size_t index) {
    tweens.scale(*buttons[index], 1.0f, 0.25f).setEase(Ease::BounceOut).onComplete([&, index] {
      if (index + 1 < buttons.size()) {
        open(index + 1);
      } else {
        chainDone = true;
      }
    });
  };
  open(0);
  // A tween killed by a callback that runs before it in the same frame does not complete.
  Object& victim = world.createObject("Victim");
  bool victimDone = false;
  tweens.scale(box, 2.0f, 0.25f).onComplete([&] { tweens.killTweensOf(victim); });
  // Would complete in the same frame as the box's tween, but was started after it, so the kill
  // comes first.
  tweens.scale(victim, 2.0f, 0.25f).onComplete([&] { victimDone = true; });
  // A tween that kills itself in its own step never completes.
  bool selfDone = false;
  // Declared before the assignment because the step callback refers to it; by the first step, at
  // frame 6, it holds the handle.
  Tween self;
  self = tweens.scale(world.createObject("Self"), 2.0f, 0.1f).setRepeat(5).onStep([&] { self.kill(); }).onComplete([&] {
    selfDone = true;
  });

  // Three times 15 frames: a tween started in a completion gets its first step in the next frame.
  // Stepping it in the same frame would give 43.
  EXPECT_EQ(framesUntil(chainDone, 100), 45);
  EXPECT_EQ(scaleOf(*buttons[2]), 1.0f);
  EXPECT_FALSE(victimDone);
  EXPECT_FALSE(selfDone);
}

TEST_F(TweensTest, TheStartValueIsTakenWhenTheDelayEnds) {
  bool done = false;
  tweens.scale(box, 2.0f, 0.5f).setDelay(0.25f).setEase(Ease::Linear).onComplete([&] { done = true; });
  frames(5);
  EXPECT_EQ(scaleOf(box), 1.0f);
  box.transform().setLocalScale(Vec3(1.5f));
  frames(10);  // the delay is over
  EXPECT_EQ(scaleOf(box), 1.5f);
  frames(15);
  // Half-way from 1.5 to 2. A start value taken when the tween was made would give 1.5 here
  // instead.
  EXPECT_NEAR(scaleOf(box), 1.75f, 1e-4f);
  EXPECT_EQ(framesUntil(done, 100), 15);
}

TEST_F(TweensTest, ValueTweensReadTheirStartWhenTheyBegin) {
  float fill = 0.3f;
  // Getter and setter share one variable, so the start has to be read once and kept; reading it on
  // each frame would feed the tween its own output.
  tweens
      .value(
          box, [&] { return fill; }, 1.0f, 0.2f, [&](float value) { fill = value; })
      .setEase(Ease::Linear);
  fill = 0.6f;  // changed before the tween's first step
  frames(6);
  // Half-way from 0.6 to 1. Starting from the old 0.3 would give 0.65.
  EXPECT_NEAR(fill, 0.8f, 1e-4f);
  frames(6);
  EXPECT_EQ(fill, 1.0f);
}

TEST_F(TweensTest, RotationsTakeTheShortestWayInLocalOrWorldSpace) {
  box.transform().setLocalEulerAngles(Vec3(0.0f, 170.0f, 0.0f));
  // The short way is 20°, so 15 of the 30 frames turn the box by 10°, to 180°. The sign is dropped
  // below because 180° and -180° are the same rotation.
  tweens.rotate(box, Vec3(0.0f, -170.0f, 0.0f), 0.5f).setEase(Ease::Linear);
  frames(15);
  // Through 180°, not back through 0°.
  EXPECT_NEAR(std::abs(box.transform().localEulerAngles().y), 180.0f, 0.05f);
  frames(15);
  EXPECT_NEAR(box.transform().localEulerAngles().y, -170.0f, 1e-3f);

  Object& hinge = world.createObject("Hinge");
  Object& door = world.createObject("Door", &hinge);
  hinge.transform().setLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  // The target is a world angle, so the hinge's 90° is taken off to get the door's local 135° -
  // 90° = 45°.
  tweens.rotate(door, Vec3(0.0f, 135.0f, 0.0f), 1.5f, TweenSpace::World);
  frames(90);
  EXPECT_NEAR(door.transform().eulerAngles().y, 135.0f, 1e-3f);
  EXPECT_NEAR(door.transform().localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweensTest, InstantTweensEndOnTheirFirstFrameAndEndlessOnesCannotHangIt) {
  int steps = 0;
  bool done = false;
  tweens.scale(box, 3.0f, 0.0f).onComplete([&] { done = true; });
  Object& ticker = world.createObject("Ticker");
  // A NaN duration acts as no length at all. An endless tween could then repeat without end inside
  // one frame, so it is held to one pass a frame: 1 + 9 frames give 10 steps.
  tweens.value(ticker, 0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), [](float) {})
      .setRepeat(kTweenForever)
      .onStep([&] { ++steps; });
  world.step(kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(scaleOf(box), 3.0f);
  frames(9);
  EXPECT_EQ(steps, 10);
}

TEST_F(TweensTest, AThrowingCallbackEndsOnlyItsOwnTweenWithALogLine) {
  Object& other = world.createObject("Other");
  bool otherDone = false;
  // The step throws at frame 6. The completion fails the test if it runs, so the tween has to end
  // there without completing.
  tweens.scale(box, 2.0f, 0.1f).onStep([] { throw std::runtime_error("no sprite"); }).onComplete([] { FAIL(); });
  tweens.scale(other, 2.0f, 0.2f).onComplete([&] { otherDone = true; });
  frames(12);
  EXPECT_TRUE(otherDone);
  EXPECT_TRUE(capture.contains("tween", "no sprite")) << capture.text();
}

TEST_F(TweensTest, FillTweensMoveAnImagesFillFromWhereItIsAndStopWithTheirObject) {
  Image& gauge = box.addComponent<Image>();
  gauge.setFillAmount(0.2f);
  bool done = false;
  tweens.fill(gauge, 1.0f, 0.2f).setEase(Ease::Linear).onComplete([&] { done = true; });
  frames(6);
  EXPECT_NEAR(gauge.fillAmount(), 0.6f, 1e-4f);
  frames(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(gauge.fillAmount(), 1.0f);

  // An overshooting ease is held within 0..1 by the image.
  tweens.fill(gauge, 0.0f, 0.5f).setEase(Ease::BackOut);
  for (int i = 0; i < 30; ++i) {
    world.step(kFrame);
    ASSERT_GE(gauge.fillAmount(), 0.0f);
  }
  EXPECT_EQ(gauge.fillAmount(), 0.0f);

  // Killing the object's tweens stops a fill; so does the image going.
  tweens.fill(gauge, 1.0f, 1.0f).onComplete([] { FAIL(); });
  frames(10);
  // The two earlier fills have run out, so only the last one is left to kill.
  EXPECT_EQ(tweens.killTweensOf(box), 1);
  const float stopped = gauge.fillAmount();
  frames(60);
  EXPECT_EQ(gauge.fillAmount(), stopped);

  bool imageDone = false;
  tweens.fill(gauge, 0.0f, 0.2f).onComplete([&] { imageDone = true; });
  // Destroys the component and not the box, which is the tween's target; 20 frames are enough for
  // its 12.
  gauge.destroy();
  frames(20);
  EXPECT_TRUE(capture.lines().empty()) << capture.text();
  EXPECT_TRUE(imageDone) << "the object is still there: the tween runs out without the image";
}

// A panel closed by the same button that hides it shrinks while hidden, so its next open
// grows the buttons from nothing; its hidden chains go on too.
TEST_F(TweensTest, TweensKeepRunningOnInactiveTargetsCallbacksIncluded) {
  Object& panel = world.createObject("Panel");
  Object& resume = world.createObject("Resume", &panel);
  Object& restart = world.createObject("Restart", &panel);
  restart.transform().setLocalScale(Vec3(0.0f));
  tweens.scale(resume, 0.0f, 0.1f).setRealTime();
  bool chained = false;
  // The second tween starts at frame 6 and needs six more, so the 12 frames below leave no room
  // for a pause while the panel is hidden.
  tweens.scale(restart, 1.0f, 0.1f).onComplete([&] {
    chained = true;
    tweens.scale(restart, 0.5f, 0.1f);
  });
  panel.setActive(false);
  frames(12);
  EXPECT_EQ(scaleOf(resume), 0.0f);
  EXPECT_TRUE(chained);
  EXPECT_EQ(scaleOf(restart), 0.5f);
}

}  // namespace
}  // namespace engine
