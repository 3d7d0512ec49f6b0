/*
 * Probes and a system write each callback into one shared journal, and the tests compare that
 * journal with the exact sequence expected. They cover the order of phases within a frame,
 * creation and enabling as objects are switched on and off, destruction at the end of a frame,
 * lookups, and how fixed steps and the clock follow game time. Objects are set up between frames,
 * then frames or step drives the world, so an entry's place in the journal shows whether a
 * callback ran at once or waited for a phase.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Records the phases a system sees, into the same journal as the probes.
class JournalSystem : public System {
 public:
  explicit JournalSystem(World&) {}
  // Null until a test sets it, and the phase methods use it unchecked, so it has to be set before
  // the first step.
  Journal* journal = nullptr;
  void readInput() override { journal->push_back("system.readInput"); }
  void fixedStep(float) override { journal->push_back("system.fixedStep"); }
  void frame() override { journal->push_back("system.frame"); }
};

TEST(FrameOrder, OneFramePassesEveryPhaseInItsDocumentedOrder) {
  TestWorld test;
  Journal& journal = test.journal;
  test.world->system<JournalSystem>().journal = &journal;
  Object& object = test.world->createObject("thing");
  Probe& probe = test.probe(object, "p", journal);
  probe.noteFixedSteps = true;
  probe.invoke([&] { journal.push_back("timed call"); }, 0.0f);
  // The journal comes in as a parameter, not a capture: the closure is a temporary that dies after
  // this statement, while the coroutine keeps its own copy of the reference and resumes in a later
  // frame.
  probe.startRoutine([](Journal& out) -> Routine {
    co_await nextFrame();
    out.push_back("routine");
  }(journal));
  journal.push_back("-- frame");
  // 0.02 s owes exactly one fixed step.
  test.world->step(0.02f);
  // Called between frames, so the probe still gets the whole next frame, update and late update
  // included, and hears disable and destroy only after system.frame. That frame lasts 0.001 s and
  // owes no fixed step.
  object.destroy();
  journal.push_back("-- frame");
  test.world->step(0.001f);

  // Awake and enable stand before the first marker because they run as soon as the probe is added
  // to an active object, while start waits for the frame and follows the reading of input. Within
  // a phase the probe comes before the system.
  const Journal expected{"p.awake",          "p.enable",     "-- frame",        "system.readInput",
                         "p.start",          "p.fixed",      "system.fixedStep", "p.update",
                         "p.late",           "timed call",   "routine",          "system.frame",
                         "-- frame",         "system.readInput", "p.update",     "p.late",
                         "system.frame",     "p.disable",    "p.destroy"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, AnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& parent = test.world->createObject("parent");
  // The child itself stays switched on; its inactive parent alone holds back its awake.
  parent.setActive(false);
  Object& child = test.world->createObject("child", &parent);
  test.probe(child, "c", journal);
  test.frames(2);
  EXPECT_TRUE(journal.empty());

  parent.setActive(true);
  test.frames(1);
  // Switching off and on again between frames gives a disable and an enable at once, but no second
  // awake or start, since both happen once in a component's life.
  parent.setActive(false);
  parent.setActive(true);
  test.frames(1);
  const Journal expected{"c.awake", "c.enable", "c.start", "c.update", "c.late",
                         "c.disable", "c.enable", "c.update", "c.late"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, ADisabledComponentIsCreatedButNotEnabledOrStarted) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& object = test.world->createObject("thing");
  object.setActive(false);
  Probe& probe = test.probe(object, "p", journal);
  // Disabled while its object is still inactive, so activation finds it already off: it gets its
  // awake but neither enable nor start until setEnabled(true).
  probe.setEnabled(false);
  object.setActive(true);
  test.frames(1);
  EXPECT_EQ(journal, Journal{"p.awake"});
  probe.setEnabled(true);
  test.frames(1);
  EXPECT_EQ(journal, (Journal{"p.awake", "p.enable", "p.start", "p.update", "p.late"}));
}

// A behaviour switched on during an update gets its first-frame call once, at the start
// of the next frame, before that frame's updates; one added mid-phase waits likewise.
TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateOfTheFrameItIsActiveIn) {
  TestWorld test;
  Journal& journal = test.journal;
  Probe& trigger = test.probe(test.world->createObject("spawner"), "spawner", journal);
  Object& late = test.world->createObject("late");
  late.setActive(false);
  test.probe(late, "late", journal);
  trigger.onPoke.addListener([&] { late.setActive(true); });
  test.frames(1);
  journal.clear();
  trigger.Poke();  // outside a phase, like a button click between frames
  journal.push_back("-- frame");
  test.frames(2);
  // Awake and enable land before the marker because Poke activates the object on the spot. In the
  // first frame late.start precedes even the spawner's update, and the second frame has no start.
  const Journal expected{"spawner.Poke", "late.awake",     "late.enable",    "-- frame",   "late.start",
                         "spawner.update", "late.update",  "spawner.late",   "late.late",  "spawner.update",
                         "late.update",  "spawner.late",   "late.late"};
  EXPECT_EQ(journal, expected);
}

TEST(Destruction, WaitsForTheEndOfTheFrameAndThenEmptiesHandles) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& doomed = test.world->createObject("doomed");
  Object& child = test.world->createObject("child", &doomed);
  Probe& probe = test.probe(child, "child", journal);
  Probe& killer = test.probe(test.world->createObject("killer"), "killer", journal);
  Ref<Object> doomedRef(doomed);
  Ref<Probe> probeRef(probe);
  test.frames(1);

  bool seenDuringFrame = false;
  killer.onPoke.addListener([&] {
    doomed.destroy();
    // Runs in the middle of a frame: the handle still resolves and the child can still be found,
    // although its parent is already marked for destruction.
    seenDuringFrame = doomedRef && test.world->find("child") != nullptr && doomed.isDestroyPending();
  });
  journal.clear();
  // A timed call with no delay runs inside the next frame, after the late updates, so the
  // destruction is asked for during a frame and not between two.
  killer.invoke([&] { killer.Poke(); }, 0.0f);
  test.frames(1);
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(test.world->find("child"), nullptr);
  // Only the killer is left: destroying the parent took the child and its probe along.
  EXPECT_EQ(test.world->objects().size(), 1u);
  EXPECT_EQ(journal.back(), "child.destroy");
}

TEST(Destruction, AComponentAloneCanGoAndAnObjectNeverCreatedIsNotToldOfItsEnd) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& object = test.world->createObject("thing");
  Probe& first = test.probe(object, "first", journal);
  test.probe(object, "second", journal);
  Object& dormant = test.world->createObject("dormant");
  dormant.setActive(false);
  // This probe never gets its awake, because its object is never active, and so it must not hear a
  // destroy either.
  test.probe(dormant, "dormant", journal);
  first.destroy();
  dormant.destroy();
  test.frames(1);
  EXPECT_EQ(object.getComponents<Probe>().size(), 1u);
  EXPECT_EQ(object.getComponent<Probe>()->label, "second");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "first.destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "dormant.destroy"), 0);
}

TEST(Objects, FindingByNamePathAndTag) {
  TestWorld test;
  Object& canvas = test.world->createObject("Canvas");
  Object& panel = test.world->createObject("PausePanel", &canvas);
  Object& resume = test.world->createObject("Resume", &panel);
  resume.setTag("Usable");
  panel.setActive(false);
  EXPECT_EQ(test.world->findByPath("Canvas/PausePanel/Resume"), &resume);  // inactive ones too
  EXPECT_EQ(test.world->find("Resume"), nullptr);                          // active ones only
  EXPECT_TRUE(test.world->findWithTag("Usable").empty());
  panel.setActive(true);
  EXPECT_EQ(test.world->find("Resume"), &resume);
  EXPECT_EQ(test.world->findWithTag("Usable"), std::vector<Object*>{&resume});
  EXPECT_EQ(resume.path(), "Canvas/PausePanel/Resume");
  EXPECT_EQ(test.world->findByPath("Canvas/Nothing"), nullptr);
}

TEST(FixedSteps, FollowGameTimeAndCatchUpAtMostEightAFrame) {
  TestWorld test;
  Journal& journal = test.journal;
  test.probe(test.world->createObject("thing"), "p", journal).noteFixedSteps = true;
  const auto fixedCount = [&] { return std::count(journal.begin(), journal.end(), "p.fixed"); };
  test.frames(60);  // one second at 60 frames a second
  // A fixed step is 0.02 s, so one second of game time owes 1 / 0.02 = 50.
  EXPECT_EQ(fixedCount(), 50);
  journal.clear();
  test.world->time().setTimeScale(0.0f);
  test.frames(30);
  EXPECT_EQ(fixedCount(), 0);
  test.world->time().setTimeScale(1.0f);
  // This frame owes 50 steps but runs 8, which bounds the work a single long frame can cause.
  test.world->step(1.0f);  // a one-second hitch
  EXPECT_EQ(fixedCount(), 8);
}

TEST(Clock, RefusesNegativeAndNonFiniteScalesAndDeltas) {
  Clock clock;
  clock.setTimeScale(0.5f);
  // Both refused values leave the scale at the 0.5 set before them; they are neither clamped nor
  // reset to 1.
  clock.setTimeScale(-1.0f);
  clock.setTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(clock.timeScale(), 0.5f);
  clock.advance(std::numeric_limits<float>::quiet_NaN());
  clock.advance(-3.0f);
  // The only delta that counts: 1 s of real time, and 1 × 0.5 = 0.5 s of game time. Had the NaN
  // been added, both totals would stay NaN from then on.
  clock.advance(1.0f);
  EXPECT_DOUBLE_EQ(clock.time(), 0.5);
  EXPECT_DOUBLE_EQ(clock.realTime(), 1.0);
}

}  // namespace
}  // namespace engine::testing
