#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Writes every callback it receives into a journal as "<name>.<callback>".
class Probe : public Behaviour {
 public:
  std::string label = "probe";
  std::vector<std::string>* journal = nullptr;
  bool noteFixedSteps = false;  // off by default: at 60 frames a second they come and go
  int updates = 0;
  int count = 0;           // a field scene files set
  Ref<Object> other;       // a reference scene files set
  Ref<Probe> partner;      // a component reference scene files set
  Event onPoke;

  void Poke() {
    note("Poke");
    onPoke.invoke();
  }
  void Add(int amount) { count += amount; }
  void Rename(std::string name) { label = std::move(name); }

  static void describe(TypeBuilder<Probe>& type) {
    type.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("other", &Probe::other)
        .field("partner", &Probe::partner)
        .field("onPoke", &Probe::onPoke)
        .method("Poke", &Probe::Poke)
        .method("Add", &Probe::Add)
        .method("Rename", &Probe::Rename);
  }

  void note(const std::string& what) const {
    if (journal != nullptr) journal->push_back(label + "." + what);
  }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override {
    if (noteFixedSteps) note("fixed");
  }
  void update() override {
    ++updates;
    note("update");
  }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// A world with the core components and Probe registered; its log is captured, not echoed.
struct TestWorld {
  Log log;
  ComponentRegistry registry;
  std::vector<std::string> journal;  // outlives the world, whose end still reaches probes
  std::unique_ptr<World> world;
  std::unique_ptr<LogCapture> capture;

  explicit TestWorld(SceneList scenes = SceneList::fromEntries({}),
                     BackgroundLoads backgroundLoads = BackgroundLoads::OnLoaderThread) {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerCoreComponents(registry);
    registry.add<Probe>("Probe");
    world = std::make_unique<World>(WorldConfig{&log, &registry, std::move(scenes), nullptr, 7, backgroundLoads});
  }

  void frames(int count, float delta = kFrame) {
    for (int i = 0; i < count; ++i) world->step(delta);
  }

  Probe& probe(Object& object, const std::string& label, std::vector<std::string>& journal) {
    auto probe = std::make_shared<Probe>();
    probe->label = label;
    probe->journal = &journal;
    Probe& attached = *probe;
    object.attach(std::move(probe));
    return attached;
  }
};

inline std::string fixturePath(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/engine/core/fixtures/" + name;
}

}  // namespace engine::testing
