/*
 * Samples the torch's brightness as a function of battery level and time, then compares how often
 * and how deep it dips on steady, yellow and red batteries, and with reduced flashes.
 */
#include <gtest/gtest.h>

#include "game/level/TimerScript.h"
#include "game/level/TorchFlicker.h"

namespace game {
namespace {

// Ten seconds of frames at 60 a second: how often the torch dips, and how deep.
struct Flicker {
  // The extremes start at the opposite ends of the range, so a darkest of 1 means that no sample
  // fell below full brightness.
  float dimmedShare = 0.0f;
  float darkest = 1.0f;
  float brightest = 0.0f;
};

Flicker sample(float battery, bool reducedFlashes = false) {
  Flicker seen;
  int dimmed = 0;
  // 3600 samples, with the time running from 0 to just under 60 s.
  constexpr int kFrames = 600 * 6;
  for (int frame = 0; frame < kFrames; ++frame) {
    const float share = TorchFlicker::brightness(battery, frame / 60.0, reducedFlashes);
    dimmed += share < 1.0f;
    seen.darkest = std::min(seen.darkest, share);
    seen.brightest = std::max(seen.brightest, share);
  }
  seen.dimmedShare = static_cast<float>(dimmed) / kFrames;
  return seen;
}

TEST(TorchFlicker, TheTorchSputtersOnlyOnAYellowOrRedBatteryAndWorseOnRed) {
  // The yellow bound itself still counts as steady.
  for (const float steady : {1.0f, TimerScript::kYellowBelow}) {
    const Flicker full = sample(steady);
    EXPECT_EQ(full.darkest, 1.0f) << "a battery at " << steady << " shines steadily";
  }
  const Flicker yellow = sample(0.55f);
  const Flicker red = sample(0.2f);
  for (const Flicker& low : {yellow, red}) {
    EXPECT_GT(low.dimmedShare, 0.0f);
    EXPECT_LT(low.dimmedShare, 0.5f) << "a dip now and then, not a strobe";
    EXPECT_LE(low.brightest, 1.0f) << "never brighter than the torch is";
    EXPECT_GT(low.darkest, 0.0f) << "dimmed, never out";
  }
  EXPECT_GT(red.dimmedShare, yellow.dimmedShare) << "red dips more often";
  EXPECT_LT(red.darkest, yellow.darkest) << "and deeper";
  EXPECT_EQ(TorchFlicker::brightness(0.2f, 12.34), TorchFlicker::brightness(0.2f, 12.34)) << "a run repeats";
}

TEST(TorchFlicker, WithReducedFlashesTheTorchWaversAtTheSameMomentsButNeverBlinksDeep) {
  const Flicker red = sample(0.2f);
  const Flicker gentle = sample(0.2f, true);
  // Exact equality holds because a softened dip is still below 1, so the same frames are counted.
  EXPECT_EQ(gentle.dimmedShare, red.dimmedShare) << "the battery still tells the player it is failing";
  // Compares depths, 1 minus the darkest share, because the factor scales the dip and not the
  // brightness.
  EXPECT_NEAR(1.0f - gentle.darkest, (1.0f - red.darkest) * TorchFlicker::kReducedDepth, 1e-5f);
  EXPECT_GT(gentle.darkest, 0.7f) << "no sudden plunge into the dark";
}

}  // namespace
}  // namespace game
