#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/GameManager.h"
#include "tests/bots/driver/BotRun.h"
#include "tests/bots/driver/Plans.h"

namespace bots {
namespace {

// Stands its ground at the arena's start and shoots each target as it comes into sight: the
// kills refund their shots, and the fifth comes while the game still goes on, before the
// ammunition runs out (the game would then end, failed) or a target reaches the bot.
TEST(HitModeBot, ScoresFiveKillsBeforeItsAmmunitionRunsOut) {
  BotRun run(game::kHitMode, 1);
  ASSERT_TRUE(run.opened()) << run.logTail(20);
  Bot bot(run.world(), BotRun::kFrameSeconds, holdingPlan());
  constexpr int kKills = 5;
  const RunOutcome outcome = run.play(bot, 120.0, [&run](const RunOutcome&) { return run.view().hitScore() >= 10 * kKills; });
  const int kills = run.view().hitScore() / 10;
  std::printf("hit mode: %d kills in %.1f s, %d rounds in the magazine, %s\n", kills, outcome.seconds,
              run.view().hitAmmo(),
              outcome.died ? "killed by a target" : outcome.failed ? "out of ammunition" : "still playing");
  EXPECT_GE(kills, kKills) << run.logTail(30);
  EXPECT_FALSE(outcome.died) << run.logTail(30);
  EXPECT_FALSE(outcome.failed) << run.logTail(30);
}

}  // namespace
}  // namespace bots
