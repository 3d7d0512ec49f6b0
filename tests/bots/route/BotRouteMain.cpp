// Plays a story level with the completing bot and writes its inputs as a script, for the
// gallery: the window plays the same run again and takes its pictures on the way.
//
//   bot_route LEVEL SCRIPT [standing]   prints "frames START A B END": the frames to picture
//
// With "standing" the bot walks in front of the zombie nearest the spawn and waits there,
// for a picture of a death by a zombie.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "game/core/GameManager.h"
#include "tests/bots/driver/BotRun.h"
#include "tests/bots/driver/Plans.h"

int main(int argc, char** argv) {
  const bool standing = argc == 4 && std::string_view(argv[3]) == "standing";
  if (argc != 3 && !standing) {
    std::fprintf(stderr, "usage: bot_route LEVEL SCRIPT [standing]\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  bots::BotRun run(game::kStoryMode, level);
  if (!run.opened()) {
    std::fprintf(stderr, "%s", run.logTail(20).c_str());
    return 2;
  }
  bots::Bot bot(run.world(), bots::BotRun::kFrameSeconds, standing ? bots::standingPlan() : bots::completingPlan());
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
              outcome.completed ? "completed" : outcome.failed ? "failed" : "not-completed");
  return outcome.completed || (standing && outcome.failed) ? 0 : 1;
}
