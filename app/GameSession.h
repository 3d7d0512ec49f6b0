#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/Script.h"

namespace engine {
class ComponentRegistry;
class Log;
class SettingsStore;
class World;
}  // namespace engine

namespace app {

// Exit codes of the program.
inline constexpr int kExitLoadError = 2;
inline constexpr int kExitBadInput = 3;
inline constexpr int kExitNoWindow = 4;

// One run of the game, shared by the headless driver and the window: reads the script,
// loads the scene list, opens the settings, makes the world, applies --level and --mode and
// loads the first scene (open); steps frames with the script played between them (step);
// and at the end warns about unplayed script actions, flushes the settings, writes the
// dump and reports scene loads that failed during the run (finish).
class GameSession {
 public:
  GameSession(LaunchOptions options, std::filesystem::path assetRoot, engine::Log& log);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // 0 when the world is ready, else the exit code after a clear message. mode names the
  // driver in the start line ("headless", "window"); the settings come from --store, else
  // from defaultStoreFile, else live in memory.
  int open(const std::string& mode, const std::filesystem::path& defaultStoreFile = {});
  void step(float deltaSeconds);
  int finish();

  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] const LaunchOptions& options() const { return options_; }
  [[nodiscard]] const std::filesystem::path& assetRoot() const { return assetRoot_; }

 private:
  LaunchOptions options_;
  std::filesystem::path assetRoot_;
  engine::Log& log_;
  std::optional<ScriptPlayer> script_;
  std::unique_ptr<engine::ComponentRegistry> registry_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace app
