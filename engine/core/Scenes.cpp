#include "engine/core/Scenes.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Steps of a staged scene built at the end of one loading frame (see SceneStage::buildSome):
// about a millisecond here, nine frames for a level of two thousand objects, so a phone's
// loading screen keeps moving while it builds. A count, not a clock: a frame's share does not
// depend on what else the machine is doing.
constexpr std::size_t kStageStepsPerFrame = 1200;

// Reads and checks a scene file; touches no world, so it may run on the loader's thread.
std::shared_ptr<const SceneFile> readAndCheck(const AssetReader& assets, const SceneList::Entry& entry,
                                              const ComponentRegistry& registry, std::string& error) {
  const std::optional<std::string> text = assets.read(entry.file, AssetKind::Scene, error);
  if (!text) {
    error += " (cannot read the file of scene \"" + entry.name + "\")";
    return nullptr;
  }
  return SceneFile::parse(*text, assets.shown(entry.file).string(), registry, error);
}

// Runs the modules' preparers on a checked file; like readAndCheck it touches no world.
std::vector<std::function<void(World&)>> runPreparers(const SceneFile& file, const ComponentRegistry& registry, Log& log) {
  std::vector<std::function<void(World&)>> handOver;
  for (const ScenePreparer& preparer : registry.scenePreparers()) {
    if (ScenePrepared prepared = preparer(file, log)) handOver.push_back(std::move(prepared));
  }
  return handOver;
}

// Frees the parsed documents of built scenes on a thread of its own, so the frame that
// switches scenes does not pay for a level's document. One thread at a time, for every
// world of the process; the last one is waited for when the program ends.
class FileDisposer {
 public:
  ~FileDisposer() {
    if (thread_.joinable()) thread_.join();
  }

  void dispose(std::shared_ptr<const SceneFile> file) {
    std::lock_guard lock(mutex_);
    // The previous file went long ago (a scene's life at least).
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread([file = std::move(file)]() mutable { file.reset(); });
  }

 private:
  std::mutex mutex_;
  std::thread thread_;
};

void disposeOffThread(std::shared_ptr<const SceneFile> file) {
  static FileDisposer disposer;
  disposer.dispose(std::move(file));
}

}  // namespace

std::string SceneLoad::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

SceneLoad::~SceneLoad() {
  if (thread_.joinable()) thread_.join();
}

bool SceneLoad::read(const ComponentRegistry& registry) {
  std::string error;
  file_ = readAndCheck(assets_, entry_, registry, error);
  if (file_ == nullptr) {
    std::lock_guard lock(mutex_);
    error_ = error;
    failed_ = true;
    return false;
  }
  progress_ = 0.5f;
  read_ = true;
  return true;
}

void SceneLoad::prepare(const ComponentRegistry& registry, Log& log) {
  prepared_ = runPreparers(*file_, registry, log);
  ready_ = true;
}

void SceneLoad::stageSome(World& world, std::size_t steps) {
  if (stage_ == nullptr) stage_ = std::make_unique<SceneStage>(*file_, world);
  stage_->buildSome(steps);
  // Building takes 0.5 to 0.85, the preparers' end the last 0.05; 0.9 only when both are done.
  if (ready_ && stage_->built()) {
    progress_ = 0.9f;
  } else {
    progress_ = std::min(0.5f + 0.35f * stage_->builtFraction() + (ready_ ? 0.05f : 0.0f), 0.89f);
  }
}

void SceneLoad::abandon(const std::string& why) {
  abandoned_ = true;
  stage_.reset();
  {
    std::lock_guard lock(mutex_);
    error_ = why;
  }
  failed_ = true;
  done_ = true;
}

Scenes::Scenes(World& world, SceneList list, BackgroundLoads backgroundLoads)
    : world_(world), list_(std::move(list)), backgroundLoads_(backgroundLoads) {}

Scenes::~Scenes() {
  for (const auto& load : background_) {
    if (load->thread_.joinable()) load->thread_.join();
    // Whoever still holds the load must not keep objects of a world that is gone.
    if (!load->abandoned_) load->abandon("the world ended before scene \"" + load->sceneName() + "\" switched in");
  }
}

const SceneList::Entry* Scenes::entryOrRefuse(std::string_view name) {
  const SceneList::Entry* entry = list_.find(name);
  if (entry == nullptr) refuse("scene \"" + std::string(name) + "\" is not in the scene list");
  return entry;
}

const SceneList::Entry* Scenes::entryOrRefuse(int position) {
  const SceneList::Entry* entry = list_.at(position);
  if (entry == nullptr) {
    refuse("scene position " + std::to_string(position) + " is not in the scene list (it has " +
           std::to_string(list_.entries().size()) + " scenes)");
  }
  return entry;
}

bool Scenes::load(std::string_view name) {
  const SceneList::Entry* entry = entryOrRefuse(name);
  return entry != nullptr && loadEntry(*entry);
}

bool Scenes::load(int position) {
  const SceneList::Entry* entry = entryOrRefuse(position);
  return entry != nullptr && loadEntry(*entry);
}

void Scenes::supersedeBackgroundLoads(const std::string& name) {
  for (const auto& load : background_) {
    if (load->abandoned_) continue;
    const std::string why = "the load of scene \"" + load->sceneName() + "\" gave way to scene \"" + name + "\"";
    world_.log().info("scene", why);
    load->abandon(why);
  }
}

bool Scenes::loadEntry(const SceneList::Entry& entry) {
  std::string error;
  std::shared_ptr<const SceneFile> file = readAndCheck(list_.assets(), entry, world_.registry(), error);
  if (file == nullptr) return refuse(error);
  auto prepared = runPreparers(*file, world_.registry(), world_.log());
  supersedeBackgroundLoads(entry.name);
  pending_.emplace(Pending{entry.name, std::move(file), std::move(prepared), nullptr});
  // Inside a frame, or while another scene is being built, the swap waits for a safe moment.
  if (!world_.inFrame() && !inActivation_) activatePending();
  return true;
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(std::string_view name) {
  const SceneList::Entry* entry = entryOrRefuse(name);
  return entry == nullptr ? nullptr : startBackground(*entry);
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(int position) {
  const SceneList::Entry* entry = entryOrRefuse(position);
  return entry == nullptr ? nullptr : startBackground(*entry);
}

std::shared_ptr<SceneLoad> Scenes::startBackground(const SceneList::Entry& entry) {
  // Set up now, on a loading screen's frame, rather than in the frame that builds the scene.
  for (const SystemWarmer& warm : world_.registry().systemWarmers()) warm(world_);
  supersedeBackgroundLoads(entry.name);
  auto load = std::make_shared<SceneLoad>(entry, list_.assets());
  if (backgroundLoads_ == BackgroundLoads::OnLoaderThread) {
    SceneLoad* loading = load.get();  // the list below keeps it alive until its thread is joined
    const ComponentRegistry& registry = world_.registry();
    Log& log = world_.log();
    load->thread_ = std::thread([loading, &registry, &log] {
      loading->progress_ = 0.1f;
      if (loading->read(registry) && !loading->abandoned_) loading->prepare(registry, log);
      loading->threadDone_ = true;
    });
  }
  background_.push_back(load);
  return load;
}

void Scenes::addLoadedListener(std::function<void(const std::string&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

void Scenes::applyPending() {
  for (auto it = background_.begin(); it != background_.end();) {
    SceneLoad& load = **it;
    if (load.abandoned_) {
      // Its thread is left to finish its stage rather than waited for in a frame.
      if (load.thread_.joinable() && !load.threadDone_) {
        ++it;
        continue;
      }
      if (load.thread_.joinable()) load.thread_.join();
      it = background_.erase(it);
    } else if (load.failed_) {
      if (load.thread_.joinable()) load.thread_.join();
      refuse(load.error());
      load.done_ = true;
      it = background_.erase(it);
    } else if (load.ready_ && load.staged() && load.allowSceneActivation && !pending_) {
      if (load.thread_.joinable()) load.thread_.join();
      pending_.emplace(
          Pending{load.entry_.name, std::move(load.file_), std::move(load.prepared_), std::move(load.stage_)});
      activating_.push_back(*it);
      it = background_.erase(it);
    } else {
      // A stage done here shows in the next frame's progress, before anything activates.
      bool readThisFrame = false;
      if (backgroundLoads_ == BackgroundLoads::InFrameSteps && !load.ready_) {
        if (!load.read_) {
          readThisFrame = load.read(world_.registry());
        } else {
          load.prepare(world_.registry(), world_.log());
        }
      }
      // The frame that read the file has had its share; building starts with the next. Headless
      // frames take no time: there the objects are built whole with the preparers' stage,
      // and the level switches in at the same frame as ever.
      if (load.read_ && !readThisFrame) {
        load.stageSome(world_, backgroundLoads_ == BackgroundLoads::InFrameSteps ? SceneStage::kEverything
                                                                                  : kStageStepsPerFrame);
      }
      ++it;
    }
  }
  activatePending();
}

void Scenes::activatePending() {
  while (pending_) {
    Pending next = std::move(*pending_);
    pending_.reset();
    activate(next);
    next.stage.reset();
    disposeOffThread(std::move(next.file));
  }
  for (const auto& load : activating_) {
    load->progress_ = 1.0f;
    load->done_ = true;
  }
  activating_.clear();
}

void Scenes::activate(Pending& next) {
  const std::string& name = next.name;
  const SceneFile& file = *next.file;
  inActivation_ = true;
  world_.destroySceneObjects();
  // The modules' data (a navigation mesh) is in place before the new objects start.
  for (const auto& handOver : next.prepared) handOver(world_);
  if (next.stage == nullptr) {
    next.stage = std::make_unique<SceneStage>(file, world_);
    next.stage->buildSome(SceneStage::kEverything);
  }
  next.stage->attach();
  activeScene_ = name;
  // A copy of a single-instance object that removed itself goes before the first frame.
  world_.flushDestroyed();
  world_.log().info("scene", "loaded \"" + name + "\" (" + std::to_string(file.objectCount()) + " objects)");
  for (const auto& listener : loadedListeners_) listener(name);
  inActivation_ = false;
}

bool Scenes::refuse(std::string error) {
  world_.log().error("scene", error);
  lastError_ = std::move(error);
  ++failedLoads_;
  return false;
}

}  // namespace engine
