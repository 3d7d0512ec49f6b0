// The headless driver's frame statistics: per scene, and the switch into each.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "engine/core/Log.h"

namespace app {
namespace {

TEST(FrameStats, SummariesTakeTheNearestRankForTheNinetyNinthPercentile) {
  struct Case {
    std::vector<double> times;
    int frames;
    double mean;
    double p99;
    double worst;
  };
  std::vector<double> hundred(100, 1.0);
  hundred[42] = 9.0;
  std::vector<double> twoHundred(200, 2.0);
  twoHundred[10] = 50.0;
  twoHundred[20] = 30.0;
  twoHundred[30] = 20.0;
  const std::vector<Case> cases = {
      {{}, 0, 0.0, 0.0, 0.0},
      {{4.0}, 1, 4.0, 4.0, 4.0},
      {{3.0, 1.0, 2.0}, 3, 2.0, 3.0, 3.0},
      // One slow frame in a hundred is the 100th rank: p99 stays with the others.
      {hundred, 100, 1.08, 1.0, 9.0},
      // Two slow frames in two hundred reach the 198th rank.
      {twoHundred, 200, 2.47, 20.0, 50.0},
  };
  for (const Case& c : cases) {
    const FrameStats::Summary summary = FrameStats::summarise(c.times);
    EXPECT_EQ(summary.frames, c.frames);
    EXPECT_NEAR(summary.mean, c.mean, 1e-9);
    EXPECT_EQ(summary.p99, c.p99);
    EXPECT_EQ(summary.worst, c.worst);
  }
}

TEST(FrameStats, ASwitchIsToldWithItsFrameAndTheLoadFromTheSceneBefore) {
  engine::Log log;
  log.setEcho(false);
  engine::LogCapture capture(log);
  FrameStats stats;
  // A menu frame, the loading screen for three frames 16 ms apart, the switch, two level frames.
  stats.record("MainMenu", "Loading", 0.0, 2.0);
  stats.record("Loading", "Loading", 16.0, 1.0);
  stats.record("Loading", "Loading", 32.0, 1.0);
  stats.record("Loading", "Gameplay", 48.0, 5.0);
  stats.record("Gameplay", "Gameplay", 64.0, 3.0);
  stats.record("Gameplay", "Gameplay", 80.0, 1.0);
  stats.report(log);
  EXPECT_TRUE(capture.contains("app", "frame times in \"Loading\": 2 frames, mean 1.00 ms, p99 1.00 ms, worst 1.00 ms"))
      << capture.text();
  EXPECT_TRUE(capture.contains("app", "frame times in \"Gameplay\": 2 frames, mean 2.00 ms, p99 3.00 ms, worst 3.00 ms"));
  EXPECT_TRUE(capture.contains("app", "switch from \"Loading\" to \"Gameplay\": the switch frame took 5.00 ms, the load "
                                      "51.00 ms"))
      << capture.text();
}

}  // namespace
}  // namespace app
