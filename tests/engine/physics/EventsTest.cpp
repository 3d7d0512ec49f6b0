/*
 * Checks which objects hear of triggers and collisions, and when. Objects of interest get a
 * listener, each world step lets the listeners write to one shared journal, and the tests compare
 * its lines. The journal keeps growing, so a test clears it before the step whose events it wants
 * to see alone. Where two objects hear of the same pair, the order between them is left open.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A kinematic ball that game code walks through a static trigger box at x = 0.
struct TriggerScene {
  PhysicsWorld w;
  // Plain pointers into the world held by w; once an object has been destroyed and the frame has
  // ended, its pointer must not be used.
  Object* ball;
  Object* volume;

  // The flag hands the trigger role to one side or the other, so exactly one of the two colliders
  // is a trigger. The ball has the Rigidbody in both cases.
  explicit TriggerScene(bool ballIsTheTrigger = false) {
    volume = &w.box("volume", Vec3(0, 0, 0), Vec3(2, 2, 2), !ballIsTheTrigger).object();
    ball = &w.sphere("ball", Vec3(-5, 0, 0), 0.5f, ballIsTheTrigger).object();
    w.kinematic(*ball);
    w.listen(*ball);
    w.listen(*volume);
    // Steps once with the ball's edge at x = -4.5, well short of the box face at x = -1, so the
    // pair starts apart.
    w.frames();
  }
  // Runs one physics step after the move, so the events it causes are in the journal on return.
  void moveBallTo(float x) {
    ball->transform().setPosition(Vec3(x, 0, 0));
    w.frames();
  }
};

class Triggers : public ::testing::TestWithParam<bool> {};

TEST_P(Triggers, BothObjectsHearEnteredOnceAndLeftOnce) {
  TriggerScene scene(GetParam());
  // The ball now reaches to x = -2.5, still 1.5 short of the box.
  scene.moveBallTo(-3.0f);
  EXPECT_THAT(scene.w.journal, IsEmpty());
  scene.moveBallTo(-1.2f);  // the ball's edge is 0.3 inside the box
  EXPECT_THAT(scene.w.journal, UnorderedElementsAre("ball enter volume", "volume enter ball"));
  scene.w.journal.clear();
  scene.moveBallTo(0.0f);
  scene.moveBallTo(0.8f);
  EXPECT_THAT(scene.w.journal, IsEmpty()) << "staying inside is no new entry";
  // The ball's near edge is at x = 2.5, past the box face at x = 1, so the pair has come apart.
  scene.moveBallTo(3.0f);
  EXPECT_THAT(scene.w.journal, UnorderedElementsAre("ball exit volume", "volume exit ball"));
  scene.w.journal.clear();
  scene.moveBallTo(0.0f);
  EXPECT_EQ(scene.w.journal.size(), 2u) << "coming back enters again";
}

INSTANTIATE_TEST_SUITE_P(EitherSideIsTheTrigger, Triggers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MovingTrigger" : "StaticTrigger"; });

TEST(TriggerPairs, NeedARigidbodyOnOneSide) {
  PhysicsWorld w;
  w.listen(w.box("volume", Vec3(0, 0, 0), Vec3(2, 2, 2), true).object());
  w.listen(w.sphere("rock", Vec3(0, 0, 0), 0.5f).object());
  // The rock lies wholly inside the volume, so it is the lack of a Rigidbody on both that keeps
  // the journal empty, not distance.
  w.frames(2);
  EXPECT_THAT(w.journal, IsEmpty());
}

TEST(TriggerPairs, LeftReachesTheOtherSideWhenAColliderIsSwitchedOff) {
  TriggerScene scene;
  scene.moveBallTo(0.0f);
  scene.w.journal.clear();
  scene.ball->getComponent<SphereCollider>()->setEnabled(false);
  scene.w.frames();
  EXPECT_THAT(scene.w.journal, UnorderedElementsAre("volume exit ball", "ball exit volume"))
      << "the ball's own behaviour is still enabled and hears it too";
  scene.w.journal.clear();
  // Nothing has moved, yet switching the collider back on inside the volume counts as a new entry
  // for both sides.
  scene.ball->getComponent<SphereCollider>()->setEnabled(true);
  scene.w.frames();
  EXPECT_EQ(scene.w.journal.size(), 2u);
  scene.w.journal.clear();
  scene.ball->setActive(false);
  scene.w.frames(2);
  EXPECT_THAT(scene.w.journal, ElementsAre("volume exit ball")) << "an inactive object hears nothing";
}

TEST(TriggerPairs, AnObjectDestroyedInsideEndsItsPairWithoutHarm) {
  TriggerScene scene;
  // Has no listener of its own and stays inside the volume to the end; its collider is the one
  // still counted after the ball and the volume are gone.
  Object& second = scene.w.sphere("second", Vec3(0.5f, 0, 0), 0.3f).object();
  scene.w.kinematic(second);
  scene.moveBallTo(0.0f);
  scene.w.journal.clear();
  scene.ball->destroy();
  scene.w.frames(3);  // the ball is gone at the end of the first frame; its pair ends on the next step
  EXPECT_THAT(scene.w.journal, IsEmpty()) << "nobody hears of an object that no longer exists";
  scene.volume->destroy();
  scene.w.frames(2);
  EXPECT_EQ(scene.w.physics().colliderCount(), 1);
}

// Destroys what it touches and adds a new trigger from inside the callback.
class Demolisher : public Behaviour {
 public:
  int entered = 0;

 protected:
  // Alters the set of objects and colliders while events are being handed out. destroy() takes
  // effect at the end of the frame, so the other object still exists for the rest of the callback.
  void onTriggerEnter(Object& other) override {
    ++entered;
    other.destroy();
    Object& extra = world().createObject("extra");
    extra.addComponent<BoxCollider>().isTrigger = true;
  }
};

TEST(TriggerPairs, CallbacksMayChangeThePhysicsWorld) {
  PhysicsWorld w;
  Object& volume = w.box("volume", Vec3(0, 0, 0), Vec3(4, 2, 2), true).object();
  auto& demolisher = volume.addComponent<Demolisher>();
  // The balls stand at x = -1, 0 and 1 with radius 0.3, all inside the volume, which reaches from
  // -2 to 2.
  for (int i = 0; i < 3; ++i) {
    Object& ball = w.sphere("ball" + std::to_string(i), Vec3(static_cast<float>(i) - 1.0f, 0, 0), 0.3f).object();
    w.kinematic(ball);
  }
  w.frames(3);
  // The extras do not raise the count: neither they nor the volume have a Rigidbody, so they form
  // no trigger pair.
  EXPECT_EQ(demolisher.entered, 3);
  EXPECT_EQ(w.world->findComponents<Collider>().size(), 4u) << "the volume and three extras";
}

TEST(Contacts, AFallingBodyHitsTheFloorOnceAndRestsOnIt) {
  PhysicsWorld w;
  w.listen(w.box("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)).object());
  Object& crate = w.box("crate", Vec3(0, 2, 0), Vec3(1, 1, 1)).object();
  crate.addComponent<Rigidbody>().mass = 2.0f;
  w.listen(crate);
  // Two seconds, while the drop of 1.5 m takes about 0.55 s. The remaining steps show that resting
  // on the floor does not report the hit again.
  w.frames(100);
  EXPECT_THAT(w.journal, UnorderedElementsAre("crate hit floor", "floor hit crate"));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(crate.getComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

TEST(Contacts, BodiesWithoutGravityOrKinematicStayPut) {
  PhysicsWorld w;
  Object& floating = w.box("floating", Vec3(0, 2, 0)).object();
  floating.addComponent<Rigidbody>().useGravity = false;
  Object& held = w.box("held", Vec3(3, 2, 0)).object();
  w.kinematic(held);
  Object& falling = w.box("falling", Vec3(6, 2, 0)).object();
  falling.addComponent<Rigidbody>();
  w.frames(25);  // half a second: a free fall of about 1.2 m
  EXPECT_NEAR(floating.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(held.transform().position().y, 2.0f, 1e-4f);
  // Steps of 0.02 s that update speed before position would fall 9.81 * 0.0004 * 325, about 1.28
  // m, against the exact 1.23 m; the tolerance leaves room for that.
  EXPECT_NEAR(falling.transform().position().y, 2.0f - 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST(Contacts, TeleportingADynamicBodyMovesIt) {
  PhysicsWorld w;
  Object& crate = w.box("crate", Vec3(0, 0, 0)).object();
  crate.addComponent<Rigidbody>().useGravity = false;
  crate.getComponent<Rigidbody>()->setVelocity(Vec3(1, 0, 0));
  w.frames(50);
  EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.02f);
  // The body keeps its velocity across the move: one more second at 1 m/s leads from 10 to 11. If
  // the simulation put its own position back, the crate would end near 2.
  crate.transform().setPosition(Vec3(10, 0, 0));
  w.frames(50);
  EXPECT_NEAR(crate.transform().position().x, 11.0f, 0.02f);
}

TEST(LayerMatrix, KeepsLayersApartUntilAllowedAgain) {
  TriggerScene scene;
  scene.ball->setLayer(8);
  scene.volume->setLayer(9);
  Physics& physics = scene.w.physics();
  physics.setLayersCollide(8, 9, false);
  // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter, and a layer's
  // collisions with itself are unaffected.
  EXPECT_FALSE(physics.layersCollide(9, 8));
  EXPECT_TRUE(physics.layersCollide(8, 8));
  scene.moveBallTo(0.0f);
  scene.w.frames(2);
  EXPECT_THAT(scene.w.journal, IsEmpty());
  // At y = 0.8 the ray passes above the ball, which reaches up to 0.5, and meets the volume, which
  // reaches up to 1.
  EXPECT_EQ(scene.w.hitAlongZ(0, 0.8f), "volume") << "queries ignore the matrix";
  physics.setLayersCollide(9, 8, true);
  // Allowing the layers again starts the pair on the next step although neither object moves;
  // forbidding them below ends it in the same way.
  scene.w.frames();
  EXPECT_EQ(scene.w.journal.size(), 2u);
  scene.w.journal.clear();
  physics.setLayersCollide(8, 9, false);
  scene.w.frames();
  EXPECT_THAT(scene.w.journal, UnorderedElementsAre("ball exit volume", "volume exit ball"));
}

TEST(LayerMatrix, ABodyFallsThroughAFloorOnALayerItIgnores) {
  PhysicsWorld w;
  w.box("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)).object().setLayer(4);
  Object& crate = w.box("crate", Vec3(0, 1, 0)).object();
  crate.setLayer(5);
  crate.addComponent<Rigidbody>();
  w.physics().setLayersCollide(4, 5, false);
  // 1.2 s of free fall covers about 7 m, so the crate ends far below -2; had the floor held it, it
  // would rest at 0.5.
  w.frames(60);
  EXPECT_LT(crate.transform().position().y, -2.0f);
}

TEST(Attachment, CollidersUnderOneRigidbodyNeverPairAndFollowReparenting) {
  PhysicsWorld w;
  Object& player = w.object("player", Vec3(0, 0, 0));
  w.kinematic(player);
  player.addComponent<CapsuleCollider>();
  Object& hand = w.object("hand", Vec3(0.5f, 0, 0), &player);
  auto& handTrigger = hand.addComponent<SphereCollider>();
  handTrigger.isTrigger = true;
  w.listen(player);
  w.listen(hand);
  w.frames(2);
  EXPECT_THAT(w.journal, IsEmpty()) << "a body does not touch itself";
  // The hand has no Rigidbody of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(handTrigger.attachedRigidbody(), player.getComponent<Rigidbody>());

  Object& crate = w.box("crate", Vec3(5, 0, 0)).object();
  hand.setParent(&crate, true);  // now static scenery far from the player: no pair either
  // The crate has no Rigidbody, so the hand's collider turns static on reparenting, before any
  // frame has run.
  EXPECT_TRUE(handTrigger.isStatic());
  player.transform().setPosition(Vec3(0.5f, 0, 0) + Vec3(0, 0, 0.3f));
  // Without a parent the hand has no body at all; the player's Rigidbody is what allows the pair.
  // The two centres are now 0.3 apart.
  hand.setParent(nullptr, true);
  hand.transform().setPosition(Vec3(0.5f, 0, 0));
  w.frames();
  EXPECT_THAT(w.journal, UnorderedElementsAre("player enter hand", "hand enter player"))
      << "once apart, the player walks into the hand's trigger";
}

}  // namespace
}  // namespace engine::testing
