#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/AssetReader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneStage.h"
#include "engine/core/Scenes.h"

namespace engine {

// A field that reads when a file is checked but not when its objects are built: the only
// way a built scene still meets a bad value (an engine bug in a codec).
struct Glass {};

template <>
struct FieldCodec<Glass> {
  static std::string kind() { return "glass"; }
  static void read(const Json&, Glass&, ReadContext& context) {
    if (context.applying()) throw FieldError("the glass broke while it was set");
  }
};

namespace testing {
namespace {

// Writes its callbacks into one journal shared by every instance, and counts the instances
// alive, so that objects nobody can reach (staged, or dropped) still show what they heard.
class Witness : public Behaviour {
 public:
  static std::vector<std::string> journal;
  static std::atomic<int> alive;  // the loader thread makes throwaway ones to check files

  std::string label = "witness";
  Ref<Object> next;

  Witness() { ++alive; }
  ~Witness() override { --alive; }

  static void describe(TypeBuilder<Witness>& type) {
    type.field("label", &Witness::label).field("next", &Witness::next);
  }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const std::string& what) const { journal.push_back(label + "." + what); }
};

std::vector<std::string> Witness::journal;
std::atomic<int> Witness::alive = 0;

class Fragile : public Component {
 public:
  Glass glass;
  static void describe(TypeBuilder<Fragile>& type) { type.field("glass", &Fragile::glass); }
};

// Created and enabled object by object in file order; the inactive one and the disabled
// component wait; starts come with the next frame.
const std::vector<std::string> kStagedSwitchesIn{"gate.awake", "gate.enable",  "hinge.awake",   "hinge.enable",
                                                 "lamp.awake", "lamp.enable", "lamp off.awake"};
constexpr int kStagedWitnesses = 5;

SceneList fixtureScenes() {
  std::string error;
  auto list = SceneList::load(fixturePath("scenes.json"), error);
  EXPECT_TRUE(list.has_value()) << error;
  return *list;
}

struct StageWorld : TestWorld {
  explicit StageWorld(BackgroundLoads loads = BackgroundLoads::OnLoaderThread) : TestWorld(fixtureScenes(), loads) {
    registry.add<Witness>("Witness");
    registry.add<Fragile>("Fragile");
    Witness::journal.clear();
    registered = Witness::alive;
  }

  int registered = 0;  // instances the registry keeps for itself
  // Witnesses of scenes, alive whether anyone can reach them or not.
  [[nodiscard]] int witnesses() const { return Witness::alive - registered; }

  std::shared_ptr<const SceneFile> parse(const std::string& name) {
    std::string error;
    const auto text = AssetReader().read(fixturePath(name), AssetKind::Scene, error);
    auto file = text ? SceneFile::parse(*text, name, registry, error) : nullptr;
    EXPECT_NE(file, nullptr) << error;
    return file;
  }

  // Nothing of the staged scene is found, counted, updated or told anything.
  void expectNothingOfTheStagedScene() const {
    EXPECT_EQ(world->find("Gate"), nullptr);
    EXPECT_EQ(world->findByPath("Gate/Hinge"), nullptr);
    EXPECT_TRUE(world->findComponents<Witness>().empty());
    EXPECT_TRUE(Witness::journal.empty()) << Witness::journal.front();
  }

  // Frames until the background load is ready (0.9), a little time apart for the loader.
  void framesUntilReady(const SceneLoad& load) {
    for (int i = 0; i < 500 && load.progress() < 0.9f && !load.failed(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      frames(1);
      expectNothingOfTheStagedScene();
    }
    ASSERT_FLOAT_EQ(load.progress(), 0.9f);
  }
};

// However the work is cut, the objects built apart are the same scene once attached:
// references reach objects made after them, and until then the world knows nothing of them.
TEST(SceneStage, BuildsApartInSlicesOfAnySizeAndAttachesTheSameScene) {
  for (const std::size_t steps : {std::size_t{1}, std::size_t{2}, std::size_t{5}, SceneStage::kEverything}) {
    SCOPED_TRACE("steps per slice: " + std::to_string(steps));
    StageWorld test;
    const auto file = test.parse("Staged.json");
    ASSERT_NE(file, nullptr);
    std::vector<float> fractions;
    {
      SceneStage stage(*file, *test.world);
      while (!stage.buildSome(steps)) {
        fractions.push_back(stage.builtFraction());
        test.frames(1);
        test.expectNothingOfTheStagedScene();
        EXPECT_TRUE(test.world->objects().empty());
      }
      EXPECT_EQ(stage.objectsMade(), 4u);
      EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
      EXPECT_TRUE(fractions.empty() || (fractions.front() > 0.0f && fractions.back() < 1.0f));
      EXPECT_EQ(stage.builtFraction(), 1.0f);
      EXPECT_EQ(steps == SceneStage::kEverything, fractions.empty());
      const std::vector<Object*> roots = stage.attach();
      ASSERT_EQ(roots.size(), 2u);
      EXPECT_EQ(roots[0]->name(), "Gate");
    }
    EXPECT_EQ(Witness::journal, kStagedSwitchesIn);
    Object* gate = test.world->find("Gate");
    Object* lamp = test.world->find("Lamp");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(gate->getComponent<Witness>()->next.get(), lamp) << "a reference to an object made later";
    EXPECT_EQ(lamp->getComponent<Witness>()->next.get(), gate);
    EXPECT_EQ(test.world->findByPath("Gate/Sleeper")->activeInHierarchy(), false);
    EXPECT_EQ(test.world->objects().size(), 4u);
    Witness::journal.clear();
    test.frames(1);
    EXPECT_EQ(Witness::journal, (std::vector<std::string>{"gate.start", "hinge.start", "lamp.start", "gate.update",
                                                           "hinge.update", "lamp.update"}));
  }
  EXPECT_EQ(Witness::alive, 0);
}

// A stage never attached goes with everything it made, and none of it hears of its end.
TEST(SceneStage, ADroppedStageLeavesNothingAndTellsNothing) {
  StageWorld test;
  const auto file = test.parse("Staged.json");
  ASSERT_NE(file, nullptr);
  for (const std::size_t steps : {std::size_t{3}, SceneStage::kEverything}) {
    {
      SceneStage stage(*file, *test.world);
      stage.buildSome(steps);
      EXPECT_GT(test.witnesses(), 0);
    }
    EXPECT_EQ(test.witnesses(), 0);
    test.expectNothingOfTheStagedScene();
  }
}

// On the loader thread as in a window: the objects are built over the loading frames
// (they exist, unreachable, while the load waits for activation), and switch in whole.
TEST(Scenes, ABackgroundLoadBuildsItsSceneUnseenUntilTheFrameItSwitchesIn) {
  StageWorld test;
  ASSERT_TRUE(test.world->scenes().load("First"));
  std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground("Staged");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;
  test.framesUntilReady(*load);
  test.frames(3);
  test.expectNothingOfTheStagedScene();
  EXPECT_EQ(test.witnesses(), kStagedWitnesses) << "built while the load waited";
  EXPECT_NE(test.world->find("A"), nullptr);
  EXPECT_FALSE(load->isDone());

  std::vector<std::string> seenByTheListener;
  test.world->scenes().addLoadedListener([&](const std::string& name) {
    seenByTheListener = Witness::journal;
    seenByTheListener.push_back(name + (test.world->find("A") == nullptr ? " without A" : " with A"));
  });
  load->allowSceneActivation = true;
  test.frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(test.world->scenes().activeScene(), "Staged");
  std::vector<std::string> expected = kStagedSwitchesIn;
  expected.push_back("Staged without A");
  EXPECT_EQ(seenByTheListener, expected);
  EXPECT_NE(test.world->find("Gate"), nullptr);
  EXPECT_EQ(test.world->findComponents<Witness>().size(), 4u);
}

// A load that gives way before it switches in ends failed with the reason, and what it had
// built goes at once and without a callback; a world that ends meanwhile takes it too.
TEST(Scenes, ALoadSupersededOrCutShortWhileStagedLeavesNothingBehind) {
  struct Case {
    const char* name;
    bool waitUntilStaged;
    std::function<void(StageWorld&)> supersede;
    const char* activeAtTheEnd;  // null: the world ended
  };
  const Case cases[] = {
      {"a scene loaded at once", true, [](StageWorld& test) { test.world->scenes().load("Second"); }, "Second"},
      {"a scene loaded in the background", true,
       [](StageWorld& test) { test.world->scenes().loadInBackground("Second"); }, "Second"},
      {"the same scene again, before the first is read", false,
       [](StageWorld& test) { test.world->scenes().loadInBackground("Staged")->allowSceneActivation = false; },
       "First"},
      {"the world's end", true, [](StageWorld& test) { test.world.reset(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageWorld test;
    ASSERT_TRUE(test.world->scenes().load("First"));
    std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground("Staged");
    load->allowSceneActivation = false;
    if (c.waitUntilStaged) {
      test.framesUntilReady(*load);
      ASSERT_EQ(test.witnesses(), kStagedWitnesses);
    }
    c.supersede(test);
    if (c.activeAtTheEnd != nullptr) {
      EXPECT_TRUE(load->isDone());
      EXPECT_TRUE(load->failed());
      EXPECT_NE(load->error().find("the load of scene \"Staged\" gave way"), std::string::npos) << load->error();
      EXPECT_EQ(test.witnesses(), 0);
      for (int i = 0; i < 200 && test.world->scenes().activeScene() != c.activeAtTheEnd; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        test.frames(1);
      }
      test.frames(2);
      EXPECT_EQ(test.world->scenes().activeScene(), c.activeAtTheEnd);
      EXPECT_EQ(test.world->scenes().failedLoads(), 0) << "giving way is not a failure to report";
      EXPECT_EQ(test.world->find("Gate"), nullptr);
    }
    // The superseding load of the same scene may have built its own by now; the first one's
    // objects are gone whatever happened, and nobody heard from them.
    if (c.activeAtTheEnd == nullptr) {
      EXPECT_EQ(test.witnesses(), 0);
    } else if (std::string(c.name).starts_with("the same scene")) {
      EXPECT_LE(test.witnesses(), kStagedWitnesses);
    } else {
      EXPECT_EQ(test.witnesses(), 0);
    }
    EXPECT_TRUE(Witness::journal.empty()) << Witness::journal.front();
  }
  EXPECT_EQ(Witness::alive, 0);
}

// A value that fails while the staged objects are built gives the same located line as a
// scene loaded at once does, and the scene still switches in.
TEST(Scenes, AFieldThatFailsWhileStagedIsReportedAsInALoadAtOnce) {
  std::vector<std::string> errors;
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "in the background" : "at once");
    StageWorld test;
    test.capture->clear();
    if (inBackground) {
      std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground("Fragile");
      for (int i = 0; i < 500 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        test.frames(1);
      }
      EXPECT_FALSE(load->failed());
    } else {
      ASSERT_TRUE(test.world->scenes().load("Fragile"));
    }
    EXPECT_EQ(test.world->scenes().activeScene(), "Fragile");
    EXPECT_EQ(Witness::journal, (std::vector<std::string>{"crate.awake", "crate.enable"}));
    std::vector<std::string> lines;
    for (const LogLine& line : test.capture->lines()) {
      if (line.level == LogLevel::Error) lines.push_back("[" + line.subsystem + "] " + line.text);
    }
    ASSERT_EQ(lines.size(), 1u) << test.capture->text();
    errors.push_back(lines[0]);
  }
  EXPECT_NE(errors[0].find("/objects/0/components/0/fields/glass: the glass broke"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0], errors[1]);
}

}  // namespace
}  // namespace testing
}  // namespace engine
