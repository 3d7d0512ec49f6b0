#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/SceneList.h"
#include "engine/core/SceneStage.h"

namespace engine {

class ComponentRegistry;
class Log;
class SceneFile;
class World;

// A scene loading in the background. Reading and checking the file takes progress to 0.5.
// Then, while the modules' preparers run, its objects are built apart from the world a
// slice at the end of each frame (a SceneStage: invisible, not updated, not created), which
// takes progress towards 0.9; at 0.9 the scene is ready, and at the end of the next frame in
// which activation is allowed its objects join the world and are created and enabled
// (progress 1, done). Headless (InFrameSteps) the objects are built whole in the frame that
// runs the preparers, so the switch comes at the same frame as ever. A later load of any
// scene supersedes one that has not switched in yet: it ends failed, saying so, and its
// built objects go without a callback.
class SceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_.load(); }
  [[nodiscard]] bool isDone() const { return done_.load(); }
  [[nodiscard]] bool failed() const { return failed_.load(); }
  [[nodiscard]] std::string error() const;
  [[nodiscard]] const std::string& sceneName() const { return entry_.name; }
  // While false a ready scene waits at progress 0.9.
  std::atomic<bool> allowSceneActivation{true};

  SceneLoad(SceneList::Entry entry, AssetReader assets) : entry_(std::move(entry)), assets_(std::move(assets)) {}
  ~SceneLoad();
  SceneLoad(const SceneLoad&) = delete;
  SceneLoad& operator=(const SceneLoad&) = delete;

 private:
  friend class Scenes;
  // The two stages of the work; neither touches a world, so both may run on the loader's
  // thread. read() fails the load when the file does not read or check.
  bool read(const ComponentRegistry& registry);
  void prepare(const ComponentRegistry& registry, Log& log);
  // On the main thread, once read: builds the next slice of the objects and sets progress.
  void stageSome(World& world, std::size_t steps);
  [[nodiscard]] bool staged() const { return stage_ != nullptr && stage_->built(); }
  // Ends a load that a later one replaces (main thread).
  void abandon(const std::string& why);

  SceneList::Entry entry_;
  AssetReader assets_;  // reads entry_'s file
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> read_{false};   // file_ is set
  std::atomic<bool> ready_{false};  // prepared_ is set
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> threadDone_{false};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
  mutable std::mutex mutex_;
  std::string error_;
  std::shared_ptr<const SceneFile> file_;
  std::vector<std::function<void(World&)>> prepared_;  // what the modules' preparers handed over
  std::unique_ptr<SceneStage> stage_;                   // the main thread's, like progress after read
  std::thread thread_;
};

// Loads scenes by name or list position, at once or in the background. A load replaces
// every object of the current scene except those marked to survive scene changes. A
// name or position not in the list, or a file that does not read or check, is refused
// with one error line and the current scene stays.
class Scenes {
 public:
  Scenes(World& world, SceneList list, BackgroundLoads backgroundLoads = BackgroundLoads::OnLoaderThread);
  ~Scenes();

  [[nodiscard]] const SceneList& list() const { return list_; }
  // The name of the scene loaded last ("" before the first).
  [[nodiscard]] const std::string& activeScene() const { return activeScene_; }

  // Reads and checks the file now. Outside a frame the scene replaces the current one at
  // once; during a frame, at the end of it. False when refused.
  bool load(std::string_view name);
  bool load(int position);
  // Null when the name or position is not in the list.
  std::shared_ptr<SceneLoad> loadInBackground(std::string_view name);
  std::shared_ptr<SceneLoad> loadInBackground(int position);

  // Called after a load's objects have run created and enabled, before their first frame.
  void addLoadedListener(std::function<void(const std::string& sceneName)> listener);
  // Loads refused or failed since the world started.
  [[nodiscard]] int failedLoads() const { return failedLoads_; }
  [[nodiscard]] const std::string& lastError() const { return lastError_; }

  // Called by the world at the end of each frame.
  void applyPending();

 private:
  bool refuse(std::string error);
  // The list's entry, or null after one error line saying it is not in the list.
  const SceneList::Entry* entryOrRefuse(std::string_view name);
  const SceneList::Entry* entryOrRefuse(int position);
  bool loadEntry(const SceneList::Entry& entry);
  void activatePending();
  struct Pending;
  void activate(Pending& next);
  std::shared_ptr<SceneLoad> startBackground(const SceneList::Entry& entry);
  // Every background load that has not switched in gives way to the load of `name`.
  void supersedeBackgroundLoads(const std::string& name);

  World& world_;
  SceneList list_;
  BackgroundLoads backgroundLoads_;
  std::string activeScene_;
  struct Pending {
    std::string name;
    std::shared_ptr<const SceneFile> file;
    std::vector<std::function<void(World&)>> prepared;
    std::unique_ptr<SceneStage> stage;  // null: built when it switches in
  };
  std::optional<Pending> pending_;
  std::vector<std::shared_ptr<SceneLoad>> background_;
  std::vector<std::shared_ptr<SceneLoad>> activating_;  // background loads whose scene is pending
  bool inActivation_ = false;
  std::vector<std::function<void(const std::string&)>> loadedListeners_;
  int failedLoads_ = 0;
  std::string lastError_;
};

}  // namespace engine
