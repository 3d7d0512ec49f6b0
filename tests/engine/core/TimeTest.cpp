/*
 * Checks two ways of putting work off, timed calls made with invoke and coroutine routines started
 * on a behaviour, against a world stepped by hand at 60 frames per second. Delays are therefore
 * counted in frames: 15 frames are 0.25 s. Both can wait on game time, which the time scale slows
 * or stops, or on real time, which it does not touch. They differ in what ends them: deactivating
 * the object keeps a timed call but stops a routine for good, and destroying the object ends both.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// One row of the table below: something done to the object or its probe after a call was asked
// for, and whether that call should still run.
struct TimedCallCase {
  const char* name;
  void (*between)(Object& object, Probe& probe);  // what happens after the call is asked for
  bool runs;
};

TEST(TimedCalls, KeptWhileInactiveOrDisabledDroppedWhenDestroyedOrCancelled) {
  const TimedCallCase cases[] = {
      {"untouched", [](Object&, Probe&) {}, true},
      {"object deactivated", [](Object& object, Probe&) { object.setActive(false); }, true},
      {"behaviour disabled", [](Object&, Probe& probe) { probe.setEnabled(false); }, true},
      {"behaviour destroyed", [](Object&, Probe& probe) { probe.destroy(); }, false},
      {"object destroyed", [](Object& object, Probe&) { object.destroy(); }, false},
      {"cancelled by name", [](Object&, Probe& probe) { probe.cancelInvoke("Poke"); }, false},
      {"all cancelled", [](Object&, Probe& probe) { probe.cancelAllInvokes(); }, false},
  };
  for (const TimedCallCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TestWorld test;
    Journal& journal = test.journal;
    Object& object = test.world->createObject("thing");
    Probe& probe = test.probe(object, "p", journal);
    test.frames(1);
    probe.invoke("Poke", 1.0f);
    EXPECT_TRUE(probe.isInvoking("Poke"));
    testCase.between(object, probe);
    // 90 frames are 1.5 s, well past the 1 s delay, so a missing entry means the call was dropped
    // and not merely late. The count must be exactly one, which also rules out repeats.
    test.frames(90);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Poke"), testCase.runs ? 1 : 0);
  }
}

TEST(TimedCalls, RunOnGameTimeInDueOrderAndAPauseDelaysThem) {
  TestWorld test;
  Journal& journal = test.journal;
  Probe& probe = test.probe(test.world->createObject("thing"), "p", journal);
  std::vector<int> order;
  // Asked for in the order 2, 1, 3, 0, so that running in due order gives a different result from
  // running in asked-for order.
  probe.invoke([&] { order.push_back(2); }, 0.5f);
  probe.invoke([&] { order.push_back(1); }, 0.25f);
  probe.invoke([&] { order.push_back(3); }, 0.5f);  // same due time: asked-for order
  probe.invoke([&] { order.push_back(0); }, 0.1f, TimeStream::Real);
  test.world->time().setTimeScale(0.0f);
  // One second of real time passes while game time stands still, which is enough for the 0.1 s
  // real-time call alone.
  test.frames(60);
  EXPECT_EQ(order, std::vector<int>{0});  // only the real-time call ran during the pause
  test.world->time().setTimeScale(1.0f);
  test.frames(14);  // 0.233 s of game time
  EXPECT_EQ(order, std::vector<int>{0});
  // The fifteenth frame brings game time to 15/60 = 0.25 s, and a call due at exactly that moment
  // runs in it.
  test.frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  // Fifteen more frames reach 0.5 s, where both remaining calls fall due in the same frame.
  test.frames(15);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(TimedCalls, ACallAskedForWhileCallsRunWaitsForTheNextFrame) {
  TestWorld test;
  Journal& journal = test.journal;
  Probe& probe = test.probe(test.world->createObject("thing"), "p", journal);
  int runs = 0;
  // The lambda reaches itself through the variable it is stored in, so that variable must stay
  // alive for as long as the calls may run.
  std::function<void()> again = [&] {
    ++runs;
    probe.invoke(again, 0.0f);
  };
  probe.invoke(again, 0.0f);
  // Each run asks for another with no delay. Three frames must give three runs; if new calls
  // joined the pass already under way, that pass would never end.
  test.frames(3);
  EXPECT_EQ(runs, 3);
}

// Counts once when started and once for each resume, so after n frames the count is n + 1. It
// never returns by itself and has to be stopped from outside. The counter is held by reference and
// must outlive the routine.
Routine countFrames(int& frames) {
  while (true) {
    ++frames;
    co_await nextFrame();
  }
}

// The note is taken by value so that the coroutine keeps its own copy across the wait. The journal
// is only referred to, so the caller must keep it alive.
Routine waitThenNote(float seconds, TimeStream stream, Journal& journal, std::string note) {
  co_await WaitSeconds{seconds, stream};
  journal.push_back(std::move(note));
}

Routine nested(Journal& journal) {
  journal.push_back("outer begins");
  // Awaiting another routine suspends this one until the inner one has finished.
  co_await waitThenNote(0.05f, TimeStream::Game, journal, "inner done");
  journal.push_back("outer resumes");
}

TEST(Routines, StopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& object = test.world->createObject("thing");
  Probe& probe = test.probe(object, "p", journal);
  int frames = 0;
  const RoutineHandle handle = probe.startRoutine(countFrames(frames));
  EXPECT_EQ(frames, 1);  // runs at once up to its first wait
  test.frames(3);
  EXPECT_EQ(frames, 4);
  probe.setEnabled(false);
  test.frames(2);
  EXPECT_EQ(frames, 6);
  object.setActive(false);
  test.frames(2);
  object.setActive(true);
  test.frames(2);
  // 1 at the start, 3 frames, then 2 more while disabled make 6. The frames after reactivation add
  // nothing: the routine was ended by the deactivation, not paused.
  EXPECT_EQ(frames, 6);
  EXPECT_FALSE(test.world->routines().isRunning(handle));
}

TEST(Routines, CannotStartOnAnInactiveObjectAndStopByHandleOrDestruction) {
  TestWorld test;
  Journal& journal = test.journal;
  Object& object = test.world->createObject("thing");
  Probe& probe = test.probe(object, "p", journal);
  int stopped = 0;
  int destroyed = 0;
  const RoutineHandle first = probe.startRoutine(countFrames(stopped));
  probe.startRoutine(countFrames(destroyed));
  test.frames(1);
  probe.stopRoutine(first);
  test.frames(1);
  // Both counters stood at 2 after the first frame. Stopping by handle freezes this one there,
  // while its neighbour on the same probe goes on to 3.
  EXPECT_EQ(stopped, 2);
  EXPECT_EQ(destroyed, 3);
  object.destroy();
  test.frames(3);
  EXPECT_EQ(destroyed, 4);  // its last frame still ran; none after
  EXPECT_EQ(test.world->routines().runningCount(), 0u);

  Object& asleep = test.world->createObject("asleep");
  asleep.setActive(false);
  Probe& idle = test.probe(asleep, "idle", journal);
  int never = 0;
  // The refusal returns an empty handle and logs a message. The count of 0 shows that the body did
  // not even run up to its first wait.
  EXPECT_EQ(idle.startRoutine(countFrames(never)), RoutineHandle{});
  EXPECT_EQ(never, 0);
  EXPECT_TRUE(test.capture->contains("core", "was not started"));
}

TEST(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeOnes) {
  // Declared before the world and so destroyed after it, since the routines hold a reference to
  // this journal.
  Journal notes;
  TestWorld test;
  Probe& probe = test.probe(test.world->createObject("thing"), "p", test.journal);
  test.world->time().setTimeScale(0.0f);
  probe.startRoutine(waitThenNote(0.5f, TimeStream::Game, notes, "game"));
  probe.startRoutine(waitThenNote(0.5f, TimeStream::Real, notes, "real"));
  test.frames(120);
  EXPECT_EQ(notes, Journal{"real"});
  test.world->time().setTimeScale(1.0f);
  // 31 frames are about 0.517 s of game time, just past the 0.5 s wait. The two seconds spent at
  // scale zero counted for nothing.
  test.frames(31);
  EXPECT_EQ(notes, (Journal{"real", "game"}));
}

TEST(Routines, ANestedRoutineRunsAtOnceAndResumesItsCaller) {
  Journal notes;
  TestWorld test;
  Probe& probe = test.probe(test.world->createObject("thing"), "p", test.journal);
  probe.startRoutine(nested(notes));
  EXPECT_EQ(notes, Journal{"outer begins"});
  // Two frames are 0.033 s, short of the inner 0.05 s wait; four are 0.067 s, past it. The caller
  // resumes in the same frame in which the inner routine ends.
  test.frames(2);
  EXPECT_EQ(notes, Journal{"outer begins"});
  test.frames(2);
  EXPECT_EQ(notes, (Journal{"outer begins", "inner done", "outer resumes"}));
}

TEST(Routines, AZeroWaitStillEndsInALaterFrameAndAThrowIsLoggedAndStops) {
  Journal notes;
  TestWorld test;
  Probe& probe = test.probe(test.world->createObject("thing"), "p", test.journal);
  probe.startRoutine(waitThenNote(0.0f, TimeStream::Game, notes, "after zero"));
  EXPECT_TRUE(notes.empty());
  test.frames(1);
  EXPECT_EQ(notes, Journal{"after zero"});

  // The lambda captures nothing, so the routine does not depend on the lambda object, which is
  // gone once this statement ends.
  probe.startRoutine([]() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("broken routine");
  }());
  // The throw happens on the first resume, inside the world's own stepping. It has to be caught
  // and logged there, or it would escape from frames() and fail the test.
  test.frames(2);
  EXPECT_TRUE(test.capture->contains("core", "broken routine"));
  EXPECT_EQ(test.world->routines().runningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
