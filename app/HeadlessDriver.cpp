/*
 * Opens a session, steps it the asked-for number of times with the same delta and lets it finish;
 * a non-zero code from opening or finishing becomes the result. With frame statistics on, each
 * step is timed and then slept out to its delta, otherwise the frames run back to back.
 */
#include "app/HeadlessDriver.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace app {

int runHeadless(const LaunchOptions& options, const std::filesystem::path& assetRoot) {
  // The session keeps a reference to the log, so the log must be declared first and outlive it.
  engine::Log log;
  GameSession session(options, assetRoot, log);
  if (const int failed = session.open("headless")) return failed;
  FrameStats stats;
  const auto runStarted = std::chrono::steady_clock::now();
  for (int frame = 0; frame < options.frames; ++frame) {
    // Read before the step, since the step may switch scenes.
    const std::string sceneBefore = session.world().scenes().activeScene();
    const auto started = std::chrono::steady_clock::now();
    session.step(options.deltaSeconds);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    if (!options.frameStats) continue;
    const std::chrono::duration<double, std::milli> startedAt = started - runStarted;
    stats.record(sceneBefore, session.world().scenes().activeScene(), startedAt.count(), took.count());
    // Paced as the window paces them, so that a load in the background takes the frames it
    // takes on screen rather than thousands of empty ones.
    std::this_thread::sleep_until(started + std::chrono::duration<double>(options.deltaSeconds));
  }
  // Reported before finish, so a run that ends with an error still tells its frame times.
  if (options.frameStats) stats.report(log);
  if (const int failed = session.finish()) return failed;
  log.info("app", "headless run ended after " + std::to_string(session.world().time().frameCount()) + " frames");
  return 0;
}

}  // namespace app
