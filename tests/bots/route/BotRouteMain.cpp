// Plays a story level with the completing bot and writes its inputs as a script, for the
// gallery: the window plays the same run again and takes its pictures on the way.
//
//   bot_route LEVEL SCRIPT   prints "frames START A B END": the frames to picture
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/core/GameManager.h"
#include "tests/bots/driver/BotRun.h"
#include "tests/bots/driver/Plans.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bot_route LEVEL SCRIPT\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  bots::BotRun run(game::kStoryMode, level);
  if (!run.opened()) {
    std::fprintf(stderr, "%s", run.logTail(20).c_str());
    return 2;
  }
  bots::Bot bot(run.world(), bots::BotRun::kFrameSeconds, bots::completingPlan());
  const bots::RunOutcome outcome = run.play(bot, 400.0);
  std::ofstream script(argv[2], std::ios::binary | std::ios::trunc);
  script << bot.controls().script();
  if (!script) {
    std::fprintf(stderr, "%s: cannot write the script\n", argv[2]);
    return 3;
  }
  // The start a second in, a third and two thirds of the way, and the end.
  const int frames = outcome.frames;
  std::printf("frames %d %d %d %d %s\n", 60, frames / 3, frames * 2 / 3, frames,
              outcome.completed ? "completed" : "not-completed");
  return outcome.completed ? 0 : 1;
}
