#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/SceneNames.h"
#include "tests/bots/driver/Bot.h"

namespace app {
class GameSession;
}

namespace bots {

// How a run ended.
struct RunOutcome {
  bool completed = false;
  bool failed = false;
  bool died = false;
  // Seconds of game time when the run stopped, and when the bot's plan was done.
  double seconds = 0.0;
  float battery = 0.0f;
  int frames = 0;
};

// The real game headless, as `dimlight --headless --scene Gameplay --mode M --level L` runs
// it at the fixed step, with a bot at the controls (or another level scene: the teaser).
class BotRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  BotRun(int mode, int level, std::string_view scene = game::scenes::kGameplay);
  ~BotRun();
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  [[nodiscard]] bool opened() const { return opened_; }
  [[nodiscard]] engine::World& world();
  [[nodiscard]] BotView view() { return BotView(world()); }

  // Frames with the bot at the controls until a result screen shows, the player is dead
  // and the level failed, or maxSeconds of game time have passed (or stop() says so).
  RunOutcome play(Bot& bot, double maxSeconds, const std::function<bool(const RunOutcome&)>& stop = {});

  // The run's log lines, for a failure message.
  [[nodiscard]] std::string logTail(int lines) const;

 private:
  engine::Log log_;
  std::unique_ptr<engine::LogCapture> capture_;
  std::unique_ptr<app::GameSession> session_;
  bool opened_ = false;
};

}  // namespace bots
