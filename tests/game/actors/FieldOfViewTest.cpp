/*
 * Tests the zombies' sight, from the bare geometric question up to detectors loaded from scene
 * files. The first group calls the static inFOV directly, without stepping for the most part, so
 * colliders must be synced to physics before each question. The next group lets detector
 * components update frame by frame and reads isInFov, including how the shared instance and over
 * flags silence them. The last group only parses scene text and checks that bad detector fields
 * are refused with a message that can be traced to the object and field.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "DetectorTestSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/FOVDetection.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ZombieHandlerScript.h"

namespace game::testing {
namespace {

// Eye height used throughout; ahead() takes it as the default height, so targets are level with
// the eye unless a case says otherwise.
constexpr engine::Vec3 kEye{0.0f, 1.5f, 0.0f};

struct Box {
  engine::Vec3 position;
  engine::Vec3 size;
};

// One question to inFOV: where the player stands, what is in the way and whether it should be
// seen. The name also becomes part of the test's name.
struct ViewCase {
  const char* name;
  engine::Vec3 player;
  std::vector<Box> walls;
  bool seen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ViewCase& view, std::ostream* out) { *out << view.name; }

// At distance d along the horizontal direction turned by degrees from the eye's forward (-z).
engine::Vec3 ahead(float d, float degrees, float height = kEye.y) {
  // Positive degrees turn towards +x: 5 m at 30 degrees gives x = 2.5 and z = -4.33. The distance
  // is horizontal only and height is absolute, so a different height makes the true distance
  // longer than d.
  const float radians = glm::radians(degrees);
  return {d * std::sin(radians), height, -d * std::cos(radians)};
}

class InFov : public ::testing::TestWithParam<ViewCase> {};

// Half-width 30 degrees, radius 10 metres.
TEST_P(InFov, SeesOnlyWithinRadiusConeAndLineOfSight) {
  const ViewCase& view = GetParam();
  DetectorWorld w;
  engine::Object& eye = w.eye(kEye);
  for (const Box& box : view.walls) w.wall(box.position, box.size);
  // Placed after the walls because placePlayer ends with a physics sync and no frame is stepped
  // here; that one sync covers the walls too.
  w.placePlayer(view.player);
  EXPECT_EQ(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f), view.seen);
}

// Stands 3 m ahead and is 0.2 m thick, so a player at 5 m is hidden behind it while one at 2 m is
// in front of it.
const Box kWallBetween{{0.0f, 1.5f, -3.0f}, {4.0f, 3.0f, 0.2f}};
// The sight line to a player 3 m higher at 5 m passes y = 3 at z = -2.5, within the slab's reach
// from z = -1 to -7. The floor below mirrors this at y = 0.
const Box kCeiling{{0.0f, 3.0f, -4.0f}, {6.0f, 0.2f, 6.0f}};
const Box kFloor{{0.0f, 0.0f, -4.0f}, {6.0f, 0.2f, 6.0f}};

// The cases come in pairs on either side of a limit: 9 m and 12 m for the radius of 10, 30 and 31
// degrees for the cone, whose edge itself counts as inside. In the last case the straight distance
// is the root of 81 + 36, about 10.8 m, and even the nearest point of the capsule stays just over
// 10 m away. The names must be unique and made of letters and digits, as they end up in the test
// names.
INSTANTIATE_TEST_SUITE_P(
    Cases, InFov,
    ::testing::Values(ViewCase{"StraightAhead", ahead(5, 0), {}, true},
                      ViewCase{"NearTheRadius", ahead(9, 0), {}, true},
                      ViewCase{"BeyondTheRadius", ahead(12, 0), {}, false},
                      ViewCase{"BeyondTheRadiusOnTheSide", ahead(12, 20), {}, false},
                      ViewCase{"Behind", ahead(5, 180), {}, false},
                      ViewCase{"WallInBetween", ahead(5, 0), {kWallBetween}, false},
                      ViewCase{"WallBehindThePlayer", ahead(2, 0), {kWallBetween}, true},
                      ViewCase{"ExactlyOnTheConeEdge", ahead(5, 30), {}, true},
                      ViewCase{"ExactlyOnTheOtherEdge", ahead(5, -30), {}, true},
                      ViewCase{"OneDegreeOutside", ahead(5, 31), {}, false},
                      ViewCase{"OneDegreeOutsideTheOtherEdge", ahead(5, -31), {}, false},
                      // 3 m up at 5 m is 31 degrees above the eye: the cone looks only sideways.
                      ViewCase{"FloorAboveInTheOpen", ahead(5, 0, kEye.y + 3.0f), {}, true},
                      ViewCase{"FloorAboveBehindACeiling", ahead(5, 0, kEye.y + 3.0f), {kCeiling}, false},
                      ViewCase{"FloorBelowInTheOpen", ahead(5, 0, kEye.y - 3.0f), {}, true},
                      ViewCase{"FloorBelowUnderAFloor", ahead(5, 0, kEye.y - 3.0f), {kFloor}, false},
                      // 9 m ahead is within the radius, but 6 m down the body is out of reach.
                      ViewCase{"BelowOutOfReachInThreeDimensions", ahead(9, 0, kEye.y - 6.0f), {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The target object and its child stand at the same point, and only the child has a collider.
// Asking for the parent fails and asking for the child succeeds, so the collider found must sit on
// the very object that was asked for.
TEST(InFovTargets, OnlyTheTargetsOwnColliderCounts) {
  DetectorWorld w;
  engine::Object& eye = w.eye(kEye);
  // Moves the player far out of the radius so that its own capsule plays no part.
  w.placePlayer(engine::Vec3(50, 0, 0));
  engine::Object& target = w.world->createObject("Target");
  target.transform().setPosition(ahead(5, 0));
  engine::Object& body = w.world->createObject("Body", &target);
  body.addComponent<engine::CapsuleCollider>();
  w.physics().syncTransforms();
  EXPECT_FALSE(FOVDetection1::inFOV(eye.transform(), target.transform(), 30.0f, 10.0f)) << "collider on a child";
  EXPECT_TRUE(FOVDetection1::inFOV(eye.transform(), body.transform(), 30.0f, 10.0f));
}

// In plain view at 5 m, where the StraightAhead case is seen, so only the layer can make the
// difference.
TEST(InFovTargets, ATargetOnTheLayerRaysIgnoreIsNeverSeen) {
  DetectorWorld w;
  engine::Object& eye = w.eye(kEye);
  w.player->setLayer(engine::layers::kIgnoreRaycast);
  w.placePlayer(ahead(5, 0));
  EXPECT_FALSE(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f));
}

TEST(InFovTargets, TheZombiesOwnBodyAroundTheEyeDoesNotBlindIt) {
  DetectorWorld w;
  engine::Object& zombie = w.world->createObject("Zombie");
  zombie.transform().setPosition(engine::Vec3(0, 0.9f, 0));
  auto& capsule = zombie.addComponent<engine::CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.shapeChanged();
  engine::Object& eye = w.world->createObject("Eye", &zombie);
  // Puts the eye at (0, 1.6, -0.1) in the world, about 0.22 m from the centre of the capsule's
  // upper cap and so inside its 0.4 m radius. The line of sight starts within the zombie's own
  // collider.
  eye.transform().setLocalPosition(engine::Vec3(0, 0.7f, -0.1f));
  w.placePlayer(engine::Vec3(0, 1.5f, -6.0f));
  EXPECT_TRUE(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f));
}

// Thousands of balls just outside the search sphere whose boxes reach into it, found by the
// bounds before the target: the search keeps 1000 colliders that touch the sphere, and these
// do not, so they must not push the target out of it.
TEST(InFovTargets, CollidersThatOnlyBoxTheSphereDoNotCrowdOutTheTarget) {
  DetectorWorld w;
  engine::Object& eye = w.eye(kEye);
  w.placePlayer(ahead(5, 0));
  w.frames(10);  // the player settles in the physics' set of resting colliders
  const engine::Vec3 diagonal = glm::normalize(engine::Vec3(1.0f, 1.0f, 1.0f));
  // Three times the 1000 colliders the search keeps, so if these were counted they could fill it
  // before the player is reached.
  for (int i = 0; i < 3000; ++i) {
    engine::Object& ball = w.world->createObject("Ball");
    // 11.5 m out along a diagonal: the ball's nearest point is 10.5 m away, its box's 9.8 m.
    const float turn = static_cast<float>(i % 4) * 90.0f;
    // Each axis gets 11.5 / 1.732 = 6.64 m, and the near corner of the ball's box lies at 5.64 m
    // on each, 9.8 m from the eye. The quarter turns only spread the balls over four directions
    // and leave these distances unchanged.
    ball.transform().setPosition(kEye + glm::angleAxis(glm::radians(turn), engine::kWorldUp) * diagonal * 11.5f);
    auto& shape = ball.addComponent<engine::SphereCollider>();
    shape.radius = 1.0f;
    shape.shapeChanged();
  }
  w.physics().syncTransforms();
  // Room for more than the 3001 colliders expected, so the counts below are not cut off by the
  // buffer.
  std::vector<engine::Collider*> touching(4000);
  ASSERT_EQ(w.physics().overlapSphere(kEye, 10.0f, touching), 1) << "only the player touches the sphere";
  // The two counts prove the setup before the real question is asked: 3000 balls plus the player
  // by bounds, but the player alone by shape.
  ASSERT_EQ(w.physics().overlapSphereBounds(kEye, 10.0f, touching), 3001) << "every ball's box reaches it";
  EXPECT_TRUE(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f));
}

TEST(InFovTargets, TurningTheEyeTurnsTheCone) {
  DetectorWorld w;
  engine::Object& eye = w.eye(kEye, 90.0f);  // now looking along -x
  w.placePlayer(engine::Vec3(-5, kEye.y, 0));
  EXPECT_TRUE(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f));
  // Straight ahead for an eye that was not turned, and now 90 degrees to the side.
  w.placePlayer(ahead(5, 0));
  EXPECT_FALSE(FOVDetection1::inFOV(eye.transform(), w.player->transform(), 30.0f, 10.0f));
}

// A hit-mode target's detector: the eye is a child of the zombie.
struct HitModeZombie {
  engine::Object* zombie;
  FOVDetection1* detector;
};

// Places the zombie with its feet at the given point and the eye 1.5 m above. The returned
// pointers are borrowed from the world.
HitModeZombie addZombie(DetectorWorld& w, engine::Vec3 at) {
  engine::Object& zombie = w.world->createObject("Zombie");
  zombie.transform().setPosition(at);
  engine::Object& eye = w.world->createObject("Eye", &zombie);
  eye.transform().setLocalPosition(engine::Vec3(0, 1.5f, 0));
  auto& detector = zombie.addComponent<FOVDetection1>();
  detector.maxAngle = 45.0f;
  detector.maxRadius = 15.0f;
  detector.raycastPoint = &eye;
  return {&zombie, &detector};
}

// The decoy is both the target set in the scene and an obstacle on the line to the real player, so
// one frame shows the target being replaced and the view still blocked. The second wall stands to
// the side, within the cone but off the line, and must not matter.
TEST(FOVDetection1Update, FindsThePlayerByNameAndReportsEachFrame) {
  DetectorWorld w;
  engine::Object& decoy = w.wall(engine::Vec3(0, 1.5f, -3), engine::Vec3(1.0f), "Decoy");
  auto [zombie, detector] = addZombie(w, engine::Vec3(0.0f));
  detector->player = &decoy;
  w.placePlayer(engine::Vec3(0, 1.5f, -8));
  w.wall(engine::Vec3(3, 1.5f, -5), engine::Vec3(1.0f));
  EXPECT_FALSE(detector->isInFov);
  // Registered on creation, before any frame has run, while isInFov is still false.
  EXPECT_EQ(FOVDetection1::instance.get(), detector);
  w.frames(1);
  EXPECT_EQ(detector->player.get(), w.player) << "the scene's choice gives way to \"FPS Player\"";
  EXPECT_FALSE(detector->isInFov) << "the decoy stands in the way";
  w.world->find("Decoy")->setActive(false);
  w.frames(1);
  EXPECT_TRUE(detector->isInFov);
  // 8 m is well within the radius of 15, so only the direction makes the player unseen.
  w.placePlayer(engine::Vec3(0, 1.5f, 8));
  w.frames(1);
  EXPECT_FALSE(detector->isInFov);
}

// The over flag is static and shared by all detectors of this type: setting it once blinds both
// zombies, though neither is touched itself.
TEST(FOVDetection1Update, AnAttackBlindsEveryDetectorUntilANewOneIsCreated) {
  DetectorWorld w;
  w.placePlayer(engine::Vec3(0, 1.5f, -5));
  const HitModeZombie first = addZombie(w, engine::Vec3(-1, 0, 0));
  const HitModeZombie second = addZombie(w, engine::Vec3(1, 0, 0));
  w.frames(1);
  ASSERT_TRUE(first.detector->isInFov);
  ASSERT_TRUE(second.detector->isInFov);

  FOVDetection1::over = true;  // what a hit-mode zombie's attack does
  w.frames(1);
  EXPECT_FALSE(first.detector->isInFov);
  EXPECT_FALSE(second.detector->isInFov);
  w.frames(30);
  EXPECT_FALSE(first.detector->isInFov) << "still blind while over holds";

  // Creating a detector clears over and takes over as instance. The older detectors need no reset
  // of their own and see again on the next frame.
  const HitModeZombie third = addZombie(w, engine::Vec3(0, 0, 2));
  EXPECT_FALSE(FOVDetection1::over);
  EXPECT_EQ(FOVDetection1::instance.get(), third.detector);
  w.frames(1);
  EXPECT_TRUE(first.detector->isInFov);
  EXPECT_TRUE(third.detector->isInFov);
}

// isInFov is written only by the update, which a disabled detector does not run. The player is now
// behind it and beyond its radius, yet the old answer stays, so code reading the field may get a
// stale true.
TEST(FOVDetection1Update, ADisabledDetectorKeepsItsLastAnswer) {
  DetectorWorld w;
  w.placePlayer(engine::Vec3(0, 1.5f, -5));
  const HitModeZombie zombie = addZombie(w, engine::Vec3(0.0f));
  w.frames(1);
  ASSERT_TRUE(zombie.detector->isInFov);
  zombie.detector->setEnabled(false);
  w.placePlayer(engine::Vec3(0, 1.5f, 20));
  w.frames(3);
  EXPECT_TRUE(zombie.detector->isInFov);
}

// A detector adds its lines only while they are wanted, so the first frame must leave the list
// empty.
TEST(FOVDetection1Update, DrawsItsConeWhenDebugLinesAreWanted) {
  DetectorWorld w;
  w.placePlayer(engine::Vec3(0, 1.5f, -5));
  const HitModeZombie zombie = addZombie(w, engine::Vec3(0.0f));
  auto& lines = w.world->system<engine::DebugLines>();
  w.frames(1);
  EXPECT_TRUE(lines.lines().empty());
  lines.setWanted(true);
  w.frames(1);
  const engine::Color green{0, 1, 0, 1};
  // Looks for any line that is green and ends at the player, without relying on the order or
  // number of the lines drawn.
  const auto toPlayer = std::find_if(lines.lines().begin(), lines.lines().end(), [&](const auto& line) {
    return line.color == green && near(line.to, w.player->transform().position());
  });
  EXPECT_NE(toPlayer, lines.lines().end()) << "a green line to the player while seen";
  (void)zombie;
}

// Unlike FOVDetection1, this detector takes over from the registered ZombieHandlerScript, where it
// is an ordinary member. Clearing it brings sight back on the next frame, with no new detector
// needed.
TEST(FOVDetectionUpdate, SeesUntilTheRegisteredStoryZombieHasReachedThePlayer) {
  DetectorWorld w;
  w.placePlayer(engine::Vec3(0, 1.5f, -5));
  engine::Object& zombie = w.world->createObject("Zombie");
  auto& story = zombie.addComponent<ZombieHandlerScript>();
  story.setEnabled(false);  // only its over matters here
  engine::Object& eye = w.eye(kEye);
  auto& detector = zombie.addComponent<FOVDetection>();
  detector.player = w.player;
  detector.raycastPoint = &eye;
  detector.maxAngle = 40.0f;
  detector.maxRadius = 12.0f;
  EXPECT_EQ(FOVDetection::instance.get(), &detector);
  w.frames(1);
  EXPECT_TRUE(detector.isInFov);
  // The handler is registered even though it is disabled; the detector reaches its over flag
  // through this pointer.
  ASSERT_EQ(ZombieHandlerScript::instance.get(), &story);
  story.over = true;
  w.frames(1);
  EXPECT_FALSE(detector.isInFov);
  story.over = false;
  w.frames(1);
  EXPECT_TRUE(detector.isInFov);
}

struct BadDetector {
  const char* name;
  const char* fields;  // the detector's fields in the scene file
  const char* field;   // the one the error must name
};

void PrintTo(const BadDetector& bad, std::ostream* out) { *out << bad.name; }

// Combines the two detector types with the five bad field sets, giving ten tests, since both types
// must refuse the same mistakes.
class DetectorSceneErrors : public ::testing::TestWithParam<std::tuple<const char*, BadDetector>> {};

TEST_P(DetectorSceneErrors, NameTheObjectAndTheField) {
  const auto& [type, bad] = GetParam();
  DetectorWorld w;
  // The "eye" object exists in every variant, so a missing or null raycastPoint is the fault of
  // the detector's own fields and not of an unknown id.
  const std::string text = std::string(R"({"objects": [
    {"id": "eye", "name": "Eye"},
    {"name": "Crawler", "components": [{"type": ")") +
                           type + R"(", "fields": )" + bad.fields + "}]}]}";
  std::string error;
  // The text is passed in directly; the file name serves to label the error, which must contain
  // it.
  const auto file = engine::SceneFile::parse(text, "Zombies.json", w.registry, error);
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(error.find("Zombies.json"), std::string::npos) << error;
  EXPECT_NE(error.find("object \"Crawler\""), std::string::npos) << error;
  EXPECT_NE(error.find(std::string("field ") + bad.field), std::string::npos) << error;
}

// With no fields at all the error still names raycastPoint, not the missing angle or radius. Test
// names join type and case, as in FOVDetection_NegativeRadius.
INSTANTIATE_TEST_SUITE_P(
    Fields, DetectorSceneErrors,
    ::testing::Combine(
        ::testing::Values("FOVDetection", "FOVDetection1"),
        ::testing::Values(
            BadDetector{"NegativeRadius", R"({"maxAngle": 30, "maxRadius": -1, "raycastPoint": "eye"})", "maxRadius"},
            BadDetector{"NegativeAngle", R"({"maxAngle": -0.5, "maxRadius": 10, "raycastPoint": "eye"})", "maxAngle"},
            BadDetector{"NoEye", R"({"maxAngle": 30, "maxRadius": 10})", "raycastPoint"},
            BadDetector{"NullEye", R"({"maxAngle": 30, "maxRadius": 10, "raycastPoint": null})", "raycastPoint"},
            BadDetector{"NoFieldsAtAll", "{}", "raycastPoint"})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

// Zero is the lowest angle and radius accepted, the counterpart of the negative values refused
// above. The file is only parsed here, not built.
TEST(DetectorScenes, AWellFormedDetectorLoads) {
  DetectorWorld w;
  const std::string text = R"({"objects": [
    {"id": "eye", "name": "Eye"},
    {"name": "Crawler", "components": [{"type": "FOVDetection1",
      "fields": {"maxAngle": 0, "maxRadius": 0, "raycastPoint": "eye"}}]}]})";
  std::string error;
  EXPECT_NE(engine::SceneFile::parse(text, "Zombies.json", w.registry, error), nullptr) << error;
}

}  // namespace
}  // namespace game::testing
