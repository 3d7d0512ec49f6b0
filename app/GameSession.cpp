#include "app/GameSession.h"

#include <fstream>

#include "app/GameSetup.h"
#include "app/StateDump.h"
#include "engine/ads/Ads.h"
#include "engine/anim/AnimLibrary.h"
#include "engine/mesh/BodyLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/AssetReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/StringLibrary.h"
#include "game/core/GameManager.h"

namespace app {

namespace {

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

GameSession::GameSession(LaunchOptions options, std::filesystem::path assetRoot, engine::Log& log)
    : options_(std::move(options)), assetRoot_(std::move(assetRoot)), log_(log) {}

GameSession::~GameSession() {
  // The world's objects may still write settings as they go.
  world_.reset();
  store_.reset();
}

int GameSession::open(const std::string& mode, const std::filesystem::path& defaultStoreFile) {
  if (!options_.scriptFile.empty()) {
    std::string error;
    const auto text = engine::AssetReader::readFile(options_.scriptFile, engine::AssetKind::Script, error);
    if (!text) {
      log_.error("app", error);
      return kExitBadInput;
    }
    auto actions = parseScript(*text, options_.scriptFile, error);
    if (!actions) {
      log_.error("app", error);
      return kExitBadInput;
    }
    script_.emplace(std::move(*actions));
  }

  log_.info("app", "assets from " + (assetRoot_.empty() ? std::string("the package") : assetRoot_.string()) +
                       (options_.assetsHow.empty() ? "" : " (" + options_.assetsHow + ")"));
  std::string error;
  auto scenes = engine::SceneList::load(engine::AssetReader(assetRoot_), "scenes/scenes.json", error);
  if (!scenes) {
    log_.error("app", error);
    return kExitLoadError;
  }
  const std::string sceneName = options_.scene.empty() && !scenes->entries().empty() ? scenes->entries().front().name
                                                                                       : options_.scene;
  // Sounds, animations, bodies and texts are read by name from the same asset root as the scenes.
  engine::ClipLibrary::setFolder(assetRoot_.empty() ? std::filesystem::path("sounds") : assetRoot_ / "sounds");
  engine::AnimLibrary::setFolder(assetRoot_.empty() ? std::filesystem::path("anim") : assetRoot_ / "anim");
  engine::BodyLibrary::setFolder(assetRoot_.empty() ? std::filesystem::path("bodies") : assetRoot_ / "bodies");
  engine::StringLibrary::setFolder(assetRoot_.empty() ? std::filesystem::path("strings") : assetRoot_ / "strings");
  registry_ = std::make_unique<engine::ComponentRegistry>();
  registerAllComponents(*registry_);
  const std::filesystem::path storeFile = !options_.storeFile.empty() ? std::filesystem::path(options_.storeFile)
                                                                      : defaultStoreFile;
  store_ = storeFile.empty() ? engine::SettingsStore::inMemory(log_) : engine::SettingsStore::open(storeFile, log_);
  // Headless frames take no time, so a loader thread would finish at a different frame
  // each run; there the loads advance with the frames instead.
  const auto backgroundLoads = options_.headless && !options_.loaderThread ? engine::BackgroundLoads::InFrameSteps
                                                                           : engine::BackgroundLoads::OnLoaderThread;
  world_ = std::make_unique<engine::World>(
      engine::WorldConfig{&log_, registry_.get(), std::move(*scenes), store_.get(), options_.seed, backgroundLoads});
  applyLaunchChoices(*world_, options_);
  // A desktop has no real advertising networks; their stand-ins answer "no fill" unless asked
  // for, so a player's first sight is the game, not a placeholder card.
  if (!options_.localAds) {
    engine::LocalAdConfig noFill;
    noFill.fillRate = 0.0f;
    world_->system<engine::Ads>().useLocalNetworks(noFill);
  }
  std::string frames = options_.framesGiven || mode == "headless" ? std::to_string(options_.frames) : "unlimited";
  std::string timing = options_.fixedDelta || mode == "headless" ? std::to_string(options_.deltaSeconds) + " s"
                                                                 : "measured time";
  log_.info("app", mode + ": scene \"" + sceneName + "\", " + frames + " frames of " + timing + ", seed " +
                       std::to_string(options_.seed));
  // The scene loader has said what is wrong, in one line.
  if (!world_->scenes().load(sceneName)) return kExitLoadError;
  return 0;
}

void GameSession::step(float deltaSeconds) {
  if (script_) world_->actBetweenFrames([this] { script_->beforeFrame(*world_, world_->time().realTime()); });
  world_->step(deltaSeconds);
  if (script_) script_->afterFrame(*world_);
}

int GameSession::finish() {
  if (script_ && !script_->finished()) {
    log_.warning("app", "the run ended with " + std::to_string(script_->remaining()) + " script actions not played");
  }
  store_->flush();

  if (!options_.dumpFile.empty()) {
    std::ofstream dump(options_.dumpFile, std::ios::binary | std::ios::trunc);
    dump << dumpState(*world_) << '\n';
    if (!dump) {
      log_.error("app", options_.dumpFile + ": cannot write the state dump");
      return kExitBadInput;
    }
  }
  const int failed = world_->scenes().failedLoads();
  if (failed > 0) {
    log_.error("app", std::to_string(failed) + " scene load(s) failed during the run; the last: " +
                          world_->scenes().lastError());
    return kExitLoadError;
  }
  return 0;
}

}  // namespace app
