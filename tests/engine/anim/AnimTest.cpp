/*
 * Checks animation in two ways. The fixture tests step a small character at sixty frames a second
 * and measure how far its parts have moved from their rest pose, driven by an Animator with a
 * controller or by an Animation with named clips. The file tests run no world: they feed faulty
 * text to the parser, then load the game's own files and sample their clips directly. The
 * AnimLibrary folder is shared by all of them, so whoever sets it must reset it when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"

namespace engine {
namespace {

// Frame counts in the tests are times: 15 frames are a quarter of a second, 30 are half, 60 are
// one second.
constexpr float kFrame = 1.0f / 60.0f;

// The angle in degrees a part is turned from its rest rotation.
float turned(const Object& part, Quat rest = Quat{1.0f, 0.0f, 0.0f, 0.0f}) {
  // The dot product of two unit quaternions is the cosine of half the angle between them. A
  // quarter turn gives 0.7071, whose arc cosine is 45°, doubled to 90°. The absolute value is
  // needed because q and -q are the same rotation, so the result lies between 0° and 180° and
  // carries no direction.
  const float dot = std::abs(glm::dot(part.transform().localRotation(), rest));
  // Rounding can push the dot product just above 1, where acos returns NaN; the cap makes that 0°.
  return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

// A world with a character of two parts: Body/Arm (turned 10° about y at rest) and Body/Hand.
struct AnimWorld : ::testing::Test {
  // The world is given pointers to the log and the registry, so both are declared before it and
  // thus destroyed after it.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;
  // These three point at objects that belong to the world; the fixture does not own them.
  Object* character = nullptr;
  Object* arm = nullptr;
  Object* hand = nullptr;
  // A rest rotation that is not the identity exposes a clip that replaces the rest pose instead of
  // turning the part from it.
  const Quat armRest = quatFromEulerDegrees(Vec3{0.0f, 10.0f, 0.0f});

  void SetUp() override {
    // Set before any test names a controller or a clip file, since "arm" is looked up in this
    // folder.
    AnimLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/tests/engine/anim/fixtures/poses");
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerCoreComponents(registry);
    registerAnimComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry, SceneList::fromEntries({}), nullptr, 3});
    character = &world->createObject("Character");
    Object& body = world->createObject("Body", character);
    arm = &world->createObject("Arm", &body);
    // The rest pose is put in place before an Animator or Animation is added, because clips are
    // measured against it.
    arm->transform().setLocalRotation(armRest);
    hand = &world->createObject("Hand", &body);
    hand->transform().setLocalPosition(Vec3{0.5f, 1.0f, 0.0f});
  }
  // The folder is static and would otherwise carry over into the next test.
  void TearDown() override { AnimLibrary::setFolder({}); }

  Animator& animator() {
    Animator& made = character->addComponent<Animator>();
    return made;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
  }
};

TEST_F(AnimWorld, TriggersMoveTheControllerOncePerTransition) {
  Animator& animator = character->addComponent<Animator>();
  animator.controller = "arm";
  // The field is set after the component was created in code; a scene sets it first.
  animator.CrossFade("rest", 0.0f);
  EXPECT_EQ(animator.currentState(), "rest");
  animator.SetTrigger("raise");
  EXPECT_EQ(animator.currentState(), "rest");  // taken up by the next frame's step
  frames(1);
  EXPECT_EQ(animator.currentState(), "raise");
  // Taking the transition uses the trigger up, so one SetTrigger moves the controller once.
  EXPECT_FALSE(animator.isTriggerSet("raise"));
  // No transition from "raise" listens for "raise": the trigger waits, unused.
  animator.SetTrigger("raise");
  frames(2);
  EXPECT_TRUE(animator.isTriggerSet("raise"));
  animator.ResetTrigger("raise");
  EXPECT_FALSE(animator.isTriggerSet("raise"));
  // An any-state trigger into the state already playing is used up and restarts nothing.
  animator.SetTrigger("wave");
  // Lets "wave" get well under way, so that a restart would be plain to see in the clip time.
  frames(30);
  const double played = animator.player().clipTime();
  animator.SetTrigger("wave");
  frames(1);
  EXPECT_EQ(animator.currentState(), "wave");
  EXPECT_FALSE(animator.isTriggerSet("wave"));
  // A restart would have put the clip time back near zero, far below the value noted one frame
  // earlier.
  EXPECT_GT(animator.player().clipTime(), played);
  // A final state stays, whatever fires.
  animator.SetTrigger("down");
  frames(1);
  animator.SetTrigger("wave");
  animator.SetTrigger("rest");
  // Neither the any-state "wave" nor "rest" may lead out of "down", however many frames pass.
  frames(5);
  EXPECT_EQ(animator.currentState(), "down");
}

TEST_F(AnimWorld, ClipsPoseThePartsFromTheirRestPoseAndHoldTheEndOfAOneShot) {
  Animator& animator = character->addComponent<Animator>();
  animator.controller = "arm";
  animator.CrossFade("raise", 0.0f);
  frames(30);  // half of the one-second clip
  // Half of the 90° raise. The tolerance of 1.5° is what one frame moves the arm: 90° / 60.
  EXPECT_NEAR(turned(*arm, armRest), 45.0f, 1.5f);
  EXPECT_NEAR(hand->transform().localPosition().y, 1.5f, 0.02f);  // rest 1.0, half of +1
  // The clip raises the hand only in y; x keeps the 0.5 of the rest position.
  EXPECT_NEAR(hand->transform().localPosition().x, 0.5f, 1e-4f);
  // 90 frames make 1.5 s, well past the end of the 1 s clip, so this reads the held last pose.
  frames(60);
  EXPECT_NEAR(turned(*arm, armRest), 90.0f, 0.1f);
  EXPECT_NEAR(hand->transform().localPosition().y, 2.0f, 1e-3f);
  EXPECT_TRUE(animator.player().finished());
  // The rest clip moves nothing: both parts go back to the scene's pose.
  animator.SetTrigger("rest");
  frames(1);
  EXPECT_NEAR(turned(*arm, armRest), 0.0f, 0.1f);
  EXPECT_NEAR(hand->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimWorld, ACrossFadeBlendsThePosesAndFrozenTimeHoldsThem) {
  Animator& animator = character->addComponent<Animator>();
  animator.controller = "arm";
  animator.CrossFade("raise", 0.0f);
  frames(60);  // arm up 90°
  animator.CrossFade("rest", 0.5f);
  // 15 frames are 0.25 s of the 0.5 s fade, so the arm stands midway between 90° and 0°.
  frames(15);  // half the fade: half way down
  EXPECT_NEAR(turned(*arm, armRest), 45.0f, 2.0f);
  world->time().setTimeScale(0.0f);
  const Quat held = arm->transform().localRotation();
  frames(30);
  // Compared exactly, not nearly: with time frozen, thirty steps may not shift the pose even by
  // rounding.
  EXPECT_EQ(arm->transform().localRotation(), held);
  world->time().setTimeScale(1.0f);
  // Half the fade, 15 frames, was left when time stopped; 20 frames finish it.
  frames(20);
  EXPECT_NEAR(turned(*arm, armRest), 0.0f, 0.1f);
  // A state's speed plays its clip faster: wave's 2 s clip at speed 2 swings in 1 s.
  animator.CrossFade("wave", 0.0f);
  frames(30);
  // 30 frames at speed 2 are 1 s of clip time. The clip's -40° reads as 40° because turned() drops
  // the sign.
  EXPECT_NEAR(turned(*arm, armRest), 40.0f, 1.5f);  // at its clip's 1 s: -40° about z
}

TEST_F(AnimWorld, NamedClipsCrossFadeWithoutAController) {
  Animation& animation = character->addComponent<Animation>();
  animation.clips = "arm";
  EXPECT_TRUE(animation.Play("raise"));
  frames(60);
  EXPECT_NEAR(turned(*arm, armRest), 90.0f, 0.1f);
  EXPECT_TRUE(animation.CrossFade("wave", 0.5f));
  // The clip being faded in counts as playing from the moment of the call.
  EXPECT_TRUE(animation.IsPlaying("wave"));
  frames(15);
  const float blended = turned(*arm, armRest);
  // Both clips share in the pose half way through the fade, and "wave" plays on meanwhile, so a
  // range is checked rather than one angle.
  EXPECT_GT(blended, 30.0f);
  EXPECT_LT(blended, 80.0f);
  // An unknown clip is refused: the call returns false, one line is logged, and the clip that was
  // playing goes on.
  EXPECT_FALSE(animation.CrossFade("fly", 0.2f));
  EXPECT_TRUE(animation.IsPlaying("wave"));
  EXPECT_EQ(capture->count("anim", "Character: \"arm\" has no clip \"fly\""), 1) << capture->text();
}

TEST_F(AnimWorld, AMissingControllerSaysSoOnceAndMovesNothing) {
  Animator& animator = character->addComponent<Animator>();
  animator.controller = "nobody";
  animator.SetTrigger("raise");
  frames(10);
  EXPECT_EQ(animator.currentState(), "");
  // Exact equality shows that the part was left alone.
  EXPECT_EQ(arm->transform().localRotation(), armRest);
  int lines = 0;
  // Counts every "anim" line, whatever its text, so neither the trigger nor ten frames may add to
  // the first complaint.
  for (const LogLine& line : capture->lines()) lines += line.subsystem == "anim" ? 1 : 0;
  EXPECT_EQ(lines, 1) << capture->text();
}

TEST(AnimFile, FaultsAreNamedWithWhereTheyAre) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each text breaks one rule. Where the fault has a place, the message leads to it from the name
  // given to parse: the second rotation key, out of order, is "bad/clips/a/tracks/Arm/rotation/1",
  // counting from 0.
  const Case cases[] = {
      {R"({ "clips": {}, "moves": 1 })", "bad/moves: unknown key \"moves\""},
      {R"({ "states": {} })", "needs \"clips\""},
      {R"({ "clips": { "a": { "loop": true } } })", "bad/clips/a: a clip needs a \"length\""},
      {R"({ "clips": { "a": { "length": 0 } } })", "a clip lasts more than 0 s"},
      {R"({ "clips": { "a": { "length": 1, "tracks": { "Arm": { "rotation": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]] } } } } })",
       "bad/clips/a/tracks/Arm/rotation/1: keys must come in time order"},
      {R"({ "clips": { "a": { "length": 1, "tracks": { "Arm": { "rotation": [[2, [0, 0, 0]]] } } } } })",
       "key time outside the clip's length"},
      {R"({ "clips": { "a": { "length": 1, "tracks": { "Arm": { "spin": [] } } } } })", "unknown key \"spin\""},
      {R"({ "clips": { "a": { "length": 1 } }, "states": { "s": { "clip": "b" } }, "start": "s" })", "no clip \"b\""},
      {R"({ "clips": { "a": { "length": 1 } }, "states": { "s": { "clip": "a" } } })", "needs a \"start\" state"},
      {R"({ "clips": { "a": { "length": 1 } }, "states": { "s": { "clip": "a" } }, "start": "s",
            "transitions": [ { "trigger": "t", "from": "*", "to": "x" } ] })",
       "bad/transitions/0/to: no state \"x\""},
      {R"({ "clips": { "a": { "length": 1, "tracks": { "Arm": { "position": [[0, [0, 0]]] } } } } })", "expected [x, y, z]"},
      {"{ \"clips\": ", "bad JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A fault must give both a null controller and a message; half a controller is never handed
    // back.
    EXPECT_EQ(AnimController::parse(c.text, "bad", error), nullptr) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

// The game's own animation files hold what its behaviours fire and play, and the clips
// move the limbs the way a walk, a run, an attack and a fall look.
TEST(AnimFile, TheCharactersHaveTheStatesTriggersAndClipsTheGameUses) {
  // These are the game's real files rather than the fixtures, so renaming a state, trigger or clip
  // there can fail this test.
  AnimLibrary::setFolder(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/anim");
  struct Character {
    const char* file;
    const char* start;
    std::vector<std::string> triggers;
    std::vector<std::string> clips;
  };
  const Character characters[] = {
      {"zombie", "walk", {"run", "walk", "attack", "die"}, {"run", "walk", "attack 3", "idle", "die"}},
      {"target", "idle", {"run", "walk", "attack", "die"}, {"idle", "die"}},
      {"kid", "idle", {"walk", "idle"}, {"idle", "walk"}},
  };
  for (const Character& character : characters) {
    std::string error;
    auto controller = AnimLibrary::load(character.file, error);
    // Stops the test here, since the controller is used without a check from this line on.
    ASSERT_NE(controller, nullptr) << error;
    EXPECT_EQ(controller->startState(), character.start);
    for (const std::string& trigger : character.triggers) {
      bool heard = false;
      for (const AnimTransition& transition : controller->transitions()) {
        // Only a transition from "*" counts: the game may fire the trigger in any state, so one
        // bound to a single state would not do.
        heard = heard || (transition.trigger == trigger && transition.from == "*");
      }
      EXPECT_TRUE(heard) << character.file << " does not answer " << trigger;
    }
    for (const std::string& clip : character.clips) EXPECT_NE(controller->clip(clip), nullptr) << character.file << clip;
  }
  std::string error;
  auto zombie = AnimLibrary::load("zombie", error);
  const auto track = [](const AnimClip& clip, const std::string& part) -> const AnimTrack& {
    for (const AnimTrack& t : clip.tracks) {
      if (t.part == part) return t;
    }
    // Static, because a reference to it is returned; a plain local would be gone by then. A
    // missing part thus gives an empty track.
    static const AnimTrack kNone;
    return kNone;
  };
  // Walking and running swing the legs in opposite phase, running wider and faster.
  for (const char* gait : {"walk", "run"}) {
    const AnimClip& clip = *zombie->clip(gait);
    const float quarter = clip.length / 4.0f;
    // Samples the start and the middle of the clip.
    for (float at : {0.0f, quarter * 2.0f}) {
      const float left = AnimClip::sample(track(clip, "LegL").rotation, at).x;
      const float right = AnimClip::sample(track(clip, "LegR").rotation, at).x;
      // Opposite signs make the product negative: 30° and -30° give -900, while legs swinging
      // together would give a positive number.
      EXPECT_LT(left * right, 0.0f) << gait << " at " << at;
    }
  }
  const AnimClip& walk = *zombie->clip("walk");
  const AnimClip& run = *zombie->clip("run");
  EXPECT_GT(AnimClip::sample(track(run, "LegL").rotation, 0.0f).x, AnimClip::sample(track(walk, "LegL").rotation, 0.0f).x);
  // The shorter clip goes through its swing in less time, which is what makes the run faster.
  EXPECT_LT(run.length, walk.length);
  // The fall ends lying down and stays there.
  const AnimClip& die = *zombie->clip("die");
  EXPECT_FALSE(die.loop);
  EXPECT_GT(AnimClip::sample(track(die, "Body").rotation, die.length).x, 80.0f);
  // A clip that does not loop stays at its end: three times the length still gives the length.
  EXPECT_FLOAT_EQ(die.localTime(die.length * 3.0), die.length);
  // The attack swings the arms from high over the head down in front.
  const AnimClip& attack = *zombie->clip("attack");
  // The two start at the far ends of the range, so the first samples replace them.
  float highest = 0.0f;
  float lowest = 180.0f;
  for (float at = 0.0f; at <= attack.length; at += 0.05f) {
    const float arm = AnimClip::sample(track(attack, "ArmR").rotation, at).x;
    highest = std::max(highest, arm);
    lowest = std::min(lowest, arm);
  }
  EXPECT_GT(highest, 140.0f);
  EXPECT_LT(lowest, 45.0f);
  // There is no fixture here to reset the shared folder, so the test does it itself.
  AnimLibrary::setFolder({});
}

}  // namespace
}  // namespace engine
