#include "app/HeadlessDriver.h"

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

int runHeadless(const LaunchOptions& options, const std::filesystem::path& assetRoot) {
  engine::Log log;
  GameSession session(options, assetRoot, log);
  if (const int failed = session.open("headless")) return failed;
  for (int frame = 0; frame < options.frames; ++frame) session.step(options.deltaSeconds);
  if (const int failed = session.finish()) return failed;
  log.info("app", "headless run ended after " + std::to_string(session.world().time().frameCount()) + " frames");
  return 0;
}

}  // namespace app
