/*
 * Loads a small scene with a zone, a crate and a ledge, and sends trigger events by hand to check
 * that entering the zone enables the ledge's collider and that nothing afterwards disables it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "tests/game/level/ObjectivesTestSupport.h"

namespace game {
namespace {

// Whatever enters the zone switches the ledge's collider on, for good.
TEST(EdgeClimbTriggerActivate, AnythingEnteringTheZoneSwitchesTheLedgeOnForGood) {
  testing::GameWorld game(
      engine::SceneList::fromEntries({{"EdgeClimb", testing::objectivesFixture("EdgeClimb.json")}}));
  ASSERT_TRUE(game.world->scenes().load("EdgeClimb")) << game.world->scenes().lastError();
  game.frames(1);
  engine::Object& zone = game.byPath("Edge Zone");
  engine::Object& crate = game.byPath("Crate");
  auto* ledge = game.byPath("Ledge").getComponent<engine::BoxCollider>();
  ASSERT_NE(ledge, nullptr);
  ASSERT_EQ(zone.getComponent<EdgeClimbTriggerActivate>()->triggerToActivate.get(), ledge);
  EXPECT_FALSE(ledge->enabled());

  // Sent while the ledge is still off, since a collider that was already on could not show a wrong
  // reaction to leaving.
  game.world->dispatchTriggerExit(crate, zone);
  EXPECT_FALSE(ledge->enabled()) << "leaving is not entering";
  game.world->dispatchTriggerEnter(crate, zone);
  EXPECT_TRUE(ledge->enabled());
  game.world->dispatchTriggerExit(crate, zone);
  // Leaves time for a delayed switch-off to show itself.
  game.frames(10);
  EXPECT_TRUE(ledge->enabled());
}

}  // namespace
}  // namespace game
