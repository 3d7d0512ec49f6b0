#include "app/HeadlessDriver.h"

#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/Script.h"
#include "app/StateDump.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"

namespace app {

namespace {

constexpr int kExitLoadError = 2;
constexpr int kExitBadInput = 3;

std::optional<std::string> readText(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The chosen level and mode reach the game manager once the first scene's objects exist,
// before their first frame, as if a menu had set them.
void applyLaunchChoices(engine::World& world, const LaunchOptions& options) {
  if (!options.level && !options.mode) return;
  bool applied = false;
  world.scenes().addLoadedListener([&world, options, applied](const std::string&) mutable {
    if (applied) return;
    applied = true;
    if (!game::GameManager::Instance) {
      world.log().warning("app", "--level and --mode need a scene with a game manager; they were ignored");
      return;
    }
    if (options.level) game::GameManager::Instance->SelectedLevel = *options.level;
    if (options.mode) game::GameManager::Instance->GameMode = *options.mode;
  });
}

}  // namespace

int runHeadless(const LaunchOptions& options, const std::filesystem::path& assetRoot) {
  engine::Log log;
  std::optional<ScriptPlayer> script;
  if (!options.scriptFile.empty()) {
    const auto text = readText(options.scriptFile);
    if (!text) {
      log.error("app", options.scriptFile + ": cannot read the script");
      return kExitBadInput;
    }
    std::string error;
    auto actions = parseScript(*text, options.scriptFile, error);
    if (!actions) {
      log.error("app", error);
      return kExitBadInput;
    }
    script.emplace(std::move(*actions));
  }

  std::string error;
  auto scenes = engine::SceneList::load(assetRoot / "scenes" / "scenes.json", error);
  if (!scenes) {
    log.error("app", error);
    return kExitLoadError;
  }
  const std::string sceneName = options.scene.empty() && !scenes->entries().empty() ? scenes->entries().front().name
                                                                                     : options.scene;
  engine::ComponentRegistry registry;
  registerAllComponents(registry);
  std::unique_ptr<engine::SettingsStore> store = options.storeFile.empty()
                                                     ? engine::SettingsStore::inMemory(log)
                                                     : engine::SettingsStore::open(options.storeFile, log);
  engine::World world(engine::WorldConfig{&log, &registry, std::move(*scenes), store.get(), options.seed});
  applyLaunchChoices(world, options);
  log.info("app", "headless: scene \"" + sceneName + "\", " + std::to_string(options.frames) + " frames of " +
                      std::to_string(options.deltaSeconds) + " s, seed " + std::to_string(options.seed));
  // The scene loader has said what is wrong, in one line.
  if (!world.scenes().load(sceneName)) return kExitLoadError;

  for (int frame = 0; frame < options.frames; ++frame) {
    if (script) script->beforeFrame(world, world.time().realTime());
    world.step(options.deltaSeconds);
    if (script) script->afterFrame(world);
  }
  if (script && !script->finished()) {
    log.warning("app", "the run ended with " + std::to_string(script->remaining()) + " script actions not played");
  }
  store->flush();

  if (!options.dumpFile.empty()) {
    std::ofstream dump(options.dumpFile, std::ios::binary | std::ios::trunc);
    dump << dumpState(world).dump(2) << '\n';
    if (!dump) {
      log.error("app", options.dumpFile + ": cannot write the state dump");
      return kExitBadInput;
    }
  }
  const int failed = world.scenes().failedLoads();
  if (failed > 0) {
    log.error("app", std::to_string(failed) + " scene load(s) failed during the run; the last: " +
                         world.scenes().lastError());
    return kExitLoadError;
  }
  log.info("app", "headless run ended after " + std::to_string(world.time().frameCount()) + " frames");
  return 0;
}

}  // namespace app
