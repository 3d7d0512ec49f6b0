/*
 * Runs the real game headless with a bot at the controls. The constructor opens the session;
 * play() then repeats one cycle: the bot sets its inputs between frames, the session steps, the
 * bot ends its presses, and the outcome is read from the bot's view. The caller checks opened()
 * first.
 */
#include "tests/bots/driver/BotRun.h"

#include <algorithm>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/core/World.h"

namespace bots {

BotRun::BotRun(int mode, int level, std::string_view scene) {
  log_.setEcho(false);
  // Capturing starts before the session exists, so logTail() can also quote what was logged while
  // the game opened.
  capture_ = std::make_unique<engine::LogCapture>(log_);
  app::LaunchOptions options;
  options.headless = true;
  options.scene = std::string(scene);
  options.level = level;
  options.mode = mode;
  options.deltaSeconds = kFrameSeconds;
  session_ = std::make_unique<app::GameSession>(options, std::filesystem::path(DIMLIGHT_SOURCE_DIR) / "assets", log_);
  opened_ = session_->open("headless") == 0;
}

// Defaulted here because the header only forward-declares GameSession, and the unique_ptr needs
// the complete type to delete it.
BotRun::~BotRun() = default;

engine::World& BotRun::world() { return session_->world(); }

RunOutcome BotRun::play(Bot& bot, double maxSeconds, const std::function<bool(const RunOutcome&)>& stop) {
  RunOutcome outcome;
  engine::World& game = world();
  // At 1/60 s a frame, 120 s allows about 10800 frames, half as many again as unpaused play needs.
  const BotView& view = bot.view();
  // Game time stands still behind a pause: the frames are bounded too.
  const int maxFrames = static_cast<int>(maxSeconds / kFrameSeconds * 1.5);
  while (game.time().time() < maxSeconds && outcome.frames < maxFrames) {
    game.actBetweenFrames([&bot] { bot.beforeFrame(); });
    session_->step(kFrameSeconds);
    bot.afterFrame();
    ++outcome.frames;
    outcome.seconds = game.time().time();
    outcome.battery = view.battery();
    outcome.completed = view.levelCompleteShown();
    outcome.failed = view.levelFailedShown();
    outcome.died = !view.alive();
    // Death alone does not end the run: it goes on until the failed screen shows, so a caller can
    // see both flags set.
    if (outcome.completed || outcome.failed) break;
    if (stop && stop(outcome)) break;
  }
  return outcome;
}

std::string BotRun::logTail(int lines) const {
  const auto all = capture_->lines();
  std::string text;
  // With 50 lines captured and 20 asked for, this starts at 30. The cast to int comes before the
  // subtraction, as an unsigned size would wrap when fewer lines exist.
  const int first = std::max(0, static_cast<int>(all.size()) - lines);
  for (int i = first; i < static_cast<int>(all.size()); ++i) text += "[" + all[i].subsystem + "] " + all[i].text + "\n";
  return text;
}

}  // namespace bots
