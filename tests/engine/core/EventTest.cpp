/*
 * Scenes parsed from inline JSON are built into a test world, and the counts on their probes show
 * how events reach their targets. The first test pokes one probe and compares what a file binding
 * did with what a code listener saw. The second lets frames pass with game time stopped and then
 * running, to pin down when a StartTrigger fires.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/core/StartTrigger.h"

namespace engine::testing {
namespace {

TEST(Event, CallsBindingsThenListenersAndSkipsDestroyedTargets) {
  TestWorld test;
  std::string error;
  const auto file = SceneFile::parse(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "id": "pa", "fields": {"onPoke": [
          {"target": "b", "method": "Add", "arg": 2}, {"target": "c", "method": "Add", "arg": 3}]}}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe"}]},
      {"id": "c", "name": "C", "components": [{"type": "Probe"}]}]})",
                                     "event.json", test.registry, error);
  ASSERT_NE(file, nullptr) << error;
  file->build(*test.world);
  Probe& a = *test.world->find("A")->getComponent<Probe>();
  Probe& b = *test.world->find("B")->getComponent<Probe>();
  std::vector<int> seen;
  // The listener records b.count as it finds it, so a 2 in seen proves that the Add binding had
  // already run.
  a.onPoke.addListener([&] { seen.push_back(b.count); });
  test.world->find("C")->destroy();
  // Destruction completes at the end of a frame, so this frame makes C's binding point at an
  // object that is gone.
  test.frames(1);
  a.Poke();
  EXPECT_EQ(b.count, 2);
  EXPECT_EQ(seen, std::vector<int>{2});
}

TEST(StartTrigger, FiresOnceAfterItsDelayOfGameTime) {
  TestWorld test;
  std::string error;
  const auto file = SceneFile::parse(R"({"objects": [
      {"id": "target", "name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Trigger", "components": [{"type": "StartTrigger", "fields": {"delay": 1.0,
          "onTrigger": [{"target": "target", "method": "Add", "arg": 1}]}}]}]})",
                                     "trigger.json", test.registry, error);
  ASSERT_NE(file, nullptr) << error;
  file->build(*test.world);
  Probe& target = *test.world->find("Target")->getComponent<Probe>();
  test.world->time().setTimeScale(0.0f);
  test.frames(120);
  EXPECT_EQ(target.count, 0);
  test.world->time().setTimeScale(1.0f);
  // At 60 frames a second, 59 frames make about 0.983 s, just short of the delay; two more make
  // about 1.017 s.
  test.frames(59);
  EXPECT_EQ(target.count, 0);
  test.frames(2);
  EXPECT_EQ(target.count, 1);
  test.frames(120);
  EXPECT_EQ(target.count, 1);
}

}  // namespace
}  // namespace engine::testing
