/*
 * Runs navigation agents over a walled floor in simulated time and checks where they end up. Each
 * test gets a new world from the fixture, places agents, gives them destinations, steps frames or
 * seconds and then reads position, velocity and remaining distance. Agents act on their settings
 * as frames pass, so many checks come a frame or more after a change. Distances and times are
 * worked out from the speeds, with some slack for speeding up, braking and turning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NavTestSupport.h"

namespace engine::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class NavAgent : public ::testing::Test {
 protected:
  // The tests below rely on this layout: a wall along z = 0 that can be walked round at its end,
  // and a mesh that stops at about 9.6 m, short of the floor's edge.
  void SetUp() override { nav.walledFloor(); }
  NavWorld nav;
};

TEST_F(NavAgent, StopsWithinItsStoppingDistanceOfTheDestination) {
  for (const float stopping : {0.0f, 1.5f, 3.0f}) {
    NavMeshAgent& agent = nav.agent(Vec3{-5.0f, 0.0f, -5.0f}, 3.5f, stopping);
    const Vec3 goal{5.0f, 0.0f, -5.0f};
    ASSERT_TRUE(agent.setDestination(goal));
    // The goal is 10 m away, about 3 s at 3.5 m/s, so 6 s leave time to arrive and come to rest.
    nav.seconds(6.0f);
    const float left = flatDistance(agent.transform().position(), goal);
    EXPECT_LE(left, stopping + 0.15f) << "stopping distance " << stopping;
    EXPECT_GE(left, stopping - 0.4f) << "stopping distance " << stopping;  // it stops, it does not walk on
    // With a stopping distance of 0 the limit is still 0.05 + 0.15 = 0.2 m, since an agent does
    // not halt exactly on a point.
    EXPECT_LE(agent.remainingDistance(), std::max(stopping, 0.05f) + 0.15f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    agent.object().destroy();
    // One frame for the old agent to go before the next is placed on the same spot.
    nav.frames(1);
  }
}

TEST_F(NavAgent, RemainingDistanceFollowsThePathNotTheStraightLine) {
  NavMeshAgent& agent = nav.agent(Vec3{0.0f, 0.0f, -3.0f}, 3.0f);
  ASSERT_TRUE(agent.setDestination(Vec3{0.0f, 0.0f, 3.0f}));
  nav.frames(2);
  EXPECT_GT(agent.remainingDistance(), 8.3f);  // round the wall's end; 6 m straight
  std::vector<float> seen;
  // Samples cover 2.5 s, at most 7.5 m at 3 m/s. The path is longer than 8.3 m, so the agent is
  // still walking at the last one and each distance must be strictly smaller than the one before.
  for (int i = 0; i < 5; ++i) {
    nav.seconds(0.5f);
    seen.push_back(agent.remainingDistance());
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
  // It never cut through the wall: it is still on the side it started or round the end.
  nav.seconds(5.0f);
  EXPECT_LE(flatDistance(agent.transform().position(), Vec3{0.0f, 0.0f, 3.0f}), 0.2f);
}

TEST_F(NavAgent, WalksAtItsSpeedAndTurnsToWhereItWalks) {
  NavMeshAgent& agent = nav.agent(Vec3{-8.0f, 0.0f, -5.0f}, 2.0f);
  // With such high limits the agent reaches 2 m/s in about 0.02 s and turns almost at once, so the
  // distances below measure the speed alone.
  agent.acceleration = 100.0f;
  agent.angularSpeed = 3600.0f;
  ASSERT_TRUE(agent.setDestination(Vec3{8.0f, 0.0f, -5.0f}));
  nav.seconds(1.0f);
  const Vec3 before = agent.transform().position();
  nav.seconds(2.0f);
  // 2 m/s for 2 s. The first second is left out, so the start does not count.
  EXPECT_NEAR(flatDistance(agent.transform().position(), before), 4.0f, 0.15f);
  const Vec3 forward = agent.transform().forward();
  EXPECT_GT(forward.x, 0.99f);  // facing +x, where it goes
  // Changing the speed on the way takes effect.
  agent.speed = 3.0f;
  // Half a second to settle at the new speed before the metre count begins.
  nav.seconds(0.5f);
  const Vec3 faster = agent.transform().position();
  nav.seconds(1.0f);
  EXPECT_NEAR(flatDistance(agent.transform().position(), faster), 3.0f, 0.15f);
}

TEST_F(NavAgent, TurnsNoFasterThanItsAngularSpeed) {
  NavMeshAgent& agent = nav.agent(Vec3{0.0f, 0.0f, -5.0f}, 2.0f);
  agent.angularSpeed = 90.0f;
  agent.transform().setEulerAngles(Vec3{0.0f});  // facing -z
  ASSERT_TRUE(agent.setDestination(Vec3{8.0f, 0.0f, -5.0f}));  // +x: a quarter turn right
  nav.seconds(0.5f);
  const Vec3 forward = agent.transform().forward();
  // The angle between the starting direction and the present one: 90 degrees a second for half a
  // second is 45. The clamp matters because rounding can push the dot product just above 1, where
  // acos gives NaN.
  const float turned = glm::degrees(std::acos(std::clamp(glm::dot(forward, kForward), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 45.0f, 4.0f);
}

TEST_F(NavAgent, AnOffMeshDestinationLeadsToTheNearestReachablePoint) {
  struct Case {
    const char* name;
    Vec3 asked;
    Vec3 reached;
  };
  // The point inside the wall must resolve to the side the agent starts on, at negative z.
  const Case cases[] = {
      {"beyond the floor's edge", Vec3{30.0f, 0.0f, -5.0f}, Vec3{9.6f, 0.0f, -5.0f}},
      {"inside the wall", Vec3{-2.0f, 1.0f, 0.0f}, Vec3{-2.0f, 0.0f, -0.6f}},
      {"high above the floor", Vec3{-5.0f, 40.0f, -5.0f}, Vec3{-5.0f, 0.0f, -5.0f}},
  };
  for (const Case& c : cases) {
    NavMeshAgent& agent = nav.agent(Vec3{-2.0f, 0.0f, -6.0f}, 4.0f);
    ASSERT_TRUE(agent.setDestination(c.asked)) << c.name;
    nav.seconds(10.0f);
    const Vec3 at = agent.transform().position();
    EXPECT_TRUE(finite(at)) << c.name;
    // The agent must report the point it was really sent to: for the first case that is near x =
    // 9.6, not the 30 that was asked for.
    EXPECT_LE(flatDistance(at, agent.destination()), 0.3f) << c.name;
    EXPECT_LT(glm::length(agent.velocity()), 0.05f) << c.name;
    EXPECT_LE(flatDistance(at, c.reached), 0.5f) << c.name << ": at " << at.x << ", " << at.z;
    agent.object().destroy();
    nav.frames(1);
  }
}

TEST_F(NavAgent, AnUnreachableIslandLeadsToTheClosestPointThatCanBeReached) {
  // A raised platform 3 m up, beside the floor: on the mesh, but nothing climbs to it.
  nav.box("Platform", Vec3{0.0f, 2.75f, 14.0f}, Vec3{6.0f, 0.5f, 6.0f});
  // Built again so that the mesh takes in the platform, whose top is at 2.75 + 0.25 = 3 m.
  ASSERT_TRUE(nav.nav().buildFromWorld());
  NavMeshAgent& agent = nav.agent(Vec3{0.0f, 0.0f, 5.0f}, 4.0f);
  ASSERT_TRUE(agent.setDestination(Vec3{0.0f, 3.0f, 14.0f}));
  nav.seconds(5.0f);
  const Vec3 at = agent.transform().position();
  EXPECT_NEAR(at.y, 0.0f, 0.2f);
  EXPECT_NEAR(at.z, 9.6f, 0.35f);  // the floor's far edge, kept off by the mesh's margin
}

TEST_F(NavAgent, IsPlacedOnTheMeshOrSwitchedOffWithOneLine) {
  NavMeshAgent& near = nav.agent(Vec3{-4.0f, 1.2f, -4.0f});  // a little above the floor
  NavMeshAgent& inWall = nav.agent(Vec3{-2.0f, 0.0f, 0.0f});  // inside the wall's foot
  NavMeshAgent& far = nav.agent(Vec3{100.0f, 0.0f, 100.0f});
  nav.frames(3);
  EXPECT_NEAR(near.transform().position().y, 0.0f, 0.2f);
  EXPECT_TRUE(near.isOnNavMesh());
  EXPECT_TRUE(inWall.isOnNavMesh());
  // Either side of the wall will do, hence the absolute value; what counts is that the agent was
  // moved out of it.
  EXPECT_GE(std::abs(inWall.transform().position().z), 0.55f);
  EXPECT_FALSE(far.enabled());
  EXPECT_FALSE(far.isOnNavMesh());
  EXPECT_FALSE(far.setDestination(Vec3{0.0f}));
  EXPECT_EQ(far.transform().position(), (Vec3{100.0f, 0.0f, 100.0f}));
  // More frames with the agent switched off, to show that the line is not repeated.
  nav.frames(10);
  int lines = 0;
  for (const LogLine& line : nav.capture->lines()) {
    if (line.subsystem == "nav" && line.text.find("no navigation mesh near (100, 0, 100)") != std::string::npos) ++lines;
  }
  EXPECT_EQ(lines, 1) << nav.capture->text();
  // Moved by hand onto the floor and enabled again, it joins.
  far.transform().setPosition(Vec3{5.0f, 0.0f, 5.0f});
  // Enabled only after the move, because joining looks for the mesh around the agent's present
  // position.
  far.setEnabled(true);
  nav.frames(1);
  EXPECT_TRUE(far.isOnNavMesh());
}

TEST_F(NavAgent, BadNumbersNeverReachThePosition) {
  NavMeshAgent& agent = nav.agent(Vec3{-5.0f, 0.0f, -5.0f});
  // Lets the agent join the mesh first, so that the refusals below are due to the numbers and not
  // to its being off the mesh.
  nav.frames(1);
  EXPECT_FALSE(agent.setDestination(Vec3{kNaN, 0.0f, 0.0f}));
  EXPECT_FALSE(agent.setDestination(Vec3{std::numeric_limits<float>::infinity(), 0.0f, 0.0f}));
  EXPECT_FALSE(agent.hasDestination());
  ASSERT_TRUE(agent.setDestination(Vec3{5.0f, 0.0f, -5.0f}));
  // Set after a good destination was accepted, so the walking itself has to cope with the bad
  // settings.
  agent.speed = kNaN;
  agent.acceleration = -3.0f;
  agent.radius = kNaN;
  agent.angularSpeed = std::numeric_limits<float>::infinity();
  nav.seconds(1.0f);
  EXPECT_TRUE(finite(agent.transform().position()));
  EXPECT_TRUE(finite(agent.transform().forward()));
  // Good values again, so that the position is the only bad number left in the next step.
  agent.speed = 3.0f;
  agent.acceleration = 8.0f;
  agent.transform().setPosition(Vec3{kNaN, kNaN, kNaN});  // moved by hand to nowhere
  nav.frames(5);
  EXPECT_FALSE(agent.enabled());
  nav.frames(5);
  EXPECT_EQ(nav.capture->count("nav", "Agent: no navigation mesh near (nan, nan, nan); the agent is switched off"), 1)
      << nav.capture->text();
}

TEST_F(NavAgent, StandsStillWhileStoppedOrWhileGameTimeIsFrozen) {
  NavMeshAgent& agent = nav.agent(Vec3{-8.0f, 0.0f, -5.0f}, 3.0f);
  ASSERT_TRUE(agent.setDestination(Vec3{8.0f, 0.0f, -5.0f}));
  nav.seconds(1.0f);
  agent.isStopped = true;
  // The stop gets a frame to take effect before the position is noted.
  nav.frames(1);
  const Vec3 held = agent.transform().position();
  nav.seconds(1.0f);
  EXPECT_LT(flatDistance(agent.transform().position(), held), 0.01f);
  EXPECT_TRUE(agent.hasDestination());  // the path is kept
  agent.isStopped = false;
  nav.seconds(1.0f);
  // Less than the 3 m of a full second at speed, since the agent has to pick up speed again.
  EXPECT_GT(flatDistance(agent.transform().position(), held), 2.0f);

  nav.world->time().setTimeScale(0.0f);
  const Vec3 frozen = agent.transform().position();
  nav.seconds(1.0f);
  // Exact, unlike the stopped case: with the time scale at 0 the frames still run, but nothing may
  // move at all.
  EXPECT_EQ(agent.transform().position(), frozen);
  nav.world->time().setTimeScale(1.0f);
  nav.seconds(0.5f);
  EXPECT_GT(flatDistance(agent.transform().position(), frozen), 1.0f);
}

TEST_F(NavAgent, DisabledAndEnabledInOneFrameKeepsWalking) {
  // The zombie's step disables its agent when the level is over and enables it again in
  // the same update while it sees the player: the chase must go on at full speed.
  NavMeshAgent& agent = nav.agent(Vec3{-8.0f, 0.0f, -5.0f}, 3.0f);
  ASSERT_TRUE(agent.setDestination(Vec3{8.0f, 0.0f, -5.0f}));
  nav.seconds(1.0f);
  const Vec3 before = agent.transform().position();
  // Sixty frames are one second, so 3 m at full speed. If the switch off and on dropped the
  // agent's velocity each time, it would fall far short.
  for (int i = 0; i < 60; ++i) {
    agent.setEnabled(false);
    agent.setEnabled(true);
    ASSERT_TRUE(agent.setDestination(Vec3{8.0f, 0.0f, -5.0f}));
    nav.frames(1);
  }
  EXPECT_NEAR(flatDistance(agent.transform().position(), before), 3.0f, 0.15f);
  // Disabled for a frame it leaves the crowd and forgets its path.
  agent.setEnabled(false);
  // Leaving takes effect with the frame, not in setEnabled, which is why the loop above could
  // switch back in time.
  nav.frames(1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasDestination());
  const Vec3 left = agent.transform().position();
  nav.seconds(0.5f);
  EXPECT_EQ(agent.transform().position(), left);
}

TEST_F(NavAgent, AMovingDestinationIsFollowed) {
  NavMeshAgent& agent = nav.agent(Vec3{-8.0f, 0.0f, -8.0f}, 4.0f, 1.0f);
  Vec3 target{0.0f, 0.0f, -5.0f};
  for (int i = 0; i < 360; ++i) {
    target.x = -5.0f + 10.0f * static_cast<float>(i) / 360.0f;  // 10 m in 6 s round the near side
    target.z = -5.0f + 9.0f * static_cast<float>(i) / 360.0f;   // and across past the wall's end
    // Keeps the target out of the wall. It enters the band at i = 180 with x = 0 and is pushed to
    // 4; it leaves at i = 220, where x is back to about 1.1, so the agent also has to follow two
    // jumps.
    if (target.z > -0.5f && target.z < 0.5f) target.x = std::max(target.x, 4.0f);
    ASSERT_TRUE(agent.setDestination(target));
    nav.frames(1);
    ASSERT_TRUE(finite(agent.transform().position()));
  }
  nav.seconds(2.0f);
  // The stopping distance of 1 m and 0.2 m of slack.
  EXPECT_LE(flatDistance(agent.transform().position(), agent.destination()), 1.2f);
}

}  // namespace
}  // namespace engine::testing
