/*
 * Exercises scene switching in a running world: which objects outlive a switch, when the switch
 * takes place, and what a refused load leaves behind. A load asked for directly between frames
 * acts at once, while one asked for inside a frame or an outside action is put off to a frame's
 * end. Background loads hand back a shared SceneLoad whose progress moves as the test steps frames
 * and whose allowSceneActivation flag can hold back the final switch. The world tests take their
 * scenes from one fixture list; the last test writes its own lists to check what SceneList
 * rejects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Scenes.h"

namespace engine::testing {
namespace {

SceneList fixtureScenes() {
  std::string error;
  auto list = SceneList::load(fixturePath("scenes.json"), error);
  EXPECT_TRUE(list.has_value()) << error;
  return *list;
}

TEST(Scenes, ALoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
  TestWorld test(fixtureScenes());
  std::vector<std::string> loaded;
  // The listener looks for B while it is being called, so the recorded "Second with B" proves that
  // listeners run after the new scene's objects exist. "First" is recorded bare because that scene
  // has no B.
  test.world->scenes().addLoadedListener([&](const std::string& name) {
    loaded.push_back(name + (test.world->find("B") != nullptr ? " with B" : ""));
  });
  ASSERT_TRUE(test.world->scenes().load("First"));
  Object* keeper = test.world->find("Keeper");
  ASSERT_NE(keeper, nullptr);
  keeper->dontDestroyOnLoad();
  // Loads by position instead of name; position 1 is the scene called "Second".
  ASSERT_TRUE(test.world->scenes().load(1));
  EXPECT_EQ(test.world->scenes().activeScene(), "Second");
  EXPECT_EQ(test.world->find("A"), nullptr);
  // Compares pointers, so the surviving Keeper has to be the very same object and not one rebuilt
  // under that name.
  EXPECT_EQ(test.world->find("Keeper"), keeper);
  // The Probe on B refers to another object of the same scene file, so this checks that references
  // between loaded objects are resolved to live ones.
  EXPECT_EQ(test.world->find("B")->getComponent<Probe>()->other.get(), test.world->find("C"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second with B"}));
}

TEST(Scenes, UnknownNamesPositionsAndBadFilesAreRefusedAndTheSceneStays) {
  TestWorld test(fixtureScenes());
  ASSERT_TRUE(test.world->scenes().load("First"));
  // Pairs one way of asking for a load with text its log line must contain. The loads are wrapped
  // in functions because some go by name and others by position.
  struct Refusal {
    std::function<bool(Scenes&)> load;
    std::string mention;
  };
  const std::vector<Refusal> refusals = {
      {[](Scenes& scenes) { return scenes.load("Nowhere"); }, "\"Nowhere\" is not in the scene list"},
      {[](Scenes& scenes) { return scenes.load(9); }, "position 9 is not in the scene list"},
      {[](Scenes& scenes) { return scenes.load(-1); }, "position -1"},
      {[](Scenes& scenes) { return scenes.load("Broken"); }, "Broken.json: /objects/0/components/0/fields/other"},
      {[](Scenes& scenes) { return scenes.load("Missing"); }, "cannot read"},
  };
  // failedLoads() counts up over the life of the world and all refusals share one world, so the
  // expected count rises by one per case instead of restarting.
  int expectedFailures = 0;
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.mention);
    // Emptying the capture first lets the size check below demand exactly one log line per
    // refusal.
    test.capture->clear();
    EXPECT_FALSE(refusal.load(test.world->scenes()));
    EXPECT_EQ(test.world->scenes().failedLoads(), ++expectedFailures);
    ASSERT_EQ(test.capture->lines().size(), 1u) << test.capture->text();
    EXPECT_NE(test.capture->lines()[0].text.find(refusal.mention), std::string::npos) << test.capture->text();
    EXPECT_EQ(test.world->scenes().activeScene(), "First");
    // A is still present even after "Broken", whose file is found but has a bad field: a load that
    // fails on its contents must not have cleared the old scene first.
    EXPECT_NE(test.world->find("A"), nullptr);
  }
  // An unknown name yields no handle at all. A listed scene whose file turns out bad does yield
  // one, which fails later, as the "Broken" background test shows.
  EXPECT_EQ(test.world->scenes().loadInBackground("Nowhere"), nullptr);
}

TEST(Scenes, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  TestWorld test(fixtureScenes());
  ASSERT_TRUE(test.world->scenes().load("First"));
  Probe& keeper = *test.world->find("Keeper")->getComponent<Probe>();
  bool aStillThere = false;
  // A zero delay makes the call run within the next stepped frame, which puts the load request in
  // the middle of that frame. Finding A straight after the request shows that load() only noted
  // it.
  keeper.invoke(
      [&] {
        test.world->scenes().load("Second");
        aStillThere = test.world->find("A") != nullptr;
      },
      0.0f);
  test.frames(1);
  EXPECT_TRUE(aStillThere);
  EXPECT_EQ(test.world->scenes().activeScene(), "Second");
  EXPECT_EQ(test.world->find("A"), nullptr);
}

TEST(Scenes, ALoadAskedForBetweenFramesByAnOutsideActionWaitsForTheNextFrame) {
  TestWorld test(fixtureScenes());
  ASSERT_TRUE(test.world->scenes().load("First"));
  bool aStillThere = false;
  // The direct load of "First" above took effect immediately, but the same call inside
  // actBetweenFrames does not: "First" stays active after the action returns, and one further
  // frame completes the switch.
  test.world->actBetweenFrames([&] {
    test.world->scenes().load("Second");
    aStillThere = test.world->find("A") != nullptr;
  });
  EXPECT_TRUE(aStillThere);
  EXPECT_EQ(test.world->scenes().activeScene(), "First");
  test.frames(1);
  EXPECT_EQ(test.world->scenes().activeScene(), "Second");
  EXPECT_EQ(test.world->find("A"), nullptr);
}

TEST(Scenes, ABackgroundLoadReportsProgressAndWaitsUntilActivationIsAllowed) {
  TestWorld test(fixtureScenes());
  ASSERT_TRUE(test.world->scenes().load("First"));
  std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground("Second");
  ASSERT_NE(load, nullptr);
  // Has to be cleared before frames are stepped, or the scene could activate as soon as it is
  // ready.
  load->allowSceneActivation = false;
  // The reading goes on alongside the frames, so the test polls with a limit: at most 500 rounds
  // of 2 ms, at least one second of sleeping, before the checks below fail instead of hanging.
  for (int i = 0; i < 500 && load->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    test.frames(1);
  }
  // Further frames show that 0.9 is a resting point: the load is ready but neither finishes nor
  // switches while activation is held.
  test.frames(3);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(test.world->scenes().activeScene(), "First");
  load->allowSceneActivation = true;
  test.frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(test.world->scenes().activeScene(), "Second");
}

TEST(Scenes, AFailedBackgroundLoadEndsWithItsErrorAndTheSceneStays) {
  TestWorld test(fixtureScenes());
  ASSERT_TRUE(test.world->scenes().load("First"));
  std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground("Broken");
  // Waits on isDone() and not on progress, because a failed load never has to reach 0.9. Failure
  // counts as done, so the loop ends in either case.
  for (int i = 0; i < 500 && !load->isDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    test.frames(1);
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_NE(load->error().find("missing id \"nobody\""), std::string::npos) << load->error();
  EXPECT_EQ(test.world->scenes().activeScene(), "First");
  EXPECT_EQ(test.world->scenes().failedLoads(), 1);
}

// Headless: one stage at the end of each frame, the same frames every run, no thread.
TEST(Scenes, ABackgroundLoadInFrameStepsAdvancesOneStageAFrameAndActivatesOnTheThird) {
  struct Case {
    const char* scene;
    bool allowed;
    // One entry per stepped frame, so the length of this list also sets how many frames a case
    // runs.
    std::vector<float> progress;  // after each frame
    const char* activeAtTheEnd;
  };
  const Case cases[] = {
      {"Second", true, {0.5f, 0.9f, 1.0f, 1.0f}, "Second"},
      {"Second", false, {0.5f, 0.9f, 0.9f, 0.9f}, "First"},
      {"Broken", true, {0.0f, 0.0f, 0.0f, 0.0f}, "First"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.allowed ? ", activation allowed" : ", activation held"));
    // A fresh world for each case restarts failedLoads() at zero and puts "First" back as the
    // active scene.
    TestWorld test(fixtureScenes(), BackgroundLoads::InFrameSteps);
    ASSERT_TRUE(test.world->scenes().load("First"));
    std::shared_ptr<SceneLoad> load = test.world->scenes().loadInBackground(c.scene);
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = c.allowed;
    EXPECT_EQ(load->progress(), 0.0f) << "nothing is read before the frame ends";
    std::vector<float> seen;
    for (std::size_t frame = 0; frame < c.progress.size(); ++frame) {
      test.frames(1);
      seen.push_back(load->progress());
      // Index 1 is the second frame, where progress has reached 0.9. Even with activation allowed,
      // the switch comes only in the third frame.
      if (frame == 1) {
        EXPECT_EQ(test.world->scenes().activeScene(), "First") << "a ready scene waits a frame";
      }
    }
    EXPECT_EQ(seen, c.progress);
    EXPECT_EQ(test.world->scenes().activeScene(), c.activeAtTheEnd);
    const bool broken = std::string(c.scene) == "Broken";
    // Done matches allowed in these three cases for two reasons: "Second" finishes by activating,
    // "Broken" by failing. Only the held load stays open.
    EXPECT_EQ(load->isDone(), c.allowed);
    EXPECT_EQ(load->failed(), broken);
    EXPECT_EQ(test.world->scenes().failedLoads(), broken ? 1 : 0);
  }
}

TEST(SceneList, RefusesFilesOutsideItsFolderAndNamesListedTwice) {
  const std::string folder = ::testing::TempDir();
  // Writes the text as a list file, expects the load to be refused and returns the error for the
  // caller to search. The unnamed stream closes at the end of its statement, so the text is on
  // disk before load() reads it.
  const auto writeList = [&](const std::string& text) {
    const std::string path = folder + "/dimlight-scene-list.json";
    std::ofstream(path) << text;
    std::string error;
    EXPECT_FALSE(SceneList::load(path, error).has_value());
    return error;
  };
  // A relative path that climbs out of the list's folder and an absolute path must both be refused
  // with the same wording.
  EXPECT_NE(writeList(R"({"scenes": [{"name": "A", "file": "../../etc/passwd"}]})").find("outside"), std::string::npos);
  EXPECT_NE(writeList(R"({"scenes": [{"name": "A", "file": "/etc/passwd"}]})").find("outside"), std::string::npos);
  EXPECT_NE(writeList(R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})").find("twice"),
            std::string::npos);
}

}  // namespace
}  // namespace engine::testing
