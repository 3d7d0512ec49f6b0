#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "tests/bots/driver/BotRun.h"
#include "tests/bots/driver/Plans.h"

namespace bots {
namespace {

// The story's ten levels, as the level scene's table has them.
constexpr int kStoryLevels = 10;

// Seconds a level may take at most: its battery lasts less.
constexpr double kLongestLevel = 400.0;
// The battery a completing bot must have left.
constexpr float kBatteryReserve = 0.2f;

std::string where(engine::Vec3 at) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.z));
  return text;
}

std::string describeRoute(const Bot& bot, const RunOutcome& outcome) {
  std::string text;
  for (const RouteStop& stop : bot.route()) {
    char line[160];
    std::snprintf(line, sizeof line, "  %6.1f s  battery %3.0f %%  %s at %s\n", stop.seconds,
                  static_cast<double>(stop.battery) * 100.0, stop.label.c_str(), where(stop.at).c_str());
    text += line;
  }
  char end[160];
  std::snprintf(end, sizeof end, "  %6.1f s  battery %3.0f %%  %s, %.0f m walked\n", outcome.seconds,
                static_cast<double>(outcome.battery) * 100.0,
                outcome.completed ? "level complete" : outcome.failed ? "level failed" : "still playing",
                static_cast<double>(bot.metresWalked()));
  return text + end;
}

class StoryLevel : public ::testing::TestWithParam<int> {
 protected:
  int level() const { return GetParam(); }
};

// It plans over the navigation mesh to each object in the arrow's order and grabs it, then
// works the level's rule (the open or item button, the story zombie), and wins the level.
TEST_P(StoryLevel, ACompletingBotWinsItWithAFifthOfTheBatteryLeft) {
  BotRun run(game::kStoryMode, level());
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  run.world().step(BotRun::kFrameSeconds);
  const std::size_t zombies = run.view().zombieCount();
  Bot bot(run.world(), BotRun::kFrameSeconds, completingPlan());
  const RunOutcome outcome = run.play(bot, kLongestLevel);
  const std::string route = describeRoute(bot, outcome);
  std::printf("level %d, won by %s, %zu zombies:\n%s", level(), endingName(run.view().ending()), zombies,
              route.c_str());
  EXPECT_TRUE(outcome.completed) << route << run.logTail(30);
  EXPECT_TRUE(run.view().objectsLeft().empty()) << "won with objects left to grab\n" << route;
  EXPECT_FALSE(outcome.failed) << route;
  EXPECT_GE(outcome.battery, kBatteryReserve) << route;
}

// Straight for the exit with nothing grabbed: the level stays unwon.
TEST_P(StoryLevel, ARushingBotDoesNotWinIt) {
  BotRun run(game::kStoryMode, level());
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  Bot bot(run.world(), BotRun::kFrameSeconds, rushingPlan());
  // Ten seconds at the end of the way are more than any completion's delay.
  double doneAt = -1.0;
  const RunOutcome outcome = run.play(bot, 120.0, [&bot, &doneAt](const RunOutcome& now) {
    if (doneAt < 0.0 && bot.planFinished()) doneAt = now.seconds;
    return doneAt >= 0.0 && now.seconds > doneAt + 10.0;
  });
  const std::string route = describeRoute(bot, outcome);
  std::printf("level %d, rushing:\n%s", level(), route.c_str());
  EXPECT_FALSE(outcome.completed) << route;
}

// Walks into a zombie's way and waits there: the zombie sees, runs and kills.
TEST_P(StoryLevel, AStandingBotInAZombiesWayDies) {
  BotRun run(game::kStoryMode, level());
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  run.world().step(BotRun::kFrameSeconds);
  if (run.view().zombies().empty()) GTEST_SKIP() << "level " << level() << " has no zombie";
  Bot bot(run.world(), BotRun::kFrameSeconds, standingPlan());
  const RunOutcome outcome = run.play(bot, 90.0);
  const std::string route = describeRoute(bot, outcome);
  std::printf("level %d, standing:\n%s", level(), route.c_str());
  EXPECT_TRUE(outcome.died) << route << run.logTail(20);
  EXPECT_TRUE(outcome.failed) << route;
}

// The teaser plays the same whatever level the game manager holds: here the fourth.
constexpr int kHeldLevel = 4;

// It finds the teaser's two things and wins it with a fifth of the battery left.
TEST(Teaser, ACompletingBotWinsItWithAFifthOfTheBatteryLeft) {
  BotRun run(game::kStoryMode, kHeldLevel, game::scenes::kGamePlay1);
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  Bot bot(run.world(), BotRun::kFrameSeconds, completingPlan());
  const RunOutcome outcome = run.play(bot, kLongestLevel);
  const std::string route = describeRoute(bot, outcome);
  std::printf("teaser, won by %s:\n%s", endingName(run.view().ending()), route.c_str());
  EXPECT_TRUE(outcome.completed) << route << run.logTail(30);
  EXPECT_TRUE(run.view().objectsLeft().empty()) << "won with objects left to grab\n" << route;
  EXPECT_GE(outcome.battery, kBatteryReserve) << route;
}

// Its gate stays shut on a player who runs for it with nothing found.
TEST(Teaser, ARushingBotDoesNotWinIt) {
  BotRun run(game::kStoryMode, kHeldLevel, game::scenes::kGamePlay1);
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  Bot bot(run.world(), BotRun::kFrameSeconds, rushingPlan());
  double doneAt = -1.0;
  const RunOutcome outcome = run.play(bot, 60.0, [&bot, &doneAt](const RunOutcome& now) {
    if (doneAt < 0.0 && bot.planFinished()) doneAt = now.seconds;
    return doneAt >= 0.0 && now.seconds > doneAt + 10.0;
  });
  const std::string route = describeRoute(bot, outcome);
  std::printf("teaser, rushing:\n%s", route.c_str());
  EXPECT_FALSE(outcome.completed) << route;
}

INSTANTIATE_TEST_SUITE_P(Bots, StoryLevel, ::testing::Range(1, kStoryLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace bots
